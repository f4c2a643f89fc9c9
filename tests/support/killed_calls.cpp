/*
 * Ends a process by SIGKILL after a set number of file calls and tells the parent how its child
 * ended. The child is meant to call kill_after_file_calls itself: fork gives it its own copy of
 * the counters and the call table, so the parent's stay as they were.
 */
#include "tests/support/killed_calls.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "core/file_calls.h"

namespace testing_support {
namespace {

int kill_after = 0;
int returned = 0;
std::size_t piece = 256;

// The check follows the real call, so with kill_after 3 the third call has taken effect when the
// process dies.
void one_call_returned() {
  if (++returned == kill_after) ::raise(SIGKILL);
}

const core::FileCalls& real() { return core::system_file_calls(); }

// Every call of the seam, counted after it returns.
template <auto member, typename... Args>
auto counted(Args... args) {
  const auto result = (real().*member)(args...);
  one_call_returned();
  return result;
}

}  // namespace

void kill_after_file_calls(int calls, std::size_t write_piece) {
  // Zero needs its own check: returned is already 1 at the first comparison and would never match.
  if (calls <= 0) ::raise(SIGKILL);
  kill_after = calls;
  returned = 0;
  piece = write_piece;
  core::FileCalls calls_in_use = real();
  calls_in_use.open = counted<&core::FileCalls::open, const char*, int, mode_t>;
  calls_in_use.write = [](int fd, const void* data, std::size_t size) {
    // A short write, so the caller must send the rest: 600 bytes in pieces of 256 go as 256, 256
    // and 88, three counted calls.
    const ssize_t put = real().write(fd, data, std::min(size, piece));
    one_call_returned();
    return put;
  };
  calls_in_use.flush_file = counted<&core::FileCalls::flush_file, int>;
  calls_in_use.flush_folder = counted<&core::FileCalls::flush_folder, int>;
  calls_in_use.close = counted<&core::FileCalls::close, int>;
  calls_in_use.rename = counted<&core::FileCalls::rename, const char*, const char*>;
  calls_in_use.fchmod = counted<&core::FileCalls::fchmod, int, mode_t>;
  calls_in_use.fchown = counted<&core::FileCalls::fchown, int, uid_t, gid_t>;
  calls_in_use.unlink = counted<&core::FileCalls::unlink, const char*>;
  calls_in_use.mkdir = counted<&core::FileCalls::mkdir, const char*, mode_t>;
  core::file_calls() = calls_in_use;
}

std::optional<int> exit_status_in_child(const std::function<void()>& child) {
  const pid_t pid = ::fork();
  if (pid < 0) {
    ADD_FAILURE() << "no process could be started";
    // No exit status is negative, so -1 cannot be mistaken for one.
    return -1;
  }
  if (pid == 0) {
    child();
    ::_exit(99);  // a child that returned: never a status a test expects
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) {
    ADD_FAILURE() << "the child could not be waited for";
    return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended otherwise: " << status;
  return std::nullopt;
}

}  // namespace testing_support
