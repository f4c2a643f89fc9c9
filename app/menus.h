#pragma once
// Connects the menu bar's actions to what they do.

#include "ui/main_window.h"
#include "qt/main_frame.h"

namespace app {

void wire_menus(ui::qt::MainFrame& frame, ui::MainWindow& form);

// "Redigera > Hushållets namn…".
void wire_household_menu(ui::qt::MainFrame& frame, ui::MainWindow& form);

// After the household's names changed: the budget year's list and the
// browser's line show the files as they are now.
void show_renamed_household(ui::MainWindow& form);

// The year the overview opens on: the report year that v_year shows.
int overview_year(const ui::MainWindow& form);

}  // namespace app
