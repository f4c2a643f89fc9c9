#include "ui/holder_fields.h"

#include <stdexcept>

namespace ui {

std::array<Label*, core::Holders::count> holder_sum_fields(MainWindow& form) {
  std::array<Label*, core::Holders::count> fields{};
  for (std::size_t i = 0; i < core::Holders::count; ++i) {
    fields[i] = dynamic_cast<Label*>(form.find(form.holders.at(i).sum_field));
    // The table names the window's own fields; any other name is a fault in
    // the program, not in the user's data.
    if (!fields[i]) throw std::logic_error("no sum field " + form.holders.at(i).sum_field);
  }
  return fields;
}

}  // namespace ui
