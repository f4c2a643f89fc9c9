#include "export/folder_export.h"

#include <filesystem>
#include <memory>

#include "core/cp1252.h"
#include "core/safe_save.h"
#include "export/csv.h"
#include "ui/data_files.h"
#include "ui/file_messages.h"

namespace exporting {
namespace {

std::string in_folder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder == ".") return name;
  return (std::filesystem::path(folder) / name).string();
}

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

std::string no_folder_text(const std::string& out_dir) {
  return "Mappen " + out_dir + " finns inte. Inget har exporterats.";
}

}  // namespace

std::variant<RenderedExport, core::FileError> render_export(const std::string& data_dir,
                                                            char separator) {
  auto table = std::make_unique<core::ItemTable>();
  RenderedExport files;
  const core::LoadResult cash = core::load_items(in_folder(data_dir, ui::cash_file), *table);
  if (!cash.ok()) return *cash.error;
  files.cash_book = cash_book_csv(*table, cash.end_index, separator);
  table = std::make_unique<core::ItemTable>();
  const core::LoadResult budget = core::load_items(in_folder(data_dir, ui::budget_file), *table);
  if (!budget.ok()) return *budget.error;
  files.budget = budget_csv(*table, budget.end_index, separator);
  return files;
}

std::optional<core::FileError> write_export(const std::string& out_dir, const RenderedExport& files) {
  // What an export killed halfway left there; only the program's own names.
  core::remove_own_temporaries(out_dir.empty() ? "." : out_dir);
  if (auto error = core::replace_file(in_folder(out_dir, cash_book_file), files.cash_book)) return error;
  return core::replace_file(in_folder(out_dir, budget_csv_file), files.budget);
}

std::vector<std::string> existing_export_files(const std::string& out_dir) {
  std::vector<std::string> found;
  for (const char* name : {cash_book_file, budget_csv_file}) {
    std::error_code ignored;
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
  const auto rendered = render_export(".", form.decimal_separator());
  if (const auto* error = std::get_if<core::FileError>(&rendered)) {
    ui::report_file_error(form, *error);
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
  if (auto error = write_export(out_dir, std::get<RenderedExport>(rendered))) {
    ui::report_file_error(form, *error);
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
  const auto rendered = render_export(data_dir, separator);
  if (const auto* error = std::get_if<core::FileError>(&rendered)) {
    messages << core::to_utf8(ui::file_error_text(*error)) << "\n";
    return 1;
  }
  if (auto error = write_export(out_dir, std::get<RenderedExport>(rendered))) {
    messages << core::to_utf8(ui::file_error_text(*error)) << "\n";
    return 1;
  }
  messages << done_text(out_dir) << "\n";
  return 0;
}

}  // namespace exporting
