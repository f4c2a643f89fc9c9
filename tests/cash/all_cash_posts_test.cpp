/*
 * Runs cash::command8_click against a cash book on disk and a budget held in the form, then checks
 * the listed posts, their count, the two sums and which report fields are visible. Most tests
 * first fill the form with the remains of a period report, so that a field which is merely hidden
 * can be told from one that is rewritten. Check1 and HScroll2 must be set before the click, since
 * they decide whether the whole book or the posts of one budget post are taken.
 */
#include "cash/all_cash_posts.h"

#include <gtest/gtest.h>

#include "tests/cash/cash_test_support.h"

namespace {

using namespace cash_testing;
using Lines = std::vector<std::string>;

// HScroll2 picks from these by index. The years differ from several cash posts on purpose:
// matching goes by holder and designation, so the 1998 rent still finds the rent paid in 1999.
const std::vector<Post> budget = {
    {"ut1998Familj Hyra", "4000"},
    {"ut1999Tovard Nöjen p", "600"},
    {"in1999Familj Lön", "19000"},
    {"ut1999Familj Övrigt", "50"},
};

void open_cash_book(ui::MainWindow& form) {
  write_bytes(ui::cash_file, read_bytes(testing_support::fixture("cash_month_mix")));
  hold_budget(form, budget, 1);
  hold_totals(form, "20000", "5000", "15000", ui::green);
}

// What a period report left on screen.
void leave_a_report(ui::MainWindow& form) {
  set_visible(form, report_fields, true);
  form.Label14.set_caption("5000");
  form.Label21.set_caption("20000");
  form.Label15.set_caption("4437");
  form.Label15.set_background(ui::green);
  form.Label18.set_caption("-1960");
  form.Label18.set_background(ui::red);
  form.visa_totalen.set_caption("17477");
}

class AllCashPosts : public CashTest {
 protected:
  AllCashPosts() {
    open_cash_book(form);
    leave_a_report(form);
  }
};

TEST_P(AllCashPosts, ListEveryPostWholeWithTheCountAndTheRegisteredSums) {
  cash::command8_click(form);

  EXPECT_EQ(form.List2.lines(),
            (Lines{cp("ut03-02-1999Tovard Nöjen p  250"), cp("in03-25-1999Familj Lön  18000"),
                   cp("ut02-27-1999Tovard Nöjen p  100"), cp("ut03-05-2000Tovard Nöjen p  75"),
                   cp("ut03-10-1999Nelma Kläder  312.5 kr"), cp("in03-11-1999Tovard Nöjen p  40"),
                   cp("xx03-12-1999Familj Övrigt  99"), "ut01-31-1999Familj Hyra  4500",
                   "ut12-31-1999Familj Hyra  4400", "ut03-20-1999Familj Mat  abc"}));
  EXPECT_EQ(form.checker1.caption(), "10");
  // Expenses are 250 + 100 + 75 + 312.5 + 4500 + 4400 = 9637.5, with "abc" adding 0. Income is
  // 18000 + 40 = 18040. The "xx" post is listed and counted among the ten but enters neither sum.
  EXPECT_EQ(form.Label13.caption(), n("9637.5"));
  EXPECT_EQ(form.v_kin.caption(), "18040");
  EXPECT_EQ(visible_among(form, report_fields), (Lines{"Label17", "v_kin", "Label16", "Label13"}));
  // The comparison with the budget is only hidden, not rewritten.
  EXPECT_EQ(form.Label14.caption(), "5000");
  EXPECT_EQ(form.Label21.caption(), "20000");
  EXPECT_EQ(form.Label15.caption(), "4437");
  EXPECT_EQ(form.Label15.background(), ui::green);
  EXPECT_EQ(form.Label18.caption(), "-1960");
  EXPECT_EQ(form.Label18.background(), ui::red);
  EXPECT_EQ(form.visa_totalen.caption(), "17477");
}

INSTANTIATE_TEST_SUITE_P(Separators, AllCashPosts, ::testing::Values(',', '.'), separator_name);

struct SingleCase {
  const char* name;
  int post;
  Lines lines;
  std::string expenses, income;
  Lines shown;
};

// Lets GoogleTest print the case's name in its output instead of a dump of the struct's bytes.
void PrintTo(const SingleCase& c, std::ostream* out) { *out << c.name; }

class AllCashPostsOfOnePost : public ::testing::TestWithParam<SingleCase> {};

TEST_P(AllCashPostsOfOnePost, TakesItsPostsOfEveryDateAndShowsTheSumsTheyTouch) {
  const SingleCase& c = GetParam();
  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf(',');
  open_cash_book(*tf);
  leave_a_report(*tf);
  // Single-post mode is switched on first and then the budget post chosen; both are read when the
  // click runs.
  tf->Check1.set_value(1);
  tf->HScroll2.set_value(c.post);

  cash::command8_click(*tf);

  Lines lines;
  for (const auto& line : c.lines) lines.push_back(cp(line));
  EXPECT_EQ(tf->List2.lines(), lines);
  EXPECT_EQ(tf->checker1.caption(), std::to_string(c.lines.size()));
  EXPECT_EQ(tf->Label13.caption(), c.expenses);
  EXPECT_EQ(tf->v_kin.caption(), c.income);
  EXPECT_EQ(visible_among(*tf, report_fields), c.shown);
}

// A sum is shown only if a post of its direction was found. Post 1 has both: 250 + 100 + 75 = 425
// out and 40 in. Post 0 has 4500 + 4400 = 8900 out and no income, so the income fields stay
// hidden. Post 3 finds only an "xx" entry, which is listed and counted but shows neither sum.
INSTANTIATE_TEST_SUITE_P(
    Cases, AllCashPostsOfOnePost,
    ::testing::Values(
        SingleCase{"BothDirections",
                   1,
                   {"ut03-02-1999Tovard Nöjen p  250", "ut02-27-1999Tovard Nöjen p  100",
                    "ut03-05-2000Tovard Nöjen p  75", "in03-11-1999Tovard Nöjen p  40"},
                   "425",
                   "40",
                   {"Label17", "v_kin", "Label16", "Label13"}},
        SingleCase{"ExpensesOnly",
                   0,
                   {"ut01-31-1999Familj Hyra  4500", "ut12-31-1999Familj Hyra  4400"},
                   "8900",
                   "0",
                   {"Label16", "Label13"}},
        SingleCase{"IncomeOnly", 2, {"in03-25-1999Familj Lön  18000"}, "0", "18000", {"Label17", "v_kin"}},
        SingleCase{"NeitherDirection", 3, {"xx03-12-1999Familj Övrigt  99"}, "0", "0", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AllCashPostsEmpty, ShowsZeroSumsOnlyInNormalMode) {
  for (const int single : {0, 1}) {
    SCOPED_TRACE(single ? "single post" : "normal");
    testing_support::TemporaryFolder folder;
    testing_support::TestForm tf(',');
    hold_budget(*tf, budget, 1);
    write_cash({});
    // A leftover line, to show that the list is emptied even when there is nothing to put in it.
    tf->List2.add("old line");
    tf->Check1.set_value(single);

    cash::command8_click(*tf);

    EXPECT_TRUE(tf->List2.lines().empty());
    EXPECT_EQ(tf->checker1.caption(), "0");
    EXPECT_EQ(tf->Label13.caption(), "0");
    EXPECT_EQ(tf->v_kin.caption(), "0");
    // The whole book shows both sums even at 0, while a single post without entries has touched
    // neither, so all the report fields stay hidden.
    EXPECT_EQ(visible_among(*tf, report_fields),
              single ? Lines{} : (Lines{"Label17", "v_kin", "Label16", "Label13"}));
  }
}

TEST(AllCashPostsOrder, HidesTheReportThenShowsTheRegisteredSums) {
  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf(',');
  open_cash_book(*tf);
  leave_a_report(*tf);
  // Created after the report is in place, so that only changes made by the click are logged.
  VisibilityLog log(*tf);

  cash::command8_click(*tf);

  // The sequence is exact: everything is hidden first, and the four fields for the registered sums
  // then come back. Showing them before the hiding would leave them invisible.
  EXPECT_EQ(log.events,
            (Lines{"-Label26", "-visa_totalen", "-Label13", "-Label14", "-Label15", "-Label16",
                   "-Label17", "-Label18", "-v_kin", "-Label21", "-Label22", "-Label23",
                   "-Label24", "-Label25", "+v_kin", "+Label13", "+Label16", "+Label17"}));
}

}  // namespace
