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
#include "core/output_file.h"
#include "ui/main_window.h"

namespace exporting {

struct RenderedExport {
  std::string cash_book;  // kassabok.csv
  std::string budget;     // budget.csv
};

// Reads kronkass and kronbudg in `data_dir` and gives both files' bytes,
// the holders named by `holders`.
std::variant<RenderedExport, core::FileError> render_export(
    const std::string& data_dir, char decimal_separator,
    const core::Holders& holders = core::Holders::standard());

// The data files of `data_dir` (kronbudg and kronkass), which no file the
// program writes for the user may replace.
std::vector<std::string> data_files_in(const std::string& data_dir);

// Writes both files into `out_dir`, each one whole or not at all, as new files
// (core/output_file.h): a link at either name is replaced, never written
// through. Nothing is written when either name stands for a data file of
// `data_dir`.
std::optional<core::OutputError> write_export(const std::string& out_dir, const RenderedExport& files,
                                              const std::string& data_dir);

// The Swedish text for a file the program writes for the user that could
// not be written (Windows-1252); `outcome`, in UTF-8, says what was left
// undone ("Inget har exporterats.").
std::string output_error_text(const core::OutputError& error, const std::string& outcome);

// The names of the export's files that already stand in `out_dir`.
std::vector<std::string> existing_export_files(const std::string& out_dir);

// The window's export of the data folder (the current folder) into `out_dir`
// (a path in UTF-8). An existing file is replaced only when the user says Ja;
// every outcome ends in a message.
void export_to_spreadsheet(ui::MainWindow& form, const std::string& out_dir);

// The export without a window, from the data files in `data_dir`. Replaces
// existing files, as a script expects;
// the outcome goes to `messages` in Swedish (UTF-8). Gives the exit status.
int export_to_folder(const std::string& out_dir, const std::string& data_dir,
                     char decimal_separator, std::ostream& messages);

}  // namespace exporting
