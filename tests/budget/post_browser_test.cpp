// The post browser: Command2 and the HScroll2 change, nested events included.

#include "budget/post_browser.h"

#include <gtest/gtest.h>

#include "core/description_layout.h"
#include "tests/budget/budget_test_support.h"

namespace budget_testing {
namespace {

// Checks what Command2 does when it opens the post browser and what a move of HScroll2 shows after
// it. Command2 loads the file again, sets the scroll bar's range from the end index, puts the
// value at 0, builds the post lines and shows the first. Setting the range or the value can raise
// a change inside the click, while the old lines are still in place, so several tests record those
// events with BrowserEvents and compare them with what stands when the click is over. Command1 has
// to run before it, because the lines are built up to the budget_last it leaves.
const std::vector<std::string> editor = {"HScroll2", "v_post", "Label19", "Command3", "Command4", "Command5",
                                         "Command6", "Check1", "Label12", "Text1",    "Text2",    "Label2",
                                         "Label3"};

struct MarkCase {
  const char* line;
  bool marked;
};

// The mark counts only with a blank on both sides. A post line has two blanks between description
// and amount, so a description ending in " p" gets its closing blank there, while the bare
// "ut2024Familj Bio p" has none. The last case shows that the whole line is searched, the amount
// "p 5" included.
TEST(BudgetPostBrowserMark, IsABlankPBlankInEitherCase) {
  const MarkCase cases[] = {
      {"ut2024Tovard Nöjen p  600", true},  {"ut2024Nelma Kläderp  450", false},
      {"ut2024Familj Mat P  3200", true},   {"ut2024Familj X P Y  10", true},
      {"ut2024Familj p-hus  10", false},    {"ut2024Familj Bio p", false},
      {"p  10", false},                     {" p ", true},
      {"", false},                          {"ut2024Familj Bio  p 5", true},
  };
  for (const MarkCase& c : cases) EXPECT_EQ(core::line_shows_binder_mark(c.line), c.marked) << c.line;
}

// The exact value is end_index / 2 - 1. Halves go to the even side: 5 gives 1.5 and so 2, 7 gives
// 2.5 and also 2. An empty file gives -1.
TEST(BudgetPostBrowserMax, IsPostsLessOneRoundedHalfToEven) {
  const std::pair<int, int> cases[] = {{0, -1}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {9, 4}, {1000, 499}};
  for (auto [end_index, max] : cases) EXPECT_EQ(budget::browser_max(end_index), max) << end_index;
}

using BudgetPostBrowser = BudgetTest;

TEST_P(BudgetPostBrowser, OpensOverEveryPostOfTheFile) {
  copy_fixture("budget_year_mix");
  form.Command1.click();
  BrowserEvents seen(form);
  form.Command2.click();

  EXPECT_EQ(form.HScroll2.min(), 0);
  EXPECT_EQ(form.HScroll2.max(), 11);
  EXPECT_EQ(form.HScroll2.value(), 0);
  EXPECT_EQ(visible_among(form, editor), editor);
  EXPECT_EQ(form.post_line(0), cp("ut2024Tovard Nöjen p  600"));
  EXPECT_EQ(form.post_line(3), "ut2023Familj Hyra  8000");
  EXPECT_EQ(form.post_line(11), "ut2025Nelma Resa  5000");
  EXPECT_EQ(form.post_line(12), "");
  EXPECT_EQ(form.v_post.caption(), form.post_line(0));
  EXPECT_EQ(form.budget_last, 23);  // read, not set
  EXPECT_TRUE(seen.events.empty());  // HScroll2 held 0 already
  EXPECT_TRUE(tf.dialogs.messages.empty());
}

TEST_P(BudgetPostBrowser, FirstPostIsColouredByItsMark) {
  // Decided: v_post's colour always belongs to the line it shows.
  copy_fixture("budget_three_posts");
  open_editor();
  EXPECT_EQ(form.v_post.background(), ui::yellow);

  write_budget({{"in2024Familj Lön", "25000"}, {"ut2024Tovard Nöjen p", "600"}});
  form.Command2.click();
  // Moving to the marked post leaves v_post yellow, so the white seen after reopening must have
  // been set for the new line.
  form.HScroll2.set_value(1);
  ASSERT_EQ(form.v_post.background(), ui::yellow);
  form.Command2.click();
  EXPECT_EQ(form.v_post.caption(), cp("in2024Familj Lön  25000"));
  EXPECT_EQ(form.v_post.background(), ui::white);
}

TEST_P(BudgetPostBrowser, MovingShowsEachPostInItsColour) {
  copy_fixture("budget_year_mix");
  open_editor();
  // Each index differs from the one before it, starting from 0, so every set_value raises a
  // change.
  const std::pair<int, ui::Colour> cases[] = {{4, ui::yellow}, {2, ui::white}, {0, ui::yellow}, {11, ui::white}, {3, ui::white}};
  for (auto [index, colour] : cases) {
    form.HScroll2.set_value(index);
    EXPECT_EQ(form.v_post.caption(), form.post_line(index)) << index;
    EXPECT_EQ(form.v_post.background(), colour) << index;
  }
}

TEST_P(BudgetPostBrowser, AMarkWithoutBlankBeforeItIsWhite) {
  copy_fixture("budget_three_posts");
  open_editor();
  form.HScroll2.set_value(2);
  EXPECT_EQ(form.v_post.caption(), cp("ut2024Nelma Kläderp  450"));
  EXPECT_EQ(form.v_post.background(), ui::white);
}

TEST_P(BudgetPostBrowser, ReopeningShowsPostZeroFromTheOldLinesFirst) {
  copy_fixture("budget_three_posts");
  open_editor();
  form.HScroll2.set_value(2);
  const std::string old_line0 = form.post_line(0);

  write_budget({{"in2024Familj Lön", "26000"}, {"ut2024Tovard Bio", "50"}, {"ut2024Nelma Kläder", "450"}});
  BrowserEvents seen(form);
  form.Command2.click();

  // HScroll2 goes from 2 to 0 before the new lines are built, so the change inside the click shows
  // the old post 0 in its yellow. The click then has to show post 0 again from the new lines.
  ASSERT_EQ(seen.events.size(), 1u);
  EXPECT_EQ(seen.events[0].value, 0);
  EXPECT_EQ(seen.events[0].v_post, old_line0);
  EXPECT_EQ(seen.events[0].colour, ui::yellow);
  EXPECT_EQ(form.v_post.caption(), cp("in2024Familj Lön  26000"));
  EXPECT_EQ(form.v_post.background(), ui::white);
  EXPECT_EQ(form.post_line(1), "ut2024Tovard Bio  50");
}

TEST_P(BudgetPostBrowser, AShorterFileLowersTheMaximumWithOneChange) {
  copy_fixture("budget_three_posts");
  open_editor();
  form.HScroll2.set_value(2);
  const std::string old_line0 = form.post_line(0);

  write_budget({{"in2024Familj Lön", "26000"}});
  BrowserEvents seen(form);
  form.Command2.click();

  // Lowering the maximum to 0 moves the value there: one change, none for
  // setting the value to 0 after it.
  ASSERT_EQ(seen.events.size(), 1u);
  EXPECT_EQ(seen.events[0].v_post, old_line0);
  EXPECT_EQ(form.HScroll2.max(), 0);
  EXPECT_EQ(form.v_post.caption(), cp("in2024Familj Lön  26000"));
}

TEST_P(BudgetPostBrowser, FileWithOnlyTheEndMarkerGivesMaximumMinusOne) {
  write_budget({{"ut2024Tovard Bio", "50"}});
  form.Command1.click();
  copy_fixture("budget_end_only");
  BrowserEvents seen(form);
  budget::command2_click(form);  // the button is visible; the file changed under it

  EXPECT_EQ(form.HScroll2.min(), 0);
  EXPECT_EQ(form.HScroll2.max(), -1);
  EXPECT_EQ(form.HScroll2.value(), 0);
  // The maximum of -1 moves the value to -1, then it is set back to 0.
  ASSERT_EQ(seen.events.size(), 2u);
  EXPECT_EQ(seen.events[0].value, -1);
  // No post line has index -1, so the change must leave v_post empty instead of reading before the
  // first line.
  EXPECT_EQ(seen.events[0].v_post, "");
  EXPECT_EQ(seen.events[1].value, 0);
  EXPECT_TRUE(tf.dialogs.messages.empty());
}

TEST_P(BudgetPostBrowser, OddEndIndexRoundsTheMaximumHalfToEven) {
  // Each list ends in a description without an amount. With 5 items the maximum of 2 reaches it;
  // with 7 items 2.5 goes down to 2, and the lone description at index 3 cannot be selected.
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"ut2024Tovard A"}, 0},
      {{"ut2024Tovard A", "1", "ut2024Tovard B"}, 0},
      {{"ut2024Tovard A", "1", "ut2024Tovard B", "2", "ut2024Tovard C"}, 2},
      {{"ut2024Tovard A", "1", "ut2024Tovard B", "2", "ut2024Tovard C", "3", "ut2024Tovard D"}, 2},
  };
  for (const auto& [items, max] : cases) {
    write_bytes(ui::budget_file, testing_support::item_file_bytes(items));
    form.Command1.click();
    budget::command2_click(form);
    EXPECT_EQ(form.HScroll2.max(), max) << items.size();
  }
}

TEST_P(BudgetPostBrowser, LinesAreBuiltOverTheBudgetLastThatWasLeft) {
  copy_fixture("budget_three_posts");
  form.Command1.click();  // budget_last 5
  write_budget({{"ut2024Tovard A", "1"}, {"ut2024Tovard B", "2"}, {"ut2024Tovard C", "3"}, {"ut2024Tovard D", "4"}});
  form.Command2.click();
  EXPECT_EQ(form.HScroll2.max(), 3);
  EXPECT_EQ(form.budget_last, 5);
  EXPECT_EQ(form.post_line(2), "ut2024Tovard C  3");
  // Post 3 stands at items 6 and 7, past the budget_last of 5 that Command1 left, so it can be
  // selected but has no line.
  EXPECT_EQ(form.post_line(3), "");
  form.HScroll2.set_value(3);
  EXPECT_EQ(form.v_post.caption(), "");
  EXPECT_EQ(form.v_post.background(), ui::white);
}

TEST_P(BudgetPostBrowser, MissingFileIsReportedAndChangesNothing) {
  copy_fixture("budget_three_posts");
  form.Command1.click();
  std::filesystem::remove(ui::budget_file);
  form.Command2.click();
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_NE(tf.dialogs.messages[0].text.find("kronbudg"), std::string::npos);
  EXPECT_TRUE(visible_among(form, editor).empty());
  // The failed load leaves the editor hidden and the range as it was, so no half-opened browser is
  // left.
  EXPECT_EQ(form.HScroll2.max(), 0);
  EXPECT_EQ(form.post_line(0), "");
}

BUDGET_SEPARATORS(BudgetPostBrowser);

}  // namespace
}  // namespace budget_testing
