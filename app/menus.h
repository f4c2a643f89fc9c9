#pragma once
// Connects the menu bar's actions to what they do.

#include "ui/main_window.h"
#include "qt/main_frame.h"

namespace app {

void wire_menus(ui::qt::MainFrame& frame, ui::MainWindow& form);

// The year the overview opens on: the report year that v_year shows.
int overview_year(const ui::MainWindow& form);

}  // namespace app
