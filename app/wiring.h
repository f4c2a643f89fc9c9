#pragma once

#include "ui/main_window.h"

namespace app {

// Connects every control event of the form to its handler.
void wire_handlers(ui::MainWindow& form);

}  // namespace app
