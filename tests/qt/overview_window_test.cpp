/*
 * Checks the window that shows a year's budget against what was registered, as bars, a table of
 * months and a table of the year. Most tests put budget and cash files into a temporary folder,
 * open the window with a fixed date, and compare its cells with the model loaded from the same
 * files, so it is the display that is tested and not the sums. The date decides which months have
 * a result. The last tests open the window from the menu and follow it through saves, renames and
 * undo; there the refresh arrives with the event loop, so events are run before the cells are
 * read.
 */
#include "qt/overview_window.h"

#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <filesystem>

#include "app/menus.h"
#include "app/wiring.h"
#include "cash/take_back.h"
#include "core/item_file.h"
#include "tests/qt/qt_test_support.h"
#include "tests/support/fake_platform.h"
#include "ui/data_files.h"
#include "ui/data_safety.h"
#include "ui/file_messages.h"
#include "ui/history.h"
#include "ui/household_rename.h"
#include "qt/main_frame.h"
#include "qt/text_codec.h"

namespace {

using testing_support::fixture;
using testing_support::read_bytes;
using testing_support::ScriptedDialogs;
using testing_support::TemporaryFolder;
using testing_support::write_bytes;

// The folder is a member and so is ready before the constructor's body writes the two files. It
// must be declared before a window in a test, because the window reads the files as it is built.
struct FixtureFolder {
  FixtureFolder() {
    (void)testing_support::qt_application();
    write_bytes(ui::budget_file, read_bytes(fixture("overview_budget")));
    write_bytes(ui::cash_file, read_bytes(fixture("overview_cash")));
  }
  TemporaryFolder folder;
};

// An item that was never set gives an empty text, which differs from the "–" of a month without a
// result.
QString cell(const QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item ? item->text() : QString();
}

// The parameter is the decimal separator, so the same figures are checked with a comma and with a
// point.
class OverviewWindowTest : public ::testing::TestWithParam<char> {};

// A day after the fixture year, when every month of it has begun.
const testing_support::FixedClock year_after("01-15-2027");

TEST_P(OverviewWindowTest, ShowsOneBarSetPerFigureAndATableOfTwelveMonths) {
  const char separator = GetParam();
  FixtureFolder files;
  ScriptedDialogs dialogs;
  // The dialogs and the clock are passed as pointers and are declared outside the window, so they
  // live longer than it does.
  ui::qt::OverviewWindow window(2026, separator, nullptr, &dialogs, &year_after);
  window.show();
  const overview::YearOverview model =
      *overview::load_year_overview(2026, separator, year_after.today()).overview;

  ASSERT_EQ(window.chart_view()->chart()->series().size(), 1);
  EXPECT_EQ(window.chart_view()->chart()->series()[0], window.bars());
  const QList<QBarSet*> sets = window.bars()->barSets();
  ASSERT_EQ(sets.size(), 4);
  EXPECT_EQ(sets[0]->label(), QStringLiteral("Budget in"));
  EXPECT_EQ(sets[1]->label(), QStringLiteral("Registrerade inkomster"));
  EXPECT_EQ(sets[2]->label(), QStringLiteral("Budget ut"));
  EXPECT_EQ(sets[3]->label(), QStringLiteral("Registrerade utgifter"));
  // The count is asserted first, because the loop below reads the places 0 to 11 of each set.
  for (QBarSet* set : sets) ASSERT_EQ(set->count(), 12) << set->label().toStdString();
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(sets[0]->at(m), model.months[m].budget_income.value);
    EXPECT_EQ(sets[1]->at(m), model.months[m].income.value);
    EXPECT_EQ(sets[2]->at(m), model.months[m].budget_expense.value);
    EXPECT_EQ(sets[3]->at(m), model.months[m].expense.value);
  }

  const QTableWidget* months = window.month_table();
  ASSERT_EQ(months->rowCount(), 12);
  // Column 0 holds the number of posts, 2 and 5 the registered income and expense, 3 and 6 their
  // differences from the budget. The indexes in the tests below follow this order.
  ASSERT_EQ(months->columnCount(), 7);
  EXPECT_EQ(months->verticalHeaderItem(0)->text(), QStringLiteral("Januari"));
  EXPECT_EQ(months->verticalHeaderItem(11)->text(), QStringLiteral("December"));
  for (int column = 0; column < months->columnCount(); ++column) {
    EXPECT_FALSE(months->horizontalHeaderItem(column)->text().isEmpty()) << column;
  }
  for (int m = 0; m < 12; ++m) {
    SCOPED_TRACE(m + 1);
    const overview::MonthFigures& month = model.months[m];
    EXPECT_EQ(cell(months, m, 0), QString::number(month.posts));
    EXPECT_EQ(cell(months, m, 2), ui::qt::to_qstring(month.income.text));
    EXPECT_EQ(cell(months, m, 5), ui::qt::to_qstring(month.expense.text));
    // A month with nothing registered shows no result.
    EXPECT_EQ(month.compared, month.posts > 0);
    // In January of the next year no month is still to come, so having posts is the one thing that
    // decides whether a month is compared.
    if (month.compared) {
      EXPECT_EQ(cell(months, m, 3), ui::qt::to_qstring(month.income_difference.text));
      EXPECT_EQ(cell(months, m, 6), ui::qt::to_qstring(month.expense_difference.text));
      // Green means that the budget held and red that it did not, for income and expense alike;
      // held() settles which way the difference has to point.
      EXPECT_EQ(months->item(m, 3)->background().color(),
                month.income_difference.held() ? QColor(0, 255, 0) : QColor(255, 0, 0));
      EXPECT_EQ(months->item(m, 6)->background().color(),
                month.expense_difference.held() ? QColor(0, 255, 0) : QColor(255, 0, 0));
    } else {
      EXPECT_EQ(cell(months, m, 3), QStringLiteral("–"));
      EXPECT_EQ(cell(months, m, 6), QStringLiteral("–"));
    }
  }
  // December's expenses ran over, January's held.
  EXPECT_EQ(months->item(11, 6)->background().color(), QColor(255, 0, 0));
  EXPECT_EQ(months->item(0, 6)->background().color(), QColor(0, 255, 0));
  // A colour says nothing to a screen reader, so the cell carries the verdict in words as well.
  EXPECT_TRUE(months->item(11, 6)->data(Qt::AccessibleTextRole).toString().endsWith(
      QStringLiteral("budgeten höll inte")));

  const QTableWidget* year = window.year_table();
  ASSERT_EQ(year->rowCount(), 6);
  EXPECT_EQ(year->verticalHeaderItem(0)->text(), QStringLiteral("Tovard ut"));
  EXPECT_EQ(year->verticalHeaderItem(5)->text(), QStringLiteral("Årets resultat januari–december"));
  // The row is found through the holder's word and its slot, which ties row 2 to "Familj" and not
  // just to the third sum.
  EXPECT_EQ(cell(year, 2, 2), ui::qt::to_qstring(model.expenses_of(model.holders.slot_of_word("Familj").value()).registered.text));
  EXPECT_EQ(cell(year, 5, 3), ui::qt::to_qstring(model.result.difference.text));
  EXPECT_TRUE(dialogs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, OverviewWindowTest, ::testing::Values(',', '.'));

// In June the months from July on are still to come, and May had nothing
// registered: none of them shows a result. The year's lines compare January
// to June, and say so.
TEST_P(OverviewWindowTest, ShowsNoResultForAMonthEmptyOrToComeAndTheYearSoFar) {
  const char separator = GetParam();
  FixtureFolder files;
  ScriptedDialogs dialogs;
  const testing_support::FixedClock june("06-20-2026");
  ui::qt::OverviewWindow window(2026, separator, nullptr, &dialogs, &june);
  const overview::YearOverview model = *overview::load_year_overview(2026, separator, june.today()).overview;
  const QTableWidget* months = window.month_table();
  const QColor green(0, 255, 0), red(255, 0, 0);
  // January to April and June. The month of the clock counts as begun, so June is compared
  // although it is the 20th.
  for (int m : {0, 1, 2, 3, 5}) {
    SCOPED_TRACE(m + 1);
    for (int column : {3, 6}) {
      const QColor shown = months->item(m, column)->background().color();
      EXPECT_TRUE(shown == green || shown == red);
      EXPECT_NE(cell(months, m, column), QStringLiteral("–"));
    }
  }
  EXPECT_EQ(months->item(0, 3)->background().color(), red);    // January's income fell short
  EXPECT_EQ(months->item(0, 6)->background().color(), green);  // and its expenses held
  // May, index 4, is empty; 6 to 11 are July to December. Both kinds look the same to the eye: a
  // dash and no background.
  for (int m : {4, 6, 7, 8, 9, 10, 11}) {
    SCOPED_TRACE(m + 1);
    for (int column : {3, 6}) {
      EXPECT_EQ(cell(months, m, column), QStringLiteral("–"));
      EXPECT_EQ(months->item(m, column)->background().style(), Qt::NoBrush);
    }
  }
  // The text for screen readers does tell the two kinds apart: nothing registered in May, December
  // not yet come.
  EXPECT_TRUE(months->item(4, 6)->data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("inget registrerat")));
  EXPECT_TRUE(months->item(11, 6)->data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("inte kommit")));
  // December's registered expense is listed, though it is no result yet.
  EXPECT_EQ(cell(months, 11, 5), QStringLiteral("30000"));

  const QTableWidget* year = window.year_table();
  // The headings name the span that is compared, so the half year cannot be taken for the whole.
  EXPECT_EQ(year->verticalHeaderItem(5)->text(), QStringLiteral("Årets resultat januari–juni"));
  EXPECT_EQ(year->horizontalHeaderItem(1)->text(), QStringLiteral("Budget januari–juni"));
  EXPECT_EQ(year->horizontalHeaderItem(2)->text(), QStringLiteral("Registrerat januari–juni"));
  EXPECT_EQ(cell(year, 5, 1), ui::qt::to_qstring(model.result.budget_year.text));
  EXPECT_EQ(cell(year, 5, 3), ui::qt::to_qstring(model.result.difference.text));
  EXPECT_EQ(cell(year, 3, 1), QStringLiteral("157200"));  // six months of 26200 in
  EXPECT_EQ(year->item(5, 3)->background().color(), model.result.difference.held() ? green : red);

  // A year still to come shows no result at all, and its whole budget.
  write_bytes(ui::budget_file, testing_support::item_file_bytes({"in2027Familj L\xF6n", "1000"}));
  // The clock still stands in June 2026, so no month of 2027 has begun. The same window reads the
  // new budget file; the tables are filled again and the pointers to them stay good.
  window.show_year(2027);
  for (int m = 0; m < 12; ++m) EXPECT_EQ(cell(months, m, 3), QStringLiteral("–")) << m + 1;
  EXPECT_EQ(year->verticalHeaderItem(5)->text(), QStringLiteral("Årets resultat"));
  EXPECT_EQ(year->horizontalHeaderItem(1)->text(), QStringLiteral("Budget för året"));
  // Twelve months of 1000. With no month begun, the budget shown is that of the full year and not
  // a sum so far.
  EXPECT_EQ(cell(year, 3, 1), QStringLiteral("12000"));
  for (int row = 0; row < year->rowCount(); ++row) {
    EXPECT_EQ(cell(year, row, 3), QStringLiteral("–")) << row;
    EXPECT_EQ(year->item(row, 3)->background().style(), Qt::NoBrush) << row;
  }
}

// With room for a frame on a 1366 x 768 screen, all the figures show
// without scrolling; on a smaller screen the window keeps within it and
// scrolls to every figure.
TEST(OverviewWindow, FitsALaptopScreenAndScrollsOnASmallerOne) {
  FixtureFolder files;
  ScriptedDialogs dialogs;
  ui::qt::OverviewWindow window(2026, ',', nullptr, &dialogs, &year_after);
  window.show();
  // 1264 x 660 is what the test leaves of the 1366 x 768 screen for the window's own area.
  window.resize(1264, 660);
  QApplication::processEvents();
  ASSERT_EQ(window.size(), QSize(1264, 660));
  QScrollArea* area = window.figures_area();
  EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
  for (QWidget* part : std::initializer_list<QWidget*>{window.month_table(), window.year_table(),
                                                       window.chart_view()}) {
    // Each part is a widget deep inside the scroll area, so its place is mapped to the window
    // before it is held against the window's edges.
    const QRect place(part->mapTo(&window, QPoint(0, 0)), part->size());
    EXPECT_TRUE(window.rect().contains(place)) << part->metaObject()->className();
  }
  // Every row of both tables, without a scroll bar of their own.
  for (const QTableWidget* table : {window.month_table(), window.year_table()}) {
    // Rows follow one another downwards, so if the last one ends within the viewport, those above
    // it fit too.
    const int last = table->rowCount() - 1;
    EXPECT_LE(table->visualItemRect(table->item(last, 0)).bottom(), table->viewport()->height());
  }
  EXPECT_GE(window.chart_view()->height(), 240);

  const QSize screen = window.screen()->availableGeometry().size();
  // This window is never resized by the test, so its size is the one it chose for the screen at
  // hand. Which branch runs depends on the machine: a small screen tests the scrolling, a large
  // one that the window does not grow past 1264 x 660.
  ui::qt::OverviewWindow fresh(2026, ',', nullptr, &dialogs, &year_after);
  if (screen.width() < 1264 || screen.height() < 660) {
    EXPECT_LE(fresh.width(), screen.width());
    EXPECT_LE(fresh.height(), screen.height());
    fresh.show();
    QApplication::processEvents();
    fresh.figures_area()->ensureWidgetVisible(fresh.year_table());
    QApplication::processEvents();
    // The visible region is empty for a widget scrolled out of sight, so this proves that the year
    // table can be reached.
    EXPECT_FALSE(fresh.year_table()->visibleRegion().isEmpty());
  } else {
    EXPECT_LE(fresh.width(), 1264);
    EXPECT_LE(fresh.height(), 660);
  }
}

TEST(OverviewWindow, IsReadableByAScreenReader) {
  FixtureFolder files;
  ScriptedDialogs dialogs;
  ui::qt::OverviewWindow window(2026, ',', nullptr, &dialogs);
  for (QWidget* widget : std::initializer_list<QWidget*>{window.year_bar(), window.month_table(),
                                                         window.year_table(), window.chart_view()}) {
    EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->metaObject()->className();
  }
  EXPECT_TRUE(window.month_table()->horizontalHeader()->isVisible() || !window.isVisible());
  // The figures are read from the files, and a cell must not be open to typing.
  EXPECT_EQ(window.month_table()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// The holder rows are named and summed by the table the window is given.
TEST(OverviewWindow, NamesTheHoldersItIsGiven) {
  FixtureFolder files;
  ScriptedDialogs dialogs;
  // The place in the list is the holder's slot and also its row in the year table: Tovard 0,
  // Nelson 1, Hem 2.
  const core::Holders household = core::Holders::named({"Tovard", "Nelson", "Hem"});
  ui::qt::OverviewWindow window(2026, ',', nullptr, &dialogs, &year_after, household);
  const QTableWidget* year = window.year_table();
  EXPECT_EQ(year->verticalHeaderItem(0)->text(), QStringLiteral("Tovard ut"));
  EXPECT_EQ(year->verticalHeaderItem(1)->text(), QStringLiteral("Nelson ut"));
  EXPECT_EQ(year->verticalHeaderItem(2)->text(), QStringLiteral("Hem ut"));
  // The model must be given the same household, or its sums would be made for other holders than
  // the window's.
  const overview::YearOverview model =
      *overview::load_year_overview(2026, ',', year_after.today(), household).overview;
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(cell(year, row, 0), ui::qt::to_qstring(model.expenses_of(row).budget_month.text)) << row;
  }
}

TEST(OverviewWindow, ItsOwnScrollBarChangesTheYear) {
  FixtureFolder files;
  ScriptedDialogs dialogs;
  ui::qt::OverviewWindow window(2026, ',', nullptr, &dialogs);
  EXPECT_EQ(window.year_bar()->minimum(), 1999);
  EXPECT_EQ(window.year_bar()->maximum(), 2060);
  EXPECT_EQ(window.year(), 2026);
  EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("2026")));

  // One step down from 2026. The title, the table and the bars must all follow from the scroll bar
  // alone, without a call to show_year.
  window.year_bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(window.year(), 2025);
  EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("2025")));
  EXPECT_EQ(cell(window.month_table(), 4, 2), QStringLiteral("9500"));  // May 2025
  EXPECT_EQ(cell(window.month_table(), 0, 2), QStringLiteral("0"));
  // Set 1 is the registered income, so this is the same 9500 as in the table.
  EXPECT_EQ(window.bars()->barSets()[1]->at(4), 9500);

  // A year outside the range is held at its end.
  window.show_year(1990);
  EXPECT_EQ(window.year(), 1999);
}

TEST(OverviewWindow, SaysInSwedishWhenAFileCannotBeReadAndShowsNoFigures) {
  FixtureFolder files;
  // Removed before the window is built, as the first reading takes place in the constructor; the
  // message is there without the window being shown.
  std::filesystem::remove(ui::cash_file);
  ScriptedDialogs dialogs;
  ui::qt::OverviewWindow window(2026, ',', nullptr, &dialogs);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text,
            ui::file_error_text(core::FileError{core::FileProblem::Missing, ui::cash_file, 0}));
  EXPECT_EQ(dialogs.messages[0].style, ui::MessageStyle::Warning);
  // No item at all, rather than a "0" that could be taken for a figure.
  EXPECT_EQ(window.month_table()->item(0, 2), nullptr);
  EXPECT_EQ(window.bars()->barSets()[0]->count(), 0);
  // Trying to read must not leave an empty file behind, which would pass for a cash book without
  // posts.
  EXPECT_FALSE(std::filesystem::exists(ui::cash_file));

  // Once the file is back, another year reads it.
  write_bytes(ui::cash_file, read_bytes(fixture("overview_cash")));
  window.show_year(2025);
  // Still the one message from before: the second reading went well and added none.
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(cell(window.month_table(), 4, 2), QStringLiteral("9500"));
}

TEST(OverviewWindow, PaintsItsBars) {
  FixtureFolder files;
  ScriptedDialogs dialogs;
  ui::qt::OverviewWindow window(2026, ',', nullptr, &dialogs);
  window.show();
  QApplication::processEvents();
  const QImage shown = testing_support::painted(window.chart_view());
  // The colour is taken from the set itself, so the test holds whatever colours the chart gives
  // its bars.
  const QColor registered_income = window.bars()->barSets()[1]->color();
  int painted = 0;
  for (int y = 0; y < shown.height(); ++y) {
    // The comparison adds 1 for each pixel of exactly that colour. Blended pixels at the edges do
    // not count, and the limit of 100 keeps a few stray ones from passing as bars.
    for (int x = 0; x < shown.width(); ++x) painted += shown.pixelColor(x, y) == registered_income;
  }
  EXPECT_GT(painted, 100);
}

// The fixture's files and a window whose menus are wired, as the program's.
struct MenuFrame {
  // Runs last, when all the members below exist. They are built in the order they are declared:
  // the files, the form, the wiring of the handlers, then the frame.
  MenuFrame() { app::wire_menus(frame, *tf); }
  FixtureFolder files;
  testing_support::TestForm tf{',', "03-15-2026"};
  // The value is not used. The member is there so that wire_handlers runs after tf is built and
  // before the frame is, which a call in the constructor's body could not do.
  bool wired = (app::wire_handlers(*tf), true);
  ui::qt::MainFrame frame{*tf};
};

TEST(OverviewMenu, OpensTheOverviewOnTheReportYear) {
  MenuFrame m;
  testing_support::TestForm& tf = m.tf;
  ui::qt::MainFrame& frame = m.frame;
  // Moving the report's scroll bar in the model runs its handler, which writes the year into
  // v_year; the menu takes its year from there.
  tf->HScroll3.set_value(2025);
  ASSERT_EQ(tf->v_year.caption(), "2025");
  EXPECT_EQ(app::overview_year(*tf), 2025);

  frame.overview_action()->trigger();
  // The window is found as a child of the frame, yet isWindow() must be true: it belongs to the
  // frame but stands on the screen by itself.
  QList<ui::qt::OverviewWindow*> opened = frame.findChildren<ui::qt::OverviewWindow*>();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0]->isVisible());
  EXPECT_TRUE(opened[0]->isWindow());
  EXPECT_EQ(opened[0]->year(), 2025);

  // Again, after the report moved on: the same window, on the new year.
  tf->HScroll3.set_value(2026);
  frame.overview_action()->trigger();
  opened = frame.findChildren<ui::qt::OverviewWindow*>();
  // Still one window, so choosing the menu item again brings up the old one and does not open a
  // second beside it.
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0]->year(), 2026);
  EXPECT_EQ(cell(opened[0]->month_table(), 6, 2), QStringLiteral("0"));

  // And again on the same year after a registration: the files are read anew.
  write_bytes(ui::cash_file, testing_support::item_file_bytes({"in07-25-2026Familj L\xF6n", "24000"}));
  // The year has not changed, so the new figure can come from nowhere but a fresh reading of the
  // file.
  frame.overview_action()->trigger();
  EXPECT_EQ(cell(opened[0]->month_table(), 6, 2), QStringLiteral("24000"));
}

// An open overview follows every change the program makes, and every undo:
// its figures are those of the files, its holder lines the household's.
TEST(OverviewMenu, AnOpenOverviewFollowsEveryChangeAndUndo) {
  MenuFrame m;
  testing_support::TestForm& tf = m.tf;
  ui::qt::MainFrame& frame = m.frame;
  tf->HScroll3.set_value(2026);
  frame.overview_action()->trigger();
  QList<ui::qt::OverviewWindow*> opened = frame.findChildren<ui::qt::OverviewWindow*>();
  ASSERT_EQ(opened.size(), 1);
  ui::qt::OverviewWindow& overview = *opened[0];
  // Asks for the header item anew at each call, since a refresh may have replaced it.
  const auto holder_line = [&](int row) { return overview.year_table()->verticalHeaderItem(row)->text(); };
  ASSERT_EQ(cell(overview.month_table(), 6, 2), QStringLiteral("0"));
  ASSERT_EQ(holder_line(0), QStringLiteral("Tovard ut"));

  // A registration, saved as every change is.
  auto cash = std::make_unique<core::ItemTable>();
  // The items already in the file are loaded first, because the save writes the table back and the
  // new post goes in after them.
  const core::LoadResult loaded = core::load_items(ui::cash_file, *cash);
  ASSERT_TRUE(loaded.ok());
  core::SaveRequest request;
  // end_index is one past the last item loaded, so the save keeps the table up to that item and
  // then adds the two extra ones, the post and its amount.
  request.last_index = loaded.end_index - 1;
  request.extra_items = {"in07-25-2026Familj L\xF6n", "24000"};
  {
    // The inner braces end the step. While it is open the overview stays at 0 even though the file
    // has been saved and the events have been run.
    ui::ChangeScope step(tf->history, "Registrera");
    // A result that is false means that there was no error.
    ASSERT_FALSE(ui::save_data_file(*tf, ui::cash_file, *cash, request));
    // Not before the step is over.
    QApplication::processEvents();
    EXPECT_EQ(cell(overview.month_table(), 6, 2), QStringLiteral("0"));
  }
  QApplication::processEvents();
  EXPECT_EQ(cell(overview.month_table(), 6, 2), QStringLiteral("24000"));

  // The household's names, and their undo.
  ASSERT_TRUE(ui::rename_household(*tf, {"Anna", "Erik", "Hemmet"}));
  QApplication::processEvents();
  EXPECT_EQ(holder_line(0), QStringLiteral("Anna ut"));
  EXPECT_EQ(holder_line(2), QStringLiteral("Hemmet ut"));
  // The new names must not disturb the figures: the registration made before them is still
  // counted.
  EXPECT_EQ(cell(overview.month_table(), 6, 2), QStringLiteral("24000"));
  // Undo goes backwards one step at a time. The first takes back the names and leaves the 24000 in
  // place; the second, further down, takes back the registration.
  cash::undo_click(*tf);
  QApplication::processEvents();
  EXPECT_EQ(holder_line(0), QStringLiteral("Tovard ut"));
  cash::undo_click(*tf);
  QApplication::processEvents();
  EXPECT_EQ(cell(overview.month_table(), 6, 2), QStringLiteral("0"));
  EXPECT_EQ(frame.findChildren<ui::qt::OverviewWindow*>().size(), 1);
}

TEST(OverviewMenu, BeforeAnyReportTheYearIsTheReportScrollBars) {
  testing_support::TestForm tf(',', "03-15-2026");
  EXPECT_EQ(tf->v_year.caption(), "");
  // With v_year empty there is no report year to read, so the value of the scroll bar is used,
  // which stands at 1999 at the start although the clock says 2026.
  EXPECT_EQ(app::overview_year(*tf), 1999);
}

}  // namespace
