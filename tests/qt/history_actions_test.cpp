// The menu items of undo, redo and the new budget year in the real frame.
#include "app/history_actions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "app/report_actions.h"
#include "app/wiring.h"
#include "qt/new_year_dialog.h"
#include "tests/qt/qt_test_support.h"
#include "tests/support/fake_platform.h"
#include "tests/support/posts.h"

namespace {

using testing_support::cp;
using testing_support::Post;

// Drives the undo, redo and new budget year menu items in a real main frame over files in a
// temporary folder. The outcome is read from the bytes of kronbudg and from the items' texts and
// enabled states. The undo tests first delete a post by moving HScroll2 and clicking Command4,
// then act through the menu or the keyboard. The new year's windows are modal, so DialogAnswers is
// set up before the item is triggered and answers them from a timer. The last test asks the year
// dialog directly, without a frame.
const std::vector<Post> posts = {{"ut2026Tovard Nöjen p", "600"}, {"ut2026Familj Mat & Dryck", "3200"}};

// The order of the members matters: the folder exists before the form and the frame, and outlives
// them both, as members are destroyed in reverse. The frame is built on the form and so has to
// come after it.
struct Frame {
  // The comma expression makes sure the application exists before the frame, since Qt allows no
  // widget without one; its left side is evaluated first and its value dropped.
  Frame() : tf(',', "06-15-2026"), frame((testing_support::qt_application(), *tf)) {
    app::wire_handlers(*tf);
    testing_support::write_bytes("kronbudg", testing_support::post_file_bytes(posts));
    testing_support::write_bytes("kronkass", testing_support::item_file_bytes({}));
    // Comes before the report actions, which are given the same edit menu: the first test expects
    // undo and redo at places 0 and 1.
    actions = app::add_history_actions(*tf, frame);
    app::add_report_actions(*tf, frame.view(), frame.file_menu(), frame.quit_action(), frame.edit_menu());
    frame.show();
    // Lets the frame handle its show events before the first clicks.
    QApplication::processEvents();
    tf->Command1.click();
    tf->Command2.click();
  }
  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf;
  ui::qt::MainFrame frame;
  app::HistoryActions actions;
};

TEST(HistoryActions, TheItemsNameWhatTheyTakeBackAndAreOffWithNothing) {
  Frame f;
  EXPECT_EQ(f.actions.undo->text(), QStringLiteral("Ångra"));
  EXPECT_FALSE(f.actions.undo->isEnabled());
  EXPECT_EQ(f.actions.redo->text(), QStringLiteral("Gör om"));
  EXPECT_FALSE(f.actions.redo->isEnabled());
  EXPECT_EQ(f.actions.undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
  // Redo has two keys, so the whole list is compared, order included; shortcut() would give the
  // first one only.
  EXPECT_EQ(f.actions.redo->shortcuts(),
            (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))}));
  // First in Redigera, the new year in Arkiv before Avsluta.
  const QList<QAction*> edit = f.frame.edit_menu()->actions();
  // Stops the test before the list is indexed, and asks for at least one more item after undo and
  // redo.
  ASSERT_GE(edit.size(), 3);
  EXPECT_EQ(edit[0], f.actions.undo);
  EXPECT_EQ(edit[1], f.actions.redo);
  const QList<QAction*> file = f.frame.file_menu()->actions();
  EXPECT_LT(file.indexOf(f.actions.new_year), file.indexOf(f.frame.quit_action()));
  EXPECT_EQ(f.actions.new_year->text(), QStringLiteral("&Nytt budgetår…"));

  // The browser counts from 0, so 1 is the second post, the one with the ampersand. Deleting it
  // leaves posts[0] alone in the file.
  f.tf->HScroll2.set_value(1);
  f.tf->Command4.click();
  // An ampersand in the label is shown, not taken for a mnemonic.
  EXPECT_EQ(f.actions.undo->text(), QStringLiteral("Ångra: Ta bort budgetposten ut2026Familj Mat && Dryck"));
  EXPECT_TRUE(f.actions.undo->isEnabled());
  EXPECT_FALSE(f.actions.redo->isEnabled());

  // Undo restores the file byte for byte and its label passes to redo. With nothing further to
  // take back, undo returns to its bare text.
  f.actions.undo->trigger();
  EXPECT_EQ(testing_support::read_bytes("kronbudg"), testing_support::post_file_bytes(posts));
  EXPECT_EQ(f.actions.undo->text(), QStringLiteral("Ångra"));
  EXPECT_FALSE(f.actions.undo->isEnabled());
  EXPECT_EQ(f.actions.redo->text(), QStringLiteral("Gör om: Ta bort budgetposten ut2026Familj Mat && Dryck"));
  EXPECT_TRUE(f.actions.redo->isEnabled());

  f.actions.redo->trigger();
  EXPECT_EQ(testing_support::read_bytes("kronbudg"), testing_support::post_file_bytes({posts[0]}));
  EXPECT_TRUE(f.actions.undo->isEnabled());
  EXPECT_FALSE(f.actions.redo->isEnabled());
}

TEST(HistoryActions, CtrlZInATextBoxUndoesTheTypingOnly) {
  Frame f;
  f.tf->HScroll2.set_value(1);
  f.tf->Command4.click();
  // The file after the deletion. Both undos below must leave it as it is; an undo of the deletion
  // would bring the second post back.
  const std::string deleted = testing_support::read_bytes("kronbudg");
  auto* text1 = qobject_cast<QLineEdit*>(f.frame.view().widget("Text1"));
  ASSERT_NE(text1, nullptr);
  // Keys reach the box only when its window is active and it has the focus, so the events for both
  // are handled before typing starts.
  f.frame.activateWindow();
  text1->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(text1, QStringLiteral("abc"));
  ASSERT_EQ(text1->text(), QStringLiteral("abc"));
  // The three letters are taken back together by one undo of the box.
  QTest::keyClick(text1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(text1->text(), QString());
  // The menu item, chosen while the box has the focus, is the box's own undo too.
  QTest::keyClicks(text1, QStringLiteral("de"));
  f.actions.undo->trigger();
  EXPECT_EQ(text1->text(), QString());
  EXPECT_EQ(testing_support::read_bytes("kronbudg"), deleted);
  // The deletion is still there to be undone, so the box's undos did not use it up.
  EXPECT_TRUE(f.actions.undo->isEnabled());
}

TEST(HistoryActions, CtrlZAndCtrlShiftZOutsideTheTextBoxes) {
  Frame f;
  f.tf->HScroll2.set_value(1);
  f.tf->Command4.click();
  const std::string deleted = testing_support::read_bytes("kronbudg");
  // A button has no undo of its own, so the keys pressed on it go to the menu's shortcuts.
  QWidget* button = f.frame.view().widget("Command4");
  f.frame.activateWindow();
  button->setFocus();
  QApplication::processEvents();
  QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(testing_support::read_bytes("kronbudg"), testing_support::post_file_bytes(posts));
  QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(testing_support::read_bytes("kronbudg"), deleted);
  // Undone once more, so that Ctrl+Y also has a deletion to redo; the file must end as it was
  // after the first redo.
  QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(button, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(testing_support::read_bytes("kronbudg"), deleted);
}

// Answers the new year's windows as they open, in turn.
class DialogAnswers {
 public:
  // A modal window runs its own event loop while the caller waits, and the timer ticks inside that
  // loop. Each tick looks for the active modal dialog and gives it the next answer.
  explicit DialogAnswers(std::deque<std::function<void(QDialog*)>> answers) : answers_(std::move(answers)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // A dialog may still be the active one at the tick after its answer; comparing with last_
      // keeps it from taking the answer meant for the next window.
      if (!dialog || dialog == last_ || answers_.empty()) return;
      last_ = dialog;
      // Moved out before the pop, which destroys the front element.
      auto answer = std::move(answers_.front());
      answers_.pop_front();
      answer(dialog);
    });
    timer_.start(10);
  }
  // False after the run if an expected window did not open.
  bool all_given() const { return answers_.empty(); }

 private:
  std::deque<std::function<void(QDialog*)>> answers_;
  // Used for comparison only and not followed, as the dialog may be gone by then.
  QDialog* last_ = nullptr;
  // Declared last and so destroyed first: no tick can come once the answers are gone.
  QTimer timer_;
};

const std::string new_year_posts = testing_support::post_file_bytes(
    {{"ut2026Tovard Nöjen p", "600"}, {"in2026Familj Lön", "25000"}, {"ut2026Familj Mat", "999"}});

TEST(NewBudgetYear, TheChoiceTheListThenOneSave) {
  Frame f;
  // Replaces the two posts of the frame after it has been set up, so the action has to work from
  // the file as it is now.
  testing_support::write_bytes("kronbudg", new_year_posts);
  QStringList listed;
  DialogAnswers answers({[](QDialog* d) {
                           auto* choice = qobject_cast<ui::qt::NewYearDialog*>(d);
                           ASSERT_NE(choice, nullptr);
                           EXPECT_EQ(choice->year_box()->value(), 2026);
                           choice->holder_boxes()[0]->setChecked(false);  // not Tovard
                           // Three percent gives 25000 * 1.03 = 25750 and 999 * 1.03 = 1028.97,
                           // which is rounded to 1029.
                           choice->percent_box()->setValue(3);
                           d->accept();
                         },
                         [&listed](QDialog* d) {
                           auto* list = d->findChild<QListWidget*>();
                           ASSERT_NE(list, nullptr);
                           for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
                           d->accept();
                         }});
  // Returns only when both windows have been answered, so the checks below see the finished
  // result.
  f.actions.new_year->trigger();
  EXPECT_TRUE(answers.all_given());
  EXPECT_EQ(listed, (QStringList{QStringLiteral("in2027Familj Lön  25750"), QStringLiteral("ut2027Familj Mat  1029")}));
  // The 2026 posts stay unchanged and the copies follow them. Tovard has no copy, as his box was
  // unticked.
  EXPECT_EQ(testing_support::read_bytes("kronbudg"),
            testing_support::post_file_bytes({{"ut2026Tovard Nöjen p", "600"},
                                              {"in2026Familj Lön", "25000"},
                                              {"ut2026Familj Mat", "999"},
                                              {"in2027Familj Lön", "25750"},
                                              {"ut2027Familj Mat", "1029"}}));
  ASSERT_EQ(f.tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(f.tf.dialogs.messages[0].text, cp("2 poster har lagts till i budgetåret 2027."));
  // Both added posts are one step to undo.
  EXPECT_EQ(f.actions.undo->text(), QStringLiteral("Ångra: Nytt budgetår 2027"));
  // The browser reaches the new posts.
  EXPECT_EQ(f.tf->HScroll2.max(), 4);
}

TEST(NewBudgetYear, CancelledAtTheListWritesNothing) {
  Frame f;
  testing_support::write_bytes("kronbudg", new_year_posts);
  // The first window is accepted as it opens; the refusal comes at the list, the last step before
  // the save.
  DialogAnswers answers({[](QDialog* d) { d->accept(); }, [](QDialog* d) { d->reject(); }});
  f.actions.new_year->trigger();
  EXPECT_TRUE(answers.all_given());
  EXPECT_EQ(testing_support::read_bytes("kronbudg"), new_year_posts);
  EXPECT_FALSE(f.actions.undo->isEnabled());
  EXPECT_TRUE(f.tf.dialogs.messages.empty());
}

TEST(NewYearDialog, OffersTheYearEveryHolderAndNoChange) {
  testing_support::qt_application();
  ui::qt::NewYearDialog dialog(2026, ',', core::Holders::standard());
  ui::qt::NewYearChoice choice = dialog.choice();
  EXPECT_EQ(choice.from_year, 2026);
  EXPECT_EQ(choice.holder_codes, (std::vector<std::string>{"Tov", "Nel", "Fam"}));
  EXPECT_EQ(choice.percent, 0.0);
  ASSERT_EQ(dialog.holder_boxes().size(), 3u);
  EXPECT_EQ(dialog.holder_boxes()[1]->text(), QStringLiteral("Nelma"));

  dialog.holder_boxes()[0]->setChecked(false);
  dialog.percent_box()->setValue(-2.5);
  dialog.year_box()->setValue(2024);
  // The earlier choice is a copy of what the window showed then, so it is asked for again after
  // the changes.
  choice = dialog.choice();
  EXPECT_EQ(choice.from_year, 2024);
  EXPECT_EQ(choice.holder_codes, (std::vector<std::string>{"Nel", "Fam"}));
  EXPECT_EQ(choice.percent, -2.5);
  // With the system's decimal mark (and Swedish's own minus sign).
  EXPECT_EQ(dialog.percent_box()->text(),
            QLocale(QLocale::Swedish, QLocale::Sweden).negativeSign() + QStringLiteral("2,5 %"));
  ui::qt::NewYearDialog point(2026, '.', core::Holders::standard());
  point.percent_box()->setValue(2.5);
  EXPECT_EQ(point.percent_box()->text(), QStringLiteral("2.5 %"));

  // With no holder there is nothing to copy.
  dialog.holder_boxes()[1]->setChecked(false);
  dialog.holder_boxes()[2]->setChecked(false);
  bool any_enabled_accept = false;
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    // The button is found by its text, with the mnemonic's ampersand included.
    if (button->text() == QStringLiteral("&Visa posterna…")) any_enabled_accept = button->isEnabled();
  }
  EXPECT_FALSE(any_enabled_accept);
  // The year a post can be copied to is one the window shows.
  dialog.year_box()->setValue(2060);
  // The box holds the value at its upper limit: 2060 becomes 2059.
  EXPECT_EQ(dialog.year_box()->value(), 2059);
}

}  // namespace
