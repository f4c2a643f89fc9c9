// The budget year as a value (budget/year_totals) against the summary fields
// that the window's handlers write through their captions: for the same file
// and year both must show the same figures.

#include "budget/year_totals.h"

#include <gtest/gtest.h>

#include "budget/budget_file.h"
#include "core/conversions.h"
#include "tests/budget/budget_test_support.h"
#include "ui/holder_fields.h"

namespace budget_testing {
namespace {

struct FileCase {
  const char* name;
  std::vector<Post> posts;
};

// Budget files with whole amounts in 2024, the form's year.
const FileCase whole_files[] = {
    {"EveryHolderAndIncome",
     {{"ut2024Tovard Nöjen p", "600"}, {"ut2024Nelma Kläder", "450"}, {"ut2024Familj Hyra", "8000"},
      {"in2024Familj Lön", "25000"}, {"ut2024Tovard Bio", "120"}}},
    {"OtherYearsHoldersAndDirections",
     {{"ut2023Tovard Nöjen", "999"}, {"ut2024Hund Foder", "300"}, {"UT2024Familj Mat", "77"},
      {"in2024Nelma Barnbidrag", "1250"}, {"ut2024Familj Mat", "3200 kr"}, {"ut2024Nelma Bok", "abc"},
      {"in2025Familj Lön", "1"}}},
    {"Deficit", {{"ut2024Familj Hyra", "9000"}, {"in2024Familj Lön", "4000"}, {"ut2024Nelma Bio", "-200"}}},
    {"IncomeOnly", {{"in2024Tovard Lön", "18000"}, {"in2024Nelma Lön", "17000"}}},
    {"LargeAmounts",
     {{"in2024Familj Arv", "123456789012"}, {"ut2024Tovard Hus", "98765432101"}, {"ut2024Familj Bil", "1"}}},
    {"NothingOfTheYear", {{"ut2023Tovard Nöjen", "600"}, {"in2023Familj Lön", "25000"}}},
};

// Budget files with fractions in their amounts, as a point or as the comma
// of a Swedish system.
const FileCase fractional_files[] = {
    {"PointFractions",
     {{"ut2024Tovard A", "0.5"}, {"ut2024Tovard B", "0.25"}, {"ut2024Nelma C", "10.75"},
      {"in2024Familj D", "100.1"}, {"ut2024Familj E", "0.1"}, {"ut2024Familj F", "0.2"}}},
    {"CommaFractions", {{"ut2024Tovard A", "0,5"}, {"in2024Familj B", "2,25"}, {"ut2024Nelma C", "1,75"}}},
    {"TenthsThatDoubleCannotHold",
     {{"in2024Familj A", "0.1"}, {"in2024Familj B", "0.2"}, {"in2024Familj C", "0.3"},
      {"ut2024Nelma D", "0.7"}, {"ut2024Nelma E", "0.1"}}},
};

class BudgetYearValue : public BudgetTest {
 protected:
  ui::BudgetYear value() const {
    return budget::budget_year(form.budget_items, budget::end_index_in_table(form), 2024, form.holders, sep());
  }

  // The value's figures against the fields, with the surplus colour when the
  // handler colours it.
  void expect_fields_show(const ui::BudgetYear& year, bool coloured) {
    EXPECT_EQ(core::number_text(year.posts, sep()), form.antal.caption());
    const auto fields = ui::holder_sum_fields(form);
    for (std::size_t slot = 0; slot < core::Holders::count; ++slot) {
      EXPECT_EQ(year.holder_expenses[slot].text, fields[slot]->caption()) << form.holders.at(slot).sum_field;
    }
    EXPECT_EQ(year.in.text, form.in_sum.caption());
    EXPECT_EQ(year.out.text, form.to_sum.caption());
    EXPECT_EQ(year.surplus.text, form.kv_sum.caption());
    if (coloured) {
      EXPECT_EQ(year.surplus.held() ? ui::green : ui::red, form.kv_sum.background());
    }
  }

  // Every handler that recounts the year: opening it, replace and add with
  // empty boxes (the file stays, the year is recounted), and a delete.
  void expect_every_recount_agrees(const std::vector<Post>& posts) {
    write_budget(posts);
    // The year opened anew for each file, as moving the scroll bar does.
    if (form.HScroll1.value() == 2024) {
      budget::hscroll1_change(form);
    } else {
      form.Command1.click();
    }
    ASSERT_EQ(form.byear.caption(), "2024");
    {
      SCOPED_TRACE("HScroll1");
      expect_fields_show(value(), true);
    }
    // Called directly: a year without posts hides the editor's buttons.
    budget::command2_click(form);
    budget::command3_click(form);
    {
      SCOPED_TRACE("Command3");
      expect_fields_show(value(), true);
    }
    budget::command5_click(form);
    {
      SCOPED_TRACE("Command5");
      expect_fields_show(value(), true);
    }
    if (posts.size() >= 2) {
      budget::command4_click(form);
      SCOPED_TRACE("Command4");
      ASSERT_EQ(form.HScroll2.max(), static_cast<int>(posts.size()) - 2);
      expect_fields_show(value(), false);
    }
  }
};

TEST_P(BudgetYearValue, ShowsWhatTheSummaryWritesForWholeAmounts) {
  for (const FileCase& c : whole_files) {
    SCOPED_TRACE(c.name);
    testing_support::TemporaryFolder inner;
    expect_every_recount_agrees(c.posts);
  }
}

TEST_P(BudgetYearValue, ShowsWhatTheSummaryWritesForFractions) {
  for (const FileCase& c : fractional_files) {
    SCOPED_TRACE(c.name);
    testing_support::TemporaryFolder inner;
    expect_every_recount_agrees(c.posts);
  }
}

// Each sum is written as text after every post and read back before the
// next one adds to it, as the fields are; so a figure is what that round trip
// gives, which for tenths is not what adding the numbers gives.
TEST_P(BudgetYearValue, EachFigureIsTheCaptionRoundTripOfItsSteps) {
  write_budget(fractional_files[2].posts);
  form.Command1.click();
  const ui::BudgetYear year = value();
  EXPECT_EQ(year.in.text, n("0.6"));
  EXPECT_EQ(year.in.value, core::leading_number(n("0.6"), sep()));
  EXPECT_NE(year.in.value, 0.1 + 0.2 + 0.3);
  const std::size_t nelma = form.holders.slot_of_word("Nelma").value();
  EXPECT_EQ(year.holder_expenses[nelma].text, n("0.8"));
  EXPECT_NE(year.holder_expenses[nelma].value, 0.7 + 0.1);
  EXPECT_EQ(year.surplus.text, n("-0.2"));
  EXPECT_FALSE(year.surplus.held());
  EXPECT_EQ(form.in_sum.caption(), year.in.text);
}

// An amount written with a comma is a fraction only under a comma separator,
// in the value as in the fields.
TEST_P(BudgetYearValue, ACommaAmountFollowsTheSeparator) {
  write_budget(fractional_files[1].posts);
  form.Command1.click();
  const ui::BudgetYear year = value();
  EXPECT_EQ(year.in.text, sep() == ',' ? "2,25" : "2");
  EXPECT_EQ(year.out.text, sep() == ',' ? "2,25" : "1");
  EXPECT_EQ(year.surplus.text, sep() == ',' ? "0" : "1");
  EXPECT_EQ(year.posts, 3);
}

BUDGET_SEPARATORS(BudgetYearValue);

// Another household's holders: the value and the fields sum by the replaced
// table, and the standard names are then nobody's.
TEST_P(BudgetYearValue, SumsByTheFormsHolders) {
  form.holders = core::Holders::named({"Bo", "Ann", "Hem"});
  const std::vector<Post> posts = {{"ut2024Bo Mat", "100"},       {"ut2024Ann Bok", "20"},
                                   {"ut2024Hemmet Hyra", "5000"}, {"ut2024Tovard Bio", "999"},
                                   {"ut2024Boris Bil", "7"},      {"in2024Hem Lön", "9000"}};
  write_budget(posts);
  form.Command1.click();
  // Only the first three letters count: "Hemmet" is Hem's, "Boris" nobody's.
  EXPECT_EQ(form.tv_sum.caption(), "100");
  EXPECT_EQ(form.nm_sum.caption(), "20");
  EXPECT_EQ(form.fa_sum.caption(), "5000");
  EXPECT_EQ(form.to_sum.caption(), "5120");
  EXPECT_EQ(value().out.text, "5120");
  testing_support::TemporaryFolder inner;
  expect_every_recount_agrees(posts);
}

}  // namespace
}  // namespace budget_testing
