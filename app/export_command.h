#pragma once
// "kronvakt --exportera UTMAPP [MAPP]": the spreadsheet export for scripts,
// run before any window or toolkit exists.

#include <QString>

namespace app {

// Whether the command line asks for the export (its first argument is
// "--exportera"), so that no window is to be made.
bool asks_for_export(int argc, char* argv[]);

// Checks the arguments after "--exportera" and runs the export; 2 with the
// usage on standard error for a wrong command line.
int run_export_command(int argc, char* argv[]);

// Writes kassabok.csv and budget.csv into `out_dir` from the data files in
// `data_dir` (empty: the current folder), with the system's decimal
// separator. Says how it went in Swedish, on standard output when both files
// were written (status 0), else on standard error (status 1).
int run_export(const QString& out_dir, const QString& data_dir);

}  // namespace app
