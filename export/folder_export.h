#pragma once
// Writing kassabok.csv and budget.csv from the data files of a folder: from
// the window, which asks before it replaces a file, and without one, for
// scripts.

#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "core/item_file.h"
#include "ui/main_window.h"

namespace exporting {

struct RenderedExport {
  std::string cash_book;  // kassabok.csv
  std::string budget;     // budget.csv
};

// Reads kronkass and kronbudg in `data_dir` and gives both files' bytes.
std::variant<RenderedExport, core::FileError> render_export(const std::string& data_dir,
                                                            char decimal_separator);

// Writes both files into `out_dir`, each one whole or not at all.
std::optional<core::FileError> write_export(const std::string& out_dir, const RenderedExport& files);

// The names of the export's files that already stand in `out_dir`.
std::vector<std::string> existing_export_files(const std::string& out_dir);

// The window's export of the data folder (the current folder) into `out_dir`
// (a path in UTF-8). An existing file is replaced only when the user says Ja;
// every outcome ends in a message.
void export_to_spreadsheet(ui::MainWindow& form, const std::string& out_dir);

// The export without a window. Replaces existing files, as a script expects;
// the outcome goes to `messages` in Swedish (UTF-8). Gives the exit status.
int export_to_folder(const std::string& out_dir, const std::string& data_dir,
                     char decimal_separator, std::ostream& messages);

}  // namespace exporting
