#pragma once
// The list of every cash post, with the count and the registered sums.

#include "ui/main_window.h"

namespace cash {

void command8_click(ui::MainWindow& form);

}  // namespace cash
