#pragma once
// Connects the menu bar's actions to what they do.

#include "ui/main_window.h"
#include "ui/qt/main_frame.h"

namespace app {

void wire_menus(ui::qt::MainFrame& frame, ui::MainWindow& form);

}  // namespace app
