#include "overview/year_overview.h"

#include <cstdint>
#include <memory>

#include "budget/budget_file.h"
#include "cash/cash_file.h"
#include "core/conversions.h"
#include "ui/data_files.h"

namespace overview {
namespace {

// A number as a field holds it.
Figure figure(double value, char separator) {
  Figure f;
  f.text = core::number_text(value, separator);
  f.value = core::leading_number(f.text, separator);
  return f;
}

// Adding to a field: its shown value plus the amount, written anew.
void add(Figure& sum, double amount, char separator) { sum = figure(sum.value + amount, separator); }

struct BudgetYear {
  std::array<Figure, 3> holder_out;  // tv_sum, nm_sum, fa_sum
  Figure in;                         // in_sum
  Figure out;                        // to_sum
  Figure surplus;                    // kv_sum
};

std::optional<Holder> holder_of_code(const std::string& code) {
  if (code == "Tov") return Holder::Tovard;
  if (code == "Nel") return Holder::Nelma;
  if (code == "Fam") return Holder::Familj;
  return std::nullopt;
}

int index_of(Holder holder) { return static_cast<int>(holder); }

// As the year summary counts: posts whose characters 3 to 6 are the year.
BudgetYear budget_year(const core::ItemTable& items, int end, int year, char separator) {
  BudgetYear b;
  for (Figure* f : {&b.holder_out[0], &b.holder_out[1], &b.holder_out[2], &b.in}) *f = figure(0, separator);
  const std::string year_text = core::small_int_text(static_cast<std::int16_t>(year));
  for (int k = 0; k <= end - 1 && core::ItemTable::in_range(k); k += 2) {
    const std::string& description = items.at(k);
    if (budget::BudgetPost::year(description) != year_text) continue;
    const double value = budget::BudgetPost::amount_value(items.at(k + 1), separator);
    const std::string direction = budget::BudgetPost::direction(description);
    if (direction == "ut") {
      if (auto holder = holder_of_code(budget::BudgetPost::person_code(description))) {
        add(b.holder_out[index_of(*holder)], value, separator);
      }
    }
    if (direction == "in") add(b.in, value, separator);
  }
  const auto& h = b.holder_out;
  b.out = figure((h[index_of(Holder::Nelma)].value + h[index_of(Holder::Tovard)].value) +
                     h[index_of(Holder::Familj)].value,
                 separator);
  b.surplus = figure(b.in.value - b.out.value, separator);
  return b;
}

// Budgeted month against a year of registrations. `spending` lines hold when
// less was registered than budgeted, the others when more was.
YearLine year_line(const Figure& budget_month, const Figure& registered, bool spending, char separator) {
  YearLine line;
  line.budget_month = budget_month;
  line.budget_year = figure(12 * budget_month.value, separator);
  line.registered = registered;
  line.difference = spending ? figure(line.budget_year.value - registered.value, separator)
                             : figure(registered.value - line.budget_year.value, separator);
  return line;
}

}  // namespace

const char* holder_name(Holder holder) {
  switch (holder) {
    case Holder::Tovard: return "Tovard";
    case Holder::Nelma: return "Nelma";
    case Holder::Familj: return "Familj";
  }
  return "";
}

YearOverview year_overview(const core::ItemTable& budget_items, int budget_end,
                           const core::ItemTable& cash_items, int cash_end, int year,
                           char separator) {
  const BudgetYear budget = budget_year(budget_items, budget_end, year, separator);
  YearOverview o;
  o.year = year;
  std::array<Figure, 3> holder_registered;
  for (Figure& f : holder_registered) f = figure(0, separator);

  for (int m = 1; m <= 12; ++m) {
    MonthFigures& month = o.months[m - 1];
    month.month = m;
    month.income = figure(0, separator);
    month.expense = figure(0, separator);
    // As the month report picks its posts: year and month read by position.
    for (int i = 0; i <= cash_end - 1 && core::ItemTable::in_range(i); i += 2) {
      const std::string& description = cash_items.at(i);
      if (core::leading_number(cash::CashPost::year(description), separator) != year) continue;
      if (core::leading_number(cash::CashPost::month(description), separator) != m) continue;
      const double value = core::leading_number(cash_items.at(i + 1), separator);
      const std::string direction = cash::CashPost::direction(description);
      if (direction == "ut") {
        add(month.expense, value, separator);
        // The holder's full name follows the date; its first three letters count.
        if (auto holder = holder_of_code(budget::chars(description, 13, 15))) {
          add(holder_registered[index_of(*holder)], value, separator);
        }
      }
      if (direction == "in") add(month.income, value, separator);
      ++month.posts;
    }
    month.budget_income = budget.in;
    month.budget_expense = budget.out;
    month.expense_difference = figure(budget.out.value - month.expense.value, separator);
    month.income_difference = figure(month.income.value - budget.in.value, separator);
  }

  Figure income = figure(0, separator);
  Figure expense = figure(0, separator);
  for (const MonthFigures& month : o.months) {
    add(income, month.income.value, separator);
    add(expense, month.expense.value, separator);
  }
  for (Holder holder : holders) {
    const int h = index_of(holder);
    o.holder_expenses[h] = year_line(budget.holder_out[h], holder_registered[h], true, separator);
  }
  o.income = year_line(budget.in, income, false, separator);
  o.expense = year_line(budget.out, expense, true, separator);
  o.result = year_line(budget.surplus, figure(income.value - expense.value, separator), false, separator);
  return o;
}

LoadedOverview load_year_overview(int year, char decimal_separator) {
  // Tables of their own: the window's tables stay as its handlers left them.
  auto budget_items = std::make_unique<core::ItemTable>();
  auto cash_items = std::make_unique<core::ItemTable>();
  const core::LoadResult budget = core::load_items(ui::budget_file, *budget_items);
  if (!budget.ok()) return {std::nullopt, budget.error};
  const core::LoadResult cash = core::load_items(ui::cash_file, *cash_items);
  if (!cash.ok()) return {std::nullopt, cash.error};
  return {year_overview(*budget_items, budget.end_index, *cash_items, cash.end_index, year, decimal_separator),
          std::nullopt};
}

}  // namespace overview
