// The budget post's fields, post_lines, and loading and saving the budget file.

#include "budget/budget_file.h"

#include <gtest/gtest.h>

#include "tests/budget/budget_test_support.h"

namespace budget_testing {
namespace {

using budget::BudgetPost;

// Pins how a budget post's text splits into fields and how the table in form.budget_items travels
// to and from the budget file. The table alternates description and amount from slot 0 and is
// closed by the item "SLUT". The plain tests call the field and amount functions directly. The
// BudgetFileTest cases fill the table with hold or by loading a file, then compare post lines,
// table slots or the exact bytes on disk. Both budget_last and the save's second argument are slot
// indexes, not post counts.
struct FieldCase {
  const char* description;  // UTF-8
  const char* direction;
  const char* year;
  const char* person_code;
  const char* post_tail;
};

// Fields are cut by position without checking their content: "ut24-0Nelma Bio" gives the year
// "24-0", and letter case is kept. Text that ends early gives shorter or empty fields, so "ut20"
// has the year "20" and no person code.
TEST(BudgetFileFields, ReadByPosition) {
  const FieldCase cases[] = {
      {"ut1999Tovard Nöjen p", "ut", "1999", "Tov", "Tovard Nöjen p"},
      {"in1999Familj Lön", "in", "1999", "Fam", "Familj Lön"},
      {"ut1999Tovardsson Bio", "ut", "1999", "Tov", "Tovardsson Bio"},
      {"ut1999Tov Bio", "ut", "1999", "Tov", "Tov Bio"},
      {"ut24-0Nelma Bio", "ut", "24-0", "Nel", "Nelma Bio"},
      {"In2024nelma Bio", "In", "2024", "nel", "nelma Bio"},
      {"ut2024", "ut", "2024", "", ""},
      {"ut2024T", "ut", "2024", "T", "T"},
      {"ut20", "ut", "20", "", ""},
      {"u", "u", "", "", ""},
      {"", "", "", "", ""},
  };
  for (const FieldCase& c : cases) {
    // Converted first because the cuts count bytes, and "ö" takes two bytes in UTF-8 but one in
    // cp1252.
    const std::string d = cp(c.description);
    EXPECT_EQ(BudgetPost::direction(d), c.direction) << c.description;
    EXPECT_EQ(BudgetPost::year(d), c.year) << c.description;
    EXPECT_EQ(BudgetPost::person_code(d), c.person_code) << c.description;
    // The tail starts at the same position as the person code, so its first three characters are
    // that code.
    EXPECT_EQ(BudgetPost::post_tail(d), cp(c.post_tail)) << c.description;
    EXPECT_EQ(budget::post_tail(d), cp(c.post_tail)) << c.description;
  }
}

TEST(BudgetFileChars, TakesWhatExists) {
  // Positions count from 1. A range running past the end is cut short, while position 0 gives an
  // empty text instead of being moved to 1.
  EXPECT_EQ(core::chars("abcdef", 1, 2), "ab");
  EXPECT_EQ(core::chars("abcdef", 5, 9), "ef");
  EXPECT_EQ(core::chars("abcdef", 7, 9), "");
  EXPECT_EQ(core::chars("abcdef", 0, 2), "");
}

struct AmountCase {
  const char* amount;
  double with_point;
  double with_comma;
};

// Reading skips spaces between digits ("6 00" is 600) and stops at the first character that cannot
// continue the number. A point marks decimals under both separators, a comma only under the comma:
// "99,50" is 99 or 99.5. Text without a leading number counts as 0.
TEST(BudgetFileAmount, IsTheLeadingNumber) {
  const AmountCase cases[] = {
      {"600", 600, 600},   {"600 kr", 600, 600}, {"6 00", 600, 600}, {"99,50", 99, 99.5},
      {"99.50", 99.5, 99.5}, {"abc", 0, 0},      {"", 0, 0},         {"-75", -75, -75},
  };
  for (const AmountCase& c : cases) {
    EXPECT_EQ(BudgetPost::amount_value(c.amount, '.'), c.with_point) << c.amount;
    EXPECT_EQ(BudgetPost::amount_value(c.amount, ','), c.with_comma) << c.amount;
  }
}

class BudgetFileTest : public BudgetTest {
 protected:
  // Overwrites slots from 0 and leaves higher ones as they were. The end marker must be among the
  // items, and budget_last is left to the test.
  void hold(const std::vector<std::string>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) form.budget_items.set(static_cast<int>(i), cp(items[i]));
  }
};

TEST_P(BudgetFileTest, PostLinesUpToBudgetLastLeaveTheRest) {
  // Slot 5 is the last amount and slot 4 its description; either one must bring in the whole third
  // pair.
  for (int last : {5, 4}) {
    hold({"ut2024Tovard Nöjen p", "600", "in2024Familj Lön", "25000", "ut2024Nelma Bio", "90", "SLUT"});
    // Set beforehand to show that lines past the last post are not cleared.
    form.set_post_line(3, "earlier line");
    form.budget_last = last;
    budget::build_post_lines(form);
    EXPECT_EQ(form.post_line(0), cp("ut2024Tovard Nöjen p  600")) << last;
    EXPECT_EQ(form.post_line(1), cp("in2024Familj Lön  25000"));
    EXPECT_EQ(form.post_line(2), "ut2024Nelma Bio  90");
    EXPECT_EQ(form.post_line(3), "earlier line");
  }
}

TEST_P(BudgetFileTest, PostLinesOfOddFileTakeTheEndMarkerAsAmount) {
  hold({"ut2024Tovard Nöjen p", "600", "ut2024Nelma Bio", "SLUT"});
  form.budget_last = 2;
  budget::build_post_lines(form);
  EXPECT_EQ(form.post_line(1), "ut2024Nelma Bio  SLUT");
}

TEST_P(BudgetFileTest, NoPostLinesBelowZero) {
  form.set_post_line(0, "kept");
  form.budget_last = -1;
  budget::build_post_lines(form);
  EXPECT_EQ(form.post_line(0), "kept");
}

TEST_P(BudgetFileTest, LoadGivesTheEndIndex) {
  copy_fixture("budget_three_posts");
  const core::LoadResult load = budget::load_budget(form);
  ASSERT_TRUE(load.ok());
  // Three posts fill slots 0 to 5, which puts the marker at 6.
  EXPECT_EQ(load.end_index, 6);
  EXPECT_EQ(form.budget_items.at(0), cp("ut2024Tovard Nöjen p"));
  EXPECT_EQ(form.budget_items.at(5), "450");
  EXPECT_EQ(form.budget_items.at(6), "SLUT");
}

TEST_P(BudgetFileTest, FailedLoadLeavesTheTable) {
  hold({"ut2024Tovard Bio", "50", "SLUT"});
  // One round has no file at all, the other a whole pair with no end marker. Neither may change
  // the table, not even with the pair that could be read.
  for (const std::string& bytes : {std::string("<missing>"), std::string("\"ut2024Nelma Bio\"\r\n\"12\"\r\n")}) {
    std::filesystem::remove(ui::budget_file);
    if (bytes != "<missing>") write_bytes(ui::budget_file, bytes);
    const core::LoadResult load = budget::load_budget(form);
    ASSERT_FALSE(load.ok());
    EXPECT_EQ(load.error->file, "kronbudg");
    EXPECT_EQ(form.budget_items.at(0), "ut2024Tovard Bio");
  }
}

TEST_P(BudgetFileTest, SaveOfAllPairsGivesTheSameBytes) {
  copy_fixture("budget_year_mix");
  const core::LoadResult load = budget::load_budget(form);
  ASSERT_TRUE(load.ok());
  for (int last : {load.end_index - 2, load.end_index - 1}) {
    // The save returns an optional error, so false means it succeeded.
    EXPECT_FALSE(budget::save_budget(form, last));
    EXPECT_EQ(budget_on_disk(), fixture_bytes("budget_year_mix")) << last;
  }
}

TEST_P(BudgetFileTest, SaveLeavesOutAPairOrAddsAPost) {
  copy_fixture("budget_three_posts");
  ASSERT_TRUE(budget::load_budget(form).ok());

  // The third argument is the slot of the description to leave out: slots 2 and 3 are dropped, and
  // the pair from 4 and 5 moves down to 2 and 3.
  EXPECT_FALSE(budget::save_budget(form, 4, 2));
  EXPECT_EQ(budget_on_disk(), budget_bytes({{"ut2024Tovard Nöjen p", "600"}, {"ut2024Nelma Kläderp", "450"}}));

  // The table follows the file it wrote: the pair left out is gone from it,
  // so a later save cannot bring it back.
  EXPECT_EQ(form.budget_items.at(2), cp("ut2024Nelma Kläderp"));
  EXPECT_EQ(form.budget_items.at(4), "SLUT");
  // Slot 4 now holds the end marker, so copying ends there and the new post follows the two that
  // are left.
  EXPECT_FALSE(budget::save_budget(form, 4, std::nullopt, budget::NewPost{cp("ut2025Familj Säng"), "7 000"}));
  EXPECT_EQ(budget_on_disk(), budget_bytes({{"ut2024Tovard Nöjen p", "600"},
                                            {"ut2024Nelma Kläderp", "450"},
                                            {"ut2025Familj Säng", "7 000"}}));

  ASSERT_TRUE(budget::load_budget(form).ok());
  EXPECT_FALSE(budget::save_budget(form, 6, std::nullopt, budget::NewPost{"in2024Familj Bonus", "100"}));
  EXPECT_EQ(budget_on_disk(), budget_bytes({{"ut2024Tovard Nöjen p", "600"},
                                            {"ut2024Nelma Kläderp", "450"},
                                            {"ut2025Familj Säng", "7 000"},
                                            {"in2024Familj Bonus", "100"}}));
}

TEST_P(BudgetFileTest, SaveOfOddFileWritesTheLoneDescriptionAlone) {
  // The end marker in the lone description's amount slot is not data: the
  // file comes back exactly as it was made.
  copy_fixture("budget_odd_items");
  const core::LoadResult load = budget::load_budget(form);
  ASSERT_TRUE(load.ok());
  ASSERT_EQ(load.end_index, 5);
  EXPECT_FALSE(budget::save_budget(form, 4));
  EXPECT_EQ(budget_on_disk(), fixture_bytes("budget_odd_items"));

  // Without the first pair an odd number of items remains, and the lone description still gets no
  // amount.
  EXPECT_FALSE(budget::save_budget(form, 4, 0));
  EXPECT_EQ(budget_on_disk(), testing_support::item_file_bytes(cp_all({"in2024Familj Lön", "25000", "ut2024Nelma Bio"})));
}

TEST_P(BudgetFileTest, SaveStopsAtAnEndMarkerLeftInTheTable) {
  // Slots above a shorter file's end marker still hold an older file's items.
  hold({"ut2024Tovard Bio", "50", "SLUT", "90", "ut2024Nelma Bio", "12"});
  // The limit of 4 would reach the stale pair in slots 4 and 5, but the marker in slot 2 ends the
  // save first.
  EXPECT_FALSE(budget::save_budget(form, 4));
  EXPECT_EQ(budget_on_disk(), testing_support::item_file_bytes({"ut2024Tovard Bio", "50"}));
}

TEST_P(BudgetFileTest, RefusedSaveLeavesTheFile) {
  copy_fixture("budget_three_posts");
  ASSERT_TRUE(budget::load_budget(form).ok());
  // The file puts each item in double quotes, so a description containing one is refused before
  // the old file is touched.
  const auto error = budget::save_budget(form, 4, std::nullopt, budget::NewPost{"ut2024Tovard \"Bio\"", "5"});
  ASSERT_TRUE(error);
  EXPECT_EQ(error->problem, core::FileProblem::BadItem);
  EXPECT_EQ(budget_on_disk(), fixture_bytes("budget_three_posts"));
}

TEST_P(BudgetFileTest, NoMoreThan500Posts) {
  for (int i = 0; i < 1000; i += 2) {
    form.budget_items.set(i, "ut2024Tovard Post " + std::to_string(i / 2));
    form.budget_items.set(i + 1, "1");
  }
  EXPECT_FALSE(budget::save_budget(form, 998));
  // Slots 0 to 999 already hold 500 posts; one more would make 501.
  const auto error = budget::save_budget(form, 998, std::nullopt, budget::NewPost{"ut2024Tovard Ny", "1"});
  ASSERT_TRUE(error);
  EXPECT_EQ(error->problem, core::FileProblem::TooManyItems);
  // The refused add left the earlier save on disk, with its marker at index 1000.
  EXPECT_EQ(budget::load_budget(form).end_index, 1000);
}

// Runs each TEST_P case above once with a comma and once with a point as decimal separator.
BUDGET_SEPARATORS(BudgetFileTest);

}  // namespace
}  // namespace budget_testing
