#include "import/statement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/cp1252.h"
#include "import/xlsx_reader.h"
#include "tests/import/statement_test_support.h"
#include "tests/support/fake_platform.h"

namespace {

using core::w1252;
using importing::Bank;
using importing::Date;
using importing::ReadResult;
using importing::StatementRow;
using import_testing::sample_bytes;
using import_testing::sample_path;

const std::string seb_header = "Bokföringsdatum;Valutadatum;Verifikationsnummer;Text;Belopp;Saldo\n";

struct Expected {
  Date date;
  const char* text;  // UTF-8 here
  std::int64_t amount;
};

struct Sample {
  const char* file;
  Bank bank;
  std::vector<Expected> rows;
  int pending = 0;
};

void PrintTo(const Sample& s, std::ostream* out) { *out << s.file; }

class SampleStatement : public ::testing::TestWithParam<Sample> {};

TEST_P(SampleStatement, ReadsEveryRowExactly) {
  const Sample& sample = GetParam();
  const ReadResult read = importing::read_statement_file(sample_path(sample.file));
  ASSERT_EQ(read.kind, ReadResult::Kind::Read) << read.error;
  EXPECT_EQ(read.statement.bank, sample.bank);
  EXPECT_EQ(read.statement.skipped_pending, sample.pending);
  ASSERT_EQ(read.statement.rows.size(), sample.rows.size());
  for (std::size_t i = 0; i < sample.rows.size(); ++i) {
    const StatementRow& row = read.statement.rows[i];
    EXPECT_EQ(row.date, sample.rows[i].date) << "row " << i << ": " << importing::date_text(row.date);
    EXPECT_EQ(row.text, w1252(sample.rows[i].text)) << "row " << i;
    EXPECT_EQ(row.amount, sample.rows[i].amount) << "row " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    SevenBanks, SampleStatement,
    ::testing::Values(
        // Windows-1252, commas, quoted texts holding a comma and a doubled
        // quote; an empty description gives way to the reference.
        Sample{"swedbank.csv", Bank::Swedbank,
               {{{2026, 1, 31}, "ICA NÄRA ÅSEDA", -12050},
                {{2026, 1, 30}, "Kaffe, 'stor'", -3500},
                {{2026, 1, 25}, "Lön jan", 2500000}}},
        // A point between thousands: -253.520 is 253 520 kronor.
        Sample{"seb.csv", Bank::Seb,
               {{{2026, 1, 28}, "SYSTEMBOLAGET ÖREBRO", -45650},
                {{2026, 1, 27}, "BOLÅN AMORTERING", -25352000},
                {{2026, 1, 25}, "LÖN", 3125000}}},
        // Slashes or hyphens in dates, blanks between thousands, the name
        // when the heading is empty, the pending row left out.
        Sample{"nordea.csv", Bank::Nordea,
               {{{2026, 1, 30}, "Biltema Göteborg", -123450},
                {{2026, 1, 29}, "Arbetsgivaren AB", 2500000},
                {{2026, 1, 28}, "Pressbyrån", -3500}},
               1},
        Sample{"ica_banken.csv", Bank::IcaBanken,
               {{{2026, 1, 27}, "ICA Supermarket Åby", -100000},
                {{2026, 1, 26}, "Swish Anna", -15000},
                {{2026, 1, 25}, "Lön", 2500000}}},
        // An empty message gives way to the kind of transaction; a quoted
        // text holds the separator.
        Sample{"lansforsakringar.csv", Bank::Lansforsakringar,
               {{{2026, 1, 26}, "COOP KONSUM HÖÖR", -17000},
                {{2026, 1, 25}, "Insättning", 50000},
                {{2026, 1, 24}, "Café; 'Solen'", -3500}}},
        // Headers on row 9; amounts as text and as number cells, one of them
        // stored as -170.49999999999997; a rich-text string.
        Sample{"handelsbanken.xlsx", Bank::Handelsbanken,
               {{{2026, 1, 30}, "Lön januari", 1250000},
                {{2026, 1, 28}, "Hemköp Åkersberga", -8990},
                {{2026, 1, 27}, "Lön januari", -17050}}},
        // The HTML page in ISO-8859-1: entities, tags inside cells, unclosed
        // cells, a commented-out row.
        Sample{"handelsbanken.xls", Bank::Handelsbanken,
               {{{2026, 1, 30}, "H&M GÖTEBORG", -49900},
                {{2026, 1, 25}, "Lön januari", 1250000},
                {{2026, 1, 20}, "Lunch åtta €", -8990}}},
        // The second sheet by its name; date serials (one with a time);
        // no-break spaces between thousands.
        Sample{"skandia.xlsx", Bank::Skandia,
               {{{2026, 1, 31}, "Överföring sparkonto", -123450},
                {{2026, 1, 30}, "Kortköp Clas Ohlson", -25000},
                {{2026, 1, 5}, "Ränta", 1200000}}},
        // A workbook counting its date serials from 1904.
        Sample{"skandia_1904.xlsx", Bank::Skandia, {{{2026, 1, 31}, "Överföring sparkonto", -123450}}}));

TEST(Statement, RowsKnowTheirLineInTheFile) {
  const ReadResult read = importing::read_statement(sample_bytes("nordea.csv"));
  ASSERT_EQ(read.kind, ReadResult::Kind::Read) << read.error;
  ASSERT_EQ(read.statement.rows.size(), 3u);
  EXPECT_EQ(read.statement.rows[0].line, 3);  // after the header and the pending row
  const ReadResult sheet = importing::read_statement(sample_bytes("handelsbanken.xlsx"));
  ASSERT_EQ(sheet.kind, ReadResult::Kind::Read) << sheet.error;
  EXPECT_EQ(sheet.statement.rows[0].line, 10);
}

// The same statement in every encoding the banks use reads the same.
TEST(Statement, ATextNamingATagDoesNotMakeAPage) {
  const ReadResult read =
      importing::read_statement(w1252(seb_header) + "2026-01-02;x;1;<table> <html>;-1,00;0\n");
  ASSERT_EQ(read.kind, ReadResult::Kind::Read) << read.error;
  ASSERT_EQ(read.statement.rows.size(), 1u);
  EXPECT_EQ(read.statement.rows[0].text, "<table> <html>");
}

TEST(Statement, AHeaderRepeatedBelowIsNoRow) {
  const ReadResult read = importing::read_statement(
      "Datum;Text;Typ;Budgetgrupp;Belopp;Saldo\n2026-01-02;Mat;Kort;Mat;-12,00;0\n"
      "Datum;Text;Typ;Budgetgrupp;Belopp;Saldo\n2026-01-01;Hyra;Kort;Mat;-10,00;0\n");
  ASSERT_EQ(read.kind, ReadResult::Kind::Read) << read.error;
  ASSERT_EQ(read.statement.rows.size(), 2u);
  EXPECT_EQ(read.statement.rows[1].text, "Hyra");
}

TEST(Statement, EncodingsGiveTheSameRows) {
  const std::string utf8 =
      "Bokföringsdatum;Valutadatum;Verifikationsnummer;Text;Belopp;Saldo\r\n"
      "2026-01-28;2026-01-28;1;Åhléns Örebro;-456,50;0,00\r\n";
  std::string utf16le = "\xFF\xFE";
  std::string utf16be = "\xFE\xFF";
  for (char32_t cp : std::u32string(U"Bokföringsdatum;Valutadatum;Verifikationsnummer;Text;Belopp;Saldo\r\n"
                                    U"2026-01-28;2026-01-28;1;Åhléns Örebro;-456,50;0,00\r\n")) {
    utf16le += static_cast<char>(cp & 0xFF);
    utf16le += static_cast<char>(cp >> 8);
    utf16be += static_cast<char>(cp >> 8);
    utf16be += static_cast<char>(cp & 0xFF);
  }
  const std::string forms[] = {utf8, "\xEF\xBB\xBF" + utf8, w1252(utf8), utf16le, utf16be};
  for (const std::string& bytes : forms) {
    const ReadResult read = importing::read_statement(bytes);
    ASSERT_EQ(read.kind, ReadResult::Kind::Read) << read.error;
    ASSERT_EQ(read.statement.rows.size(), 1u);
    EXPECT_EQ(read.statement.rows[0].text, w1252("Åhléns Örebro"));
    EXPECT_EQ(read.statement.rows[0].amount, -45650);
  }
}

TEST(Statement, CharactersOutsideWindows1252BecomeQuestionMarks) {
  const ReadResult read = importing::read_statement(
      "Datum;Text;Typ;Budgetgrupp;Belopp;Saldo\n2026-01-02;Łódź ☕ café;Kort;Mat;−12,00 kr;0\n");
  ASSERT_EQ(read.kind, ReadResult::Kind::Read) << read.error;
  ASSERT_EQ(read.statement.rows.size(), 1u);
  EXPECT_EQ(read.statement.rows[0].text, w1252("?ód? ? café"));
  EXPECT_EQ(read.statement.rows[0].amount, -1200);  // the minus sign U+2212 counts as one
}

TEST(Statement, HeaderIsFoundWhateverTheCaseAndBlanksAroundIt) {
  const ReadResult read = importing::read_statement(
      " DATUM ; text;Typ;Budgetgrupp;Belopp;SALDO\n2026-01-02;Mat;Kort;Mat;-12,00;0\n");
  ASSERT_EQ(read.kind, ReadResult::Kind::Read) << read.error;
  EXPECT_EQ(read.statement.bank, Bank::IcaBanken);
}

struct BadFile {
  const char* what;
  std::string bytes;
  const char* message;  // UTF-8
};

void PrintTo(const BadFile& b, std::ostream* out) { *out << b.what; }

class UnreadableStatement : public ::testing::TestWithParam<BadFile> {};

TEST_P(UnreadableStatement, FailsWithASwedishMessage) {
  const ReadResult read = importing::read_statement(GetParam().bytes);
  EXPECT_EQ(read.kind, ReadResult::Kind::Failed);
  EXPECT_EQ(read.error, w1252(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, UnreadableStatement,
    ::testing::Values(
        BadFile{"empty", "", "Filen är tom."},
        BadFile{"blank", " \r\n\r\n", "Filen är tom."},
        BadFile{"one word", "hej", "Filen känns inte igen som ett kontoutdrag."},
        BadFile{"binary", std::string("\x01\x02\x00\x03;\x04;\x05\n\x00;\x01;\x02", 14),
                "Filen känns inte igen som ett kontoutdrag."},
        BadFile{"old excel", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(100, '\0'),
                "Filen är i Excels äldre format och kan inte läsas. Spara den som .xlsx eller CSV och försök igen."},
        BadFile{"no zip", "PK\x03\x04 not really a zip", "Kalkylarket är skadat och kan inte läsas."},
        BadFile{"bad date", seb_header + "2026-02-30;x;1;Hyra;-1,00;0\n",
                "Rad 2: datumet ”2026-02-30” går inte att läsa."},
        BadFile{"bad amount", seb_header + "2026-02-03;x;1;Hyra;12,34,56;0\n\n",
                "Rad 2: beloppet ”12,34,56” går inte att läsa."},
        BadFile{"amount finer than an öre", seb_header + "\n2026-02-03;x;1;Hyra;-12,345;0\n",
                "Rad 3: beloppet ”-12,345” går inte att läsa."},
        BadFile{"no amount", seb_header + "2026-02-03;x;1;Hyra\n", "Rad 2: beloppet ”” går inte att läsa."},
        BadFile{"too large", std::string(importing::max_file_bytes + 1, 'a'),
                "Filen är större än 20 MiB: så stort är inget kontoutdrag."}));

TEST(Statement, AFileOverTheBoundIsRefusedByItsSizeBeforeReading) {
  const testing_support::TemporaryFolder folder;
  const auto path = folder.path() / "stor.csv";
  {
    std::ofstream out(path, std::ios::binary);
    out << seb_header;
  }
  // A sparse file: its size says more than 20 MiB, though nothing is written there.
  std::filesystem::resize_file(path, importing::max_file_bytes + 1);
  const ReadResult read = importing::read_statement_file(path.string());
  EXPECT_EQ(read.kind, ReadResult::Kind::Failed);
  EXPECT_EQ(read.error, w1252("Filen är större än 20 MiB: så stort är inget kontoutdrag."));
  std::filesystem::resize_file(path, importing::max_file_bytes);
  EXPECT_NE(importing::read_statement_file(path.string()).error,
            w1252("Filen är större än 20 MiB: så stort är inget kontoutdrag."));
}

TEST(Statement, MissingFileAndFolderAreNamed) {
  EXPECT_EQ(importing::read_statement_file("/nonexistent/konto.csv").error, w1252("Filen ”konto.csv” finns inte."));
  const testing_support::TemporaryFolder folder;
  std::filesystem::create_directory(folder.path() / "mapp.csv");
  EXPECT_EQ(importing::read_statement_file((folder.path() / "mapp.csv").string()).error,
            w1252("Filen ”mapp.csv” går inte att läsa."));
}

TEST(Statement, AWorkbookThatUnpacksPastTheBoundIsRefused) {
  const ReadResult read = importing::read_statement(sample_bytes("bomb.xlsx"));
  EXPECT_EQ(read.kind, ReadResult::Kind::Failed);
  EXPECT_EQ(read.error,
            w1252("Kalkylarket packas upp till mer än 50 MiB och läses inte: så stort är inget kontoutdrag."));
}

// The bound counts what the parts unpack to, all together.
TEST(Statement, TheUnpackBoundCountsAllPartsRead) {
  const std::string bytes = sample_bytes("skandia.xlsx");
  EXPECT_TRUE(importing::read_xlsx(bytes, "Kontoutdrag", 4000).grid.has_value());
  const importing::SheetRead cut = importing::read_xlsx(bytes, "Kontoutdrag", 2000);
  EXPECT_FALSE(cut.grid.has_value());
  EXPECT_NE(cut.error.find("50 MiB"), std::string::npos);
}

// A zip whose directory says a part is small, while it unpacks to more: the
// count while inflating stops it, whatever libzip says of the lie.
TEST(Statement, APartLargerThanItsDeclaredSizeIsRefused) {
  std::string bytes = sample_bytes("bomb.xlsx");
  // Every uncompressed size in the local headers and the central directory
  // of the 60 MiB part set to 100 bytes.
  const std::uint32_t real = (60u << 20) + 23;
  const std::string pattern{static_cast<char>(real & 0xFF), static_cast<char>((real >> 8) & 0xFF),
                            static_cast<char>((real >> 16) & 0xFF), static_cast<char>(real >> 24)};
  int patched = 0;
  for (std::size_t at = bytes.find(pattern); at != std::string::npos; at = bytes.find(pattern, at + 4)) {
    bytes.replace(at, 4, std::string("\x64\0\0\0", 4));
    ++patched;
  }
  ASSERT_EQ(patched, 2);
  const ReadResult read = importing::read_statement(bytes);
  EXPECT_EQ(read.kind, ReadResult::Kind::Failed);
  EXPECT_EQ(read.error,
            w1252("Kalkylarket packas upp till mer än 50 MiB och läses inte: så stort är inget kontoutdrag."));
}

TEST(Statement, DamagedWorkbooksFailWithAMessage) {
  const std::string bytes = sample_bytes("skandia.xlsx");
  // The zip's directory stands at its end: cut anywhere, the workbook is
  // refused with a message, never read in part.
  for (std::size_t size = 4; size < bytes.size(); size += 97) {
    const ReadResult read = importing::read_statement(bytes.substr(0, size));
    EXPECT_EQ(read.kind, ReadResult::Kind::Failed) << size;
    EXPECT_FALSE(read.error.empty()) << size;
  }
}

// A table of unknown layout: the user's choice of columns reads it, and the
// guess offered first is the likely one.
TEST(Statement, UnknownLayoutIsReadWithTheChosenColumns) {
  const ReadResult read = importing::read_statement_file(sample_path("other_bank.csv"));
  ASSERT_EQ(read.kind, ReadResult::Kind::NeedsColumns) << read.error;
  ASSERT_TRUE(read.guess.header_row.has_value());
  EXPECT_EQ(*read.guess.header_row, 1u);
  EXPECT_EQ(read.guess.date_column, 0u);
  EXPECT_EQ(read.guess.text_column, 1u);
  EXPECT_EQ(read.guess.amount_column, 3u);  // not the balance, though both read as amounts
  EXPECT_EQ(importing::header_key(read.grid, *read.guess.header_row), "Datum;Beskrivning;Saldo;Belopp");

  const ReadResult rows = importing::read_with_columns(read.grid, read.guess);
  ASSERT_EQ(rows.kind, ReadResult::Kind::Read) << rows.error;
  EXPECT_EQ(rows.statement.bank, Bank::Other);
  // The sum line has no date and is left out.
  const std::vector<StatementRow> expected = {{{2026, 1, 5}, "Hyra", -650000, 3}, {{2026, 1, 6}, "El", -50000, 4}};
  EXPECT_EQ(rows.statement.rows, expected);

  importing::ColumnChoice balance = read.guess;
  balance.amount_column = 2;
  const ReadResult balances = importing::read_with_columns(read.grid, balance);
  ASSERT_EQ(balances.kind, ReadResult::Kind::Read);
  EXPECT_EQ(balances.statement.rows[0].amount, 900000);

  // A text column for the amount: the first dated row fails by its line.
  importing::ColumnChoice wrong = read.guess;
  wrong.amount_column = 1;
  EXPECT_EQ(importing::read_with_columns(read.grid, wrong).error, w1252("Rad 3: beloppet ”Hyra” går inte att läsa."));
  // Columns past the row's end read as empty cells; a header row past the end fails.
  importing::ColumnChoice far = read.guess;
  far.date_column = 99;
  EXPECT_TRUE(importing::read_with_columns(read.grid, far).statement.rows.empty());
  far.header_row = 99;
  EXPECT_EQ(importing::read_with_columns(read.grid, far).kind, ReadResult::Kind::Failed);
}

TEST(Statement, UnknownLayoutWithoutHeaderReadsFromTheFirstRow) {
  const ReadResult read = importing::read_statement("2026-03-01,Hyra,\"-6 500,00\"\n2026-03-02,El,\"-1.234,50\"\n");
  ASSERT_EQ(read.kind, ReadResult::Kind::NeedsColumns) << read.error;
  EXPECT_FALSE(read.guess.header_row.has_value());
  const ReadResult rows = importing::read_with_columns(read.grid, read.guess);
  ASSERT_EQ(rows.kind, ReadResult::Kind::Read) << rows.error;
  ASSERT_EQ(rows.statement.rows.size(), 2u);
  EXPECT_EQ(rows.statement.rows[0].amount, -650000);
  EXPECT_EQ(rows.statement.rows[1].amount, -123450);
}

TEST(Statement, SeparatorOfAnUnknownTableIsTheOneThatSplitsItEvenly) {
  const ReadResult read = importing::read_statement("Datum\tText, med komma\tBelopp\n2026-03-01\tHyra, mars\t-1,00\n");
  ASSERT_EQ(read.kind, ReadResult::Kind::NeedsColumns) << read.error;
  ASSERT_EQ(read.grid.rows.size(), 2u);
  ASSERT_EQ(read.grid.rows[1].cells.size(), 3u);
  EXPECT_EQ(read.grid.rows[1].cells[1].text, "Hyra, mars");
}

}  // namespace
