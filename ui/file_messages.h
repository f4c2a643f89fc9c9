#pragma once
// What the user is told when a data file cannot be read or written.

#include <string>

#include "core/item_file.h"
#include "ui/main_window.h"

namespace ui {

// The Swedish text for a file problem, naming the file (Windows-1252).
std::string file_error_text(const core::FileError& error);

// Why the day's backup copy could not be taken; the change itself was saved.
std::string backup_error_text(const core::FileError& error);

// Shows file_error_text in a warning box.
void report_file_error(MainWindow& form, const core::FileError& error);

// Why a text typed by the user cannot be stored, in Swedish; empty when it can.
std::string unstorable_text_reason(const std::string& text);

}  // namespace ui
