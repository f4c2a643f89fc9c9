#include "budget/year_summary.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "budget/budget_file.h"
#include "budget/outside_change.h"
#include "budget/visibility.h"
#include "core/conversions.h"
#include "ui/file_messages.h"
#include "ui/holder_fields.h"

namespace budget {
namespace {

std::string zero_text() { return core::small_int_text(0); }

std::string year_text(int year) { return core::small_int_text(static_cast<std::int16_t>(year)); }

double loose_value(const ui::Label& field, char separator) {
  return core::leading_number(field.caption(), separator);
}

// Counters and sums read strictly were all written by the same recount, so
// the text always reads back; 0 is only a guard.
double strict_value(const ui::Label& field, char separator) {
  return core::strict_number(field.caption(), separator).value_or(0.0);
}

void add_to(ui::Label& field, double amount, bool strict, char separator) {
  const double before = strict ? strict_value(field, separator) : loose_value(field, separator);
  field.set_caption(core::number_text(before + amount, separator));
}

void set_zero(std::initializer_list<ui::Label*> fields) {
  for (ui::Label* field : fields) field->set_caption(zero_text());
}

// Every count and sum back to "0", the list empty.
void reset_summary(ui::MainWindow& form) {
  form.List1.clear();
  set_zero({&form.antal, &form.tv_sum, &form.nm_sum, &form.fa_sum, &form.to_sum, &form.in_sum});
}

// Every post of the budget year is counted and listed; an expense adds to
// its holder's sum, an income to in_sum. Other posts of the year (another
// direction or holder) are counted and listed only.
void count_year_posts(ui::MainWindow& form, const RecountRules& rules) {
  const char separator = form.decimal_separator();
  const auto holder_fields = ui::holder_sum_fields(form);
  for (int k = 0; k <= form.budget_last && core::ItemTable::in_range(k); k += 2) {
    const std::string& description = form.budget_items.at(k);
    const std::string& amount = form.budget_items.at(k + 1);
    if (BudgetPost::year(description) != form.byear.caption()) continue;

    form.antal.set_caption(core::number_text(strict_value(form.antal, separator) + 1, separator));
    const double value = BudgetPost::amount_value(amount, separator);
    const std::string direction = BudgetPost::direction(description);
    const std::string person = BudgetPost::person_code(description);
    if (direction == "ut") {
      if (auto slot = form.holders.slot_of_code(person)) {
        add_to(*holder_fields[*slot], value, rules.holder_sums_strict, separator);
      }
    }
    if (direction == "in") add_to(form.in_sum, value, false, separator);
    form.List1.add(post_tail(description) + "  " + amount);
  }
}

// Total out and surplus from the captions; the colour is decided on the
// surplus as written, not on the number before it became text.
void total_and_colour(ui::MainWindow& form, const RecountRules& rules) {
  const char separator = form.decimal_separator();
  const auto holder_fields = ui::holder_sum_fields(form);
  const auto& order = core::Holders::total_order;
  const double out = (loose_value(*holder_fields[order[0]], separator) +
                      loose_value(*holder_fields[order[1]], separator)) +
                     loose_value(*holder_fields[order[2]], separator);
  form.to_sum.set_caption(core::number_text(out, separator));
  form.kv_sum.set_caption(core::number_text(
      loose_value(form.in_sum, separator) - loose_value(form.to_sum, separator), separator));
  if (rules.colour_surplus) {
    form.kv_sum.set_background(loose_value(form.kv_sum, separator) >= 0 ? ui::green : ui::red);
  }
}

}  // namespace

void command1_click(ui::MainWindow& form) {
  const std::string today = form.today();
  const std::string year_chars = today.size() <= 4 ? today : today.substr(today.size() - 4);
  const auto year = core::strict_small_int(year_chars, form.decimal_separator());
  if (!year) return;  // the clock always gives mm-dd-yyyy

  ui::ScrollBar& bar = form.HScroll1;
  const int wanted = std::clamp<int>(*year, std::min(bar.min(), bar.max()), std::max(bar.min(), bar.max()));
  // The scroll bar may already hold the year without it ever having been
  // opened: at its start value, or after a load that failed. Setting the same
  // value raises nothing, so the year is opened directly.
  if (wanted == bar.value() && form.byear.caption() != year_text(wanted)) {
    hscroll1_change(form);
    return;
  }
  bar.set_value(wanted);
}

void hscroll1_change(ui::MainWindow& form) {
  // Loaded first, so that a file that cannot be read leaves every field as
  // it was; nothing before the load depends on the table.
  const core::LoadResult load = load_budget(form);
  if (!load.ok()) {
    ui::report_file_error(form, *load.error);
    return;
  }
  keep_browser_with_file(form, load.end_index);

  set_visible({&form.Command2, &form.HScroll1, &form.Label1, &form.byear, &form.Label4, &form.Label5,
               &form.Label6, &form.Label7, &form.in_sum, &form.to_sum, &form.kv_sum, &form.Label9,
               &form.Label8, &form.tv_sum, &form.nm_sum, &form.fa_sum},
              true);
  form.antal.set_caption(zero_text());
  form.byear.set_caption(year_text(form.HScroll1.value()));
  set_visible({&form.List1, &form.antal}, true);
  form.List1.clear();

  form.budget_last = load.end_index - 1;
  set_zero({&form.tv_sum, &form.nm_sum, &form.fa_sum, &form.to_sum, &form.in_sum});
  const RecountRules rules;
  count_year_posts(form, rules);
  total_and_colour(form, rules);

  // A year without posts closes the panel but keeps the year selector.
  if (strict_value(form.antal, form.decimal_separator()) == 0) {
    set_visible({&form.List1, &form.antal, &form.tv_sum, &form.nm_sum, &form.fa_sum, &form.Command2,
                 &form.HScroll2, &form.v_post, &form.Command3, &form.Label2, &form.Label3, &form.Text1,
                 &form.Text2, &form.Label4, &form.Label5, &form.Label6, &form.Label7, &form.Label8,
                 &form.Label9, &form.Command4, &form.Command5, &form.Command6, &form.in_sum,
                 &form.to_sum, &form.kv_sum, &form.Check1, &form.Label12},
                false);
  }
}

void recompute_budget_year(ui::MainWindow& form, RecountRules rules) {
  reset_summary(form);
  count_year_posts(form, rules);
  total_and_colour(form, rules);
}

}  // namespace budget
