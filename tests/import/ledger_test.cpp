/*
 * Checks that rows of a bank statement already registered are recognised when a statement holding
 * them is read again. Each row becomes a key of date, amount, text and a running number that tells
 * equal rows apart, and the ledger is the set of keys imported so far. The tests mark the rows of
 * a statement against a ledger, add the chosen ones and mark again, then send the ledger through
 * its item file and expect the same keys back. The later tests cover the limit on months, damaged
 * files and a real sample file read twice.
 */
#include "import/ledger.h"

#include <gtest/gtest.h>

#include "core/cp1252.h"
#include "import/statement.h"
#include "tests/import/statement_test_support.h"

namespace {

using importing::Ledger;
using importing::StatementRow;

// Amounts are in öre, so -3500 is 35 kr spent. The year and month are fixed to January 2026, and
// tests that need another date change it on the returned row. The last field, the line in the
// file, stays 0.
StatementRow row(int day, const char* text, std::int64_t amount) { return {{2026, 1, day}, text, amount, 0}; }

// Two real coffees on the 10th, in a statement newest first.
const std::vector<StatementRow> january = {
    row(12, "Hyra", -650000), row(10, "Kaffe", -3500), row(10, "Bulle", -2500),
    row(10, "Kaffe", -3500),  row(9, "Kaffe", -3500),  row(9, "Kaffe", -4000),
};

TEST(Ledger, IdenticalRowsOfAStatementGetTheirOwnNumbers) {
  const std::vector<importing::LedgerKey> keys = importing::row_keys(january);
  ASSERT_EQ(keys.size(), january.size());
  std::vector<int> numbers;
  for (const auto& k : keys) numbers.push_back(k.number);
  // Only a row equal in date, text and amount raises the number: the second coffee of the 10th
  // gets 2, while the coffees of the 9th start again at 1, and the one of 40 kr counts apart from
  // the one of 35 kr.
  EXPECT_EQ(numbers, (std::vector<int>{1, 1, 1, 2, 1, 1}));
  EXPECT_NE(keys[1], keys[3]);
}

TEST(Ledger, TheSameStatementTwiceIsAllMarked) {
  Ledger ledger;
  EXPECT_EQ(importing::imported_rows(ledger, january), std::vector<bool>(january.size(), false));
  EXPECT_EQ(importing::add_rows(ledger, january, std::vector<bool>(january.size(), true)), january.size());
  EXPECT_EQ(importing::imported_rows(ledger, january), std::vector<bool>(january.size(), true));
  // The return value counts keys that are new to the ledger, not rows chosen, so adding the same
  // statement again gives 0 and leaves the size as it was.
  EXPECT_EQ(importing::add_rows(ledger, january, std::vector<bool>(january.size(), true)), 0u);
  EXPECT_EQ(ledger.size(), january.size());
}

TEST(Ledger, OnlyTheChosenRowsAreAdded) {
  Ledger ledger;
  // The second coffee of the 10th is chosen, the first not: a later read
  // marks the second one only.
  const std::vector<bool> chosen = {true, false, false, true};
  EXPECT_EQ(importing::add_rows(ledger, january, chosen), 2u);  // rows past the choices are not chosen
  // Numbers come from a row's place among its equals in the whole statement, chosen or not. The
  // coffee at index 3 was therefore stored as number 2, and the one at index 1, number 1, stays
  // unmarked.
  EXPECT_EQ(importing::imported_rows(ledger, january), (std::vector<bool>{true, false, false, true, false, false}));
}

TEST(Ledger, AnOverlappingStatementMarksWhatBothHold) {
  Ledger ledger;
  importing::add_rows(ledger, january, std::vector<bool>(january.size(), true));
  // The next export runs from the 10th: both coffees of the 10th (in the
  // other order of rows), then new ones, among them a third coffee of 35 kr
  // on the 11th and a coffee that only differs in the text's blanks.
  const std::vector<StatementRow> later = {
      row(10, "Kaffe", -3500), row(10, "Kaffe", -3500), row(10, "Bulle", -2500), row(11, "Kaffe", -3500),
      row(12, "Hyra", -650000), row(12, "Hyra", -650000), row(10, " Bulle ", -2500),
  };
  // The second rent of the 12th gets number 2, which the ledger lacks, so it is new although its
  // twin is marked. The two coffees match as numbers 1 and 2 whatever stands between them.
  EXPECT_EQ(importing::imported_rows(ledger, later),
            (std::vector<bool>{true, true, true, false, true, false, false}));
}

TEST(Ledger, ADifferentDateAmountOrTextIsADifferentRow) {
  Ledger ledger;
  importing::add_rows(ledger, {row(10, "Kaffe", -3500)}, {true});
  StatementRow other_day = row(11, "Kaffe", -3500);
  StatementRow other_year = row(10, "Kaffe", -3500);
  other_year.date.year = 2027;
  const std::vector<StatementRow> rows = {other_day, other_year, row(10, "Kaffe", -3600), row(10, "kaffe", -3500),
                                          row(10, "Kaffe", 3500), row(10, "Kaffe", -3500)};
  // Texts are compared with regard to case, and the sign of the amount counts: 35 kr in is not 35
  // kr out.
  EXPECT_EQ(importing::imported_rows(ledger, rows), (std::vector<bool>{false, false, false, false, false, true}));
}

TEST(Ledger, RoundTripThroughTheItemFile) {
  Ledger ledger;
  importing::add_rows(ledger, january, std::vector<bool>(january.size(), true));
  // The tab and the double quotes are characters the file itself uses, to part fields and to
  // enclose items. The amount does not fit in 32 bits.
  StatementRow march = row(3, "Kaffe\tstor \"dubbel\"", 12345678901);
  march.date.month = 3;
  importing::add_rows(ledger, {march}, {true});
  const auto bytes = importing::render_ledger(ledger);
  ASSERT_TRUE(bytes.has_value());
  // One item a month, the keys in order of date.
  EXPECT_EQ(*bytes,
            "\"2026-01\t09\t-4000\t1\tKaffe\t09\t-3500\t1\tKaffe\t10\t-3500\t1\tKaffe\t10\t-3500\t2\tKaffe"
            "\t10\t-2500\t1\tBulle\t12\t-650000\t1\tHyra\"\r\n"
            "\"2026-03\t03\t12345678901\t1\tKaffe stor 'dubbel'\"\r\n\"SLUT\"\r\n");
  const importing::LedgerRead read = importing::parse_ledger(*bytes);
  ASSERT_TRUE(read.ok()) << read.error;
  // The file holds a blank for the tab and single quotes for the double ones, which no reader
  // could turn back. The keys are equal because the ledger already holds the text in that form.
  EXPECT_EQ(read.ledger.keys(), ledger.keys());
  EXPECT_EQ(importing::imported_rows(read.ledger, january), std::vector<bool>(january.size(), true));

  core::ItemTable table;
  const auto last = importing::ledger_to_items(ledger, table);
  ASSERT_TRUE(last.has_value());
  // Two months fill items 0 and 1. The reader wants the index of the end marker, which is one past
  // the last item.
  EXPECT_EQ(*last, 1);
  EXPECT_EQ(importing::ledger_from_items(table, *last + 1).ledger.keys(), ledger.keys());
  EXPECT_EQ(importing::render_ledger(Ledger{}), "\"SLUT\"\r\n");
}

TEST(Ledger, KeepsAThousandMonthsAndRefusesMore) {
  Ledger ledger;
  // These are 1000 different months, from January 1950 to April 2033 (m = 999 gives 1950 + 83 and
  // 3 + 1), each with one key. January 2040 below is then month 1001.
  for (int m = 0; m < 1000; ++m) ledger.insert({{1950 + m / 12, m % 12 + 1, 1}, -100, "Avgift", 1});
  const auto bytes = importing::render_ledger(ledger);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(importing::parse_ledger(*bytes).ledger.size(), 1000u);
  ledger.insert({{2040, 1, 1}, -100, "Avgift", 1});
  EXPECT_FALSE(importing::render_ledger(ledger).has_value());
}

TEST(Ledger, ADamagedFileIsReportedNotHalfRead) {
  const std::string damaged = core::w1252("Filen kronimport är skadad och kan inte läsas.");
  // The cases without a note have a day of one digit, a comma in the amount, a number below 1 and
  // a slash in the month.
  for (const char* bytes : {
           "\"2026-01\t09\t-4000\t1\tKaffe\"\r\n\"2026-02\t30\t-1\t1\tx\"\r\n\"SLUT\"\r\n",  // no 30 February
           "\"2026-01\t09\t-4000\t1\"\r\n\"SLUT\"\r\n",                                        // a field short
           "\"2026-01\t9\t-4000\t1\tKaffe\"\r\n\"SLUT\"\r\n",
           "\"2026-01\t09\t-40,00\t1\tKaffe\"\r\n\"SLUT\"\r\n",
           "\"2026-01\t09\t-4000\t0\tKaffe\"\r\n\"SLUT\"\r\n",
           "\"2026/01\t09\t-4000\t1\tKaffe\"\r\n\"SLUT\"\r\n",
           "\"2026-01\t09\t-4000\t1\tKaffe\"\r\n",  // no end marker
       }) {
    const importing::LedgerRead read = importing::parse_ledger(bytes);
    EXPECT_EQ(read.error, damaged) << bytes;
    // The first case has a sound January item before the bad one, and not even that is kept.
    EXPECT_EQ(read.ledger.size(), 0u) << bytes;
  }
  EXPECT_TRUE(importing::parse_ledger("\"2026-01\"\r\n\"SLUT\"\r\n").ok());  // a month without keys is harmless
}

// The whole way: a statement file read twice, the second time all rows
// already imported.
TEST(Ledger, AStatementFileReadAgainIsFoundImported) {
  const importing::ReadResult first = importing::read_statement_file(import_testing::sample_path("nordea.csv"));
  ASSERT_EQ(first.kind, importing::ReadResult::Kind::Read) << first.error;
  Ledger ledger;
  importing::add_rows(ledger, first.statement.rows, {true, false, true});
  const auto bytes = importing::render_ledger(ledger);
  ASSERT_TRUE(bytes);
  const importing::ReadResult again = importing::read_statement_file(import_testing::sample_path("nordea.csv"));
  // The middle row was left unchosen above, so it is still offered as new after the ledger has
  // been through its file form.
  EXPECT_EQ(importing::imported_rows(importing::parse_ledger(*bytes).ledger, again.statement.rows),
            (std::vector<bool>{true, false, true}));
}

}  // namespace
