/*
 * Checks the conversions between text and the importer's exact values: amounts as whole öre, dates
 * as year, month and day. The parsing tests run from tables, where each case pairs a text with an
 * optional result and an empty optional means that the text must be refused. One comparison of
 * optionals thus covers both a wrong value and a wrong acceptance. The plain tests go the other
 * way, from value to text, and one of them feeds the text back to the parser.
 */
#include "import/amounts.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/cp1252.h"

namespace {

using importing::DecimalMark;

struct AmountCase {
  // Kept in UTF-8 here and turned into Windows-1252 by the test before parsing.
  const char* text;  // UTF-8
  DecimalMark mark;
  // Hundredths of a krona, so 120.50 is 12050; empty when the text must be refused.
  std::optional<std::int64_t> ore;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AmountCase. Without it a failing case would be shown as raw bytes. The mark is cast because a
// scoped enum has no stream output of its own.
void PrintTo(const AmountCase& c, std::ostream* out) { *out << '"' << c.text << "\" mark " << static_cast<int>(c.mark); }

class AmountForms : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountForms, ReadExactlyInOre) {
  // After the conversion the no-break space and the en dash in the table are single bytes, 0xA0
  // and 0x96, as in the program's own texts.
  EXPECT_EQ(importing::parse_amount(core::w1252(GetParam().text), GetParam().mark), GetParam().ore);
}

constexpr auto Comma = DecimalMark::Comma;
constexpr auto Point = DecimalMark::Point;
constexpr auto Either = DecimalMark::Either;

// The mark and the digits after it decide together. Under Comma, -253.520 has three digits after
// the point, so it is 253520 kronor, or -25352000 öre, while 7.5 has one and is 750 öre. Under
// Comma 12,500 is 1250 because the extra digit is zero, but -12,345 is refused since its 5 would
// be lost. 1234 567 fails because its first group has four digits. Fifteen digits before the
// decimals pass and sixteen do not.
INSTANTIATE_TEST_SUITE_P(
    Banks, AmountForms,
    ::testing::Values(
        AmountCase{"-120.50", Point, -12050}, AmountCase{"25000.00", Point, 2500000},
        AmountCase{"-456,50", Comma, -45650},
        // A point in a comma bank's amount followed by three digits separates thousands.
        AmountCase{"-253.520", Comma, -25352000}, AmountCase{"1.234.567,89", Comma, 123456789},
        // ... and a lone point followed by one or two digits is a decimal point.
        AmountCase{"-120.50", Comma, -12050}, AmountCase{"7.5", Comma, 750},
        AmountCase{"-1 234,50", Comma, -123450}, AmountCase{"-1\u00a0234,50", Comma, -123450},
        AmountCase{"-1 000,00 kr", Comma, -100000}, AmountCase{"12 500,00", Comma, 1250000},
        AmountCase{"1 234 567", Comma, 123456700}, AmountCase{"0,5", Comma, 50}, AmountCase{"0", Comma, 0},
        AmountCase{"+35,00", Comma, 3500}, AmountCase{"– 35,00", Comma, -3500}, AmountCase{"35,00-", Comma, -3500},
        AmountCase{"120:-", Comma, 12000}, AmountCase{"SEK 99,90", Comma, 9990}, AmountCase{"99,90 SEK", Comma, 9990},
        AmountCase{"  -42,10 Kr. ", Comma, -4210}, AmountCase{"12,500", Comma, 1250},
        AmountCase{"1,234.50", Point, 123450}, AmountCase{"12,5", Point, 1250},
        // Either: the last mark decides by the digits after it.
        AmountCase{"-1.234,50", Either, -123450}, AmountCase{"-1,234.50", Either, -123450},
        AmountCase{"1,234", Either, 123400}, AmountCase{"-35,5", Either, -3550},
        AmountCase{"1 234,50 kr", Either, 123450},
        // Refused: nothing else but a number may stand there; groups of three;
        // one decimal mark; nothing finer than an öre; no runaway sizes.
        AmountCase{"", Comma, std::nullopt}, AmountCase{"kr", Comma, std::nullopt},
        AmountCase{"abc", Comma, std::nullopt}, AmountCase{"12 34", Comma, std::nullopt},
        AmountCase{"1234 567", Comma, std::nullopt}, AmountCase{"12,34,56", Comma, std::nullopt},
        AmountCase{"1,234.50", Comma, std::nullopt}, AmountCase{"12,", Comma, std::nullopt},
        AmountCase{",50", Comma, std::nullopt}, AmountCase{"-12,345", Comma, std::nullopt},
        AmountCase{"1.234,567.000", Comma, std::nullopt}, AmountCase{"--5", Comma, std::nullopt},
        AmountCase{"5 kr 5", Comma, std::nullopt}, AmountCase{"1e5", Comma, std::nullopt},
        AmountCase{"1234567890123456", Comma, std::nullopt},
        AmountCase{"123456789012345,99", Comma, 12345678901234599}));

// No decimal mark is given here: a number stored in a sheet has a point and perhaps an exponent,
// whatever the bank's habits.
struct SheetCase {
  const char* text;
  std::optional<std::int64_t> ore;
};

class SheetNumbers : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetNumbers, RoundToTheOre) { EXPECT_EQ(importing::parse_sheet_number(GetParam().text), GetParam().ore); }

// Sheet numbers are rounded where typed amounts would be refused, since stored binary fractions
// leave tails: -170.49999999999997 is -17050. Halves go away from zero: 5E-3 is half an öre and
// gives 1, -5E-3 gives -1, and 4E-3 gives 0. An exponent without digits, or one that makes the
// number too large, is refused.
INSTANTIATE_TEST_SUITE_P(Cells, SheetNumbers,
                         ::testing::Values(SheetCase{"-170.5", -17050}, SheetCase{"12500", 1250000},
                                           SheetCase{"-170.49999999999997", -17050},
                                           SheetCase{"0.1000000000000000055511151231257827", 10},
                                           SheetCase{"1.25E3", 125000}, SheetCase{"1.25e+3", 125000},
                                           SheetCase{"5E-3", 1}, SheetCase{"-5E-3", -1}, SheetCase{"4E-3", 0},
                                           SheetCase{"0", 0}, SheetCase{"0000012.3", 1230},
                                           SheetCase{"", std::nullopt}, SheetCase{"1.2.3", std::nullopt},
                                           SheetCase{"12 500", std::nullopt}, SheetCase{"1E999", std::nullopt},
                                           SheetCase{"1E", std::nullopt}, SheetCase{"abc", std::nullopt}));

// The text for the cash book follows the separator passed in, never the machine's.
TEST(AmountText, UnderCommaAndPoint) {
  for (char separator : {',', '.'}) {
    const std::string s(1, separator);
    EXPECT_EQ(importing::amount_text(-123450, separator), "-1234" + s + "50");
    EXPECT_EQ(importing::amount_text(3500, separator), "35" + s + "00");
    // The whole part is 0 and carries no sign, so the minus must come from the amount itself.
    EXPECT_EQ(importing::amount_text(-5, separator), "-0" + s + "05");
    EXPECT_EQ(importing::amount_text(0, separator), "0" + s + "00");
    // The text is -253520 with two decimals and no thousands marks, so the matching mark brings
    // back the same öre.
    EXPECT_EQ(importing::parse_amount(importing::amount_text(-25352000, separator),
                                      separator == ',' ? DecimalMark::Comma : DecimalMark::Point),
              -25352000);
  }
  // The lowest value has no positive counterpart in 64 bits, so negating it as a signed number
  // would overflow. Its last two digits, 08, are the öre.
  EXPECT_EQ(importing::amount_text(INT64_MIN, ','), "-92233720368547758,08");
}

struct DateCase {
  const char* text;
  std::optional<importing::Date> date;
};

class DateForms : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateForms, ReadOnlyRealDays) { EXPECT_EQ(importing::parse_date(GetParam().text), GetParam().date); }

// Both separators must be the same, month and day need two digits, and the year comes first. A
// time may follow the date, but other words may not. The leap rule is the Gregorian one: 2024 has
// a 29 February, 2025 has none, and neither has 1900, which divides by 100 but not by 400.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateForms,
    ::testing::Values(DateCase{"2026-01-31", importing::Date{2026, 1, 31}},
                      DateCase{"2026/01/31", importing::Date{2026, 1, 31}},
                      DateCase{"2026.01.31", importing::Date{2026, 1, 31}},
                      DateCase{"20260131", importing::Date{2026, 1, 31}},
                      DateCase{" 2024-02-29 ", importing::Date{2024, 2, 29}},
                      DateCase{"2026-01-31 00:00:00", importing::Date{2026, 1, 31}},
                      DateCase{"2026-01-31T12:30", importing::Date{2026, 1, 31}},
                      DateCase{"2025-02-29", std::nullopt}, DateCase{"1900-02-29", std::nullopt},
                      DateCase{"2026-13-01", std::nullopt}, DateCase{"2026-00-10", std::nullopt},
                      DateCase{"2026-04-31", std::nullopt}, DateCase{"2026-01/31", std::nullopt},
                      DateCase{"31.01.2026", std::nullopt}, DateCase{"Reserverat", std::nullopt},
                      DateCase{"2026-01-31 kl", std::nullopt}, DateCase{"", std::nullopt},
                      DateCase{"2026-1-31", std::nullopt}));

struct SerialCase {
  const char* serial;
  // Chooses the epoch: day 0 is 1 January 1904 when true, day 1 is 1 January 1900 when false.
  bool date1904;
  std::optional<importing::Date> date;
};

class DateSerials : public ::testing::TestWithParam<SerialCase> {};

TEST_P(DateSerials, CountFromTheWorkbooksEpoch) {
  EXPECT_EQ(importing::serial_date(GetParam().serial, GetParam().date1904), GetParam().date);
}

// In the 1900 system serials from 61 on run one ahead of the real day count, because 60 is taken
// by a day that did not exist. The two systems lie 1462 apart: 45292 and 43830 both give 1 January
// 2024. A fraction is the time of day and is dropped, so 46052.75 stays on 30 January. Exponents
// are refused here, unlike in sheet amounts.
INSTANTIATE_TEST_SUITE_P(
    Sheets, DateSerials,
    ::testing::Values(SerialCase{"1", false, importing::Date{1900, 1, 1}},
                      SerialCase{"59", false, importing::Date{1900, 2, 28}},
                      SerialCase{"60", false, std::nullopt},  // the 29 February 1900 that never was
                      SerialCase{"61", false, importing::Date{1900, 3, 1}},
                      SerialCase{"45292", false, importing::Date{2024, 1, 1}},
                      SerialCase{"46053", false, importing::Date{2026, 1, 31}},
                      SerialCase{"46052.75", false, importing::Date{2026, 1, 30}},
                      SerialCase{"0", true, importing::Date{1904, 1, 1}},
                      SerialCase{"43830", true, importing::Date{2024, 1, 1}},
                      SerialCase{"0", false, std::nullopt}, SerialCase{"-5", false, std::nullopt},
                      SerialCase{"1e5", false, std::nullopt}, SerialCase{"99999999", false, std::nullopt}));

TEST(DateText, IsIsoWithLeadingZeros) {
  EXPECT_EQ(importing::date_text({2026, 1, 5}), "2026-01-05");
  // The year outweighs the larger month and day. The extra parentheses keep the macro from
  // splitting its arguments at the commas inside the braces.
  EXPECT_LT((importing::Date{2025, 12, 31}), (importing::Date{2026, 1, 1}));
}

}  // namespace
