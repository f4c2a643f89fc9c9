#pragma once
// Registering a cash post against the selected budget post.

#include "ui/main_window.h"

namespace cash {

void command6_click(ui::MainWindow& form);

}  // namespace cash
