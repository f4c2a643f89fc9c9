#pragma once
// The window's fields of each holder's place, as the holders table names
// them.

#include <array>

#include "ui/main_window.h"

namespace ui {

// The label that sums the expenses of each place of form.holders, in the
// table's order.
std::array<Label*, core::Holders::count> holder_sum_fields(MainWindow& form);

}  // namespace ui
