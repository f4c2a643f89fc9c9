/*
 * Turns a data folder's archive, cash file and budget into two spreadsheet files in a chosen
 * folder. render_export reads and formats everything in memory first, so a data file that cannot
 * be read is reported before the output folder is written to; write_export then checks both names
 * and writes. The window and the script entry share these two steps and differ in how they report
 * and in that the window asks before replacing. Messages are mostly put together in UTF-8, and
 * text is converted where a message box or the stream needs the other encoding.
 */
#include "export/folder_export.h"

#include <filesystem>
#include <memory>

#include "core/cp1252.h"
#include "core/data_files.h"
#include "core/safe_save.h"
#include "export/csv.h"
#include "ui/cash_archive.h"
#include "ui/change_journal.h"
#include "ui/data_files.h"
#include "ui/file_messages.h"
#include "ui/household_names.h"
#include "ui/household_rename.h"

namespace exporting {
namespace {

std::string in_folder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder == ".") return name;
  return (std::filesystem::path(folder) / name).string();
}

// The error_code overload reports instead of throwing, so a path that cannot be examined counts as
// no folder.
bool is_folder(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

std::string names_text(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " och " : ", ";
    text += names[i];
  }
  return text;
}

std::string done_text(const std::string& out_dir) {
  return "Kassaboken och budgeten har sparats som " + std::string(cash_book_file) + " och " +
         budget_csv_file + " i mappen " + out_dir + ".";
}

const std::string nothing_exported = "Inget har exporterats.";

std::string no_folder_text(const std::string& out_dir) {
  return "Mappen " + out_dir + " finns inte. " + nothing_exported;
}

}  // namespace

// The first failure, in an archive year or in either current file, ends the work with its error,
// so the caller gets both files or none and a cash book with years missing is not passed on.
std::variant<RenderedExport, core::FileError> render_export(const std::string& data_dir,
                                                            char separator, const core::Holders& holders) {
  RenderedExport files;
  // The closed years from the archive, oldest first, then the cash file.
  std::vector<ui::ArchiveYear> archive;
  std::vector<std::unique_ptr<core::ItemTable>> tables;
  std::vector<ui::CashPart> parts;
  for (int year : ui::archived_years(data_dir)) {
    archive.emplace_back();
    if (auto error = ui::load_archive_year(data_dir, year, archive.back())) return *error;
    for (const ui::CashPart& part : archive.back().cash_parts()) parts.push_back(part);
  }
  tables.push_back(std::make_unique<core::ItemTable>());
  const core::LoadResult cash = core::load_items(in_folder(data_dir, ui::cash_file), *tables.back());
  if (!cash.ok()) return *cash.error;
  // A CashPart holds a bare pointer, so the table has to stay alive until cash_book_csv has run;
  // the unique_ptr keeps its address fixed even if the vector grows.
  parts.push_back({tables.back().get(), cash.end_index, false});
  files.cash_book = cash_book_csv(parts, separator, holders);
  auto table = std::make_unique<core::ItemTable>();
  const core::LoadResult budget = core::load_items(in_folder(data_dir, ui::budget_file), *table);
  if (!budget.ok()) return *budget.error;
  files.budget = budget_csv(*table, budget.end_index, separator, holders);
  return files;
}

// The fixed names and the journals are listed whether or not the files exist. An export is checked
// against this list, so a new kind of data file has to be added to what is gathered here to be
// covered.
std::vector<std::string> data_files_in(const std::string& data_dir) {
  std::vector<std::string> files;
  for (const char* name : core::fixed_data_files) files.push_back(in_folder(data_dir, name));
  // The archive's files are data too, and so are the journals that let a
  // start finish a change of several files (and an earlier version's note of
  // a rename).
  for (const std::string& file : ui::archive_files(data_dir)) files.push_back(in_folder(data_dir, file));
  for (const char* journal : {ui::archive_journal, ui::change_journal_file, ui::rename_note}) {
    files.push_back(in_folder(data_dir, journal));
  }
  return files;
}

namespace {

// The first of the export's names that stands for a data file.
std::optional<core::OutputError> refused_export(const std::string& out_dir, const std::string& data_dir) {
  for (const char* name : {cash_book_file, budget_csv_file}) {
    const std::string path = in_folder(out_dir, name);
    if (core::is_data_file(path, data_files_in(data_dir))) {
      // The true flag is what makes output_error_text choose the data file wording; the error
      // number is 0 because no system call failed.
      return core::OutputError{true, {core::FileProblem::NotWritable, path, 0}};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<core::OutputError> write_export(const std::string& out_dir, const RenderedExport& files,
                                              const std::string& data_dir) {
  // Both names are judged before either file is written.
  if (auto refused = refused_export(out_dir, data_dir)) return refused;
  // What an export killed halfway left there; only the program's own names.
  core::remove_own_temporaries(out_dir.empty() ? "." : out_dir);
  const std::vector<std::string> data_files = data_files_in(data_dir);
  const std::string cash_book = in_folder(out_dir, cash_book_file);
  const std::string budget = in_folder(out_dir, budget_csv_file);
  // The files go out one after the other: a failure here returns before the budget is tried, while
  // a failure of the budget leaves the new cash book in place.
  if (auto error = core::write_output_file(cash_book, files.cash_book, data_files)) return error;
  return core::write_output_file(budget, files.budget, data_files);
}

std::string output_error_text(const core::OutputError& error, const std::string& outcome) {
  // An ordinary file error brings its own text, already in Windows-1252, and outcome is not used;
  // the refusal below is composed in UTF-8 and converted.
  if (!error.data_file) return ui::file_error_text(error.error);
  return core::w1252("Filen " + error.error.file +
                     " är en av Kronvakts datafiler eller säkerhetskopior och skrivs aldrig över. " + outcome);
}

std::vector<std::string> existing_export_files(const std::string& out_dir) {
  std::vector<std::string> found;
  for (const char* name : {cash_book_file, budget_csv_file}) {
    std::error_code ignored;
    // symlink_status looks at the link itself, so a link to nothing counts as existing too, since
    // the write would replace it. A status that cannot be read counts as absent.
    if (std::filesystem::exists(std::filesystem::symlink_status(in_folder(out_dir, name), ignored))) {
      found.push_back(name);
    }
  }
  return found;
}

void export_to_spreadsheet(ui::MainWindow& form, const std::string& out_dir) {
  const auto tell = [&form](const std::string& utf8_text, ui::MessageStyle style) {
    form.dialogs().message_box(core::w1252(utf8_text), style, std::nullopt);
  };
  if (!is_folder(out_dir)) {
    tell(no_folder_text(out_dir), ui::MessageStyle::Warning);
    return;
  }
  // Reading and formatting come before the question, so the user is not asked about replacing
  // files when there is nothing to write.
  const auto rendered = render_export(".", form.decimal_separator(), form.holders);
  if (const auto* error = std::get_if<core::FileError>(&rendered)) {
    ui::report_file_error(form, *error);
    return;
  }
  // write_export repeats this check, but making it here keeps the user from approving a
  // replacement that would then be refused.
  if (auto refused = refused_export(out_dir, ".")) {
    form.dialogs().message_box(output_error_text(*refused, nothing_exported), ui::MessageStyle::Warning,
                               std::nullopt);
    return;
  }
  const std::vector<std::string> existing = existing_export_files(out_dir);
  if (!existing.empty()) {
    const std::string question =
        existing.size() == 1
            ? "Filen " + existing[0] + " finns redan i mappen " + out_dir + ". Vill du ersätta den?"
            : "Filerna " + names_text(existing) + " finns redan i mappen " + out_dir +
                  ". Vill du ersätta dem?";
    if (!form.dialogs().yes_no_box(core::w1252(question), std::nullopt)) return;
  }
  if (auto error = write_export(out_dir, std::get<RenderedExport>(rendered), ".")) {
    form.dialogs().message_box(output_error_text(*error, nothing_exported), ui::MessageStyle::Warning,
                               std::nullopt);
    return;
  }
  tell(done_text(out_dir), ui::MessageStyle::Plain);
}

int export_to_folder(const std::string& out_dir, const std::string& data_dir, char separator,
                     std::ostream& messages) {
  if (!is_folder(out_dir)) {
    messages << no_folder_text(out_dir) << "\n";
    return 1;
  }
  std::string household_problem;
  const core::Holders holders = ui::household_holders_in(data_dir, &household_problem);
  // A problem with the household's names is a notice and not a failure: the export goes on with
  // the holders that came back.
  if (!household_problem.empty()) {
    messages << core::to_utf8(household_problem) << " Exporten namnger Tovard, Nelma och Familj.\n";
  }
  const auto rendered = render_export(data_dir, separator, holders);
  if (const auto* error = std::get_if<core::FileError>(&rendered)) {
    messages << core::to_utf8(ui::file_error_text(*error)) << "\n";
    return 1;
  }
  if (auto error = write_export(out_dir, std::get<RenderedExport>(rendered), data_dir)) {
    messages << core::to_utf8(output_error_text(*error, nothing_exported)) << "\n";
    return 1;
  }
  messages << done_text(out_dir) << "\n";
  return 0;
}

}  // namespace exporting
