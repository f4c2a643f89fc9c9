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

// An open overview shows the files as they are and the household's names as
// they are, once the step now running is over: called after every change,
// undo and redo.
void show_open_overview_anew(ui::qt::MainFrame& frame, const ui::MainWindow& form);

}  // namespace app
