// Esc and Ctrl+W close the guide and the year overview, whichever of their
// widgets has the focus; the main window stays.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "app/menus.h"
#include "app/wiring.h"
#include "tests/qt/qt_test_support.h"
#include "tests/support/fake_platform.h"
#include "ui/data_files.h"
#include "qt/help_window.h"
#include "qt/main_frame.h"
#include "qt/overview_window.h"

namespace {

// Sends a key press to one focused widget of a shown window and then checks whether that window is
// still visible. A Keys value carries the key code and modifiers into press_in, while its name is
// used only in failure messages. The two closing tests run over closing_keys with fresh windows
// for each entry, and the last test passes its own keys, which must leave the guide open.
struct Keys {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
};
const Keys closing_keys[] = {{"Esc", Qt::Key_Escape, Qt::NoModifier}, {"Ctrl+W", Qt::Key_W, Qt::ControlModifier}};

// Shows the window, gives the focus to `focus` in it, presses the keys.
void press_in(QWidget* window, QWidget* focus, const Keys& keys) {
  window->show();
  window->activateWindow();
  // ASSERT_TRUE returns from press_in alone: without an active window no key is sent, and the
  // caller's checks still run.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  focus->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  QTest::keyClick(focus, static_cast<Qt::Key>(keys.key), keys.modifiers);
  QApplication::processEvents();
}

TEST(ClosingKeys, CloseTheGuide) {
  for (const Keys& keys : closing_keys) {
    testing_support::TestForm tf;
    // The comma makes the application exist before the first widget is built, then hands *tf to
    // the frame. The extra parentheses keep it one argument.
    ui::qt::MainFrame frame((testing_support::qt_application(), *tf));
    app::wire_handlers(*tf);
    app::wire_menus(frame, *tf);
    frame.show();
    auto* guide = new ui::qt::HelpWindow(&frame);
    press_in(guide, guide, keys);
    EXPECT_FALSE(guide->isVisible()) << keys.name;
    EXPECT_TRUE(frame.isVisible()) << keys.name;
  }
}

TEST(ClosingKeys, CloseTheYearOverview) {
  for (const Keys& keys : closing_keys) {
    testing_support::TemporaryFolder folder;
    testing_support::write_bytes(ui::budget_file, testing_support::read_bytes(testing_support::fixture("overview_budget")));
    testing_support::write_bytes(ui::cash_file, testing_support::read_bytes(testing_support::fixture("overview_cash")));
    testing_support::ScriptedDialogs dialogs;
    (void)testing_support::qt_application();
    ui::qt::OverviewWindow window(2026, ',', nullptr, &dialogs);
    // The first round closes the window and press_in shows it again for the second, so both
    // widgets are tried on one window.
    for (QWidget* focus : std::initializer_list<QWidget*>{window.year_bar(), window.month_table()}) {
      press_in(&window, focus, keys);
      EXPECT_FALSE(window.isVisible()) << keys.name << " in " << focus->metaObject()->className();
    }
  }
}

// Other keys leave them open.
TEST(ClosingKeys, OtherKeysLeaveTheGuideOpen) {
  (void)testing_support::qt_application();
  ui::qt::HelpWindow guide;
  press_in(&guide, &guide, {"W", Qt::Key_W, Qt::NoModifier});
  // Checked after each press, because the next press_in would show a closed guide again and hide
  // the failure.
  EXPECT_TRUE(guide.isVisible());
  press_in(&guide, &guide, {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier});
  EXPECT_TRUE(guide.isVisible());
}

}  // namespace
