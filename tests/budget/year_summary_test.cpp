// Opening a budget year: Command1, the HScroll1 change and the recount.

#include "budget/year_summary.h"

#include "budget/budget_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/budget/budget_test_support.h"

namespace budget_testing {
namespace {

// The budget panel that the HScroll1 change opens, and what it leaves visible
// for a year without posts.
const std::vector<std::string> panel = {"Command2", "HScroll1", "Label1", "byear",  "Label4", "Label5",
                                        "Label6",   "Label7",   "in_sum", "to_sum", "kv_sum", "Label9",
                                        "Label8",   "tv_sum",   "nm_sum", "fa_sum", "List1",  "antal"};
// The controls seen before any year is opened. They stay visible in every state checked here, so
// each expected set is this one plus what the year has opened.
const std::vector<std::string> start_visible = {"Command1", "Command7", "Command8", "List2",  "Label10",
                                                "HScroll3", "v_year",   "Label11",  "HScroll4", "v_manad",
                                                "Label20",  "checker1", "Label17",  "v_kin",  "Label16",
                                                "Label13",  "Command9", "Picture1"};
// The order counts: one test compares the visible names with this list as it stands, unsorted.
const std::vector<std::string> editor = {"HScroll2", "v_post", "Label19", "Command3", "Command4", "Command5",
                                         "Command6", "Check1", "Label12", "Text1",    "Text2",    "Label2",
                                         "Label3"};

std::vector<std::string> sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Duplicates are not removed, so the two lists must have no name in common; otherwise the result
// would never equal the set of visible controls.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return sorted(a);
}

using BudgetYearSummary = BudgetTest;

// The year 2024 of budget_year_mix: every kind of post, in file order.
const std::vector<std::string> mix_2024_list = {
    "Tovard Nöjen p  600", "Familj Lön  25000", "Nelma Kläder  450 kr", "Familj Mat P  3200",
    "Tovardsson Bio  99,50", "Nelma Barnbidrag  1250", "Kalle Tidning  50", "Tovard Fel  10",
    "Familj Renovering  6 00", "Tovard Lön  0.5"};

TEST_P(BudgetYearSummary, Command1OpensThisYear) {
  copy_fixture("budget_year_mix");
  form.Command1.click();

  EXPECT_EQ(form.HScroll1.value(), 2024);
  EXPECT_EQ(form.byear.caption(), "2024");
  EXPECT_EQ(sorted(visible_controls(form)), joined(start_visible, panel));
  EXPECT_EQ(list1(), cp_all(mix_2024_list));
  // Twelve posts fill slots 0 to 23 and the end marker sits at 24. Ten of the posts are from 2024,
  // one from 2023 and one from 2025.
  EXPECT_EQ(form.budget_last, 23);  // end index 24 less one
  // "99,50" is 99.5 under a comma and 99 under a point; "6 00" is 600;
  // Kalle's and the capital-U post are counted but enter no sum.
  const bool comma = sep() == ',';
  // With a comma, tv_sum is 600 + 99.5: Tovardsson enters it because the holder is matched by how
  // the name begins. Familj gives 3200 + 600 = 3800, so 699.5 + 450 + 3800 = 4949.5 is spent, and
  // 26250.5 - 4949.5 = 21301. With a point half a krona less is spent and 21301.5 remains.
  EXPECT_EQ(summary_of(form), (Summary{"10", comma ? "699,5" : "699", "450", "3800", n("26250.5"),
                                       comma ? "4949,5" : "4949", comma ? "21301" : "21301.5", ui::green}));
  EXPECT_TRUE(tf.dialogs.messages.empty());
}

TEST_P(BudgetYearSummary, MovingTheYearRecountsIt) {
  copy_fixture("budget_year_mix");
  form.Command1.click();
  form.HScroll1.set_value(2023);
  EXPECT_EQ(form.byear.caption(), "2023");
  // The list must be emptied before the new year is put in, or the ten lines of 2024 would still
  // stand above this one.
  EXPECT_EQ(list1(), std::vector<std::string>{"Familj Hyra  8000"});
  EXPECT_EQ(summary_of(form), (Summary{"1", "0", "0", "8000", "0", "8000", "-8000", ui::red}));

  form.HScroll1.set_value(2025);
  EXPECT_EQ(summary_of(form), (Summary{"1", "0", "5000", "0", "0", "5000", "-5000", ui::red}));
  EXPECT_EQ(sorted(visible_controls(form)), joined(start_visible, panel));
}

TEST_P(BudgetYearSummary, AYearWithoutPostsClosesThePanel) {
  copy_fixture("budget_year_mix");
  form.Command1.click();
  form.HScroll1.set_value(2023);  // red
  form.HScroll1.set_value(2030);

  // The year scroll and its captions stay, since they are the way back to a year that has posts.
  EXPECT_EQ(sorted(visible_controls(form)), joined(start_visible, {"HScroll1", "Label1", "byear"}));
  EXPECT_EQ(form.byear.caption(), "2030");
  EXPECT_TRUE(list1().empty());
  // The year before left the surplus red. A year without posts must reset the sums and the colour
  // too, not just hide them.
  EXPECT_EQ(summary_of(form), (Summary{"0", "0", "0", "0", "0", "0", "0", ui::green}));
  form.HScroll1.set_value(2024);
  EXPECT_EQ(sorted(visible_controls(form)), joined(start_visible, panel));
}

TEST_P(BudgetYearSummary, AYearWithoutPostsClosesTheEditorButNotLabel19) {
  copy_fixture("budget_year_mix");
  form.Command1.click();
  form.Command2.click();
  form.HScroll1.set_value(2030);
  EXPECT_EQ(visible_among(form, editor), std::vector<std::string>{"Label19"});
  // Leaving Label19 alone works both ways: an empty year does not hide it when it is shown, and
  // does not show it when it is hidden.
  form.Label19.hide();
  form.HScroll1.set_value(2031);
  EXPECT_FALSE(form.Label19.visible());
}

TEST_P(BudgetYearSummary, AnotherYearWithPostsKeepsTheEditorAsItWas) {
  copy_fixture("budget_year_mix");
  form.Command1.click();
  form.Command2.click();
  // Moved away from the first post, so that a browser reset by the year change would be seen. The
  // copies below are taken before the change for the same reason.
  form.HScroll2.set_value(4);
  const auto lines = form.post_lines;
  const std::string shown = form.v_post.caption();
  const ui::Colour colour = form.v_post.background();

  form.HScroll1.set_value(2023);
  EXPECT_EQ(visible_among(form, editor), editor);
  EXPECT_EQ(form.HScroll2.value(), 4);
  // Twelve posts in the whole file give 11, even though 2023 has only one of them.
  EXPECT_EQ(form.HScroll2.max(), 11);
  EXPECT_EQ(form.v_post.caption(), shown);
  EXPECT_EQ(form.v_post.background(), colour);
  EXPECT_EQ(form.post_lines, lines);
}

TEST_P(BudgetYearSummary, TheSameYearAgainChangesNothing) {
  copy_fixture("budget_year_mix");
  form.Command1.click();
  const Summary before = summary_of(form);
  write_budget({{"ut2024Tovard Bio", "1"}});  // not read again
  // HScroll1 already holds 2024 and the year has been opened, so the click has nothing to do.
  // Reading the file again would bring the count down to 1.
  form.Command1.click();
  EXPECT_EQ(summary_of(form), before);
  EXPECT_EQ(list1(), cp_all(mix_2024_list));
}

TEST_P(BudgetYearSummary, FileHoldingOnlyTheEndMarker) {
  copy_fixture("budget_end_only");
  form.Command1.click();
  // The end marker is at index 0, and one less is -1, so a recount finds no post to start on.
  // Before any file has been read the field holds 0 instead.
  EXPECT_EQ(form.budget_last, -1);
  EXPECT_EQ(summary_of(form), (Summary{"0", "0", "0", "0", "0", "0", "0", ui::green}));
  EXPECT_EQ(sorted(visible_controls(form)), joined(start_visible, {"HScroll1", "Label1", "byear"}));
}

TEST_P(BudgetYearSummary, IncomeOnly) {
  write_budget({{"in2024Tovard Lön", "20000"}, {"in2024Nelma Lön", "18000 kr"}, {"in2024Kalle Gåva", "500"}});
  form.Command1.click();
  // Income is summed whoever the holder is: 20000 + 18000 + 500 = 38500, Kalle's included.
  // Expenses differ, as they count only under the three named holders.
  EXPECT_EQ(summary_of(form), (Summary{"3", "0", "0", "0", "38500", "0", "38500", ui::green}));
}

TEST_P(BudgetYearSummary, ZeroSurplusIsGreen) {
  write_budget({{"in2024Tovard Lön", "100"}, {"ut2024Tovard Mat", "100"}});
  form.Command1.click();
  EXPECT_EQ(form.kv_sum.caption(), "0");
  EXPECT_EQ(form.kv_sum.background(), ui::green);
}

TEST_P(BudgetYearSummary, FractionsSurviveTheCaptions) {
  // Sums written with the system separator read back whole (the mended
  // leading_number takes the comma under a comma separator).
  write_budget({{"in2024Tovard A", "0.5"}, {"in2024Tovard B", "0.5"}, {"ut2024Nelma C", "0.25"},
                {"ut2024Nelma D", "0.25"}});
  form.Command1.click();
  // Nelma's 0.25 + 0.25 gives 0.5 and the income 0.5 + 0.5 gives 1. If a caption such as "0,5"
  // were read back as 0, the total spent would be lost and the surplus would show 1.
  EXPECT_EQ(summary_of(form), (Summary{"4", "0", n("0.5"), "0", "1", n("0.5"), n("0.5"), ui::green}));
}

TEST_P(BudgetYearSummary, CommaAmountsFollowTheSeparator) {
  write_budget({{"in2024Tovard A", "0,5"}, {"in2024Tovard B", "0,5"}});
  form.Command1.click();
  // With a point as separator, reading stops at the comma, so each "0,5" counts as 0 and the sum
  // is 0 rather than 1.
  EXPECT_EQ(form.in_sum.caption(), sep() == ',' ? "1" : "0");
}

TEST_P(BudgetYearSummary, OddFileTakesTheEndMarkerAsLastAmount) {
  copy_fixture("budget_odd_items");
  form.Command1.click();
  // Five items put the end marker at index 5, so the last designation, at 4, finds the marker
  // where its amount should be. The line shows it as text, while the sum takes it as 0, which
  // leaves nm_sum at 0.
  EXPECT_EQ(form.budget_last, 4);
  EXPECT_EQ(list1(), cp_all({"Tovard Nöjen p  600", "Familj Lön  25000", "Nelma Bio  SLUT"}));
  EXPECT_EQ(summary_of(form), (Summary{"3", "600", "0", "0", "25000", "600", "24400", ui::green}));
}

struct DateCase {
  const char* date;
  int year;
};

TEST_P(BudgetYearSummary, TodayOutsideTheRangeTakesTheNearestEnd) {
  // The scroll runs from 1999 to 2060. Dates just outside and far outside are both tried at each
  // end, and the year is the one expected to open.
  const DateCase cases[] = {{"12-31-1998", 1999}, {"01-01-1950", 1999}, {"01-01-2061", 2060}, {"07-04-2199", 2060}};
  for (const DateCase& c : cases) {
    testing_support::TestForm other(sep(), c.date);
    app::wire_handlers(*other);
    // The only post carries the expected year, so a count of 1 shows that the nearest end was
    // really opened and not just written in the caption.
    write_budget({{std::string("ut") + std::to_string(c.year) + "Tovard Bio", "40"}});
    other->Command1.click();
    EXPECT_EQ(other->HScroll1.value(), c.year) << c.date;
    EXPECT_EQ(other->byear.caption(), std::to_string(c.year)) << c.date;
    EXPECT_EQ(other->antal.caption(), "1") << c.date;
    EXPECT_TRUE(other->Command2.visible()) << c.date;
  }
}

TEST_P(BudgetYearSummary, TodayIn1999OpensTheStartYear) {
  // HScroll1 already holds 1999, so setting it raises nothing; the year has
  // never been opened, so Command1 opens it itself.
  testing_support::TestForm other(sep(), "03-15-1999");
  app::wire_handlers(*other);
  write_budget({{"ut1999Tovard Bio", "40"}});
  other->Command1.click();
  EXPECT_EQ(other->byear.caption(), "1999");
  EXPECT_EQ(other->antal.caption(), "1");
  // The file now holds two posts for 1999, so a second reading would show 2.
  write_budget({{"ut1999Tovard Bio", "40"}, {"ut1999Nelma Bio", "40"}});
  other->Command1.click();  // now it has been: nothing happens
  EXPECT_EQ(other->antal.caption(), "1");
}

TEST_P(BudgetYearSummary, MissingFileIsReportedAndChangesNothing) {
  form.Command1.click();
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_NE(tf.dialogs.messages[0].text.find("kronbudg"), std::string::npos);
  EXPECT_EQ(tf.dialogs.messages[0].style, ui::MessageStyle::Warning);
  EXPECT_EQ(sorted(visible_controls(form)), sorted(start_visible));
  EXPECT_EQ(form.byear.caption(), "");
  EXPECT_EQ(form.budget_last, 0);

  // Once the file is back, the same click opens the year.
  write_budget({{"ut2024Tovard Bio", "40"}});
  form.Command1.click();
  // Still the one message from the first click. A failed opening must not mark the year as opened,
  // or this click would do nothing.
  EXPECT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(form.antal.caption(), "1");
}

TEST_P(BudgetYearSummary, DamagedFileWhileOpenLeavesTheYearShown) {
  copy_fixture("budget_year_mix");
  form.Command1.click();
  const Summary before = summary_of(form);
  const std::string slot0 = form.budget_items.at(0);
  write_bytes(ui::budget_file, "\"ut2023Familj Hyra\"\r\n\"8000\"\r\n");  // no end marker
  // Moving the year reads the file again, and this time the read fails. The caption, list, sums
  // and table must all stay with 2024, because a half-replaced table could later be saved over the
  // file.
  form.HScroll1.set_value(2023);

  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_NE(tf.dialogs.messages[0].text.find("kronbudg"), std::string::npos);
  EXPECT_NE(tf.dialogs.messages[0].text.find("SLUT"), std::string::npos);
  EXPECT_EQ(form.byear.caption(), "2024");
  EXPECT_EQ(summary_of(form), before);
  EXPECT_EQ(list1(), cp_all(mix_2024_list));
  EXPECT_EQ(form.budget_items.at(0), slot0);
  EXPECT_EQ(form.budget_last, 23);
  EXPECT_EQ(budget_on_disk(), "\"ut2023Familj Hyra\"\r\n\"8000\"\r\n");
}

TEST_P(BudgetYearSummary, RecountWithoutColourKeepsTheColour) {
  write_budget({{"ut2024Tovard Bio", "40"}});
  form.Command1.click();
  // An expense of 40 without income gives -40, hence red. The test needs this starting colour to
  // tell a kept colour from a renewed one.
  ASSERT_EQ(form.kv_sum.background(), ui::red);
  write_budget({{"in2024Tovard Lön", "100"}});
  // Only fills the table; the sums on screen are still the old ones until the recount is called.
  ASSERT_TRUE(budget::load_budget(form).ok());
  budget::recompute_budget_year(form, {.holder_sums_strict = false, .colour_surplus = false});
  EXPECT_EQ(form.kv_sum.caption(), "100");
  EXPECT_EQ(form.kv_sum.background(), ui::red);
  budget::recompute_budget_year(form);
  EXPECT_EQ(form.kv_sum.background(), ui::green);
}

TEST_P(BudgetYearSummary, RecountReadsOnlyUpToBudgetLast) {
  write_budget({{"ut2024Tovard A", "10"}, {"ut2024Tovard B", "20"}, {"ut2024Tovard C", "30"}});
  form.Command1.click();
  // Loading gave 5. Designations sit at 0, 2 and 4, so a limit of 2 includes A and B, 10 + 20 =
  // 30, and leaves C out though it is still in the table.
  form.budget_last = 2;
  budget::recompute_budget_year(form);
  EXPECT_EQ(form.antal.caption(), "2");
  EXPECT_EQ(form.tv_sum.caption(), "30");
  // Slot 3 is an amount, not a designation, so the posts at 0 and 2 are taken whether or not the
  // limit itself is included, and the sum stays 30.
  form.budget_last = 3;
  budget::recompute_budget_year(form, {.holder_sums_strict = true});
  EXPECT_EQ(form.tv_sum.caption(), "30");
}

BUDGET_SEPARATORS(BudgetYearSummary);

}  // namespace
}  // namespace budget_testing
