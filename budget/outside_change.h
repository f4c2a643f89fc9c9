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

// After the file was written by something other than the click that shows
// it (an undo, a new budget year): the open year summary and the open post
// browser show budget_items as they are now, as the user's own last click
// would have left them; the browser's selection stays, or is the new last
// post when fewer posts remain.
void show_budget_anew(ui::MainWindow& form);

}  // namespace budget
