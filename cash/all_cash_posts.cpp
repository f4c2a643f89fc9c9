#include "cash/all_cash_posts.h"

#include <array>
#include <optional>
#include <string>

#include "cash/cash_file.h"
#include "cash/cash_views.h"

namespace cash {
namespace {

// Which registered sums the listed posts touched.
struct Directions {
  bool expense = false;
  bool income = false;
};

// The view compares nothing with the budget: every field of the period
// report but the count and the registered sums goes.
void hide_report_fields(ui::MainWindow& form) {
  for (ui::Label* field :
       std::array{&form.Label26, &form.visa_totalen, &form.Label13, &form.Label14, &form.Label15,
                  &form.Label16, &form.Label17, &form.Label18, &form.v_kin, &form.Label21,
                  &form.Label22, &form.Label23, &form.Label24, &form.Label25}) {
    field->hide();
  }
}

Directions list_all_posts(ui::MainWindow& form, int end_index,
                          const std::optional<std::string>& tail) {
  const char separator = form.decimal_separator();
  Directions seen;
  for (int i = 0; i <= end_index - 1; i += 2) {
    const std::string& description = form.cash_items.at(i);
    const std::string& amount = form.cash_items.at(i + 1);
    if (tail && cash_tail(description) != *tail) continue;
    count_listed(form);
    add_listed(form, description + "  " + amount, i);
    const std::string direction = CashPost::direction(description);
    if (direction == "ut") {
      add_to_sum(form.Label13, amount, separator);
      seen.expense = true;
    }
    if (direction == "in") {
      add_to_sum(form.v_kin, amount, separator);
      seen.income = true;
    }
  }
  return seen;
}

}  // namespace

void command8_click(ui::MainWindow& form) {
  // Loaded first, so that a file that cannot be read leaves the window as it was.
  const std::optional<int> end_index = load_cash_or_report(form);
  if (!end_index) return;

  hide_report_fields(form);
  const bool single = single_post_mode(form);
  const std::optional<std::string> tail =
      single ? std::optional<std::string>(selected_post(form).tail()) : std::nullopt;

  start_listing(form, ui::CashListing::All);
  reset_registered(form);
  const Directions seen = list_all_posts(form, *end_index, tail);

  if (!single) {
    form.v_kin.show();
    form.Label13.show();
    form.Label16.show();
    form.Label17.show();
  }
  if (single && seen.expense) {
    form.Label13.show();
    form.Label16.show();
  }
  if (single && seen.income) {
    form.Label17.show();
    form.v_kin.show();
  }
}

}  // namespace cash
