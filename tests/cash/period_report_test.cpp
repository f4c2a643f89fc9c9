/*
 * Checks the month report that cash::command7_click builds from the cash file, the budget posts,
 * the budget totals and the chosen period, and writes into the window's list and labels. A test
 * first puts posts, totals and period into the form, clicks, then reads back captions, colours and
 * visibility. The click loads the cash file itself, so the file must be in the temporary folder
 * before it. The first tests look at sums and differences, the later ones at the overall result,
 * the order in which fields are shown and hidden, and posts with short texts.
 */
#include "cash/period_report.h"

#include <gtest/gtest.h>

#include "cash/month_report.h"
#include "tests/cash/cash_test_support.h"

namespace {

using namespace cash_testing;
using Lines = std::vector<std::string>;

// Two letters of direction, four digits of year, then the description. The totals the tests hold
// are set separately and are not the sum of these posts: 612.5 and 50 make 662.5, while the held
// expense total is 5000. That gap shows whether a report used the post's own amount or the total.
const std::vector<Post> budget = {
    {"ut1998Familj Hyra", "4000"},
    {"ut1999Tovard Nöjen p", "612.5 kr"},
    {"in1999Familj Lön", "19000"},
    {"ut1999Familj Övrigt", "50"},
};
// Positions in budget, counted from 0 over all years, so the 1998 post takes 0. A post inserted
// earlier in the list shifts both.
constexpr int nojen = 1, lon = 2;

// Both bars are set before either handler runs, so each handler sees the complete new period. The
// handlers are called directly because most tests here connect no on_change.
void choose_period(ui::MainWindow& form, int year, int month) {
  form.HScroll3.set_value(year);
  form.HScroll4.set_value(month);
  cash::hscroll3_change(form);
  cash::hscroll4_change(form);
}

// The cash book of tests/data/cash_month_mix, the budget year 1999 open with
// 20000 in, 5000 out and 15000 over, and March 1999 chosen. In March 1999 the
// file holds 250 and 312.5 kr out, 18000 and 40 in, 99 in neither direction
// and an amount "abc".
void open_march(ui::MainWindow& form) {
  // The file goes to a relative path, so the temporary folder must already exist when this helper
  // is called.
  write_bytes(ui::cash_file, read_bytes(testing_support::fixture("cash_month_mix")));
  hold_budget(form, budget, nojen);
  hold_totals(form, "20000", "5000", "15000", ui::green);
  choose_period(form, 1999, 3);
}

// A checked Check1 limits the report to one budget post, and HScroll2 holds that post's position
// in the held budget.
void choose_single_post(ui::MainWindow& form, int post) {
  form.Check1.set_value(1);
  form.HScroll2.set_value(post);
}

// The base class is built first, so form is ready when this constructor fills it. Each test body
// thus starts with March 1999 chosen and nothing reported yet.
class PeriodReport : public CashTest {
 protected:
  PeriodReport() { open_march(form); }
};

TEST_P(PeriodReport, ScrollBarsShowTheChosenYearAndMonth) {
  // Connected here so that moving a bar is enough to update its caption; choose_period would hide
  // a missing reaction by calling the handlers itself.
  form.HScroll3.on_change([this] { cash::hscroll3_change(form); });
  form.HScroll4.on_change([this] { cash::hscroll4_change(form); });

  form.HScroll3.set_value(2060);
  form.HScroll4.set_value(12);

  EXPECT_EQ(form.v_year.caption(), "2060");
  EXPECT_EQ(form.v_manad.caption(), "12");
}

// Out is 250 + 312.5 = 562.5 and in is 18000 + 40 = 18040. The expense difference is budget less
// registered, 5000 - 562.5 = 4437.5; the income difference is the other way round, 18040 - 20000 =
// -1960, so a negative figure is red on both sides. The post of 99 and the amount "abc" are listed
// and counted in checker1 but change neither sum.
TEST_P(PeriodReport, NormalModeListsSumsAndComparesTheMonth) {
  cash::command7_click(form);

  EXPECT_EQ(form.List2.lines(),
            (Lines{cp("Tovard Nöjen p  250"), cp("Familj Lön  18000"), cp("Nelma Kläder  312.5 kr"),
                   cp("Tovard Nöjen p  40"), cp("Familj Övrigt  99"), "Familj Mat  abc"}));
  EXPECT_EQ(form.checker1.caption(), "6");
  // A fraction written into a sum survives being read back for the next post.
  EXPECT_EQ(form.Label13.caption(), n("562.5"));
  EXPECT_EQ(form.v_kin.caption(), "18040");
  EXPECT_EQ(form.Label14.caption(), "5000");
  EXPECT_EQ(form.Label21.caption(), "20000");
  EXPECT_EQ(form.Label15.caption(), n("4437.5"));
  EXPECT_EQ(form.Label15.background(), ui::green);
  EXPECT_EQ(form.Label18.caption(), "-1960");
  EXPECT_EQ(form.Label18.background(), ui::red);
  EXPECT_EQ(form.visa_totalen.caption(), n("17477.5"));
  EXPECT_EQ(visible_among(form, report_fields), report_fields);
  EXPECT_TRUE(tf.dialogs.messages.empty());
}

// The budget side is the post's own "612.5 kr", read as 612.5, giving 612.5 - 250 = 362.5. Cash
// posts are matched by description and not by direction, so the 40 received still reaches v_kin.
// The income side is not compared: Label21 keeps the total of 20000, Label18 stays at 0 and green,
// and both are hidden.
TEST_P(PeriodReport, SingleExpensePostTakesItsOwnAmountAndItsCashPostsOfEitherDirection) {
  choose_single_post(form, nojen);

  cash::command7_click(form);

  EXPECT_EQ(form.List2.lines(), (Lines{cp("Tovard Nöjen p  250"), cp("Tovard Nöjen p  40")}));
  EXPECT_EQ(form.checker1.caption(), "2");
  EXPECT_EQ(form.Label13.caption(), "250");
  EXPECT_EQ(form.v_kin.caption(), "40");
  EXPECT_EQ(form.Label14.caption(), n("612.5"));
  EXPECT_EQ(form.Label21.caption(), "20000");
  EXPECT_EQ(form.Label15.caption(), n("362.5"));
  EXPECT_EQ(form.Label15.background(), ui::green);
  EXPECT_EQ(form.Label18.caption(), "0");
  EXPECT_EQ(form.Label18.background(), ui::green);
  EXPECT_EQ(visible_among(form, report_fields),
            (Lines{"Label14", "Label22", "Label16", "Label13", "Label25", "Label15"}));
}

// The mirror case: 18000 - 19000 = -1000. Now the expense side is the one left at 0 and hidden,
// while Label14 still carries the total of 5000.
TEST_P(PeriodReport, SingleIncomePostBelowItsBudgetShowsRed) {
  choose_single_post(form, lon);

  cash::command7_click(form);

  EXPECT_EQ(form.List2.lines(), (Lines{cp("Familj Lön  18000")}));
  EXPECT_EQ(form.checker1.caption(), "1");
  EXPECT_EQ(form.Label13.caption(), "0");
  EXPECT_EQ(form.v_kin.caption(), "18000");
  EXPECT_EQ(form.Label14.caption(), "5000");
  EXPECT_EQ(form.Label21.caption(), "19000");
  EXPECT_EQ(form.Label15.caption(), "0");
  EXPECT_EQ(form.Label18.caption(), "-1000");
  EXPECT_EQ(form.Label18.background(), ui::red);
  EXPECT_EQ(visible_among(form, report_fields),
            (Lines{"Label21", "Label23", "Label17", "v_kin", "Label24", "Label18"}));
}

// Empty totals count as 0 in the differences, 0 - 562.5 and 18040 - 0, but are copied as empty
// text. The differences are still written to their labels; they are just not shown, and only the
// registered sums stay visible.
TEST_P(PeriodReport, BudgetNotYetOpenedComparesWithNothing) {
  form.in_sum.set_caption("");
  form.to_sum.set_caption("");
  form.kv_sum.hide();

  cash::command7_click(form);

  EXPECT_EQ(form.Label14.caption(), "");
  EXPECT_EQ(form.Label21.caption(), "");
  EXPECT_EQ(form.Label15.caption(), n("-562.5"));
  EXPECT_EQ(form.Label15.background(), ui::red);
  EXPECT_EQ(form.Label18.caption(), "18040");
  EXPECT_EQ(visible_among(form, report_fields), (Lines{"Label17", "v_kin", "Label16", "Label13"}));
}

INSTANTIATE_TEST_SUITE_P(Separators, PeriodReport, ::testing::Values(',', '.'), separator_name);

struct PeriodCase {
  int year, month;
  Lines lines;
  std::string registered_out;
};

TEST(PeriodReportFilter, TakesTheYearAndMonthByValue) {
  const PeriodCase cases[] = {
      {1999, 1, {"Familj Hyra  4500"}, "4500"},  // "01" is month 1
      {1999, 12, {"Familj Hyra  4400"}, "4400"},  // the last day of the year
      {1999, 2, {cp("Tovard Nöjen p  100")}, "100"},
      {2000, 3, {cp("Tovard Nöjen p  75")}, "75"},
      {1999, 4, {}, "0"},
  };
  for (const PeriodCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    testing_support::TemporaryFolder folder;
    testing_support::TestForm tf(',');
    open_march(*tf);
    // Must follow open_march, which chooses March itself and would otherwise overwrite the case's
    // period.
    choose_period(*tf, c.year, c.month);

    cash::command7_click(*tf);

    EXPECT_EQ(tf->List2.lines(), c.lines);
    EXPECT_EQ(tf->checker1.caption(), std::to_string(c.lines.size()));
    EXPECT_EQ(tf->Label13.caption(), c.registered_out);
  }
}

// The overall result is the month's registered income less its registered
// expenses (18040 - 562.5 in March), shown beside the fields it comes from.
struct ResultCase {
  const char* name;
  std::string in_sum, to_sum, kv_sum;
  ui::Colour kv_colour;
  bool kv_visible;
  int month;
  bool single;
  bool shown;
};

void PrintTo(const ResultCase& c, std::ostream* out) { *out << c.name; }

// The held totals differ between the cases, yet the result stays 17477.5 wherever it is shown. In
// Overspent the expense difference is 100 - 562.5 = -462.5, and in PlannedDeficit the budget
// itself is 2000 short; neither figure enters the result.
class OverallResult : public ::testing::TestWithParam<std::tuple<ResultCase, char>> {};

TEST_P(OverallResult, IsTheSignedSumOfThisReport) {
  const auto& [c, separator] = GetParam();
  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf(separator);
  ui::MainWindow& form = *tf;
  open_march(form);
  hold_totals(form, c.in_sum, c.to_sum, c.kv_sum, c.kv_colour);
  form.kv_sum.set_visible(c.kv_visible);
  if (c.single) choose_single_post(form, nojen);
  choose_period(form, 1999, c.month);
  // A figure from an earlier report on screen.
  form.visa_totalen.set_caption("999");
  form.Label26.show();
  form.visa_totalen.show();

  cash::command7_click(form);

  EXPECT_EQ(form.visa_totalen.visible(), c.shown);
  EXPECT_EQ(form.Label26.visible(), c.shown);
  // A hidden field's caption is left unchecked, since the old "999" may remain in it unseen.
  if (c.shown) {
    EXPECT_EQ(form.visa_totalen.caption(), num("17477.5", separator));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverallResult,
    ::testing::Combine(
        ::testing::Values(
            ResultCase{"WithinBudget", "20000", "5000", "15000", ui::green, true, 3, false, true},
            // Spending over the budget makes the expense difference red and
            // lowers the result; it never raises it.
            ResultCase{"Overspent", "20000", "100", "19900", ui::green, true, 3, false, true},
            ResultCase{"PlannedDeficit", "3000", "5000", "-2000", ui::red, true, 3, false, true},
            ResultCase{"SurplusHidden", "20000", "5000", "15000", ui::green, false, 3, false, false},
            ResultCase{"NothingRegistered", "20000", "5000", "15000", ui::green, true, 4, false,
                       false},
            ResultCase{"SinglePost", "20000", "5000", "15000", ui::green, true, 3, true, false}),
        ::testing::Values(',', '.')),
    [](const auto& info) {
      // Each case runs once per separator, so the name needs a suffix to stay unique. Words are
      // used because test names may hold only letters, digits and underscores.
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == ',' ? "_comma" : "_point");
    });

TEST(OverallResultTiming, FollowsTheCashBookOfTheSameClick) {
  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf(',');
  open_march(*tf);
  cash::command7_click(*tf);
  ASSERT_EQ(tf->visa_totalen.caption(), "17477,5");

  // Replaces the file between two clicks without touching the form: the second result must be 100
  // - 30 = 70, with nothing kept from the first.
  write_cash({{"in03-01-1999Familj Lön", "100"}, {"ut03-02-1999Familj Mat", "30"}});
  cash::command7_click(*tf);

  EXPECT_EQ(tf->visa_totalen.caption(), "70");
}

struct OrderCase {
  const char* name;
  bool start_visible;  // every report field shown before the click, else hidden
  int month;
  int single_post;  // -1: normal mode
  // Expected changes in order, "+" for shown and "-" for hidden. Only real changes appear:
  // SingleExpense starts with everything visible and so lists no "+". A field may occur twice, as
  // Label14 does in SingleIncomeFromHidden, shown with the listed posts and then hidden as the
  // other direction's.
  Lines events;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class ShowHideOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ShowHideOrder, FollowsTheReportSteps) {
  const OrderCase& c = GetParam();
  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf(',');
  ui::MainWindow& form = *tf;
  open_march(form);
  choose_period(form, 1999, c.month);
  if (c.single_post >= 0) choose_single_post(form, c.single_post);
  set_visible(form, report_fields, c.start_visible);
  // Created after the starting visibility is set, so that the log holds the click's changes and
  // not the preparation.
  VisibilityLog log(form);

  cash::command7_click(form);

  EXPECT_EQ(log.events, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowHideOrder,
    ::testing::Values(
        OrderCase{"NormalFromHidden", false, 3, -1,
                  {"+Label14", "+Label22", "+Label13", "+Label15", "+Label25", "+Label16",
                   "+Label21", "+Label23", "+Label24", "+Label17", "+Label18", "+v_kin",
                   "+Label26", "+visa_totalen"}},
        OrderCase{"NormalEmptyMonth", true, 4, -1,
                  {"-Label14", "-Label15", "-Label25", "-Label18", "-Label24", "-Label21",
                   "-Label22", "-Label23", "-Label26", "-visa_totalen"}},
        OrderCase{"SingleExpense", true, 3, nojen,
                  {"-Label18", "-Label24", "-Label17", "-v_kin", "-Label21", "-Label23",
                   "-Label26", "-visa_totalen"}},
        // The group of the post's direction comes back though nothing was listed.
        OrderCase{"SingleExpenseEmptyMonth", true, 4, nojen,
                  {"-Label14", "-Label15", "-Label25", "-Label18", "-Label24", "-Label21",
                   "-Label22", "-Label23", "-Label17", "-v_kin", "+Label15", "+Label25",
                   "+Label14", "+Label22", "-Label26", "-visa_totalen"}},
        OrderCase{"SingleIncomeFromHidden", false, 3, lon,
                  {"+Label14", "+Label22", "+Label21", "+Label23", "+Label24", "-Label14",
                   "-Label22", "+Label18", "+Label17", "+v_kin"}}),
    [](const auto& info) { return std::string(info.param.name); });

// "ut99" is too short to have a description after the year, so its description is empty and
// matches the cash post that ends right after its date. "Tovard Bio" has a description and
// "ut03-0" has no complete date, so neither is taken. The listed line is the empty description,
// two spaces and the amount; the difference is 10 - 7 = 3.
TEST(SinglePostShortDescription, TakesThePostsWithoutTail) {
  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf(',');
  hold_budget(*tf, {{"ut99", "10"}}, 0);
  hold_totals(*tf, "20000", "5000", "15000", ui::green);
  write_cash({{"ut03-02-1999", "7"}, {"ut03-02-1999Tovard Bio", "8"}, {"ut03-0", "9"}});
  choose_period(*tf, 1999, 3);
  choose_single_post(*tf, 0);

  cash::command7_click(*tf);

  EXPECT_EQ(tf->List2.lines(), (Lines{"  7"}));
  EXPECT_EQ(tf->Label13.caption(), "7");
  EXPECT_EQ(tf->Label15.caption(), "3");
}

}  // namespace

namespace {

// After a report in normal mode, a single post of neither direction leaves
// both comparison fields on screen but compares neither side: the window
// then shows no over- or under-spend, as the printed report does not.
TEST(OverallResultOfASinglePost, OfNoDirectionIsNotShown) {
  for (char separator : {',', '.'}) {
    testing_support::TemporaryFolder folder;
    testing_support::TestForm tf(separator);
    ui::MainWindow& form = *tf;
    open_march(form);
    cash::command7_click(form);
    ASSERT_TRUE(form.visa_totalen.visible());

    std::vector<Post> with_other = budget;
    with_other.push_back({"xx1999Familj Övrigt", "50"});
    // The new post is last, position 4 of five, and is made the chosen one here, so checking
    // Check1 is enough for single mode.
    hold_budget(form, with_other, static_cast<int>(with_other.size()) - 1);
    form.Check1.set_value(1);
    core::ItemTable cash;
    const core::LoadResult loaded = core::load_items(ui::cash_file, cash);
    ASSERT_TRUE(loaded.ok());
    // Computed from the same form and cash file as the click below, so the report's missing
    // overall result and the hidden fields in the window are compared for the same state.
    const cash::MonthReport report = cash::month_report(form, cash, loaded.end_index);
    cash::command7_click(form);

    EXPECT_TRUE(form.Label15.visible());
    EXPECT_TRUE(form.Label18.visible());
    EXPECT_FALSE(report.overall.has_value());
    EXPECT_FALSE(form.visa_totalen.visible());
    EXPECT_FALSE(form.Label26.visible());
  }
}

}  // namespace
