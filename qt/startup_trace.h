#pragma once
// Start-up timing marks, printed to standard error when the environment
// variable KRONVAKT_STARTUP_TRACE is set: milliseconds since the first mark,
// and since the previous one. Costs one branch when unset.

namespace ui::qt {
void startup_mark(const char* what);
}
