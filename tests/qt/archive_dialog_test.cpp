// The archive's window: it says what moves, the check box switches to the
// plan with this year's closed months, and "Flytta" moves only when there is
// something to move. From the menu item it moves the files.
#include "qt/archive_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "app/archive_action.h"
#include "tests/qt/qt_test_support.h"
#include "tests/support/fake_platform.h"
#include "tests/support/posts.h"
#include "ui/cash_archive.h"

namespace {

using testing_support::cp;

// The two plans differ in their count, 1 post against 2 poster, so the label's text reveals which
// of them the dialog is using. The months plan can always be moved; only the years plan and the
// offer of months vary.
ui::ArchiveChoice choice(bool years_movable, bool months_possible) {
  ui::ArchiveChoice c;
  c.years_text = cp("Från kassafilen kronkass (3 poster) flyttas 1 post till arkivet:");
  c.years_movable = years_movable;
  c.months_text = cp("Från kassafilen kronkass (3 poster) flyttas 2 poster till arkivet:");
  c.months_movable = true;
  c.months_caption = cp("Flytta även de avslutade månaderna i år (januari–februari 2026)");
  c.months_possible = months_possible;
  return c;
}

TEST(ArchiveDialog, ShowsThePlanOfTheChoiceAndMovesOnlyWhatCanMove) {
  testing_support::qt_application();
  // Nothing to move for past years, but months are on offer: the button has to start disabled and
  // wake when the box is ticked.
  ui::qt::ArchiveDialog dialog(choice(false, true));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Flytta till arkivet"));
  EXPECT_EQ(dialog.plan_label()->text(), QStringLiteral("Från kassafilen kronkass (3 poster) flyttas 1 post till arkivet:"));
  EXPECT_FALSE(dialog.move_button()->isEnabled());
  EXPECT_FALSE(dialog.closed_months());
  EXPECT_EQ(dialog.months_box()->text(), QStringLiteral("Flytta även de avslutade månaderna i år (januari–februari 2026)"));

  // Setting the box emits the same toggled signal as a user's click, so plan, button and result
  // follow at once without an event loop.
  dialog.months_box()->setChecked(true);
  EXPECT_EQ(dialog.plan_label()->text(), QStringLiteral("Från kassafilen kronkass (3 poster) flyttas 2 poster till arkivet:"));
  EXPECT_TRUE(dialog.move_button()->isEnabled());
  EXPECT_TRUE(dialog.closed_months());
}

TEST(ArchiveDialog, InJanuaryThereIsNoMonthToChoose) {
  testing_support::qt_application();
  ui::qt::ArchiveDialog dialog(choice(true, false));
  // A child of a window that is not shown is never visible, so without this the next check would
  // pass whatever the dialog did.
  dialog.show();
  EXPECT_FALSE(dialog.months_box()->isVisible());
  // The years plan is movable here and applies as long as the box is unticked.
  EXPECT_TRUE(dialog.move_button()->isEnabled());
  EXPECT_FALSE(dialog.closed_months());
}

// Triggers the menu item and clicks Flytta in its dialog: the plan it showed.
QString flytta_from(QAction* action) {
  QString shown;
  // Has to be queued before the trigger, which does not return until the dialog is closed; the
  // dialog's own event loop then runs this.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<ui::qt::ArchiveDialog*>(QApplication::activeModalWidget());
    // Inside the lambda a failed assertion leaves only the lambda, and the text returned stays
    // empty.
    ASSERT_NE(dialog, nullptr);
    // Read before the click, which ends the dialog.
    shown = dialog->plan_label()->text();
    dialog->move_button()->click();
  });
  action->trigger();
  return shown;
}

TEST(ArchiveDialog, TheMenuItemMovesWhatTheDialogShowedOnFlytta) {
  testing_support::qt_application();
  testing_support::TemporaryFolder folder;
  // A fixed day in March 2026 makes the outcome independent of the real date. Posts carry
  // month-day-year, so the one of 12-30-2025 lies in a past year and moves, while 03-01-2026
  // stays.
  testing_support::TestForm tf{',', "03-15-2026"};
  testing_support::write_bytes("kronkass", testing_support::post_file_bytes({{"ut12-30-2025Tovard Kaffe", "35"},
                                                                            {"ut03-01-2026Nelma Mat", "300"}}));
  QWidget window;
  QMenu file;
  QAction* quit = file.addAction(QStringLiteral("&Avsluta"));
  QAction* action = app::add_archive_action(*tf, &window, &file, quit);
  EXPECT_EQ(action->text(), QStringLiteral("Flytta till a&rkivet…"));
  // The new item goes directly above the quit item passed in: index 0 against 1 in this menu.
  EXPECT_EQ(file.actions().indexOf(action), file.actions().indexOf(quit) - 1);

  const QString shown = flytta_from(action);
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Från kassafilen kronkass (2 poster) flyttas 1 post till arkivet:")))
      << shown.toStdString();
  // Comparing the whole file shows both that the moved post is gone and that the other is
  // unchanged.
  EXPECT_EQ(testing_support::read_bytes("kronkass"),
            testing_support::post_file_bytes({{"ut03-01-2026Nelma Mat", "300"}}));
  EXPECT_EQ(testing_support::read_bytes(ui::archive_file(2025)),
            testing_support::post_file_bytes({{"ut12-30-2025Tovard Kaffe", "35"}}));
  // The form's message is recorded by the test's dialogs, so no second box waits for a click.
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
}

// A year whose archive file is one post short of full: the dialog names
// both files the posts go to, and Flytta fills the one and starts the other.
TEST(ArchiveDialog, NamesEachFileThatGetsPosts) {
  testing_support::qt_application();
  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf{',', "03-15-2026"};
  // The test puts an archive file here before the action runs, so the folder must exist already.
  std::filesystem::create_directory("kassaarkiv");
  // With 499 posts there is room for exactly one more, which makes 500.
  const std::vector<testing_support::Post> full(499, {"ut06-01-2025Tovard Kaffe", "35"});
  testing_support::write_bytes("kassaarkiv/kronkass-2025", testing_support::post_file_bytes(full));
  // Two posts of 2025 move: the first takes the last place in the existing file and the second
  // must open a new one.
  testing_support::write_bytes("kronkass", testing_support::post_file_bytes({{"ut12-30-2025Tovard Kaffe", "35"},
                                                                            {"ut12-31-2025Nelma Mat", "300"},
                                                                            {"ut03-01-2026Nelma Mat", "300"}}));
  QWidget window;
  QMenu file;
  QAction* quit = file.addAction(QStringLiteral("&Avsluta"));
  QAction* action = app::add_archive_action(*tf, &window, &file, quit);
  const QString shown = flytta_from(action);
  // The whole text is compared, so the sums must agree: 3 posts, 1 + 1 moved, 1 left.
  EXPECT_EQ(shown, QStringLiteral("Från kassafilen kronkass (3 poster) flyttas 2 poster till arkivet:\n"
                                  "  2025: 1 post till kassaarkiv/kronkass-2025 och 1 post till kassaarkiv/kronkass-2025-2\n"
                                  "Kvar i kronkass: 1 post."));
  // The moved post is expected after the 499 old ones, which keep their order.
  std::vector<testing_support::Post> filled = full;
  filled.push_back({"ut12-30-2025Tovard Kaffe", "35"});
  EXPECT_EQ(testing_support::read_bytes("kassaarkiv/kronkass-2025"), testing_support::post_file_bytes(filled));
  // The overflow file holds only the second post; nothing from the full file is repeated in it.
  EXPECT_EQ(testing_support::read_bytes("kassaarkiv/kronkass-2025-2"),
            testing_support::post_file_bytes({{"ut12-31-2025Nelma Mat", "300"}}));
}

}  // namespace
