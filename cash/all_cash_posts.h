#pragma once
// The list of every cash post, with the count and the registered sums.

#include "ui/main_window.h"

namespace cash {

// Lists every cash post, whatever its date, with their count and registered sums.
void command8_click(ui::MainWindow& form);

}  // namespace cash
