#pragma once
// The system calls through which every save, backup and lock goes, and the
// reading of what a save replaces. Tests put
// their own entries here to make one call fail (a full disk, a failed flush)
// or to slow a save down so that it can be killed halfway; the program never
// changes them.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace core {

struct FileCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*flush_file)(int fd);    // fsync of a file written
  int (*flush_folder)(int fd);  // fsync of the folder after a rename
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*fchmod)(int fd, mode_t mode);
  int (*fchown)(int fd, uid_t owner, gid_t group);
  int (*unlink)(const char* path);
  int (*mkdir)(const char* path, mode_t mode);
  int (*lstat)(const char* path, struct stat* info);
  int (*stat)(const char* path, struct stat* info);
  int (*fstat)(int fd, struct stat* info);
  // As realpath(path, nullptr): a resolved path to free(), or null.
  char* (*realpath)(const char* path);
  ssize_t (*read)(int fd, void* data, std::size_t size);
  int (*flock)(int fd, int operation);
};

// The calls in use; starts as the system's own.
FileCalls& file_calls();
// The system's own calls, to put back.
const FileCalls& system_file_calls();

// Appends everything left to read from an open file to `bytes`; 0, or the
// errno of the read that failed.
int read_rest(int fd, std::string& bytes);
// The same, but EFBIG when more than `most` bytes are left; then `bytes`
// gains `most` of them and the read stopped at most a mebibyte past them.
int read_rest(int fd, std::string& bytes, std::size_t most);

}  // namespace core
