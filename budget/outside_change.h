#pragma once
// A budget save refused because the file changed outside the program: the
// user is told, and the window shows what the file holds now.

#include "core/item_file.h"
#include "ui/main_window.h"

namespace budget {

// Reports a failed budget save. When the file was changed outside, it is
// read anew and the year list, the summary and the post browser show it;
// the typed texts stay in their boxes, so the change can be made again.
void report_budget_save_error(ui::MainWindow& form, const core::FileError& error);

}  // namespace budget
