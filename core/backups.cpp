#include "core/backups.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <tuple>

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

// A copy's day and its number within the day (1 for the day's first copy),
// read from the part of its name after NAME-; nothing when it is no copy.
struct CopyName {
  std::string day;
  unsigned long number = 1;
};

std::optional<CopyName> copy_name(std::string_view rest) {
  if (rest.size() < 10 || !is_backup_day(rest.substr(0, 10))) return std::nullopt;
  CopyName copy{std::string(rest.substr(0, 10)), 1};
  if (rest.size() == 10) return copy;
  const std::string_view number = rest.substr(11);
  // -2 and up, as written: no leading zero, few enough digits to count.
  if (rest[10] != '-' || number.empty() || number.size() > 6 || !digits(number) || number[0] == '0') {
    return std::nullopt;
  }
  copy.number = std::stoul(std::string(number));
  if (copy.number < 2) return std::nullopt;
  return copy;
}

struct Copy {
  CopyName name;
  std::string file;
};

std::vector<Copy> copies_in(const std::string& backup_folder, const std::string& name) {
  std::vector<Copy> copies;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(backup_folder, error)) {
    const std::string file = entry.path().filename().string();
    if (file.size() <= name.size() + 1 || file.compare(0, name.size(), name) != 0 ||
        file[name.size()] != '-') {
      continue;
    }
    if (auto parsed = copy_name(std::string_view(file).substr(name.size() + 1))) {
      copies.push_back({std::move(*parsed), file});
    }
  }
  std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
    return std::tie(a.name.day, a.name.number) < std::tie(b.name.day, b.name.number);
  });
  return copies;
}

// Whether a copy holds exactly these bytes; a copy that cannot be read
// does not.
bool holds(const std::string& file, std::string_view bytes) {
  const int fd = file_calls().open(file.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  std::string content;
  const int error = read_rest(fd, content);
  file_calls().close(fd);
  return error == 0 && content == bytes;
}

}  // namespace

bool is_backup_day(std::string_view day) {
  return day.size() == 10 && digits(day.substr(0, 4)) && day[4] == '-' && digits(day.substr(5, 2)) &&
         day[7] == '-' && digits(day.substr(8, 2));
}

std::vector<std::string> backups_of(const std::string& backup_folder, const std::string& name) {
  std::vector<std::string> names;
  for (Copy& copy : copies_in(backup_folder, name)) names.push_back(std::move(copy.file));
  return names;
}

std::optional<FileError> take_daily_backup(const std::string& data_path, std::string_view old_bytes,
                                           mode_t mode, const std::string& day, bool written_here) {
  const std::string folder = inside(folder_of(data_path), backup_folder_name);
  const std::string name = file_name_of(data_path);
  std::string copy = folder + "/" + name + "-" + day;
  const auto failed = [](const std::string& file, int error) {
    return FileError{FileProblem::NotWritable, file, error};
  };
  if (!is_backup_day(day)) return failed(copy, EINVAL);

  if (file_calls().mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return failed(copy, errno);
  struct stat info {};
  const bool day_taken = file_calls().lstat(copy.c_str(), &info) == 0;
  if (!day_taken && errno != ENOENT) return failed(copy, errno);
  if (day_taken) {
    // The day's copy is taken. Bytes this program wrote are its own work
    // of the day; others (edited by hand since) are kept once more, unless
    // a copy of the day has them already.
    if (written_here) return std::nullopt;
    unsigned long last = 1;
    for (const Copy& taken : copies_in(folder, name)) {
      if (taken.name.day != day) continue;
      if (holds(folder + "/" + taken.file, old_bytes)) return std::nullopt;
      last = std::max(last, taken.name.number);
    }
    do {
      copy = folder + "/" + name + "-" + day + "-" + std::to_string(++last);
    } while (file_calls().lstat(copy.c_str(), &info) == 0);
  }

  detail::FileLook look;
  look.keep_mode = true;
  look.mode = mode;
  bool renamed = false;
  if (const int error = detail::write_replacing(copy, old_bytes, look, renamed)) return failed(copy, error);

  // The oldest go, but never the copy just written: with the clock set back
  // it is dated before copies that are already there.
  const std::string written = file_name_of(copy);
  std::vector<std::string> others = backups_of(folder, name);
  others.erase(std::remove(others.begin(), others.end(), written), others.end());
  const std::size_t room = static_cast<std::size_t>(backups_kept) - 1;
  const std::size_t surplus = others.size() > room ? others.size() - room : 0;
  for (std::size_t i = 0; i < surplus; ++i) {
    const std::string old_copy = folder + "/" + others[i];
    if (file_calls().unlink(old_copy.c_str()) != 0) return failed(old_copy, errno);
  }
  return std::nullopt;
}

}  // namespace core
