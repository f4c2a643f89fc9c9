#include "core/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "core/backups.h"
#include "core/file_calls.h"
#include "core/safe_save.h"

namespace core {
namespace {

std::optional<std::string> resolved(const std::string& path) {
  char* real = file_calls().realpath(path.c_str());
  if (real == nullptr) return std::nullopt;
  std::string text = real;
  std::free(real);
  return text;
}

std::string joined(const std::string& folder, const std::string& name) {
  return folder == "/" ? folder + name : folder + "/" + name;
}

// The path a name stands for once its folder is resolved; the name itself
// stays as it is, since it is the name that is replaced, not where a link
// there leads. Nothing when the folder cannot be resolved.
std::optional<std::string> place_of(const std::string& path) {
  const auto folder = resolved(folder_of(path));
  if (!folder) return std::nullopt;
  return joined(*folder, file_name_of(path));
}

bool within(const std::string& path, const std::string& folder) {
  return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                            path[folder.size()] == '/');
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool is_data_file(const std::string& path, const std::vector<std::string>& data_files) {
  const auto place = place_of(path);
  struct stat standing {};
  const bool stands = file_calls().lstat(path.c_str(), &standing) == 0;
  for (const std::string& data_file : data_files) {
    // By its name in the data folder, and where a link there leads.
    if (const auto name = place_of(data_file); name && place && *name == *place) return true;
    if (const auto target = resolved(data_file); target && place && *target == *place) return true;
    struct stat data {};
    if (stands && file_calls().stat(data_file.c_str(), &data) == 0 && same_file(standing, data)) return true;

    // The backup folder beside it, and every copy in it by any other name.
    const std::string backups = joined(folder_of(data_file), backup_folder_name);
    const auto backups_place = resolved(backups);
    const auto backups_name = place_of(backups);
    for (const auto& folder : {backups_place, backups_name}) {
      if (folder && place && within(*place, *folder)) return true;
    }
    if (stands && backups_place) {
      std::error_code ignored;
      for (const auto& entry : std::filesystem::directory_iterator(*backups_place, ignored)) {
        struct stat copy {};
        if (file_calls().stat(entry.path().c_str(), &copy) == 0 && same_file(standing, copy)) return true;
      }
    }
  }
  return false;
}

std::optional<OutputError> write_output_file(const std::string& path, std::string_view bytes,
                                             const std::vector<std::string>& data_files) {
  const auto failed = [&](FileProblem problem, int error) {
    return OutputError{false, FileError{problem, path, error}};
  };
  const std::string name = file_name_of(path);
  if (name.empty() || name == "." || name == "..") return failed(FileProblem::NotWritable, EISDIR);
  if (is_data_file(path, data_files)) return OutputError{true, FileError{FileProblem::NotWritable, path, 0}};

  detail::FileLook look;
  struct stat standing {};
  if (file_calls().lstat(path.c_str(), &standing) == 0) {
    if (S_ISDIR(standing.st_mode)) return failed(FileProblem::NotWritable, EISDIR);
    if (S_ISREG(standing.st_mode)) {
      if (detail::write_forbidden_to_me(standing)) return failed(FileProblem::WriteProtected, 0);
      look.keep_mode = true;
      look.mode = standing.st_mode;
    } else if (!S_ISLNK(standing.st_mode)) {
      return failed(FileProblem::NotWritable, EINVAL);  // a device, a pipe, a socket
    }
  } else if (errno != ENOENT) {
    return failed(FileProblem::NotWritable, errno);
  }

  bool renamed = false;
  const int error = detail::write_replacing(path, bytes, look, renamed);
  // Once renamed the file stands whole at its name; only the folder's flush
  // failed, and a power cut could at worst bring back what stood there
  // before, never a part of the file.
  if (error != 0 && !renamed) return failed(FileProblem::NotWritable, error);
  return std::nullopt;
}

}  // namespace core
