/*
 * Holds the exported CSV to its exact bytes: whole files are compared with stored fixtures, and
 * tables of cases then test the rules for single fields. The parameterised tests run once with ','
 * and once with '.' as the separator, and each run gets a fresh table, so no posts carry over from
 * one test to the next. The later tests cover quoting, the split of a description into holder and
 * designation, the binder mark and the number taken from an amount. The binder test reads the
 * writer's output back through the CSV reader, whose strictness has a test of its own.
 */
#include "export/csv.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/cp1252.h"
#include "core/description_layout.h"
#include "export/folder_export.h"
#include "tests/support/csv_reader.h"
#include "tests/support/fake_platform.h"

namespace {

using testing_support::fixture;
using testing_support::read_bytes;
using testing_support::write_bytes;

// Test names in gtest may hold only letters, digits and underscores, so the separators need words
// in place of ',' and '.'.
std::string separator_name(const ::testing::TestParamInfo<char>& info) {
  return info.param == ',' ? "comma" : "point";
}

// The stem picks the export and the separator picks the variant: "budget" with '.' reads
// budget_point.csv.
std::string expected(const std::string& stem, char separator) {
  return read_bytes(fixture(stem + (separator == ',' ? "_comma.csv" : "_point.csv")));
}

class CsvFiles : public ::testing::TestWithParam<char> {
 protected:
  char sep() const { return GetParam(); }
  core::ItemTable table;
};

// The fixtures hold a point and a comma fraction, an amount without a number,
// semicolons, double quotes (a hand-edited file may carry them unquoted),
// ö, a bare person code, an unknown holder, a short description and, in the
// budget, a last description without an amount.
TEST_P(CsvFiles, CashBookBytes) {
  const core::LoadResult loaded = core::load_items(fixture("export_kronkass").string(), table);
  // A failed load must end the test here, because its end index bounds the export on the next
  // line.
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(exporting::cash_book_csv(table, loaded.end_index, sep()), expected("kassabok", sep()));
}

TEST_P(CsvFiles, BudgetBytes) {
  const core::LoadResult loaded = core::load_items(fixture("export_kronbudg").string(), table);
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(exporting::budget_csv(table, loaded.end_index, sep()), expected("budget", sep()));
}

// Hand-edited descriptions and amounts that a spreadsheet would run as
// formulas, in every column that carries text; amounts that are numbers,
// with their sign, stay numbers.
TEST_P(CsvFiles, TextsASpreadsheetWouldRunGetAnApostrophe) {
  const core::LoadResult loaded = core::load_items(fixture("export_formulas_kronkass").string(), table);
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(exporting::cash_book_csv(table, loaded.end_index, sep()), expected("kassabok_formulas", sep()));

  // Posts take two slots, description then amount, and the end index passed below is the slot that
  // holds SLUT. The description splits into "ut" (Utgift), the four characters "=1+1" as the year,
  // the holder Tovard and the designation "=A1 p". Both formula texts gain an apostrophe, the
  // closing p gives "ja", and -3 stays bare in both amount columns.
  table.set(0, "ut=1+1Tovard =A1 p");
  table.set(1, "-3");
  table.set(2, "SLUT");
  EXPECT_EQ(exporting::budget_csv(table, 2, sep()),
            "\xEF\xBB\xBF" "År;Riktning;Innehavare;Benämning;Pärm;Belopp;Belopp som skrivet\r\n"
            "'=1+1;Utgift;Tovard;'=A1 p;ja;-3;-3\r\n");
}

TEST_P(CsvFiles, EmptyFilesGiveTheHeadingRowOnly) {
  table.set(0, "SLUT");
  const std::string cash = exporting::cash_book_csv(table, 0, sep());
  // The literal is split after the byte order mark because a hex escape takes in every hex digit
  // after it: joined up, \xBF would swallow the "Da" of Datum.
  EXPECT_EQ(cash, "\xEF\xBB\xBF" "Datum;Riktning;Innehavare;Benämning;Belopp;Belopp som skrivet\r\n");
}

TEST_P(CsvFiles, FolderExportWritesBothFilesFromTheDataFolder) {
  testing_support::TemporaryFolder folder;
  std::filesystem::create_directory("data");
  std::filesystem::create_directory("out");
  write_bytes("data/kronkass", read_bytes(fixture("export_kronkass")));
  write_bytes("data/kronbudg", read_bytes(fixture("export_kronbudg")));
  // An older budget.csv is already in place, so the export has to replace one file and create the
  // other.
  write_bytes("out/budget.csv", "old");

  std::ostringstream messages;
  EXPECT_EQ(exporting::export_to_folder("out", "data", sep(), messages), 0);

  EXPECT_EQ(read_bytes("out/kassabok.csv"), expected("kassabok", sep()));
  EXPECT_EQ(read_bytes("out/budget.csv"), expected("budget", sep()));
  EXPECT_EQ(messages.str(),
            "Kassaboken och budgeten har sparats som kassabok.csv och budget.csv i mappen out.\n");
}

INSTANTIATE_TEST_SUITE_P(Separators, CsvFiles, ::testing::Values(',', '.'), separator_name);

// Semicolons, double quotes, CR and LF call for quotes; a comma does not, since fields are parted
// by semicolons. The apostrophe belongs to the text and so lands inside the quotes: ="x" becomes
// '="x", its quotes are doubled, and the field reads "'=""x""". A leading sign is left alone only
// when the whole text is a number: digits with at most one point or comma, then an optional
// complete exponent. So -1,5E+25 passes, while -1e and -40 kr get the apostrophe.
TEST(CsvField, QuotesOnlyWhatNeedsIt) {
  const struct {
    std::string text, field;
  } cases[] = {
      {"plain text", "plain text"},
      {"", ""},
      {"a;b", "\"a;b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"lf\nonly", "\"lf\nonly\""},
      {"12,5", "12,5"},
      {"Nöjen", "Nöjen"},
      // What a spreadsheet would run gets an apostrophe, inside the quotes.
      {"=2+5", "'=2+5"},
      {"@SUM(1)", "'@SUM(1)"},
      {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
      {"+", "'+"},
      {"-", "'-"},
      {"\t=1", "'\t=1"},
      {"\r=1", "\"'\r=1\""},
      {"=a;b", "\"'=a;b\""},
      {"=\"x\"", "\"'=\"\"x\"\"\""},
      {"-40 kr", "'-40 kr"},
      {"-6 00", "'-6 00"},
      {"--5", "'--5"},
      {"-1e", "'-1e"},
      {"-1e+", "'-1e+"},
      {"-1,2,3", "'-1,2,3"},
      {"-1.2,3", "'-1.2,3"},
      {"-.", "'-."},
      {"-inf", "'-inf"},
      {"-0x10", "'-0x10"},
      // Numbers are numbers, with a sign or not.
      {"-75", "-75"},
      {"+4", "+4"},
      {"-12,5", "-12,5"},
      {"-12.5", "-12.5"},
      {"-,5", "-,5"},
      {"-5.", "-5."},
      {"-1,5E+25", "-1,5E+25"},
      {"+1e-5", "+1e-5"},
      // Only the first character counts.
      {"a=1", "a=1"},
      {" =1", " =1"},
      {"'=1", "'=1"},
      {"\n=1", "\"\n=1\""},
  };
  for (const auto& c : cases) EXPECT_EQ(exporting::csv_field(c.text), c.field) << c.text;
}

// The reader the fuzz target checks the writer with refuses what the format
// does not allow, so that a broken file cannot pass for a good one.
TEST(CsvReader, ReadsTheFormatAndRefusesTheRest) {
  // The first record has three fields: a, a quoted one holding a semicolon, doubled quotes and a
  // line break, and an empty one after the last semicolon. The second record is a single empty
  // quoted field.
  const auto good = testing_support::read_csv("a;\"b;\"\"c\"\"\r\nd\";\r\n\"\"\r\n");
  ASSERT_TRUE(good.has_value());
  EXPECT_EQ(*good, (testing_support::CsvRows{{"a", "b;\"c\"\r\nd", ""}, {""}}));
  // In order: no line end, LF alone as line end, a lone CR, a quote inside an unquoted field, text
  // after a closing quote, a quote never closed, and a bare LF within a field.
  for (const std::string bad : {"a", "a;b\n", "a\rb\r\n", "a\"b\r\n", "\"a\"b\r\n", "\"a\r\n", "a\nb\r\n"}) {
    EXPECT_FALSE(testing_support::read_csv(bad).has_value()) << bad;
  }
}

// The first blank ends the holder and is dropped; later blanks stay, as in "Foder och  mer". Only
// a whole word in the right case counts as a code, so Tov becomes Tovard but tov and Tovardsson
// stand as written. Without a blank the whole text is the holder.
TEST(SplitHolder, FullNameCodeOrTheWordAsItStands) {
  const struct {
    std::string rest, holder, designation;
  } cases[] = {
      {"Tovard Nöjen p", "Tovard", "Nöjen p"},
      {"Nelma Kläder", "Nelma", "Kläder"},
      {"Familj Lön", "Familj", "Lön"},
      {"Tov Bio", "Tovard", "Bio"},
      {"Nel Skor", "Nelma", "Skor"},
      {"Fam Mat", "Familj", "Mat"},
      {"Tovardsson Bio", "Tovardsson", "Bio"},
      {"tov Bio", "tov", "Bio"},
      {"Hund Foder och  mer", "Hund", "Foder och  mer"},
      {"Tovard", "Tovard", ""},
      {"Tovard ", "Tovard", ""},
      {" Lön", "", "Lön"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    const auto parts = exporting::split_holder(core::w1252(c.rest));
    EXPECT_EQ(parts.holder, core::w1252(c.holder)) << c.rest;
    EXPECT_EQ(parts.designation, core::w1252(c.designation)) << c.rest;
  }
}

// With other names in the table Tov is no longer a code and stays as it is, and Boris is not taken
// for Bo.
TEST(SplitHolder, ReadsTheHoldersTable) {
  const core::Holders household = core::Holders::named({"Bo", "Ann", "Hem"});
  const struct {
    std::string rest, holder, designation;
  } cases[] = {
      {"Bo Mat", "Bo", "Mat"},        {"Ann Bok", "Ann", "Bok"},       {"Hem Lön", "Hem", "Lön"},
      {"Tovard Bio", "Tovard", "Bio"}, {"Tov Bio", "Tov", "Bio"},       {"Boris Bil", "Boris", "Bil"},
  };
  for (const auto& c : cases) {
    const auto parts = exporting::split_holder(core::w1252(c.rest), household);
    EXPECT_EQ(parts.holder, core::w1252(c.holder)) << c.rest;
    EXPECT_EQ(parts.designation, core::w1252(c.designation)) << c.rest;
  }
}

// One table of descriptions for both rules: the post browser's colour of the
// post's line (description, two blanks, a number) and the export's Pärm
// column of the same post.
TEST(BinderMark, TheExportMarksWhatTheBrowserShowsInYellow) {
  const struct {
    const char* description;
    bool marked;
  } cases[] = {
      {"ut2024Tovard Nöjen p", true},    {"ut2024Familj Mat P", true},
      {"ut2024Familj X P Y", true},      {"ut2024Familj Bio p extra", true},
      {"ut2024Nelma Kläderp", false},    {"ut2024Familj p-hus", false},
      {"ut2024Familj Bio", false},       {"ut2024Familj Bio p ", true},
      {"ut2024Familj Bio  p", true},     {"p", false},
      {" p", true},                      {"ut2024Familj Pp", false},
  };
  core::ItemTable table;
  int slot = 0;
  for (const auto& c : cases) {
    table.set(slot++, core::w1252(c.description));
    table.set(slot++, "600");
  }
  // The slot now stands just past the last amount, so the same value places the end marker and
  // serves as the end index.
  table.set(slot, std::string(core::end_marker));
  // Cuts off the three bytes of the byte order mark, so that the reader starts at the heading.
  const auto rows = testing_support::read_csv(exporting::budget_csv(table, slot, ',').substr(3));
  ASSERT_TRUE(rows.has_value());
  // One row per case plus the heading; the loop below indexes the rows by case and relies on this
  // count.
  ASSERT_EQ(rows->size(), std::size(cases) + 1);
  ASSERT_EQ((*rows)[0][4], "Pärm");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    // The mark is a p or P standing as a word of its own with a blank before it, wherever it comes
    // in the description. That is why " p" counts and "p" alone does not, nor do "p-hus" and
    // "Kläderp".
    const std::string line = core::w1252(c.description) + "  600";
    EXPECT_EQ(core::line_shows_binder_mark(line), c.marked) << c.description;
    EXPECT_EQ(core::description_has_binder_mark(core::w1252(c.description)), c.marked) << c.description;
    EXPECT_EQ((*rows)[i + 1][4], c.marked ? "ja" : "nej") << c.description;
  }
}

// The number must begin the text: "600 kr" gives 600, "kr 300" nothing. A blank between digits is
// skipped, so "6 00" gives 600. The separator decides how a comma is read: "12,50" gives 12,5 with
// ',' but stops at 12 with '.', and ",5" gives 0,5 or nothing. A point in the amount is accepted
// with ',' too and written as a comma.
TEST(AmountNumber, EmptyWhenNoNumberCanBeRead) {
  const struct {
    std::string amount;
    char separator;
    std::optional<std::string> number;
  } cases[] = {
      {"600", ',', "600"},        {"600 kr", '.', "600"},    {"12,50", ',', "12,5"},
      {"12,50", '.', "12"},       {"12.50", ',', "12,5"},    {"-40", '.', "-40"},
      {",5", ',', "0,5"},         {",5", '.', std::nullopt}, {"abc", ',', std::nullopt},
      {"", '.', std::nullopt},    {"kr 300", ',', std::nullopt}, {"-", '.', std::nullopt},
      {"6 00", '.', "600"},       {"0", ',', "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exporting::amount_number(c.amount, c.separator), c.number)
        << c.amount << " with " << c.separator;
  }
}

}  // namespace
