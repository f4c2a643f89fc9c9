#pragma once
// "kronvakt --exportera UTMAPP [MAPP]": the spreadsheet export for scripts,
// run before any window or toolkit exists.

#include <QString>

namespace app {

// Writes kassabok.csv and budget.csv into `out_dir` (made when missing, and
// taken away again when the export fails) from the data files in `data_dir`
// (empty: the current folder), with the system's decimal separator. Says how
// it went in Swedish, on standard output when both files were written
// (status 0), else on standard error (status 1).
int run_export(const QString& out_dir, const QString& data_dir);

}  // namespace app
