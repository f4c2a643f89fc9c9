#include "core/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "core/backups.h"
#include "core/file_calls.h"

namespace core {
namespace {

// The bytes by their size and a 64-bit hash: small enough to keep one for
// every table that ever read a file (each opening of a reading window adds
// one), and a same-size change that keeps the hash is out of reach of any
// edit by hand.
struct Stamp {
  bool exists = false;
  std::size_t size = 0;
  std::size_t hash = 0;
  friend bool operator==(const Stamp&, const Stamp&) = default;
};

Stamp stamp_of(bool exists, std::string_view bytes) {
  return exists ? Stamp{true, bytes.size(), std::hash<std::string_view>{}(bytes)} : Stamp{};
}

struct FileStamps {
  Stamp latest;
  std::map<const ItemTable*, Stamp> by_table;
};

std::map<std::string, FileStamps>& stamps() {
  static std::map<std::string, FileStamps> known;
  return known;
}

void remember(const std::string& key, const Stamp& stamp, const ItemTable* table) {
  FileStamps& file = stamps()[key];
  file.latest = stamp;
  if (table != nullptr) file.by_table[table] = stamp;
}

// One key per file, whatever name or link it was reached by.
std::string stamp_key(const std::string& path) {
  std::error_code error;
  const auto absolute = std::filesystem::absolute(path, error);
  if (error) return path;
  const auto canonical = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.string() : canonical.string();
}

std::string random_suffix() {
  static std::mt19937_64 generator{std::random_device{}()};
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string suffix;
  for (int i = 0; i < 6; ++i) suffix += letters[generator() % (sizeof letters - 1)];
  return suffix;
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

// Judged by the permission bits that apply to this user; root, whom the
// system lets write anything, is held to the bits too, so that a file the
// user protected with chmod a-w stays as it is.
bool write_forbidden(const struct stat& info) {
  const uid_t me = ::geteuid();
  if (me == info.st_uid) return (info.st_mode & S_IWUSR) == 0;
  if (me == 0) return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  if (in_my_groups(info.st_gid)) return (info.st_mode & S_IWGRP) == 0;
  return (info.st_mode & S_IWOTH) == 0;
}

// The whole file, through the calls in use; the errno when it cannot be read,
// EFBIG when it is larger than a data file may be. Never waits in open(), for
// a FIFO put in the file's place.
int read_all(const std::string& path, std::string& bytes) {
  const int fd = file_calls().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
  if (fd < 0) return errno;
  struct stat info {};
  const int error = ::fstat(fd, &info) != 0 ? errno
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

void remember_file_bytes(const std::string& path, std::string_view bytes, const ItemTable* table) {
  remember(stamp_key(path), stamp_of(true, bytes), table);
}

void forget_file_stamps() { stamps().clear(); }

FileError open_failure(const std::string& path, int error_number) {
  if (error_number == ENOENT) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
      return FileError{FileProblem::DanglingLink, path, error_number};
    }
    return FileError{FileProblem::Missing, path, error_number};
  }
  return FileError{FileProblem::NotReadable, path, error_number};
}

namespace detail {

int write_replacing(const std::string& target, std::string_view bytes, const FileLook& look,
                    bool& renamed) {
  FileCalls& calls = file_calls();
  renamed = false;
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = target + ".tmp-" + random_suffix();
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
    if (::fstat(fd, &mine) != 0) return fail(errno);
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
                       const ItemTable* table) {
  const auto failed = [&](FileProblem problem, int error) {
    return SaveOutcome{FileError{problem, path, error}, std::nullopt};
  };

  // Through a link to its target, which is replaced in its own folder.
  std::string target = path;
  bool exists = false;
  struct stat info {};
  struct stat link_info {};
  if (::lstat(path.c_str(), &link_info) == 0) {
    if (S_ISLNK(link_info.st_mode)) {
      char* real = ::realpath(path.c_str(), nullptr);
      if (real == nullptr) {
        const int error = errno;
        return failed(error == ENOENT ? FileProblem::DanglingLink : FileProblem::NotWritable, error);
      }
      target = real;
      std::free(real);
    }
    if (::stat(target.c_str(), &info) != 0) return failed(FileProblem::NotWritable, errno);
    if (S_ISDIR(info.st_mode)) return failed(FileProblem::NotWritable, EISDIR);
    if (!S_ISREG(info.st_mode)) return failed(FileProblem::NotWritable, EINVAL);
    exists = true;
  } else if (errno != ENOENT) {
    return failed(FileProblem::NotWritable, errno);
  }

  if (exists && write_forbidden(info)) return failed(FileProblem::WriteProtected, 0);

  std::string current;
  if (exists) {
    if (const int error = read_all(target, current)) {
      return error == EFBIG ? failed(FileProblem::TooLarge, 0) : failed(FileProblem::NotReadable, error);
    }
  }
  const std::string key = stamp_key(target);
  const auto file = options.guard_changes ? stamps().find(key) : stamps().end();
  if (file != stamps().end()) {
    const auto own = table != nullptr ? file->second.by_table.find(table) : file->second.by_table.end();
    const Stamp& known = own != file->second.by_table.end() ? own->second : file->second.latest;
    if (!(known == stamp_of(exists, current))) return failed(FileProblem::ChangedOutside, 0);
  }

  SaveOutcome outcome;
  if (exists && !options.backup_day.empty()) {
    outcome.backup_error = take_daily_backup(path, current, info.st_mode & 07777, options.backup_day);
  }

  detail::FileLook look;
  if (exists) look = {true, info.st_uid, info.st_gid, true, info.st_mode};
  bool renamed = false;
  const int error = detail::write_replacing(target, bytes, look, renamed);
  if (error == 0) {
    if (options.guard_changes) remember(key, stamp_of(true, bytes), table);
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
      undone = file_calls().unlink(target.c_str()) == 0;
    }
    if (options.guard_changes) remember(key, undone ? stamp_of(exists, current) : stamp_of(true, bytes), table);
  }
  outcome.error = FileError{FileProblem::NotWritable, path, error};
  return outcome;
}

SaveOutcome save_items(const std::string& path, const ItemTable& table, const SaveRequest& request,
                       const SaveOptions& options) {
  std::string bytes;
  if (auto problem = render_items(table, request, path, bytes)) return {problem, std::nullopt};
  return save_bytes(path, bytes, options, &table);
}

}  // namespace core
