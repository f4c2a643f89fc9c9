#pragma once
// "kronvakt --importera FIL [MAPP]": the statement's rows registered without
// a window, for scripts: every row that a rule gives a budget post of its
// year and that the ledger does not hold yet.

#include <QString>

namespace app {

// Prints, in Swedish, one line on standard output for each row left out
// with its reason, and what was registered. Status 0 when no row was left,
// 1 when some were (also when the cash book had no room for them: nothing is
// registered then), 2 when the statement or a data file cannot be read or
// written, or the folder is held by a running Kronvakt.
int run_import(const QString& statement_file, const QString& data_dir);

}  // namespace app
