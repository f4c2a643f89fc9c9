#include "core/backups.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

#include "core/file_calls.h"
#include "core/safe_save.h"

namespace core {
namespace {

bool digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string inside(const std::string& folder, const std::string& name) {
  return folder == "." ? name : folder + "/" + name;
}

}  // namespace

bool is_backup_day(std::string_view day) {
  return day.size() == 10 && digits(day.substr(0, 4)) && day[4] == '-' && digits(day.substr(5, 2)) &&
         day[7] == '-' && digits(day.substr(8, 2));
}

std::vector<std::string> backups_of(const std::string& backup_folder, const std::string& name) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(backup_folder, error)) {
    const std::string file = entry.path().filename().string();
    if (file.size() == name.size() + 11 && file.compare(0, name.size(), name) == 0 &&
        file[name.size()] == '-' && is_backup_day(std::string_view(file).substr(name.size() + 1))) {
      names.push_back(file);
    }
  }
  std::sort(names.begin(), names.end());  // the day in the name sorts by date
  return names;
}

std::optional<FileError> take_daily_backup(const std::string& data_path, std::string_view old_bytes,
                                           mode_t mode, const std::string& day) {
  const std::string folder = inside(folder_of(data_path), backup_folder_name);
  const std::string name = file_name_of(data_path);
  const std::string copy = folder + "/" + name + "-" + day;
  const auto failed = [](const std::string& file, int error) {
    return FileError{FileProblem::NotWritable, file, error};
  };
  if (!is_backup_day(day)) return failed(copy, EINVAL);

  if (file_calls().mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return failed(copy, errno);
  struct stat info {};
  if (::lstat(copy.c_str(), &info) == 0) return std::nullopt;  // the day's copy is taken

  detail::FileLook look;
  look.keep_mode = true;
  look.mode = mode;
  bool renamed = false;
  if (const int error = detail::write_replacing(copy, old_bytes, look, renamed)) return failed(copy, error);

  std::vector<std::string> copies = backups_of(folder, name);
  const std::size_t surplus = copies.size() > static_cast<std::size_t>(backups_kept)
                                  ? copies.size() - static_cast<std::size_t>(backups_kept)
                                  : 0;
  for (std::size_t i = 0; i < surplus; ++i) {
    const std::string old_copy = folder + "/" + copies[i];
    if (file_calls().unlink(old_copy.c_str()) != 0) return failed(old_copy, errno);
  }
  return std::nullopt;
}

}  // namespace core
