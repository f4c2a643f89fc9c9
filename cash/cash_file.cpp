/*
 * Cuts the fixed-column description of a cash post into the parts that other code compares, and
 * reads and writes the cash file with the form's cash_items as the table in memory.
 */
#include "cash/cash_file.h"

#include "ui/data_files.h"
#include "ui/data_safety.h"

namespace cash {

std::string CashPost::cash_tail(std::string_view description) {
  return description.size() <= 12 ? std::string() : std::string(description.substr(12));
}

std::string CashPost::budget_form(std::string_view description) {
  std::string form = core::chars(description, 1, 2);
  // Offset 8 is the ninth character, where the year starts: "in03-15-2024Ann" gives "in2024Ann".
  if (description.size() > 8) form += description.substr(8);
  return form;
}

core::LoadResult load_cash(ui::MainWindow& form) {
  return core::load_items(ui::cash_file, form.cash_items);
}

std::optional<core::FileError> save_cash(ui::MainWindow& form, int last_index,
                                         std::optional<int> leave_out) {
  core::SaveRequest request;
  request.last_index = last_index;
  request.leave_out = leave_out;
  return ui::save_data_file(form, ui::cash_file, form.cash_items, request);
}

}  // namespace cash
