#pragma once
// A file's table as read, before anyone knows what its columns mean: the rows
// that hold anything, in order, each with its cells from the first column.

#include <string>
#include <vector>

namespace importing {

struct Cell {
  std::string text;     // Windows-1252; a spreadsheet number cell holds the number as written in the sheet
  bool number = false;  // a spreadsheet number cell (a date cell is one too)
};

struct GridRow {
  int line = 0;  // the line of the file or the row of the sheet, counted from 1, for messages
  std::vector<Cell> cells;
};

struct Grid {
  std::vector<GridRow> rows;
  bool date1904 = false;  // the workbook counts its date serials from 1904
};

// Columns past this are dropped: no statement is that wide, and a sheet that
// names cell XFD1 must not make every row sixteen thousand cells long.
inline constexpr std::size_t max_columns = 256;

}  // namespace importing
