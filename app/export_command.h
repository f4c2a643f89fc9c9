#pragma once
// "kronvakt --exportera UTMAPP [MAPP]": the spreadsheet export for scripts,
// run before any window exists.

#include <optional>

namespace app {

// Whether the command line asks for the export (its first argument is
// "--exportera"), so that no window is to be made.
bool asks_for_export(int argc, char* argv[]);

// Runs the export that the command line asks for and gives the exit status:
// 0 when both files were written, 1 when they could not be, 2 for a wrong
// command line. Messages go to the standard streams in Swedish.
int run_export_command(int argc, char* argv[]);

}  // namespace app
