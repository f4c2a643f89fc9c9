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

// After a load for the year summary: when the post browser is open and the
// file no longer holds the posts it shows (it changed outside since), the
// browser shows the file anew, so that the selected post, a replace, a
// delete and a registration all mean the post on the screen.
void keep_browser_with_file(ui::MainWindow& form, int end_index);

}  // namespace budget
