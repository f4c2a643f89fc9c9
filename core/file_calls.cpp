#include "core/file_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace core {
namespace {

int system_open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t system_write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int system_fsync(int fd) { return ::fsync(fd); }
int system_close(int fd) { return ::close(fd); }
int system_rename(const char* from, const char* to) { return ::rename(from, to); }
int system_fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int system_fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }
int system_unlink(const char* path) { return ::unlink(path); }
int system_mkdir(const char* path, mode_t mode) { return ::mkdir(path, mode); }
int system_lstat(const char* path, struct stat* info) { return ::lstat(path, info); }
int system_stat(const char* path, struct stat* info) { return ::stat(path, info); }
int system_fstat(int fd, struct stat* info) { return ::fstat(fd, info); }
char* system_realpath(const char* path) { return ::realpath(path, nullptr); }
ssize_t system_read(int fd, void* data, std::size_t size) { return ::read(fd, data, size); }
int system_flock(int fd, int operation) { return ::flock(fd, operation); }

constexpr FileCalls system_calls{
    .open = system_open,
    .write = system_write,
    .flush_file = system_fsync,
    .flush_folder = system_fsync,
    .close = system_close,
    .rename = system_rename,
    .fchmod = system_fchmod,
    .fchown = system_fchown,
    .unlink = system_unlink,
    .mkdir = system_mkdir,
    .lstat = system_lstat,
    .stat = system_stat,
    .fstat = system_fstat,
    .realpath = system_realpath,
    .read = system_read,
    .flock = system_flock,
};

FileCalls calls_in_use = system_calls;

}  // namespace

FileCalls& file_calls() { return calls_in_use; }
const FileCalls& system_file_calls() { return system_calls; }

int read_rest(int fd, std::string& bytes) {
  return read_rest(fd, bytes, std::numeric_limits<std::size_t>::max());
}

int read_rest(int fd, std::string& bytes, std::size_t most) {
  // Straight into the string: the first read asks for the whole file and
  // one byte more (up to a mebibyte: the size of a sparse file is no promise),
  // the later ones see the end, or what has grown since. A size of 0 says
  // nothing (a file of /proc): that file is read as a pipe is.
  constexpr std::size_t chunk = 65536;
  constexpr std::size_t most_at_once = std::size_t{1} << 20;
  struct stat info {};
  std::size_t want = chunk;
  if (file_calls().fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    want = std::min(static_cast<std::size_t>(info.st_size) + 1, most_at_once);
  }
  const std::size_t start = bytes.size();
  for (;;) {
    const std::size_t had = bytes.size();
    if (had - start > most) {
      bytes.resize(start + most);  // the caller never sees more than allowed
      return EFBIG;
    }
    bytes.resize(had + want);
    const ssize_t got = file_calls().read(fd, bytes.data() + had, want);
    bytes.resize(had + (got > 0 ? static_cast<std::size_t>(got) : 0));
    if (got == 0) return 0;
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A short read most likely came to the end: the next one only sees it.
    want = static_cast<std::size_t>(got) == want ? chunk : 512;
  }
}

}  // namespace core
