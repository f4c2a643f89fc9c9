#pragma once
// Registering a cash post against the selected budget post.

#include "ui/main_window.h"

namespace cash {

// Asks for an amount and registers it as today's cash post of the selected budget post.
void command6_click(ui::MainWindow& form);

}  // namespace cash
