/*
 * Drives the main window, which sets a menu bar above the form's view, through a real Qt
 * application. Each test builds its own ShownFrame: a scripted form, its handlers, the menus tied
 * to that form, and the frame on the screen. The tests then read places, texts and focus from the
 * widgets, or trigger a menu action and look in the form's fake dialogs and program for what the
 * handler did. Nothing is shared between tests but the application object.
 */
#include "qt/main_frame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/menus.h"
#include "app/wiring.h"
#include "core/cp1252.h"
#include "tests/qt/qt_test_support.h"
#include "tests/support/fake_platform.h"
#include "qt/qt_platform.h"

namespace {

using testing_support::TestForm;

// The order of the members matters: tf is declared first, so the form exists when the frame is
// built on it. The comma expression runs qt_application() before the frame's constructor, since no
// widget can be made without the application. Handlers are wired before the menus, and both before
// the window shows.
struct ShownFrame {
  ShownFrame() : frame((testing_support::qt_application(), *tf)) {
    app::wire_handlers(*tf);
    app::wire_menus(frame, *tf);
    frame.show();
    QApplication::processEvents();
  }
  TestForm tf;
  ui::qt::MainFrame frame;
};

// With visible_only false the hidden menus are listed too, so a test can tell a hidden menu from
// an absent one.
QStringList menu_titles(const ui::qt::MainFrame& frame, bool visible_only) {
  QStringList titles;
  for (QAction* action : frame.menuBar()->actions()) {
    if (!visible_only || action->isVisible()) titles << action->text();
  }
  return titles;
}

TEST(MainFrame, MenuBarLeavesEveryControlOfTheClientAreaAtItsPlace) {
  ShownFrame f;
  const int bar = f.frame.menuBar()->height();
  ASSERT_GT(bar, 0);
  EXPECT_EQ(f.frame.menu_bar_height(), bar);
  EXPECT_EQ(f.frame.size(), QSize(987, 489 + bar));
  // The view keeps its own 987 x 489 and is moved down by the height of the bar; the frame grows
  // by that height instead of the view shrinking.
  EXPECT_EQ(f.frame.view().geometry(), QRect(0, bar, 987, 489));
  for (const ui::FormRow& p : ui::form_inventory()) {
    QWidget* widget = f.frame.view().widget(p.name);
    ASSERT_NE(widget, nullptr) << p.name;
    const QRect in_frame(widget->mapTo(&f.frame, QPoint(0, 0)), widget->size());
    EXPECT_EQ(in_frame, ui::qt::pixels(p).translated(0, bar)) << p.name;
    EXPECT_EQ(widget->isVisible(), f.tf->find(p.name)->visible()) << p.name;
  }
}

TEST(MainFrame, KeepsTheTitleIconAndStartFocusOfTheWindow) {
  ShownFrame f;
  EXPECT_EQ(f.frame.windowTitle(), QString::fromUtf8(ui::window_title));
  EXPECT_FALSE(f.frame.windowIcon().isNull());
  // There is no focus widget until the window is active, and activation arrives as an event, so
  // the events are run before the focus is read.
  f.frame.activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), f.frame.view().widget("Command1"));
  // The menu bar takes no stop in the tab order.
  const char* expected[] = {"HScroll3", "HScroll4", "Command7", "Command8", "List2",
                            "Picture1", "Command9", "Command1"};
  for (const char* name : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.frame.view().widget(name)) << name;
  }
}

TEST(MainFrame, MenusCarrySwedishMnemonicsAndStandardShortcuts) {
  ShownFrame f;
  EXPECT_EQ(menu_titles(f.frame, false),
            (QStringList{"&Arkiv", "&Redigera", "&Visa", "&Hjälp"}));
  // "&Redigera" is there but hidden, because nothing has put an item into it yet.
  EXPECT_EQ(menu_titles(f.frame, true), (QStringList{"&Arkiv", "&Visa", "&Hjälp"}));
  EXPECT_EQ(f.frame.quit_action()->text(), QStringLiteral("&Avsluta"));
  EXPECT_EQ(f.frame.quit_action()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
  EXPECT_EQ(f.frame.overview_action()->text(), QStringLiteral("&Årsöversikt…"));
  EXPECT_EQ(f.frame.help_action()->text(), QStringLiteral("&Hjälp om Kronvakt"));
  EXPECT_EQ(f.frame.help_action()->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(f.frame.about_action()->text(), QStringLiteral("&Om Kronvakt"));
  // Whole lists are compared, so one action too many fails as surely as a missing one.
  EXPECT_EQ(f.frame.view_menu()->actions(), QList<QAction*>{f.frame.overview_action()});
  EXPECT_EQ(f.frame.help_menu()->actions(),
            (QList<QAction*>{f.frame.help_action(), f.frame.about_action()}));
}

TEST(MainFrame, EditMenuShowsOnlyWhileItHoldsItems) {
  ShownFrame f;
  QAction* edit = f.frame.edit_menu()->menuAction();
  EXPECT_FALSE(edit->isVisible());
  QAction* item = f.frame.edit_menu()->addAction(QStringLiteral("Något"));
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(menu_titles(f.frame, true), (QStringList{"&Arkiv", "&Redigera", "&Visa", "&Hjälp"}));
  f.frame.edit_menu()->removeAction(item);
  EXPECT_FALSE(edit->isVisible());
  // removeAction takes the item out of the menu without deleting it, so the test does that itself.
  delete item;
}

TEST(MainFrame, FileItemsStandAboveTheSeparatorBeforeAvsluta) {
  ShownFrame f;
  QMenu* file = f.frame.file_menu();
  QAction first(QStringLiteral("Första"));
  QAction second(QStringLiteral("Andra"));
  // Items put in just before Avsluta, one after the other, all stay above the separator.
  file->insertAction(f.frame.quit_action(), &first);
  file->insertAction(f.frame.quit_action(), &second);
  const QList<QAction*> actions = file->actions();
  ASSERT_EQ(actions.size(), 4);
  EXPECT_EQ(actions[0], &first);
  EXPECT_EQ(actions[1], &second);
  EXPECT_TRUE(actions[2]->isSeparator());
  EXPECT_EQ(actions[3], f.frame.quit_action());
  file->removeAction(&first);
  file->removeAction(&second);
}

// The program's items stand in groups: what goes in and out of the files,
// the month's report, the year's work; then "Avsluta".
TEST(MainFrame, FileItemsStandInTheirGroups) {
  ShownFrame f;
  QMenu* file = f.frame.file_menu();
  QAction other(QStringLiteral("Annan")), import(QStringLiteral("Importera")), csv(QStringLiteral("Exportera")),
      print(QStringLiteral("Skriv ut")), year(QStringLiteral("Nytt budgetår"));
  // The items go in as year, other, csv, print, import, which is not the order expected below; the
  // order shown must come from arrange_file_menu.
  for (QAction* action : {&year, &other, &csv, &print, &import}) file->insertAction(f.frame.quit_action(), action);
  // The empty third group adds no separator of its own, so no two stand side by side. "Annan" is
  // named in no group and still keeps a place, ahead of the groups.
  f.frame.arrange_file_menu({{&import, &csv}, {&print}, {}, {&year}});
  const QList<QAction*> actions = file->actions();
  QStringList shown;
  for (QAction* action : actions) shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Annan"), QStringLiteral("Importera"), QStringLiteral("Exportera"),
                                QStringLiteral("-"), QStringLiteral("Skriv ut"), QStringLiteral("-"),
                                QStringLiteral("Nytt budgetår"), QStringLiteral("-"), QStringLiteral("&Avsluta")}));
}

TEST(MainFrame, AvslutaInTheMenuRunsTheAvslutaButtonsHandler) {
  ShownFrame f;
  // The scripted dialogs record the question the handler asks, and the fake program counts its
  // ends, so the real test process runs on.
  f.frame.quit_action()->trigger();
  ASSERT_EQ(f.tf.dialogs.inputs.size(), 1u);
  EXPECT_EQ(f.tf.dialogs.inputs[0].title,
            core::w1252("INFORMATION Spara till en data fil för ev. senare utskrift"));
  EXPECT_EQ(f.tf.program.ends, 1);
  EXPECT_TRUE(f.tf->ended());
}

TEST(MainFrame, EndingTheProgramClosesTheFrame) {
  ShownFrame f;
  ui::qt::QtProgram program;
  program.set_window(&f.frame);
  ASSERT_TRUE(f.frame.isVisible());
  program.end();
  EXPECT_FALSE(f.frame.isVisible());
}

}  // namespace
