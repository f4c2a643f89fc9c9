#include "budget/budget_file.h"

#include "core/conversions.h"
#include "ui/data_files.h"
#include "ui/data_safety.h"

namespace budget {

std::string BudgetPost::post_tail(std::string_view description) {
  return description.size() <= 6 ? std::string() : std::string(description.substr(6));
}

double BudgetPost::amount_value(std::string_view amount, char decimal_separator) {
  return core::leading_number(amount, decimal_separator);
}

core::LoadResult load_budget(ui::MainWindow& form) {
  return core::load_items(ui::budget_file, form.budget_items);
}

std::optional<core::FileError> save_budget(ui::MainWindow& form, int last_index,
                                           std::optional<int> leave_out,
                                           std::optional<NewPost> new_post) {
  core::SaveRequest request;
  request.last_index = last_index;
  request.leave_out = leave_out;
  if (new_post) request.extra_items = {new_post->description, new_post->amount};
  std::string written;
  if (auto error = ui::save_data_file(form, ui::budget_file, form.budget_items, request, &written)) {
    return error;
  }
  // From here on the table is what the file holds, whether or not a later
  // read of the file succeeds: a deleted post is gone from memory too, and a
  // later save cannot bring it back.
  core::parse_items(written, form.budget_items, ui::budget_file);
  return std::nullopt;
}

int end_index_in_table(const ui::MainWindow& form) {
  for (int i = 0; i <= core::table_last_slot; ++i) {
    if (form.budget_items.at(i) == core::end_marker) return i;
  }
  return -1;
}

void build_post_lines(ui::MainWindow& form) {
  int k = -1;
  for (int j = 0; j <= form.budget_last && core::ItemTable::in_range(j); j += 2) {
    ++k;
    form.set_post_line(k, form.budget_items.at(j) + "  " + form.budget_items.at(j + 1));
  }
}

}  // namespace budget
