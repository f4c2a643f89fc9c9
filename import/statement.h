#pragma once
// A bank's statement read from its export file: one row per transaction.
// Known banks are recognised by their header line; any other table can be
// read once the user has said which columns hold the date, the text and the
// amount.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/amounts.h"
#include "import/grid.h"

namespace importing {

// A file larger than this is no statement (a busy household's year is some
// hundred kilobytes) and is refused before it is read.
inline constexpr std::size_t max_file_bytes = 20u << 20;

enum class Bank { Swedbank, Seb, Nordea, IcaBanken, Lansforsakringar, Handelsbanken, Skandia, Other };

// The bank's name as the program shows it.
std::string bank_name(Bank bank);

struct StatementRow {
  Date date;              // the bank's booking date
  std::string text;       // the bank's text, cleaned (clean_text): fit for the program's files
  std::int64_t amount{};  // öre; below zero for money out
  int line = 0;           // where the row stands in the file, for messages
  friend bool operator==(const StatementRow&, const StatementRow&) = default;
};

struct Statement {
  Bank bank = Bank::Other;
  std::vector<StatementRow> rows;  // in the order of the file
  int skipped_pending = 0;         // rows not yet booked, left out
};

// Which columns hold what, counted from 0, below which row of the grid.
struct ColumnChoice {
  // Index into Grid::rows of the row of column names; the rows after it are
  // read. Nothing: the table has no such row and every row is read.
  std::optional<std::size_t> header_row;
  std::size_t date_column = 0;
  std::size_t text_column = 0;
  std::size_t amount_column = 0;
  DecimalMark mark = DecimalMark::Either;
};

struct ReadResult {
  enum class Kind {
    Read,          // a known bank: `statement` holds the rows
    NeedsColumns,  // a table of unknown layout: `grid` holds it, `guess` a first choice
    Failed,        // `error` says why, in Swedish
  };
  Kind kind = Kind::Failed;
  Statement statement;
  Grid grid;
  ColumnChoice guess;
  std::string error;
};

// Reads a statement from a file's bytes: an .xlsx workbook (by its zip
// signature), an HTML table, or separated values in any of the encodings
// decode_text knows.
ReadResult read_statement(std::string_view bytes);

// The same from a file, whose size is checked before it is read.
ReadResult read_statement_file(const std::string& path);

// The rows of a table of unknown layout, read with the user's choice of
// columns. Rows whose date cell holds no date (sums, notes, blank lines) are
// left out; a row with a date but no readable amount fails the read, since
// leaving out a transaction would be worse than saying so.
ReadResult read_with_columns(const Grid& grid, const ColumnChoice& choice);

// The key under which a column choice can be remembered: the header row's
// cells, trimmed and joined by ';'.
std::string header_key(const Grid& grid, std::size_t header_row);

}  // namespace importing
