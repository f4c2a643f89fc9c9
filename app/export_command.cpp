#include "app/export_command.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/command_line.h"
#include "export/folder_export.h"
#include "qt/qt_platform.h"

namespace app {
namespace {

// The folders of `path` that do not exist yet, the deepest first.
std::vector<std::filesystem::path> missing_folders(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> missing;
  std::error_code error;
  for (std::filesystem::path folder = std::filesystem::absolute(path, error).lexically_normal();
       !folder.empty() && !std::filesystem::exists(std::filesystem::symlink_status(folder, error));
       folder = folder.parent_path()) {
    missing.push_back(folder);
    if (folder == folder.parent_path()) break;
  }
  return missing;
}

void write_plainly(const std::string& text, std::FILE* stream) {
  // Written plainly: the standard streams would be set up at every start.
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

int run_export(const QString& out_dir, const QString& data_dir) {
  const std::string out = out_dir.toLocal8Bit().toStdString();
  // A missing folder is made, as the data folder is at a start; an export
  // that then fails takes away what it made.
  const std::vector<std::filesystem::path> made = missing_folders(out);
  if (const auto problem = ensure_folder(out_dir)) {
    write_plainly(problem->toLocal8Bit().toStdString() + "\n", stderr);
    return 1;
  }
  std::ostringstream messages;
  const int status = exporting::export_to_folder(
      out, data_dir.isEmpty() ? std::string(".") : data_dir.toLocal8Bit().toStdString(),
      ui::qt::system_decimal_separator(), messages);
  if (status != 0) {
    std::error_code ignored;
    for (const auto& folder : made) std::filesystem::remove(folder, ignored);  // only if empty
  }
  write_plainly(messages.str(), status == 0 ? stdout : stderr);
  return status;
}

}  // namespace app
