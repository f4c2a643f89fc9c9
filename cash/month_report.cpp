/*
 * Builds the month report as plain data from the form's captions, the cash posts and a budget to
 * compare with. month_report takes the budget side from what the window shows, while
 * printed_month_report sums it from the budget items of the report's own year. Both fill a
 * BudgetSide and hand it to report_against, which gets the posts and sums from month_totals and
 * derives the differences and the overall result. Sums and differences travel as text in the
 * form's decimal separator and are read back for each calculation.
 */
#include "cash/month_report.h"

#include <array>
#include <cstdint>
#include <optional>

#include "budget/budget_file.h"
#include "budget/year_totals.h"
#include "cash/cash_file.h"
#include "cash/cash_views.h"
#include "core/conversions.h"
#include "core/cp1252.h"

namespace cash {
namespace {

// As the window keeps a running sum: the caption read back, the amount
// added, the result written, post after post.
void add_amount(std::string& sum, const std::string& amount, char separator) {
  // Any rounding done by number_text is carried into the next addition, so summing doubles and
  // writing them once could end in a different last digit.
  sum = core::number_text(core::leading_number(sum, separator) + core::leading_number(amount, separator),
                          separator);
}

ReportFigure difference(bool applies, double value, char separator) {
  ReportFigure figure;
  figure.text = applies ? core::number_text(value, separator) : "0";
  // The colour follows the written text and not the raw value, so it agrees with the figure the
  // reader sees. Zero is green, and so is a figure that does not apply.
  figure.colour = core::leading_number(figure.text, separator) < 0 ? ui::red : ui::green;
  return figure;
}

// What the report compares with: the budgeted totals, the planned surplus
// when it is shown, and in single-post mode the post that stands in for its
// direction's total.
struct BudgetSide {
  std::string year;      // empty when there is no budget year to compare with
  std::string income;    // "Totalt in" as written; empty when not filled
  std::string expenses;  // "Totalt ut"
  std::optional<std::string> surplus;
  std::optional<SelectedPost> post;  // single-post mode only
};

MonthReport report_against(const ui::MainWindow& form, const std::vector<ui::CashPart>& parts,
                           const BudgetSide& budget) {
  const char separator = form.decimal_separator();
  MonthReport report;
  report.year = form.v_year.caption();
  report.month = form.v_manad.caption();
  report.budget_year = budget.year;
  const double month_value = core::leading_number(report.month, separator);
  for (int m = 1; m <= 12; ++m) {
    // A month such as 0 or 3.5 equals none of the twelve, and month_number then keeps its initial
    // value.
    if (month_value == m) report.month_number = m;
  }
  report.single_post = budget.post.has_value();
  const std::optional<SelectedPost>& post = budget.post;
  const std::string post_direction = post ? post->direction() : std::string();
  if (post) report.selected_description = post->description;

  // The tail is passed in single-post mode only; without it the whole month is taken.
  MonthTotals registered =
      month_totals(parts, core::leading_number(report.year, separator), month_value,
                   post ? std::optional<std::string>(post->tail()) : std::nullopt, separator);
  report.posts = std::move(registered.posts);
  report.count = std::move(registered.count);
  report.registered_expenses = std::move(registered.expenses);
  report.registered_income = std::move(registered.income);
  // Bound to the report's own fields, since the strings in registered have been moved from by now.
  const std::string& expenses = report.registered_expenses;
  const std::string& income = report.registered_income;

  const auto own_amount = [&] {
    // Reads post without a test, so both uses below check it first. Passing the amount through a
    // number drops trailing text: "600 kr" is compared and shown as 600.
    return core::number_text(core::leading_number(post->amount, separator), separator);
  };
  report.budgeted_expenses = post && post_direction == "ut" ? own_amount() : budget.expenses;
  report.budgeted_income = post && post_direction == "in" ? own_amount() : budget.income;
  // The two differences are taken in opposite order so that a positive one is good news on either
  // side. Expenses budgeted at 1000 and registered at 900 give 100; income budgeted at 1200 and
  // registered at 1150 gives -50.
  report.expense_difference =
      difference(!post || post_direction == "ut",
                 core::leading_number(report.budgeted_expenses, separator) -
                     core::leading_number(expenses, separator),
                 separator);
  report.income_difference =
      difference(!post || post_direction == "in",
                 core::leading_number(income, separator) -
                     core::leading_number(report.budgeted_income, separator),
                 separator);
  // A selected post whose direction is neither "in" nor "ut" leaves both sides shown, each with a
  // difference of "0".
  report.expenses_shown = !post || post_direction != "in";
  report.income_shown = !post || post_direction != "ut";

  // An overall result needs both budget totals, a planned surplus and at least one listed post,
  // and is not made for a single post. Otherwise overall stays unset, which the window takes as
  // the sign to hide its field.
  const bool compared = !post && !budget.expenses.empty() && !budget.income.empty() &&
                        !report.posts.empty() && budget.surplus.has_value();
  if (compared) {
    report.overall = overall_result(report.income_difference.text, report.expense_difference.text,
                                    *budget.surplus, separator);
  }
  return report;
}

// In the report year's budget, the post of the same direction and tail as
// the one selected in the budget panel: the first, as the budget lists them.
std::optional<SelectedPost> same_post_in(const core::ItemTable& budget_items, int budget_end,
                                         const std::string& year_text, const SelectedPost& selected) {
  for (int k = 0; k <= budget_end - 1 && core::ItemTable::in_range(k); k += 2) {
    const SelectedPost candidate{budget_items.at(k), budget_items.at(k + 1)};
    // The year is compared as text here, so year_text must be written just as the description has
    // it.
    if (budget::BudgetPost::year(candidate.description) != year_text) continue;
    if (candidate.direction() == selected.direction() && candidate.tail() == selected.tail()) return candidate;
  }
  return std::nullopt;
}

// The archive's posts first: they were registered before those left in kronkass.
std::vector<ui::CashPart> parts_of(const core::ItemTable& cash, int end_index,
                                   const std::vector<ui::CashPart>& archive) {
  // The parts are copied but hold only pointers to their tables, so the cash and archive tables
  // must outlive the returned list.
  std::vector<ui::CashPart> parts = archive;
  parts.push_back({&cash, end_index, false});
  return parts;
}

}  // namespace

MonthTotals month_totals(const std::vector<ui::CashPart>& parts, double year, double month,
                         const std::optional<std::string>& tail, char separator) {
  MonthTotals totals;
  // Starting from "0" and not from an empty text gives a month without posts a readable sum.
  totals.expenses = "0";
  totals.income = "0";
  for (const ui::CashPart& part : parts) {
    // end_index is one past the last item: with 6, the descriptions at 0, 2 and 4 are visited.
    for (int i = 0; i <= part.end_index - 1 && core::ItemTable::in_range(i); i += 2) {
      const std::string& description = part.table->at(i);
      const std::string& amount = part.table->at(i + 1);
      // Compared as numbers, so that "03" in a description matches a chosen month of 3.
      if (core::leading_number(CashPost::year(description), separator) != year) continue;
      if (core::leading_number(CashPost::month(description), separator) != month) continue;
      if (tail && cash_tail(description) != *tail) continue;
      const std::string direction = CashPost::direction(description);
      // A post with any other direction is still listed and counted, but adds to neither sum.
      if (direction == "ut") add_amount(totals.expenses, amount, separator);
      if (direction == "in") add_amount(totals.income, amount, separator);
      // The index is a slot in this part's own table, so it finds the pair again only together
      // with the archived flag and the part number.
      totals.posts.push_back({i, part.archived, core::chars(description, 3, 12), direction,
                              cash_tail(description) + "  " + amount, cash_tail(description), amount, part.part});
    }
  }
  totals.count = core::number_text(static_cast<double>(totals.posts.size()), separator);
  return totals;
}

MonthTotals month_totals(const core::ItemTable& cash, int end_index, double year, double month,
                         const std::optional<std::string>& tail, char separator) {
  return month_totals({ui::CashPart{&cash, end_index, false}}, year, month, tail, separator);
}

std::string overall_result(const std::string& income_difference, const std::string& expense_difference,
                           const std::string& surplus, char separator) {
  // With differences of 100 and -50 and a planned surplus of 1200 - 1000 = 200 the result is 250,
  // the same as registered income 1150 less registered expenses 900.
  return core::number_text(core::leading_number(income_difference, separator) +
                               core::leading_number(expense_difference, separator) +
                               core::leading_number(surplus, separator),
                           separator);
}

std::optional<int> archive_year_of(const ui::MainWindow& form) {
  const double year = core::leading_number(form.v_year.caption(), form.decimal_separator());
  // The range is tested before the cast, because converting a double that does not fit an int is
  // undefined. The last test turns away fractions such as 2024.5.
  if (year < 1000 || year > 9999 || year != static_cast<int>(year)) return std::nullopt;
  return static_cast<int>(year);
}

MonthReport month_report(const ui::MainWindow& form, const core::ItemTable& cash, int end_index,
                         const std::vector<ui::CashPart>& archive) {
  BudgetSide budget;
  budget.income = form.in_sum.caption();
  budget.expenses = form.to_sum.caption();
  // The budget year is named only when both totals are filled; otherwise it stays empty.
  if (!budget.income.empty() && !budget.expenses.empty()) budget.year = form.byear.caption();
  if (form.kv_sum.visible()) budget.surplus = form.kv_sum.caption();
  if (single_post_mode(form)) budget.post = selected_post(form);
  return report_against(form, parts_of(cash, end_index, archive), budget);
}

MonthReport printed_month_report(const ui::MainWindow& form, const core::ItemTable& cash, int cash_end,
                                 const core::ItemTable& budget_items, int budget_end,
                                 const std::vector<ui::CashPart>& archive) {
  const char separator = form.decimal_separator();
  BudgetSide budget;
  const double year_value = core::leading_number(form.v_year.caption(), separator);
  // As in archive_year_of, the range test must come before the cast. An unreadable year becomes 0,
  // and the totals summed for it are not used.
  const bool year_readable = year_value >= 1 && year_value <= 9999 && year_value == static_cast<int>(year_value);
  const int year = year_readable ? static_cast<int>(year_value) : 0;
  const ui::BudgetYear totals = budget::budget_year(budget_items, budget_end, year, form.holders, separator);
  // Without a post in that year the totals stay empty and the surplus unset, so no overall result
  // is made.
  if (year_readable && totals.posts > 0) {
    budget.year = core::small_int_text(static_cast<std::int16_t>(year));
    budget.income = totals.in.text;
    budget.expenses = totals.out.text;
    budget.surplus = totals.surplus.text;
  }
  if (single_post_mode(form)) {
    const SelectedPost selected = selected_post(form);
    if (budget::BudgetPost::year(selected.description) == budget.year) {
      budget.post = selected;
    } else {
      // The same post in the report's year; a post that year's budget lacks
      // was budgeted at nothing.
      budget.post = same_post_in(budget_items, budget_end, budget.year, selected)
                        .value_or(SelectedPost{selected.description, "0"});
    }
  }
  return report_against(form, parts_of(cash, cash_end, archive), budget);
}

}  // namespace cash
