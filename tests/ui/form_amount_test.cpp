// Amounts typed into the post forms, under both decimal separators: what is
// stored, and what the window's reading of an amount item gives back.

#include "ui/form_amount.h"

#include <gtest/gtest.h>

#include "core/conversions.h"
#include "core/cp1252.h"

namespace {

struct Case {
  const char* typed;           // UTF-8, as typed
  const char* stored_comma;    // stored under a comma separator
  const char* stored_point;    // stored under a point separator
  double value;
};

const Case readable[] = {
    {"799,50", "799,50", "799.50", 799.5},
    {"799.50", "799,50", "799.50", 799.5},
    {"1 234,50", "1234,50", "1234.50", 1234.5},
    {"1\u00a0" "234,50", "1234,50", "1234.50", 1234.5},  // no-break space, as a Swedish system groups
    {"12 345 678", "12345678", "12345678", 12345678},
    {"50 kr", "50", "50", 50},
    {"50kr", "50", "50", 50},
    {"50 KR", "50", "50", 50},
    {"1 250,5 kr", "1250,5", "1250.5", 1250.5},
    {"75:-", "75", "75", 75},
    {"  600  ", "600", "600", 600},
    {"0", "0", "0", 0},
    {"-75,25", "-75,25", "-75.25", -75.25},
    {"0,05", "0,05", "0.05", 0.05},
    {"999999999", "999999999", "999999999", 999999999},
};

class FormAmounts : public ::testing::TestWithParam<char> {};

TEST_P(FormAmounts, StoresWhatTheWindowReadsBackAsTheTypedValue) {
  const char separator = GetParam();
  for (const Case& c : readable) {
    SCOPED_TRACE(c.typed);
    const std::optional<ui::FormAmount> amount = ui::read_form_amount(core::w1252(c.typed), separator);
    ASSERT_TRUE(amount.has_value());
    EXPECT_EQ(amount->stored, separator == ',' ? c.stored_comma : c.stored_point);
    EXPECT_DOUBLE_EQ(amount->value, c.value);
    // The handlers value every amount item this way.
    EXPECT_DOUBLE_EQ(core::leading_number(amount->stored, separator), c.value);
  }
}

TEST_P(FormAmounts, RefusesWhatIsNoAmountInKronor) {
  const char* refused[] = {
      "",        "   ",       "kr",        "abc",      "12a",       "1,234",  // three decimals: a grouping?
      "1.234",   "1,2,3",     "1 23",      "12 3456",  "1  234",    "1 2345",
      " 1 234,", ",50",       "5,",        "1e3",      "--5",       "5 kr kr",
      "1234567890",  // ten digits
      "12,50 €",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ui::read_form_amount(core::w1252(text), GetParam()).has_value());
  }
}

// What the forms fix: the window's own reading of a typed "799,50" under a
// point separator, which they do not follow.
TEST(FormAmountsAgainstTheWindow, AFormStoresTheFractionThatTheWindowWouldDrop) {
  EXPECT_DOUBLE_EQ(core::leading_number("799,50", '.'), 799);
  const std::optional<ui::FormAmount> amount = ui::read_form_amount("799,50", '.');
  ASSERT_TRUE(amount.has_value());
  EXPECT_DOUBLE_EQ(core::leading_number(amount->stored, '.'), 799.5);
}

INSTANTIATE_TEST_SUITE_P(Separators, FormAmounts, ::testing::Values(',', '.'),
                         [](const ::testing::TestParamInfo<char>& info) {
                           return std::string(info.param == ',' ? "comma" : "point");
                         });

}  // namespace
