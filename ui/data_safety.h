#pragma once
// What the handlers need of the file layer's safety: the data folder's lock
// at start, and saves that take the day's backup and tell the user, once a
// session, when a backup could not be taken.

#include <optional>
#include <string>
#include <string_view>

#include "core/item_file.h"
#include "ui/main_window.h"

namespace ui {

// Takes the data folder for this program. When another Kronvakt holds it the
// user is told and the program ends; false then, and nothing was touched.
bool take_data_folder(MainWindow& form);

// Saves a data file from its table as core::save_items does, first copying
// the old file to the day's backup, and records the change in form.history. `written`, when given, receives the bytes saved.
std::optional<core::FileError> save_data_file(MainWindow& form, const std::string& name,
                                              core::ItemTable& table,
                                              const core::SaveRequest& request,
                                              std::string* written = nullptr);

// Writes bytes to a data file the same way, its backup first, checked
// against `stamp` when given; recorded nowhere (what taking a change back
// writes).
std::optional<core::FileError> write_data_bytes(MainWindow& form, const std::string& name,
                                                std::string_view bytes, core::FileStamp* stamp);

// YYYY-MM-DD of a mm-dd-yyyy date text; empty when it is not one.
std::string backup_day_of(const std::string& date);

// A new session: the backup notice may be shown again.
void start_new_session();

}  // namespace ui
