// The month report as printed agrees with what Command7 shows for the same
// year, month, mode and budget.
#include "cash/month_report.h"

#include <gtest/gtest.h>

#include "cash/period_report.h"
#include "tests/cash/cash_test_support.h"

namespace {

using namespace cash_testing;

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
    SCOPED_TRACE(c.what);
    testing_support::TestForm fresh{sep()};
    ui::MainWindow& f = *fresh;
    write_bytes(ui::cash_file, read_bytes(testing_support::fixture("cash_month_mix")));
    hold_budget(f, budget, c.selected < 0 ? 0 : c.selected);
    f.Check1.set_value(c.selected < 0 ? 0 : 1);
    if (c.budget_open) hold_totals(f, "20000", "5000", "15000", ui::green);
    f.HScroll3.set_value(c.year);
    f.HScroll4.set_value(c.month);
    cash::hscroll3_change(f);
    cash::hscroll4_change(f);

    core::ItemTable cash;
    const core::LoadResult loaded = core::load_items(ui::cash_file, cash);
    ASSERT_TRUE(loaded.ok());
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
    if (c.selected >= 0) {
      EXPECT_EQ(report.expenses_shown, f.Label13.visible());
      EXPECT_EQ(report.income_shown, f.v_kin.visible());
    }
    EXPECT_EQ(report.overall.has_value(), c.overall);
    EXPECT_EQ(report.overall.has_value(), f.visa_totalen.visible());
    if (report.overall) {
      EXPECT_EQ(*report.overall, f.visa_totalen.caption());
    }
    EXPECT_EQ(report.single_post, c.selected >= 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Separators, MonthReportAgrees, ::testing::Values(',', '.'), separator_name);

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
  ASSERT_EQ(report.posts.size(), 6u);
  EXPECT_EQ(report.posts[2].date, "03-10-1999");
  EXPECT_EQ(cash::iso_date(report.posts[2].date), "1999-03-10");
  EXPECT_EQ(report.posts[2].tail, core::w1252("Nelma Kläder"));
  EXPECT_EQ(report.posts[2].amount, "312.5 kr");
  EXPECT_EQ(report.posts[4].direction, "xx");
  EXPECT_EQ(cash::iso_date("3-1-1999"), "3-1-1999");
}

}  // namespace
