/*
 * Sums one budget year into expenses per holder, income, total out and surplus, reading only the
 * item table it is given. Each post whose year text matches is counted, then its direction decides
 * which sum takes the amount. Totals are derived last, from the finished sums.
 */
#include "budget/year_totals.h"

#include <cstdint>

#include "budget/budget_file.h"
#include "core/conversions.h"

namespace budget {
namespace {

// The value is reread from its own text, so whatever number_text drops is also missing from later
// sums, and text and value cannot drift apart.
ui::Figure figure(double value, char separator) {
  ui::Figure f;
  f.text = core::number_text(value, separator);
  f.value = core::leading_number(f.text, separator);
  return f;
}

void add(ui::Figure& sum, double value, char separator) { sum = figure(sum.value + value, separator); }

}  // namespace

ui::BudgetYear budget_year(const core::ItemTable& items, int end_index, int year, const core::Holders& holders,
                           char separator) {
  ui::BudgetYear t;
  t.year = core::small_int_text(static_cast<std::int16_t>(year));
  for (ui::Figure& f : t.holder_expenses) f = figure(0, separator);
  t.in = figure(0, separator);
  for (int k = 0; k <= end_index - 1 && core::ItemTable::in_range(k); k += 2) {
    const std::string& description = items.at(k);
    if (BudgetPost::year(description) != t.year) continue;
    // Counted before the direction is looked at: a post with another direction or an unknown
    // holder raises the count but no sum.
    ++t.posts;
    const double value = BudgetPost::amount_value(items.at(k + 1), separator);
    const std::string direction = BudgetPost::direction(description);
    if (direction == "ut") {
      if (auto slot = holders.slot_of_code(BudgetPost::person_code(description))) {
        add(t.holder_expenses[*slot], value, separator);
      }
    }
    if (direction == "in") add(t.in, value, separator);
  }
  const auto& order = core::Holders::total_order;
  t.out = figure((t.holder_expenses[order[0]].value + t.holder_expenses[order[1]].value) +
                     t.holder_expenses[order[2]].value,
                 separator);
  t.surplus = figure(t.in.value - t.out.value, separator);
  return t;
}

}  // namespace budget
