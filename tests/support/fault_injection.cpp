/*
 * Replaces entries in the file layer's call table with wrappers that consult one shared plan
 * before forwarding to the system. An InjectedFault fills the plan and installs the wrappers, and
 * its destructor puts the system table back. Plan and table are shared by the whole process, so
 * two faults cannot be active side by side: the later one overwrites the earlier plan.
 */
#include "tests/support/fault_injection.h"

#include <cerrno>

#include "core/file_calls.h"

namespace testing_support {
namespace {

// Counting starts at 1, so an nth of 0 never matches. Only calls of the chosen kind raise seen.
struct Plan {
  Call call = Call::Open;
  int nth = 0;
  int error = 0;
  int seen = 0;
  bool hit = false;
};
Plan plan;

// True when this call is the one to fail; errno is set then.
bool fails(Call call) {
  // Once hit, later calls of the same kind go through. With Write and nth 2, the first write makes
  // seen 1 and passes, the second makes it 2 and fails, and the third stops here.
  if (call != plan.call || plan.hit) return false;
  if (++plan.seen != plan.nth) return false;
  plan.hit = true;
  errno = plan.error;
  return true;
}

// Taken from the system table, since file_calls() holds the wrappers while a fault is active and
// forwarding there would recurse without end.
const core::FileCalls& real() { return core::system_file_calls(); }

int open_call(const char* path, int flags, mode_t mode) {
  return fails(Call::Open) ? -1 : real().open(path, flags, mode);
}
// A failing write never reaches the system, so none of its bytes land in the file.
ssize_t write_call(int fd, const void* data, std::size_t size) {
  return fails(Call::Write) ? -1 : real().write(fd, data, size);
}
int flush_file_call(int fd) { return fails(Call::FlushFile) ? -1 : real().flush_file(fd); }
int flush_folder_call(int fd) { return fails(Call::FlushFolder) ? -1 : real().flush_folder(fd); }
int close_call(int fd) {
  if (fails(Call::Close)) {
    real().close(fd);  // as a failed close does: the descriptor is gone all the same
    // Set again because the real close may have changed errno after fails() set it.
    errno = plan.error;
    return -1;
  }
  return real().close(fd);
}
int rename_call(const char* from, const char* to) {
  return fails(Call::Rename) ? -1 : real().rename(from, to);
}
int fchmod_call(int fd, mode_t mode) { return fails(Call::Fchmod) ? -1 : real().fchmod(fd, mode); }
int unlink_call(const char* path) { return fails(Call::Unlink) ? -1 : real().unlink(path); }
int mkdir_call(const char* path, mode_t mode) {
  return fails(Call::Mkdir) ? -1 : real().mkdir(path, mode);
}
int lstat_call(const char* path, struct stat* info) {
  return fails(Call::Lstat) ? -1 : real().lstat(path, info);
}
int stat_call(const char* path, struct stat* info) {
  return fails(Call::Stat) ? -1 : real().stat(path, info);
}
int fstat_call(int fd, struct stat* info) { return fails(Call::Fstat) ? -1 : real().fstat(fd, info); }
char* realpath_call(const char* path) { return fails(Call::Realpath) ? nullptr : real().realpath(path); }

}  // namespace

std::string call_name(Call call) {
  switch (call) {
    case Call::Open: return "open";
    case Call::Write: return "write";
    case Call::FlushFile: return "fsync";
    case Call::FlushFolder: return "fsync of the folder";
    case Call::Close: return "close";
    case Call::Rename: return "rename";
    case Call::Fchmod: return "fchmod";
    case Call::Unlink: return "unlink";
    case Call::Mkdir: return "mkdir";
    case Call::Lstat: return "lstat";
    case Call::Stat: return "stat";
    case Call::Fstat: return "fstat";
    case Call::Realpath: return "realpath";
  }
  return "?";
}

InjectedFault::InjectedFault(Call call, int nth, int error_number) {
  // Starts the count afresh, so calls made before this object existed do not count towards nth.
  plan = Plan{call, nth, error_number, 0, false};
  core::FileCalls& calls = core::file_calls();
  calls.open = open_call;
  calls.write = write_call;
  calls.flush_file = flush_file_call;
  calls.flush_folder = flush_folder_call;
  calls.close = close_call;
  calls.rename = rename_call;
  calls.fchmod = fchmod_call;
  calls.unlink = unlink_call;
  calls.mkdir = mkdir_call;
  calls.lstat = lstat_call;
  calls.stat = stat_call;
  calls.fstat = fstat_call;
  calls.realpath = realpath_call;
}

InjectedFault::~InjectedFault() { core::file_calls() = core::system_file_calls(); }

// Reads the shared plan, so the answer holds only until another InjectedFault is built.
bool InjectedFault::hit() const { return plan.hit; }

}  // namespace testing_support
