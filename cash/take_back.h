#pragma once
// Undo and redo as the window does them: the step taken back or made again
// (ui/history.h), then everything the window shows of the files shown anew.
// Here, above the budget and the cash book, since both are shown again.

#include "ui/main_window.h"

namespace cash {

// Ctrl+Z and Ctrl+Shift+Z (Ctrl+Y). Nothing to take back does nothing.
void undo_click(ui::MainWindow& form);
void redo_click(ui::MainWindow& form);

// After the data files were written by something other than the click that
// shows them: the year summary and the post browser, where open, and List2
// by the cash view that filled it last, show the tables as they are now.
void show_files_anew(ui::MainWindow& form);

}  // namespace cash
