#include "cash/period_report.h"

#include <array>
#include <cstdint>
#include <span>

#include "budget/budget_file.h"
#include "cash/cash_file.h"
#include "cash/cash_views.h"
#include "core/conversions.h"

namespace cash {
namespace {

// Shown and hidden one after the other, in the order given.
void show_all(std::span<ui::Label* const> labels) {
  for (ui::Label* label : labels) label->show();
}

void hide_all(std::span<ui::Label* const> labels) {
  for (ui::Label* label : labels) label->hide();
}

using Group = std::array<ui::Label*, 6>;

Group expense_group(ui::MainWindow& form) {
  return {&form.Label13, &form.Label15, &form.Label25, &form.Label16, &form.Label14, &form.Label22};
}

Group income_group(ui::MainWindow& form) {
  return {&form.Label18, &form.Label24, &form.Label17, &form.v_kin, &form.Label21, &form.Label23};
}

double value_of(const ui::Label& label, char separator) {
  return core::leading_number(label.caption(), separator);
}

// The budgeted totals can only be compared once the budget year has filled them.
void show_budget_side(ui::MainWindow& form, bool single) {
  const bool expenses = !form.to_sum.caption().empty();
  const bool income = !form.in_sum.caption().empty();
  if (expenses) show_all(std::array{&form.Label14, &form.Label22});
  if (expenses && !single) {
    show_all(std::array{&form.Label13, &form.Label15, &form.Label25, &form.Label16});
  }
  if (income) show_all(std::array{&form.Label21, &form.Label23, &form.Label24});
  if (income && !single) {
    show_all(std::array{&form.Label17, &form.Label18, &form.Label24, &form.v_kin});
  }
}

bool in_report_period(const ui::MainWindow& form, const std::string& description) {
  const char separator = form.decimal_separator();
  return core::leading_number(CashPost::year(description), separator) ==
             value_of(form.v_year, separator) &&
         core::leading_number(CashPost::month(description), separator) ==
             value_of(form.v_manad, separator);
}

// In single-post mode only the cash posts of the selected post are taken.
void list_period_posts(ui::MainWindow& form, int end_index, const SelectedPost* post) {
  const char separator = form.decimal_separator();
  const std::optional<std::string> tail = post ? std::optional(post->tail()) : std::nullopt;
  for (int i = 0; i <= end_index - 1; i += 2) {
    const std::string& description = form.cash_items.at(i);
    const std::string& amount = form.cash_items.at(i + 1);
    if (!in_report_period(form, description)) continue;
    if (tail && cash_tail(description) != *tail) continue;
    const std::string direction = CashPost::direction(description);
    if (direction == "ut") add_to_sum(form.Label13, amount, separator);
    if (direction == "in") add_to_sum(form.v_kin, amount, separator);
    count_listed(form);
    add_listed(form, cash_tail(description) + "  " + amount, i);
  }
}

bool nothing_listed(const ui::MainWindow& form) {
  return core::strict_number(form.checker1.caption(), form.decimal_separator()).value_or(0) == 0;
}

// In single-post mode the post's own amount stands in for the budgeted total
// of its direction.
std::string budgeted_total(const ui::MainWindow& form, const ui::Label& year_total,
                           const SelectedPost* post, const char* direction) {
  if (post && post->direction() == direction) {
    return core::number_text(core::leading_number(post->amount, form.decimal_separator()),
                             form.decimal_separator());
  }
  return year_total.caption();
}

void paint_by_sign(ui::Label& field, char separator) {
  field.set_background(value_of(field, separator) < 0 ? ui::red : ui::green);
}

void set_difference(ui::Label& field, bool applies, double difference, char separator) {
  field.set_caption(applies ? core::number_text(difference, separator) : "0");
  paint_by_sign(field, separator);
}

void compare_with_budget(ui::MainWindow& form, const SelectedPost* post) {
  const char separator = form.decimal_separator();
  set_difference(form.Label15, !post || post->direction() == "ut",
                 value_of(form.Label14, separator) - value_of(form.Label13, separator), separator);
  set_difference(form.Label18, !post || post->direction() == "in",
                 value_of(form.v_kin, separator) - value_of(form.Label21, separator), separator);
}

// Only the group of the selected post's direction stays on screen, even when
// none of its cash posts fell in the month.
void show_group_of_post(ui::MainWindow& form, const SelectedPost& post) {
  if (post.direction() == "ut") {
    hide_all(income_group(form));
    show_all(expense_group(form));
  } else if (post.direction() == "in") {
    hide_all(expense_group(form));
    show_all(income_group(form));
  }
}

// The month's over- or under-spend: both differences against the budget plus
// the planned surplus, each with its own sign. That is the registered income
// less the registered expenses. It is shown only beside the three fields it
// comes from, so no figure of an earlier report stays on screen.
void show_overall_result(ui::MainWindow& form) {
  if (!(form.kv_sum.visible() && form.Label15.visible() && form.Label18.visible())) {
    hide_all(std::array{&form.Label26, &form.visa_totalen});
    return;
  }
  show_all(std::array{&form.Label26, &form.visa_totalen});
  const char separator = form.decimal_separator();
  const double result = value_of(form.Label18, separator) + value_of(form.Label15, separator) +
                        value_of(form.kv_sum, separator);
  form.visa_totalen.set_caption(core::number_text(result, separator));
}

void show_scroll_value(ui::Label& field, const ui::ScrollBar& scroll) {
  field.set_caption(core::small_int_text(static_cast<std::int16_t>(scroll.value())));
}

}  // namespace

void hscroll3_change(ui::MainWindow& form) { show_scroll_value(form.v_year, form.HScroll3); }

void hscroll4_change(ui::MainWindow& form) { show_scroll_value(form.v_manad, form.HScroll4); }

void command7_click(ui::MainWindow& form) {
  // Loaded first, so that a file that cannot be read leaves the window as it was.
  const std::optional<int> end_index = load_cash_or_report(form);
  if (!end_index) return;

  const bool single = single_post_mode(form);
  show_budget_side(form, single);
  const std::optional<SelectedPost> post = single ? std::optional(selected_post(form)) : std::nullopt;
  const SelectedPost* selected = post ? &*post : nullptr;  // none in normal mode

  start_listing(form, ui::CashListing::Month);
  reset_registered(form);
  list_period_posts(form, *end_index, selected);

  if (nothing_listed(form)) {
    hide_all(std::array{&form.Label14, &form.Label15, &form.Label25, &form.Label18,
                        &form.Label24, &form.Label21, &form.Label22, &form.Label23});
  }
  form.Label14.set_caption(budgeted_total(form, form.to_sum, selected, "ut"));
  form.Label21.set_caption(budgeted_total(form, form.in_sum, selected, "in"));
  compare_with_budget(form, selected);
  if (selected) show_group_of_post(form, *selected);
  show_overall_result(form);
}

}  // namespace cash
