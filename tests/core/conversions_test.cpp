/*
 * Checks conversions between numbers and text both ways: a lenient reader takes the number a text
 * starts with, a strict one demands that the whole text is one number, and a writer shows at most
 * fifteen significant digits. The decimal separator, comma or point, is an argument of readers and
 * writer, so one text or value can be tried under both. The round-trip tests tie these together:
 * what the writer produces goes through the readers and must give the same text when written
 * again. Small whole numbers are checked at the end, with ties going to the even neighbour.
 */
#include "core/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using core::leading_number;
using core::number_text;
using core::small_int_text;
using core::strict_number;
using core::strict_small_int;
using core::to_small_int;

// The separator decides where a number ends, hence two results per text: "12,50" stops at 12 under
// a point but is 12.5 under a comma. A point is read under both, so "12.50" is 12.5 twice.
struct LeadingCase {
  const char* text;
  double under_point;  // value with a point as the system separator
  double under_comma;  // value with a comma as the system separator
};

class LeadingNumber : public ::testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingNumber, ReadsTheNumberAtTheStart) {
  EXPECT_DOUBLE_EQ(leading_number(GetParam().text, '.'), GetParam().under_point) << GetParam().text;
  EXPECT_DOUBLE_EQ(leading_number(GetParam().text, ','), GetParam().under_comma) << GetParam().text;
}

// Blanks within a number are skipped ("6 00" is 600, "\t+4\n2" is 42), an exponent without digits
// is dropped ("1e" is 1), and a text with no number at its start gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingNumber,
    ::testing::Values(LeadingCase{"600 kr", 600, 600}, LeadingCase{"6 00", 600, 600},
                      LeadingCase{"12,50", 12, 12.5}, LeadingCase{"12.50", 12.5, 12.5},
                      LeadingCase{"-75", -75, -75}, LeadingCase{".5", 0.5, 0.5},
                      LeadingCase{",5", 0, 0.5}, LeadingCase{"abc", 0, 0},
                      LeadingCase{"", 0, 0}, LeadingCase{"1E2", 100, 100},
                      LeadingCase{"1e-1", 0.1, 0.1}, LeadingCase{"1.2.3", 1.2, 1.2},
                      LeadingCase{"1,2,3", 1, 1.2}, LeadingCase{"\t+4\n2", 42, 42},
                      LeadingCase{"250,5", 250, 250.5}, LeadingCase{"1e", 1, 1},
                      LeadingCase{"-", 0, 0}, LeadingCase{"99,50", 99, 99.5},
                      LeadingCase{"2024-03", 2024, 2024}));

// The comparison is exact because EXPECT_DOUBLE_EQ tolerates a few representable steps, and the
// largest finite double is only one step from infinity.
TEST(LeadingNumber, HugeValuesDoNotFail) {
  EXPECT_EQ(leading_number("1e999", '.'), HUGE_VAL);
  EXPECT_EQ(leading_number("-1e999", ','), -HUGE_VAL);
  EXPECT_EQ(leading_number("1e-999", '.'), 0.0);
}

// Numbers beyond a floating number's range, in the forms a typed amount or a
// damaged file can hold: too small is 0, too large is never 0.
TEST(LeadingNumber, OutOfRangeNumbersKeepTheirSide) {
  // Four hundred zeros take the digits alone past the range of a double, so only digits and
  // exponent together give the right answer: 1 with 400 zeros and e-300 is 1e100, and a 1 in the
  // 401st decimal with e500 is 1e99.
  const std::string zeros(400, '0');
  struct Case {
    std::string text;
    double expected;
  };
  const Case cases[] = {
      {"0." + zeros + "1", 0.0},
      {"-0," + zeros + "1", 0.0},
      {"1e-99999999999999999999", 0.0},
      {"89" + zeros + "e-93", HUGE_VAL},  // 8.9e308 with a long mantissa
      {"-89" + zeros + "e-93", -HUGE_VAL},
      {"0.0" + zeros + "89e712", HUGE_VAL},
      {"1e99999999999999999999", HUGE_VAL},
      {"0e99999999999999999999", 0.0},
      // In range after all, however it is written.
      {"1" + zeros + "e-300", 1e100},
      {"0." + zeros + "1e500", 1e99},
      {"4.94065645841247e-324", 4.94065645841247e-324},
  };
  for (const Case& c : cases) {
    for (char separator : {',', '.'}) {
      EXPECT_EQ(leading_number(c.text, separator), c.expected) << c.text << " " << separator;
    }
    // The strict reader refuses a comma when told to use a point, so the text is rewritten first.
    // A refusal would fail the comparison too, since an empty optional equals no number.
    std::string under_point = c.text;
    for (char& ch : under_point) if (ch == ',') ch = '.';
    EXPECT_EQ(strict_number(under_point, '.'), c.expected) << under_point;
  }
}

// The lenient reader gives 0 for both "0" and "abc"; this question separates them. A number too
// large to hold, such as "1e999", still counts as one.
TEST(LeadingNumber, TellsWhetherThereIsANumberAtAll) {
  const std::pair<const char*, bool> cases[] = {
      {"600 kr", true}, {"0", true}, {" -5", true}, {".5", true}, {"1e999", true},
      {"", false},      {"   ", false}, {"abc", false}, {"kr 600", false}, {"-", false},
      {".", false},     {"in03-15-2026Familj L\xF6n", false}};
  for (const auto& [text, expected] : cases) {
    for (char separator : {',', '.'}) EXPECT_EQ(core::has_leading_number(text, separator), expected) << text;
  }
  // The answer for ",5" depends on the separator, so it cannot stand in the table above, which
  // expects one answer for both.
  EXPECT_TRUE(core::has_leading_number(",5", ','));
  EXPECT_FALSE(core::has_leading_number(",5", '.'));
}

// The comma text comes first here, the reverse of the order in LeadingCase.
struct TextCase {
  double value;
  const char* comma;
  const char* point;
};

class NumberText : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberText, WritesFifteenDigitsPlainly) {
  EXPECT_EQ(number_text(GetParam().value, ','), GetParam().comma);
  EXPECT_EQ(number_text(GetParam().value, '.'), GetParam().point);
}

// Fifteen digits hide binary rounding noise: 0.1 + 0.2 is stored as roughly 0.30000000000000004
// and is written as 0.3. Minus zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberText,
    ::testing::Values(TextCase{250.5, "250,5", "250.5"}, TextCase{600, "600", "600"},
                      TextCase{0.1 + 0.2, "0,3", "0.3"},
                      TextCase{100.0 / 3, "33,3333333333333", "33.3333333333333"},
                      TextCase{-75, "-75", "-75"}, TextCase{0, "0", "0"},
                      TextCase{-0.0, "0", "0"}, TextCase{0.001, "0,001", "0.001"},
                      TextCase{123456789.25, "123456789,25", "123456789.25"},
                      TextCase{1e15, "1000000000000000", "1000000000000000"},
                      TextCase{-0.5, "-0,5", "-0.5"}, TextCase{999999999999999.9, "1000000000000000", "1000000000000000"},
                      // Sixteen digits are more than a number shows: the last is rounded.
                      TextCase{1234567890123456, "1234567890123460", "1234567890123460"},
                      TextCase{-1234567890123456, "-1234567890123460", "-1234567890123460"}));

// Magnitudes that plain digits cannot show sensibly, and values that have no
// plain form at all: never "Inf" or "NaN".
TEST(NumberText, WritesLargeAndNonFiniteValuesAsNumbers) {
  const double max = std::numeric_limits<double>::max();
  // The switch to an exponent lies between 1e20 and 1e21. The largest double,
  // 1.7976931348623157E+308, would round to ...232E+308 at fifteen digits and read back as
  // infinity, so the expected text ends in 231. Infinity gets that same text and NaN gets 0.
  const struct {
    double value;
    const char* comma;
    const char* point;
  } cases[] = {
      {1e20, "100000000000000000000", "100000000000000000000"},
      {1e21, "1E+21", "1E+21"},
      {-1.5e25, "-1,5E+25", "-1.5E+25"},
      {8.9e307, "8,9E+307", "8.9E+307"},
      {max, "1,79769313486231E+308", "1.79769313486231E+308"},
      {-max, "-1,79769313486231E+308", "-1.79769313486231E+308"},
      {HUGE_VAL, "1,79769313486231E+308", "1.79769313486231E+308"},
      {-HUGE_VAL, "-1,79769313486231E+308", "-1.79769313486231E+308"},
      {std::numeric_limits<double>::quiet_NaN(), "0", "0"},
      {1e-5, "0,00001", "0.00001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(number_text(c.value, ','), c.comma) << c.value;
    EXPECT_EQ(number_text(c.value, '.'), c.point) << c.value;
  }
}

// Whatever the value, the text reads back under the same separator to one
// value, by both readers, and writing that value again gives the same text.
TEST(NumberText, EveryTextReadsBackToItsValue) {
  // These sit at the edges: the smallest subnormal and normal values, and both sides of the
  // exponent switch. 9.999999999999999e20 has sixteen nines, so rounding to fifteen digits carries
  // it up to 1e21.
  std::vector<double> values = {0.0,
                                5e-324,
                                2.2250738585072014e-308,
                                1e-300,
                                0.1,
                                999999999999999.9,
                                1e15,
                                9.99999999999999e20,
                                9.999999999999999e20,
                                1e21,
                                std::numeric_limits<double>::max(),
                                std::nextafter(std::numeric_limits<double>::max(), 0.0),
                                1.797693134862315e308,
                                HUGE_VAL,
                                std::numeric_limits<double>::quiet_NaN()};
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 4000; ++i) {
    // Random bits taken as a double spread over all exponents, and can also give subnormals,
    // infinities and NaN.
    const std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    values.push_back(value);
  }
  for (double value : {1.0, 10.0, 1e10, 1e-10}) {
    // Shifting by 11 leaves 53 random bits, and scaling by 2^-53 puts them in [0, 1). This adds
    // everyday magnitudes, which random bit patterns seldom hit.
    for (int i = 0; i < 200; ++i) values.push_back(value * std::ldexp(static_cast<double>(random() >> 11), -53));
  }
  for (char separator : {',', '.'}) {
    for (double original : values) {
      for (double value : {original, -original}) {
        const std::string text = number_text(value, separator);
        ASSERT_EQ(text.find_first_of("IiNn"), std::string::npos) << text;
        const auto strict = strict_number(text, separator);
        // Must stop the test on failure, because the lines below dereference the optional.
        ASSERT_TRUE(strict.has_value()) << text;
        ASSERT_TRUE(std::isfinite(*strict)) << text;
        EXPECT_EQ(leading_number(text, separator), *strict) << text;
        EXPECT_EQ(number_text(*strict, separator), text) << text;
        // Rounding to fifteen digits moves a value by at most 5e-15 of its size, within the 1e-14
        // allowed. Infinity, NaN and the very top of the range are left out, as their text is not
        // the nearest rounding.
        if (std::isfinite(value) && std::fabs(value) < 1.79769313486231e308) {
          EXPECT_LE(std::fabs(*strict - value), std::fabs(value) * 1e-14) << text;
        }
      }
    }
  }
}

// Texts are compared rather than values: 0.1 + 0.2 comes back as 0.3, a different double with the
// same text.
TEST(StrictNumber, ReadsBackWhatNumberTextWrote) {
  for (char separator : {',', '.'}) {
    for (double value : {0.0, 1.0, -75.0, 250.5, 0.1 + 0.2, 100.0 / 3, 1234567.125}) {
      const std::string text = number_text(value, separator);
      const auto back = strict_number(text, separator);
      ASSERT_TRUE(back.has_value()) << text;
      EXPECT_EQ(number_text(*back, separator), text);
    }
  }
}

// The lenient reader accepts several of these, giving 600 for "600 kr" and 1 for "1e"; here
// anything left over refuses the whole text.
TEST(StrictNumber, RefusesWhatIsNotOneNumber) {
  for (const char* text : {"", " ", "600 kr", "1,2,3", "abc", "1..2", "--1", "1e"}) {
    EXPECT_FALSE(strict_number(text, ',').has_value()) << text;
  }
  EXPECT_FALSE(strict_number("12.5", ',').has_value());
  EXPECT_FALSE(strict_number("12,5", '.').has_value());
  // Blanks around the number are allowed.
  EXPECT_EQ(strict_number(" 12,5 ", ','), 12.5);
  EXPECT_EQ(strict_number("-3e2", '.'), -300);
}

TEST(SmallIntText, WritesDigits) {
  EXPECT_EQ(small_int_text(0), "0");
  EXPECT_EQ(small_int_text(1999), "1999");
  EXPECT_EQ(small_int_text(-5), "-5");
}

// The range is that of a signed 16-bit integer, with both ends included. Text is read strictly
// first, so "2,5" under a point is refused rather than cut to 2.
TEST(StrictSmallInt, RoundsHalfToEvenAndChecksRange) {
  EXPECT_EQ(strict_small_int("2060", ','), 2060);
  EXPECT_EQ(strict_small_int("03", '.'), 3);
  EXPECT_EQ(strict_small_int("2,5", ','), 2);
  EXPECT_EQ(strict_small_int("3.5", '.'), 4);
  EXPECT_EQ(strict_small_int("32767", '.'), 32767);
  EXPECT_EQ(strict_small_int("-32768", '.'), -32768);
  EXPECT_FALSE(strict_small_int("32768", '.').has_value());
  EXPECT_FALSE(strict_small_int("", '.').has_value());
  EXPECT_FALSE(strict_small_int("2,5", '.').has_value());
}

TEST(ToSmallInt, RoundsHalfToEven) {
  // Halves are exact in binary, so these are true ties: 2.5 goes down to 2 and 3.5 up to 4.
  const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0},
                                          {3.5, 4}, {4.5, 4}, {-1.5, -2}, {2.4, 2}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(to_small_int(value), expected) << value;
  EXPECT_FALSE(to_small_int(32767.5 + 1).has_value());
  EXPECT_FALSE(to_small_int(std::numeric_limits<double>::quiet_NaN()).has_value());
}

}  // namespace
