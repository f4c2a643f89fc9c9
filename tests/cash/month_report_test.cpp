// The month report as printed agrees with what Command7 shows for the same
// year, month, mode and budget.
#include "cash/month_report.h"

#include <gtest/gtest.h>

#include "budget/year_summary.h"
#include "cash/period_report.h"
#include "tests/cash/cash_test_support.h"

namespace {

using namespace cash_testing;

// The cases select these posts by position: 0 is an expense, 1 an income, and 2 has a direction
// that is neither.
const std::vector<Post> budget = {
    {"ut1999Tovard Nöjen p", "612.5 kr"},
    {"in1999Familj Lön", "19000"},
    {"xx1999Familj Övrigt", "10"},
};

struct ReportCase {
  const char* what;
  int year, month;
  int selected;  // -1: normal mode, else the budget post in single-post mode
  bool budget_open;
  bool overall;  // whether the report compares both sides into an overall result
};

class MonthReportAgrees : public CashTest {};

// For each case the report is worked out from a separately loaded table and then compared with
// what the window shows after Command7. Both must agree on lines, figures, colours and the overall
// result.
TEST_P(MonthReportAgrees, WithCommand7sCaptionsColoursAndShownSides) {
  const ReportCase cases[] = {
      {"normal mode, budget open", 1999, 3, -1, true, true},
      {"normal mode, no budget year open", 1999, 3, -1, false, false},
      {"a month without posts", 1999, 4, -1, true, false},
      {"December, the last day of the year", 1999, 12, -1, true, true},
      {"single expense post", 1999, 3, 0, true, false},
      {"single income post", 1999, 3, 1, true, false},
      {"single post of neither direction", 1999, 3, 2, true, false},
      {"single post, month without its posts", 2000, 3, 1, true, false},
  };
  for (const ReportCase& c : cases) {
    // Names the case in failure messages, since all cases share one test. A failed EXPECT goes on
    // to the next case, but a failed ASSERT ends the whole loop.
    SCOPED_TRACE(c.what);
    testing_support::TestForm fresh{sep()};
    ui::MainWindow& f = *fresh;
    write_bytes(ui::cash_file, read_bytes(testing_support::fixture("cash_month_mix")));
    hold_budget(f, budget, c.selected < 0 ? 0 : c.selected);
    f.Check1.set_value(c.selected < 0 ? 0 : 1);
    // Without this call the totals stay as a new form has them, which stands for no budget year
    // being open; the overall result must then be absent.
    if (c.budget_open) hold_totals(f, "20000", "5000", "15000", ui::green);
    f.HScroll3.set_value(c.year);
    f.HScroll4.set_value(c.month);
    cash::hscroll3_change(f);
    cash::hscroll4_change(f);

    core::ItemTable cash;
    const core::LoadResult loaded = core::load_items(ui::cash_file, cash);
    ASSERT_TRUE(loaded.ok());
    // Computed before the clicks, so it cannot pick up captions that Command7 writes.
    const cash::MonthReport report = cash::month_report(f, cash, loaded.end_index);
    // Twice, as the user would: the second report is the one whose overall
    // result the window shows from its own figures.
    cash::command7_click(f);
    cash::command7_click(f);

    std::vector<std::string> lines;
    for (const cash::ReportPost& post : report.posts) lines.push_back(post.line);
    EXPECT_EQ(lines, f.List2.lines());
    EXPECT_EQ(report.count, f.checker1.caption());
    EXPECT_EQ(report.registered_expenses, f.Label13.caption());
    EXPECT_EQ(report.registered_income, f.v_kin.caption());
    EXPECT_EQ(report.budgeted_expenses, f.Label14.caption());
    EXPECT_EQ(report.budgeted_income, f.Label21.caption());
    EXPECT_EQ(report.expense_difference.text, f.Label15.caption());
    EXPECT_EQ(report.expense_difference.colour, f.Label15.background());
    EXPECT_EQ(report.income_difference.text, f.Label18.caption());
    EXPECT_EQ(report.income_difference.colour, f.Label18.background());
    // The two shown flags are compared with the window in single-post mode only.
    if (c.selected >= 0) {
      EXPECT_EQ(report.expenses_shown, f.Label13.visible());
      EXPECT_EQ(report.income_shown, f.v_kin.visible());
    }
    // The overall result is checked twice: against the case table, and against whether the window
    // shows visa_totalen.
    EXPECT_EQ(report.overall.has_value(), c.overall);
    EXPECT_EQ(report.overall.has_value(), f.visa_totalen.visible());
    if (report.overall) {
      EXPECT_EQ(*report.overall, f.visa_totalen.caption());
    }
    EXPECT_EQ(report.single_post, c.selected >= 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Separators, MonthReportAgrees, ::testing::Values(',', '.'), separator_name);

// Two budget years and a December of cash posts, for the printed report.
const std::vector<Post> two_years = {
    {"ut2026Tovard Nöjen p", "600"},   {"ut2026Familj Hyra", "8000,50"}, {"in2026Familj Lön", "25000"},
    {"ut2027Familj Hyra", "9000"},     {"in2027Familj Lön", "27000"},   {"ut2027Nelma Bio", "150.5"},
};
// Counts posts, not slots: the description of post 3 is in slot 6 and its amount in slot 7.
constexpr int hyra_2027 = 3;
// December 2026 has expenses of 8000 + 450 = 8450 and an income of 25000; the January post falls
// outside the month. Against a budget of 600 + 8000.5 = 8600.5 the expense difference is 150.5,
// and the overall result is 25000 - 8450 = 16550.
const std::vector<Post> december = {
    {"ut12-05-2026Familj Hyra", "8000"},
    {"in12-25-2026Familj Lön", "25000"},
    {"ut12-10-2026Tovard Nöjen p", "450"},
    {"ut01-02-2027Familj Hyra", "9000"},
};

struct PrintedCase {
  const char* name;
  int budget_side;  // the year the budget panel shows; 0: never opened
  int report_year;
  bool single;      // single-post mode on the 2027 rent
  // Expected under a comma, then under a point; the point reads "8000,50" as 8000.
  const char* budget_year;
  // Index 0 holds the comma's text and index 1 the point's. A null overall means that no overall
  // result is expected.
  std::array<const char*, 2> expenses, income, expense_difference, overall;
};

class PrintedMonthReport : public ::testing::TestWithParam<std::tuple<PrintedCase, char>> {};

// December 2026 is compared with the budget of 2026, not with the one the
// budget panel shows, and says so; the window's own report keeps comparing
// with the panel.
TEST_P(PrintedMonthReport, ComparesWithTheBudgetOfItsOwnYear) {
  const auto& [c, separator] = GetParam();
  const int s = separator == ',' ? 0 : 1;
  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf(separator, "12-28-2026");
  ui::MainWindow& form = *tf;
  write_bytes(ui::budget_file, testing_support::post_file_bytes(two_years));
  write_cash(december);
  // With 0 the panel stays unopened, so the printed report has to take its budget from the tables
  // passed to it.
  if (c.budget_side) {
    form.HScroll1.set_value(c.budget_side);
    budget::hscroll1_change(form);
    ASSERT_EQ(form.byear.caption(), std::to_string(c.budget_side));
  }
  if (c.single) {
    // The range is set before the value so that position 3 lies within it.
    form.HScroll2.set_max(static_cast<int>(two_years.size()) - 1);
    form.HScroll2.set_value(hyra_2027);
    form.Check1.set_value(1);
  }
  form.HScroll3.set_value(c.report_year);
  form.HScroll4.set_value(12);
  cash::hscroll3_change(form);
  cash::hscroll4_change(form);

  // Separate tables keep the loaded files apart from the form's own cash_items and budget_items.
  core::ItemTable cash_items, budget_items;
  const core::LoadResult cash_loaded = core::load_items(ui::cash_file, cash_items);
  const core::LoadResult budget_loaded = core::load_items(ui::budget_file, budget_items);
  ASSERT_TRUE(cash_loaded.ok() && budget_loaded.ok());
  const cash::MonthReport printed = cash::printed_month_report(form, cash_items, cash_loaded.end_index,
                                                               budget_items, budget_loaded.end_index);

  EXPECT_EQ(printed.budget_year, c.budget_year);
  EXPECT_EQ(printed.budgeted_expenses, num(c.expenses[s], separator));
  EXPECT_EQ(printed.budgeted_income, num(c.income[s], separator));
  EXPECT_EQ(printed.expense_difference.text, num(c.expense_difference[s], separator));
  // A leading minus calls for red, anything else for green, zero included. No row in the table is
  // negative at present, so green is expected throughout.
  EXPECT_EQ(printed.expense_difference.colour, c.expense_difference[s][0] == '-' ? ui::red : ui::green);
  EXPECT_EQ(printed.overall.has_value(), c.overall[s] != nullptr);
  // The EXPECT above does not stop the test, so both sides are checked again before either is
  // dereferenced.
  if (printed.overall && c.overall[s]) {
    EXPECT_EQ(*printed.overall, num(c.overall[s], separator));
  }
  EXPECT_EQ(printed.single_post, c.single);
  if (c.single) {
    // The post selected is ut2027Familj Hyra; only its year is replaced by that of the report.
    EXPECT_EQ(printed.selected_description, cp("ut2026Familj Hyra"));
  }

  // The window's report of the same month compares with the budget panel,
  // whatever year it shows.
  const cash::MonthReport shown = cash::month_report(form, cash_items, cash_loaded.end_index);
  EXPECT_EQ(shown.budgeted_income, form.in_sum.caption());
  // In single-post mode the window keeps the selected 2027 rent of 9000, while the printed report
  // uses 8000.5 or 8000 from 2026. Budgeted income comes from the panel's total in both modes.
  EXPECT_EQ(shown.budgeted_expenses, c.single ? std::string("9000") : form.to_sum.caption());
  EXPECT_EQ(shown.posts.size(), printed.posts.size());
  EXPECT_EQ(shown.registered_expenses, printed.registered_expenses);

  // The printed totals are the ones the year summary writes for that year.
  if (!printed.budget_year.empty() && !c.single) {
    // A second form opens the report's year, which leaves the first form's panel alone.
    // Single-post cases are left out because their budgeted expense is one post and not the year's
    // total.
    testing_support::TestForm other(separator, "12-28-2026");
    other->HScroll1.set_value(c.report_year);
    budget::hscroll1_change(*other);
    EXPECT_EQ(printed.budgeted_expenses, other->to_sum.caption());
    EXPECT_EQ(printed.budgeted_income, other->in_sum.caption());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintedMonthReport,
    ::testing::Combine(
        ::testing::Values(
            PrintedCase{"PanelOnTheNextYear", 2027, 2026, false, "2026", {"8600.5", "8600"}, {"25000", "25000"},
                        {"150.5", "150"}, {"16550", "16550"}},
            PrintedCase{"PanelOnTheSameYear", 2026, 2026, false, "2026", {"8600.5", "8600"}, {"25000", "25000"},
                        {"150.5", "150"}, {"16550", "16550"}},
            PrintedCase{"PanelNeverOpened", 0, 2026, false, "2026", {"8600.5", "8600"}, {"25000", "25000"},
                        {"150.5", "150"}, {"16550", "16550"}},
            // A year without a budget compares with nothing.
            PrintedCase{"YearWithoutBudget", 2027, 2025, false, "", {"", ""}, {"", ""}, {"0", "0"},
                        {nullptr, nullptr}},
            // The 2027 rent selected: the report takes 2026's rent.
            PrintedCase{"SinglePostOfTheNextYear", 2027, 2026, true, "2026", {"8000.5", "8000"},
                        {"25000", "25000"}, {"0.5", "0"}, {nullptr, nullptr}}),
        ::testing::Values(',', '.')),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == ',' ? "_comma" : "_point");
    });

// Months 1 to 12 get a name. Others fall back to the caption as it stands, so 13 gives "månad 13
// år 2026" and an empty caption leaves two spaces in a row.
TEST(MonthReport, NamesTheMonthInSwedish) {
  const struct {
    std::string month;
    std::string text;
  } cases[] = {{"1", "januari 2026"}, {"3", "mars 2026"}, {"12", "december 2026"},
               {"13", "månad 13 år 2026"}, {"", "månad  år 2026"}};
  testing_support::TemporaryFolder folder;
  for (const auto& c : cases) {
    testing_support::TestForm tf{','};
    tf->v_year.set_caption("2026");
    tf->v_manad.set_caption(c.month);
    core::ItemTable cash;
    // The end marker in slot 0, with end index 0, makes a table without posts.
    cash.set(0, "SLUT");
    EXPECT_EQ(cash::report_period_text(cash::month_report(*tf, cash, 0)), core::w1252(c.text));
  }
}

TEST(MonthReport, PostsKeepTheirDateAndStoredAmount) {
  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf{'.'};
  tf->v_year.set_caption("1999");
  tf->v_manad.set_caption("3");
  core::ItemTable cash;
  ASSERT_TRUE(core::load_items(testing_support::fixture("cash_month_mix").string(), cash).ok());
  const cash::MonthReport report = cash::month_report(*tf, cash, 20);
  // Must stop the test on a mismatch, because posts 2 and 4 are read by index below.
  ASSERT_EQ(report.posts.size(), 6u);
  EXPECT_EQ(report.posts[2].date, "03-10-1999");
  EXPECT_EQ(cash::iso_date(report.posts[2].date), "1999-03-10");
  EXPECT_EQ(report.posts[2].tail, core::w1252("Nelma Kläder"));
  // The amount keeps its stored text, unit included, and is not reformatted as a number.
  EXPECT_EQ(report.posts[2].amount, "312.5 kr");
  EXPECT_EQ(report.posts[4].direction, "xx");
  // Only a date with two-digit month and day is turned round; this one lacks the padding and comes
  // back unchanged.
  EXPECT_EQ(cash::iso_date("3-1-1999"), "3-1-1999");
}

}  // namespace
