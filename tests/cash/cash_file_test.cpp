/*
 * Checks how a cash post's description is cut up by character position, and how kronkass travels
 * between disk and the form's cash_items. The reader cases pass plain strings straight to the
 * functions. The file cases write bytes into a temporary folder, load them, then compare the table
 * or the bytes that save_cash writes back.
 */
#include "cash/cash_file.h"
#include "core/safe_save.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/cash/cash_test_support.h"

namespace {

using namespace cash_testing;
using cash::CashPost;

struct ReaderCase {
  std::string description;
  std::string direction, month, year, cash_tail, budget_form;
};

class CashPostReaders : public ::testing::TestWithParam<ReaderCase> {};

// Direction is characters 0 and 1, month 2 and 3, year 8 to 11, and the tail starts at 12.
// budget_form joins direction, year and tail, so ut03-15-1999Familj becomes ut1999Familj, the
// shape of a yearly budget post.
TEST_P(CashPostReaders, TakeEachFieldByPosition) {
  const ReaderCase& c = GetParam();
  const std::string d = cp(c.description);
  EXPECT_EQ(CashPost::direction(d), cp(c.direction));
  EXPECT_EQ(CashPost::month(d), c.month);
  EXPECT_EQ(CashPost::year(d), c.year);
  EXPECT_EQ(cash::cash_tail(d), cp(c.cash_tail));
  EXPECT_EQ(CashPost::budget_form(d), cp(c.budget_form));
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, CashPostReaders,
    ::testing::Values(
        ReaderCase{"ut03-15-1999Tovard Nöjen p", "ut", "03", "1999", "Tovard Nöjen p",
                   "ut1999Tovard Nöjen p"},
        ReaderCase{"ut01-10-2060Tovard Nöjen p", "ut", "01", "2060", "Tovard Nöjen p",
                   "ut2060Tovard Nöjen p"},
        ReaderCase{"in12-31-1998Familj Lön", "in", "12", "1998", "Familj Lön", "in1998Familj Lön"},
        // Exactly the direction and date: nothing after them.
        ReaderCase{"ut03-15-1999", "ut", "03", "1999", "", "ut1999"},
        // Shorter than twelve: an empty tail, and only the characters that exist.
        ReaderCase{"ut03-15-19", "ut", "03", "19", "", "ut19"},
        ReaderCase{"ut03-15-", "ut", "03", "", "", "ut"},
        ReaderCase{"u", "u", "", "", "", "u"}, ReaderCase{"", "", "", "", "", ""}));

class CashFile : public ::testing::Test {
 protected:
  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf{','};
};

TEST_F(CashFile, LoadsAndSavesBackByteForByte) {
  const std::string original = read_bytes(testing_support::fixture("cash_month_mix"));
  write_bytes(ui::cash_file, original);

  const core::LoadResult loaded = cash::load_cash(*tf);
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.end_index, 20);
  EXPECT_EQ(tf->cash_items.at(0), cp("ut03-02-1999Tovard Nöjen p"));
  EXPECT_EQ(tf->cash_items.at(9), "312.5 kr");

  std::remove(ui::cash_file);
  tf->cash_items.stamp() = {};  // as at a new start: the file was removed since the load
  // Ten pairs fill slots 0 to 19 and the end marker sits at 20. save_cash takes the last slot to
  // write, hence 19, and its result tests false on success.
  ASSERT_FALSE(cash::save_cash(*tf, loaded.end_index - 1));
  EXPECT_EQ(read_bytes(ui::cash_file), original);
}

TEST_F(CashFile, SaveWritesThePairsUpToTheLastIndexOnly) {
  write_cash({{"ut03-02-1999Tovard Nöjen p", "250"}, {"in03-25-1999Familj Lön", "18000"}});
  ASSERT_TRUE(cash::load_cash(*tf).ok());

  ASSERT_FALSE(cash::save_cash(*tf, 1));
  EXPECT_EQ(read_bytes(ui::cash_file), cash_bytes({{"ut03-02-1999Tovard Nöjen p", "250"}}));

  // With -1 there is no pair to write, yet the file still gets its end marker.
  ASSERT_FALSE(cash::save_cash(*tf, -1));
  EXPECT_EQ(read_bytes(ui::cash_file), "\"SLUT\"\r\n");
}

TEST_F(CashFile, AFailedLoadLeavesTheTableAsItWas) {
  // Slot 0 is filled beforehand to reveal a load that writes into the table before it finds the
  // end marker missing.
  tf->cash_items.set(0, "kept");
  write_bytes(ui::cash_file, "\"ut03-02-1999Tovard Bio\"\r\n\"50\"\r\n");

  const core::LoadResult loaded = cash::load_cash(*tf);
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.error->problem, core::FileProblem::NoEndMarker);
  EXPECT_EQ(loaded.error->file, "kronkass");
  EXPECT_EQ(tf->cash_items.at(0), "kept");
}

}  // namespace
