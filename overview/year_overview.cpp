#include "overview/year_overview.h"

#include <cmath>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "budget/budget_file.h"
#include "budget/year_totals.h"
#include "cash/cash_file.h"
#include "cash/month_report.h"
#include "core/text_positions.h"
#include "core/conversions.h"
#include "ui/data_files.h"
#include "ui/month_report.h"

namespace overview {
namespace {

// A number as a field holds it.
// A figure of the overview, to the öre: a sum of amounts such as 0.1 and
// 0.2 would otherwise show the floating-point rest of its fifteenth digit
// ("-1,59999999999854" instead of "-1,6").
Figure figure(double value, char separator) {
  Figure f;
  const double to_ore = std::round(value * 100) / 100;
  f.text = core::number_text(std::isfinite(to_ore) ? to_ore : value, separator);
  f.value = core::leading_number(f.text, separator);
  return f;
}

// A field's text as the window reads it back.
Figure figure_of_text(const std::string& text, char separator) {
  return {text, core::leading_number(text, separator)};
}

// Adding to a field: its shown value plus the amount, written anew.
void add(Figure& sum, double amount, char separator) { sum = figure(sum.value + amount, separator); }

// The last month of `year` that has begun by `today` (mm-dd-yyyy): 12 for a
// year gone by, 0 for one still to come. A date that cannot be read limits
// nothing.
int months_begun(int year, const std::string& today) {
  const auto digits = [&](std::size_t from, std::size_t count) -> std::optional<int> {
    if (today.size() != 10 || from + count > today.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (today[i] < '0' || today[i] > '9') return std::nullopt;
      value = value * 10 + (today[i] - '0');
    }
    return value;
  };
  const std::optional<int> month = digits(0, 2);
  const std::optional<int> this_year = digits(6, 4);
  if (!month || !this_year || *month < 1 || *month > 12) return 12;
  if (year < *this_year) return 12;
  if (year > *this_year) return 0;
  return *month;
}

// Budgeted months against their registrations. `spending` lines hold when
// less was registered than budgeted, the others when more was.
YearLine year_line(const Figure& budget_month, int months, const Figure& registered, bool spending,
                   char separator) {
  YearLine line;
  line.budget_month = budget_month;
  line.budget_year = figure(months * budget_month.value, separator);
  line.registered = registered;
  line.difference = spending ? figure(line.budget_year.value - registered.value, separator)
                             : figure(registered.value - line.budget_year.value, separator);
  return line;
}

}  // namespace

YearOverview year_overview(const core::ItemTable& budget_items, int budget_end,
                           const core::ItemTable& cash_items, int cash_end, int year,
                           char separator, const std::string& today, const core::Holders& holders) {
  return year_overview(budget_items, budget_end, std::vector<ui::CashPart>{{&cash_items, cash_end, false}}, year,
                       separator, today, holders);
}

YearOverview year_overview(const core::ItemTable& budget_items, int budget_end,
                           const std::vector<ui::CashPart>& cash, int year, char separator,
                           const std::string& today, const core::Holders& holders) {
  const ui::BudgetYear totals = budget::budget_year(budget_items, budget_end, year, holders, separator);
  const Figure& budget_in = totals.in;
  const Figure& budget_out = totals.out;
  YearOverview o;
  o.year = year;
  o.holders = holders;
  const int begun = months_begun(year, today);
  o.months_begun = begun;
  // Each holder's expenses post by post, month by month, for the year lines
  // to add up only the months they compare.
  std::array<std::vector<std::pair<std::size_t, double>>, 12> holder_posts;

  for (int m = 1; m <= 12; ++m) {
    MonthFigures& month = o.months[m - 1];
    month.month = m;
    // The month as the month report registers it.
    const cash::MonthTotals registered = cash::month_totals(cash, year, m, std::nullopt, separator);
    month.income = figure_of_text(registered.income, separator);
    month.expense = figure_of_text(registered.expenses, separator);
    month.posts = static_cast<int>(registered.posts.size());
    for (const ui::ReportPost& post : registered.posts) {
      if (post.direction != "ut") continue;
      // The holder's full name follows the date; its code's characters count.
      if (auto slot = holders.slot_of_code(core::chars(post.tail, 1, 3))) {
        holder_posts[m - 1].emplace_back(*slot, core::leading_number(post.amount, separator));
      }
    }
    month.budget_income = budget_in;
    month.budget_expense = budget_out;
    month.expense_difference = figure(budget_out.value - month.expense.value, separator);
    month.income_difference = figure(month.income.value - budget_in.value, separator);
    month.compared = month.posts > 0 && m <= begun;
    if (month.compared) o.months_compared = m;
  }

  // The year lines compare the months up to the last one compared; with
  // none, they show the whole year's budget against nothing.
  const int counted = o.months_compared;
  Figure income = figure(0, separator);
  Figure expense = figure(0, separator);
  std::array<Figure, core::Holders::count> holder_sums;
  for (Figure& f : holder_sums) f = figure(0, separator);
  for (int m = 1; m <= counted; ++m) {
    add(income, o.months[m - 1].income.value, separator);
    add(expense, o.months[m - 1].expense.value, separator);
    for (const auto& [h, value] : holder_posts[m - 1]) add(holder_sums[h], value, separator);
  }
  const int budget_months = counted > 0 ? counted : 12;
  for (std::size_t h = 0; h < core::Holders::count; ++h) {
    o.holder_expenses[h] = year_line(totals.holder_expenses[h], budget_months, holder_sums[h], true, separator);
  }
  o.income = year_line(budget_in, budget_months, income, false, separator);
  o.expense = year_line(budget_out, budget_months, expense, true, separator);
  o.result = year_line(totals.surplus, budget_months, figure(income.value - expense.value, separator),
                       false, separator);
  return o;
}

std::string compared_months_text(const YearOverview& overview) {
  const int last = overview.months_compared;
  if (last <= 0) return {};
  if (last == 1) return ui::swedish_month_name(1);
  return ui::swedish_month_name(1) + "\x96" + ui::swedish_month_name(last);  // an en dash
}

LoadedOverview load_year_overview(int year, char decimal_separator, const std::string& today,
                                  const core::Holders& holders) {
  // Tables of their own: the window's tables stay as its handlers left them.
  auto budget_items = std::make_unique<core::ItemTable>();
  auto cash_items = std::make_unique<core::ItemTable>();
  const core::LoadResult budget = core::load_items(ui::budget_file, *budget_items);
  if (!budget.ok()) return {std::nullopt, budget.error};
  const core::LoadResult cash = core::load_items(ui::cash_file, *cash_items);
  if (!cash.ok()) return {std::nullopt, cash.error};
  // The archive's posts first, as the month report lists them.
  ui::ArchiveYear archive;
  if (auto error = ui::load_archive_year(".", year, archive)) return {std::nullopt, error};
  std::vector<ui::CashPart> parts = archive.cash_parts();
  parts.push_back({cash_items.get(), cash.end_index, false});
  return {year_overview(*budget_items, budget.end_index, parts, year, decimal_separator, today, holders),
          std::nullopt};
}

}  // namespace overview
