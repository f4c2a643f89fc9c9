/*
 * Holds the small steps that the cash listings share. A view loads the cash file, empties List2
 * and its list2_posts with start_listing, then adds lines one by one, each with the pair it was
 * made from. Sums and the count live in label captions, so they are read back as numbers before
 * anything is added.
 */
#include "cash/cash_views.h"

#include <array>

#include "budget/budget_file.h"
#include "cash/cash_file.h"
#include "core/conversions.h"
#include "ui/file_messages.h"

namespace cash {

std::string SelectedPost::direction() const { return budget::BudgetPost::direction(description); }

std::string SelectedPost::tail() const { return budget::post_tail(description); }

SelectedPost selected_post(const ui::MainWindow& form) {
  // Posts are pairs, so the scroll value counts posts and not items: value 3 selects the
  // description at 6 and the amount at 7.
  const int index = 2 * form.HScroll2.value();
  return {form.budget_items.at(index), form.budget_items.at(index + 1)};
}

bool single_post_mode(const ui::MainWindow& form) { return form.Check1.value() == 1; }

std::optional<int> load_cash_or_report(ui::MainWindow& form) {
  const core::LoadResult loaded = load_cash(form);
  if (!loaded.ok()) {
    ui::report_file_error(form, *loaded.error);
    return std::nullopt;
  }
  return loaded.end_index;
}

void add_to_sum(ui::Label& sum, std::string_view amount, char decimal_separator) {
  sum.set_caption(core::number_text(core::leading_number(sum.caption(), decimal_separator) +
                                        core::leading_number(amount, decimal_separator),
                                    decimal_separator));
}

void reset_registered(ui::MainWindow& form) {
  for (ui::Label* field : std::array{&form.Label13, &form.v_kin, &form.checker1}) {
    field->set_caption(core::small_int_text(0));
  }
}

void start_listing(ui::MainWindow& form, ui::CashListing listing) {
  form.List2.clear();
  form.list2_posts.clear();
  form.list2_listing = listing;
}

void add_listed(ui::MainWindow& form, std::string line, int index) {
  // One entry for each line, in the same order: removal uses the selected line's number as the
  // index into list2_posts.
  form.list2_posts.push_back({index, form.cash_items.at(index), form.cash_items.at(index + 1)});
  form.List2.add(std::move(line));
}

void add_listed_from_archive(ui::MainWindow& form, std::string line, int index,
                             const core::ItemTable& archive, int part) {
  // Here the index is a slot in the archive table, not in cash_items; the true flag keeps removal
  // from using it on kronkass.
  form.list2_posts.push_back({index, archive.at(index), archive.at(index + 1), true, part});
  form.List2.add(std::move(line));
}

void count_listed(ui::MainWindow& form) {
  const char separator = form.decimal_separator();
  // A caption that is not a number counts as 0, so the next post makes it 1.
  const double count = core::strict_number(form.checker1.caption(), separator).value_or(0);
  form.checker1.set_caption(core::number_text(count + 1, separator));
}

}  // namespace cash
