#include "budget/year_totals.h"

#include <cstdint>

#include "budget/budget_file.h"
#include "core/conversions.h"

namespace budget {
namespace {

YearAmount amount(double value, char separator) {
  YearAmount a;
  a.text = core::number_text(value, separator);
  a.value = core::leading_number(a.text, separator);
  return a;
}

void add(YearAmount& sum, double value, char separator) { sum = amount(sum.value + value, separator); }

}  // namespace

YearTotals year_totals(const core::ItemTable& items, int end_index, int year, char separator) {
  YearTotals t;
  for (YearAmount* a : {&t.tovard_out, &t.nelma_out, &t.familj_out, &t.in}) *a = amount(0, separator);
  const std::string year_text = core::small_int_text(static_cast<std::int16_t>(year));
  for (int k = 0; k <= end_index - 1 && core::ItemTable::in_range(k); k += 2) {
    const std::string& description = items.at(k);
    if (BudgetPost::year(description) != year_text) continue;
    ++t.posts;
    const double value = BudgetPost::amount_value(items.at(k + 1), separator);
    const std::string direction = BudgetPost::direction(description);
    if (direction == "ut") {
      const std::string person = BudgetPost::person_code(description);
      YearAmount* holder = person == "Nel"   ? &t.nelma_out
                           : person == "Tov" ? &t.tovard_out
                           : person == "Fam" ? &t.familj_out
                                             : nullptr;
      if (holder) add(*holder, value, separator);
    }
    if (direction == "in") add(t.in, value, separator);
  }
  t.out = amount((t.nelma_out.value + t.tovard_out.value) + t.familj_out.value, separator);
  t.surplus = amount(t.in.value - t.out.value, separator);
  return t;
}

}  // namespace budget
