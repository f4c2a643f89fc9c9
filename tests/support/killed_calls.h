#pragma once
// For tests that kill a child process in the middle of a change: after this,
// every file call of the file layer is counted, and the process dies with
// SIGKILL as soon as `calls` of them have returned (at once for 0). Writes go
// out in pieces of at most `write_piece` bytes, so that a kill can also fall
// between two pieces of one file.

#include <cstddef>

namespace testing_support {

void kill_after_file_calls(int calls, std::size_t write_piece = 256);

}  // namespace testing_support
