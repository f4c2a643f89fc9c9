#pragma once
// For tests that kill a child process in the middle of a change: after this,
// every file call of the file layer is counted, and the process dies with
// SIGKILL as soon as `calls` of them have returned (at once for 0). Writes go
// out in pieces of at most `write_piece` bytes, so that a kill can also fall
// between two pieces of one file.

#include <cstddef>
#include <functional>
#include <optional>

namespace testing_support {

void kill_after_file_calls(int calls, std::size_t write_piece = 256);

// Runs `child` in a process of its own, which is to end by _exit (or be
// killed): the status it exited with, or nothing when SIGKILL ended it.
// Any other end is a test failure.
std::optional<int> exit_status_in_child(const std::function<void()>& child);

}  // namespace testing_support
