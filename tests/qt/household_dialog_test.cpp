// "Redigera > Hushållets namn…": the dialog, its fields' names, a rename
// through it, and the refusal of a name the window's boxes cannot hold.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <filesystem>

#include "app/form_actions.h"
#include "app/menus.h"
#include "app/wiring.h"
#include "core/cp1252.h"
#include "qt/household_dialog.h"
#include "qt/main_frame.h"
#include "tests/qt/qt_test_support.h"
#include "tests/support/fake_platform.h"
#include "ui/data_files.h"
#include "ui/household_names.h"

namespace {

using testing_support::item_file_bytes;
using testing_support::read_bytes;
using testing_support::TemporaryFolder;
using testing_support::TestForm;
using testing_support::write_bytes;

// Tests the renaming of the household's three holders, from the dialog's fields to the data files,
// the main window's captions and the lists on show. The Household fixture writes a small budget
// and cash file, gives the form a caption measurer and wires the handlers. The tests then fill in
// the dialog's fields and call try_accept, which either rewrites the files and runs the follow-up
// callback or refuses with a message and leaves the files alone. The measurer and the edit menu's
// item also have tests of their own.
std::string cp(const std::string& utf8) { return core::w1252(utf8); }

struct Household {
  Household() {
    testing_support::qt_application();
    // The budget file is a flat run of items, a post's name followed by its amount. The cash
    // file's names carry a full date where the budget's carry a year, so a rename has to find the
    // holder behind both kinds of prefix.
    write_bytes(ui::budget_file, item_file_bytes({"ut2026Tovard Mat", "100", "ut2026Familj Hyra", "8000"}));
    write_bytes(ui::cash_file, item_file_bytes({"ut03-15-2026Tovard Mat", "90"}));
    // The form is given the address of the measurer, so the fixture owns both and keeps them
    // together for the whole test.
    tf->caption_fit = &fit;
    app::wire_handlers(*tf);
  }
  TemporaryFolder folder;
  TestForm tf{',', "03-15-2026"};
  ui::qt::LayoutCaptionFit fit;
};

TEST(HouseholdDialog, ItsFieldsAreNamedAndHoldTheNamesInUse) {
  Household h;
  ui::qt::HouseholdDialog dialog(*h.tf, {});
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Hushållets namn"));
  const QString names[] = {QStringLiteral("Första personen"), QStringLiteral("Andra personen"),
                           QStringLiteral("Gemensamt")};
  const QString shown[] = {QStringLiteral("Tovard"), QStringLiteral("Nelma"), QStringLiteral("Familj")};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(dialog.field(i)->accessibleName(), names[i]);
    EXPECT_EQ(dialog.field(i)->text(), shown[i]);
  }
  // Each caption names its field for the keyboard too.
  int buddies = 0;
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    // A label's buddy is the field its mnemonic moves to; three in all means one for each name
    // field and none on other labels.
    if (label->buddy()) ++buddies;
  }
  EXPECT_EQ(buddies, 3);
}

TEST(HouseholdDialog, OkRenamesTheFilesAndTheWindowFollows) {
  Household h;
  // Built before the rename, so its captions start with the old names and must change while the
  // window exists.
  ui::qt::MainFrame frame(*h.tf);
  int followed = 0;
  // Declared after its parent frame and so destroyed before it; the frame would otherwise delete a
  // dialog that lives on the stack.
  ui::qt::HouseholdDialog dialog(*h.tf, [&] { ++followed; }, &frame);
  dialog.field(0)->setText(QStringLiteral("Anna"));
  dialog.field(1)->setText(QStringLiteral("Erik"));
  dialog.field(2)->setText(QStringLiteral("Hemmet"));
  dialog.try_accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The callback runs once for the whole rename, not once for each of the three names.
  EXPECT_EQ(followed, 1);
  // Only the holder's part of a post is replaced: ut2026Tovard Mat becomes ut2026Anna Mat, with
  // prefix, rest and amount kept.
  EXPECT_EQ(read_bytes(ui::budget_file), item_file_bytes({"ut2026Anna Mat", "100", "ut2026Hemmet Hyra", "8000"}));
  EXPECT_EQ(read_bytes(ui::cash_file), item_file_bytes({"ut03-15-2026Anna Mat", "90"}));
  EXPECT_EQ(read_bytes(ui::household_file), item_file_bytes({"Anna", "Erik", "Hemmet"}));
  // The window shows the names, and so tells a screen reader.
  auto* label5 = qobject_cast<QLabel*>(frame.view().widget("Label5"));
  ASSERT_NE(label5, nullptr);
  EXPECT_EQ(label5->text(), QStringLiteral("Anna ut"));
  // The new caption must still point to the sum field, or a screen reader would lose the field's
  // name.
  EXPECT_EQ(label5->buddy(), frame.view().widget("tv_sum"));
  EXPECT_EQ(qobject_cast<QLabel*>(frame.view().widget("Label7"))->text(), QStringLiteral("Hemmet ut"));
  EXPECT_EQ(qobject_cast<QLabel*>(frame.view().widget("Label2"))->text(),
            QStringLiteral("in/utåååå/Anna/Erik/Hemmet benämning p?"));

  // Command1 sums Anna's and Hemmet's posts into their fields.
  h.tf->Command1.click();
  // Anna's sum lands in the field that was Tovard's: the fields belong to the places in the
  // household, not to the names.
  EXPECT_EQ(h.tf->tv_sum.caption(), "100");
  EXPECT_EQ(h.tf->fa_sum.caption(), "8000");
}

// The year's list and the cash list shown before the rename show the new
// names after it, read anew from the files.
TEST(HouseholdDialog, TheListsShownFollowTheRename) {
  Household h;
  h.tf->Command1.click();
  h.tf->Command8.click();
  // Makes sure the old name was on show, so that the check after the rename proves a change.
  ASSERT_EQ(h.tf->List1.lines().front(), "Tovard Mat  100");
  ui::qt::HouseholdDialog dialog(*h.tf, [&] { app::show_renamed_household(*h.tf); });
  // The other two fields keep the names they opened with, so a single name can be changed alone.
  dialog.field(0)->setText(QStringLiteral("Anna"));
  dialog.try_accept();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(h.tf->List1.lines().front(), "Anna Mat  100");
  // Still 100: the sum is worked out anew, not added to the one already shown.
  EXPECT_EQ(h.tf->tv_sum.caption(), "100");
  ASSERT_FALSE(h.tf->List2.lines().empty());
  EXPECT_NE(h.tf->List2.lines().front().find("Anna Mat"), std::string::npos) << h.tf->List2.lines().front();
}

TEST(HouseholdDialog, ANameTheWindowCannotHoldIsRefusedAndTheDialogStaysOpen) {
  Household h;
  const std::string before = read_bytes(ui::budget_file);
  ui::qt::HouseholdDialog dialog(*h.tf, {});
  // Field 1 is the second person, whose name must fit in the box together with " ut".
  dialog.field(1)->setText(QStringLiteral("Christoffer"));
  dialog.try_accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(read_bytes(ui::budget_file), before);
  // The refusal comes before anything is written, so neither the budget nor a file of names shows
  // a trace of it.
  EXPECT_FALSE(std::filesystem::exists(ui::household_file));
  ASSERT_EQ(h.tf.dialogs.messages.size(), 1u);
  // Compared only up to the limit that the message goes on to state.
  EXPECT_TRUE(h.tf.dialogs.messages[0].text.starts_with(
      cp("Andra personen: namnet ”Christoffer” får inte plats i fönstrets ruta ”Christoffer ut”. Där ryms ett "
         "namn på högst ")))
      << h.tf.dialogs.messages[0].text;
}

// Measured in the window's font, not counted: twelve narrow letters fit
// where eight wide ones do not.
TEST(HouseholdDialog, TheFitIsMeasuredInTheLayoutFont) {
  Household h;
  const ui::qt::LayoutCaptionFit& fit = h.fit;
  EXPECT_TRUE(fit.fits("Label5", "Tovard ut"));
  EXPECT_TRUE(fit.fits("Label6", "Nelma ut"));
  EXPECT_TRUE(fit.fits("Label7", "Familj ut"));
  EXPECT_TRUE(fit.fits("Label7", "Hemmet ut"));
  // This caption holds all three names at once, so they share its width.
  EXPECT_TRUE(fit.fits("Label2", cp("in/utåååå/Tovard/Nelma/Familj benämning p?")));
  EXPECT_TRUE(fit.fits("Label5", "Iiiiiiiiiiii ut"));
  EXPECT_FALSE(fit.fits("Label5", "Mmmmmmmm ut"));
  // The same text fits Label7 above: each control is measured against its own room.
  EXPECT_FALSE(fit.fits("Label6", "Hemmet ut"));
  // An unknown control gives false rather than counting as having room.
  EXPECT_FALSE(fit.fits("no such control", "Bo ut"));
}

TEST(HouseholdDialog, TheEditMenuHoldsIt) {
  Household h;
  ui::qt::MainFrame frame(*h.tf);
  app::wire_household_menu(frame, *h.tf);
  const QList<QAction*> items = frame.edit_menu()->actions();
  // The fixture adds no menu items itself, so the household's is alone here and items[0] is
  // certain to be it.
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0]->text(), QStringLiteral("&Hushållets namn…"));
  // Its key is its own among the menu's other items in the program.
  app::add_post_form_actions(*h.tf, frame);
  for (QAction* other : frame.edit_menu()->actions()) {
    if (other == items[0] || other->isSeparator()) continue;
    const QString text = other->text();
    // The letter after the ampersand is the item's key. A text without one gives -1 and is passed
    // over, as is one that ends in an ampersand.
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    if (amp >= 0 && amp + 1 < text.size()) {
      EXPECT_NE(text[amp + 1].toLower(), QLatin1Char('h')) << text.toStdString();
    }
  }
  EXPECT_TRUE(frame.edit_menu()->menuAction()->isVisible());
}

}  // namespace
