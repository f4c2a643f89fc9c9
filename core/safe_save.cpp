#include "core/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

#include "core/backups.h"
#include "core/file_calls.h"

namespace core {
namespace {

// One name per file, whatever name or link it was reached by: the path
// resolved, or for a file that is not there its folder's. 0, or the errno
// of the resolution that failed.
int resolve_path(const std::string& path, std::string& resolved) {
  FileCalls& calls = file_calls();
  const auto taken = [](char* real) {
    std::string text(real);
    std::free(real);
    return text;
  };
  if (char* real = calls.realpath(path.c_str())) {
    resolved = taken(real);
    return 0;
  }
  if (errno != ENOENT) return errno;
  if (char* real = calls.realpath(folder_of(path).c_str())) {
    resolved = (std::filesystem::path(taken(real)) / file_name_of(path)).string();
    return 0;
  }
  return errno;
}

FileStamp stamp_at(std::string file, bool exists, std::string_view bytes, bool written_here) {
  FileStamp stamp;
  stamp.file = std::move(file);
  if (exists) {
    stamp.exists = true;
    stamp.size = bytes.size();
    stamp.hash = std::hash<std::string_view>{}(bytes);
    stamp.written_here = written_here;
  }
  return stamp;
}

bool same_bytes(const FileStamp& a, const FileStamp& b) {
  return a.exists == b.exists && a.size == b.size && a.hash == b.hash;
}

constexpr std::string_view suffix_letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t suffix_size = 6;
// A temporary file's name: hidden, and with the program's name in it, so
// that no file of the user's is ever taken for one and removed.
constexpr std::string_view temporary_start = ".kronvakt-";
constexpr std::string_view temporary_end = ".tmp";

std::string random_suffix() {
  static std::mt19937_64 generator{std::random_device{}()};
  std::string suffix;
  for (std::size_t i = 0; i < suffix_size; ++i) suffix += suffix_letters[generator() % suffix_letters.size()];
  return suffix;
}

std::string temporary_for(const std::string& target) {
  const std::string name = std::string(temporary_start) + file_name_of(target) + "-" + random_suffix() +
                           std::string(temporary_end);
  const std::filesystem::path parent = std::filesystem::path(target).parent_path();
  return parent.empty() ? name : (parent / name).string();
}

mode_t current_umask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

int write_all(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t put = file_calls().write(fd, bytes.data() + written, bytes.size() - written);
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (put == 0) return ENOSPC;
    written += static_cast<std::size_t>(put);
  }
  return 0;
}

// The whole file, through the calls in use; the errno when it cannot be read,
// EFBIG when it is larger than a data file may be. Never waits in open(), for
// a FIFO put in the file's place.
int read_all(const std::string& path, std::string& bytes) {
  const int fd = file_calls().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
  if (fd < 0) return errno;
  struct stat info {};
  const int error = file_calls().fstat(fd, &info) != 0 ? errno
                    : !S_ISREG(info.st_mode) ? EINVAL
                                             : read_rest(fd, bytes, max_file_size);
  file_calls().close(fd);
  return error;
}

}  // namespace

std::string file_name_of(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::string folder_of(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

FileStamp stamp_of(const std::string& path, std::string_view bytes, bool written_here) {
  // The file was just read by this name, so it resolves; should it not, the
  // name as given is kept, and a save by that name is checked.
  std::string file = path;
  resolve_path(path, file);
  return stamp_at(std::move(file), true, bytes, written_here);
}

bool is_own_temporary(std::string_view name) {
  const std::size_t least = temporary_start.size() + 1 + 1 + suffix_size + temporary_end.size();
  if (name.size() < least || !name.starts_with(temporary_start) || !name.ends_with(temporary_end)) {
    return false;
  }
  const std::string_view rest = name.substr(0, name.size() - temporary_end.size());
  const std::string_view suffix = rest.substr(rest.size() - suffix_size);
  return rest[rest.size() - suffix_size - 1] == '-' &&
         suffix.find_first_not_of(suffix_letters) == std::string_view::npos;
}

void remove_own_temporaries(const std::string& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!is_own_temporary(entry.path().filename().string())) continue;
    struct stat info {};
    if (file_calls().lstat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      file_calls().unlink(entry.path().c_str());
    }
  }
}

FileError open_failure(const std::string& path, int error_number) {
  if (error_number == ENOENT) {
    struct stat info {};
    if (file_calls().lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
      return FileError{FileProblem::DanglingLink, path, error_number};
    }
    return FileError{FileProblem::Missing, path, error_number};
  }
  return FileError{FileProblem::NotReadable, path, error_number};
}

namespace detail {

namespace {

bool in_my_groups(gid_t group) {
  if (::getegid() == group) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  for (int i = 0; i < got; ++i) {
    if (groups[static_cast<std::size_t>(i)] == group) return true;
  }
  return false;
}

}  // namespace

// Judged by the permission bits that apply to this user; root, whom the
// system lets write anything, is held to the bits too, so that a file the
// user protected with chmod a-w stays as it is.
bool write_forbidden_to_me(const struct stat& info) {
  const uid_t me = ::geteuid();
  if (me == info.st_uid) return (info.st_mode & S_IWUSR) == 0;
  if (me == 0) return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  if (in_my_groups(info.st_gid)) return (info.st_mode & S_IWGRP) == 0;
  return (info.st_mode & S_IWOTH) == 0;
}


int write_replacing(const std::string& target, std::string_view bytes, const FileLook& look,
                    bool& renamed) {
  FileCalls& calls = file_calls();
  renamed = false;
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = temporary_for(target);
    fd = calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;
  const auto fail = [&](int error) {
    if (fd >= 0) calls.close(fd);
    calls.unlink(temporary.c_str());
    return error;
  };

  if (look.keep_owner) {
    struct stat mine {};
    if (calls.fstat(fd, &mine) != 0) return fail(errno);
    if ((mine.st_uid != look.owner || mine.st_gid != look.group) &&
        calls.fchown(fd, look.owner, look.group) != 0) {
      // Only root may give a file away: a file of someone else's becomes
      // ours, but it keeps its group, or it is not replaced.
      if (mine.st_gid != look.group && calls.fchown(fd, static_cast<uid_t>(-1), look.group) != 0) {
        return fail(errno);
      }
    }
  }
  // After the owner: changing it clears the set-id bits.
  const mode_t mode = look.keep_mode ? (look.mode & 07777) : (0666 & ~current_umask());
  if (calls.fchmod(fd, mode) != 0) return fail(errno);
  if (const int error = write_all(fd, bytes)) return fail(error);
  if (calls.flush_file(fd) != 0) return fail(errno);
  const int closed = calls.close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  if (calls.rename(temporary.c_str(), target.c_str()) != 0) return fail(errno);
  renamed = true;

  // The rename is durable only once the folder is flushed.
  const int folder = calls.open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (folder < 0) return errno;
  const int flushed = calls.flush_folder(folder);
  const int error = errno;
  calls.close(folder);
  return flushed == 0 ? 0 : error;
}

}  // namespace detail

SaveOutcome save_bytes(const std::string& path, std::string_view bytes, const SaveOptions& options,
                       FileStamp* stamp) {
  FileCalls& calls = file_calls();
  const auto failed = [&](FileProblem problem, int error) {
    return SaveOutcome{FileError{problem, path, error}, std::nullopt, std::nullopt};
  };

  // Through a link to its target, which is replaced in its own folder.
  std::string target = path;
  bool exists = false;
  struct stat info {};
  struct stat link_info {};
  if (calls.lstat(path.c_str(), &link_info) == 0) {
    if (S_ISLNK(link_info.st_mode)) {
      char* real = calls.realpath(path.c_str());
      if (real == nullptr) {
        const int error = errno;
        return failed(error == ENOENT ? FileProblem::DanglingLink : FileProblem::NotWritable, error);
      }
      target = real;
      std::free(real);
    }
    if (calls.stat(target.c_str(), &info) != 0) return failed(FileProblem::NotWritable, errno);
    if (S_ISDIR(info.st_mode)) return failed(FileProblem::NotWritable, EISDIR);
    if (!S_ISREG(info.st_mode)) return failed(FileProblem::NotWritable, EINVAL);
    exists = true;
  } else if (errno != ENOENT) {
    return failed(FileProblem::NotWritable, errno);
  }

  if (exists && detail::write_forbidden_to_me(info)) return failed(FileProblem::WriteProtected, 0);

  std::string current;
  if (exists) {
    if (const int error = read_all(target, current)) {
      return error == EFBIG ? failed(FileProblem::TooLarge, 0) : failed(FileProblem::NotReadable, error);
    }
  }
  FileStamp* const kept = options.guard_changes ? stamp : nullptr;
  std::string key = target;
  // A file that cannot be told apart from another is not replaced unchecked.
  if (kept != nullptr) {
    if (const int error = resolve_path(target, key)) return failed(FileProblem::NotWritable, error);
  }
  bool written_here = false;  // unknown bytes are kept before they are replaced
  if (kept != nullptr && !kept->file.empty() && kept->file == key) {
    if (!same_bytes(*kept, stamp_at(key, exists, current, false))) {
      return failed(FileProblem::ChangedOutside, 0);
    }
    written_here = kept->written_here;
  }

  SaveOutcome outcome;
  if (exists && !options.backup_day.empty()) {
    outcome.backup_error =
        take_daily_backup(path, current, info.st_mode & 07777, options.backup_day, written_here);
  }

  detail::FileLook look;
  if (exists) look = {true, info.st_uid, info.st_gid, true, info.st_mode};
  bool renamed = false;
  const int error = detail::write_replacing(target, bytes, look, renamed);
  if (error == 0) {
    if (kept != nullptr) *kept = stamp_at(key, true, bytes, true);
    if (exists) outcome.replaced = std::move(current);
    return outcome;
  }
  if (renamed) {
    // Only the folder flush failed: the new file is in place, but might not
    // survive a power cut. The user is told that nothing was saved, so the
    // old bytes go back.
    bool undone = false;
    if (exists) {
      bool again = false;
      undone = detail::write_replacing(target, current, look, again) == 0 || again;
    } else {
      undone = calls.unlink(target.c_str()) == 0;
    }
    if (kept != nullptr) {
      *kept = undone ? stamp_at(key, exists, current, written_here) : stamp_at(key, true, bytes, true);
    }
  }
  outcome.error = FileError{FileProblem::NotWritable, path, error};
  return outcome;
}

}  // namespace core
