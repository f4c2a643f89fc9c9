#pragma once
// The columns the user chose for a table of unknown layout, remembered by the
// table's header line (header_key), so that the bank's next statement is
// read at once.
//
// In the item file "kronkolumner": pairs of the header key and the choice,
// the end marker last. The choice is "DATUM;TEXT;BELOPP;TECKEN": the three
// columns counted from 1 and the decimal mark, "komma", "punkt" or "okänt"
// (either: the last mark followed by one or two digits).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_files.h"
#include "core/item_file.h"
#include "import/statement.h"

namespace importing {

inline constexpr std::string_view columns_file = core::columns_file;

struct RememberedColumns {
  std::string key;  // header_key of the table's row of column names
  std::size_t date_column = 0;
  std::size_t text_column = 0;
  std::size_t amount_column = 0;
  DecimalMark mark = DecimalMark::Either;
  friend bool operator==(const RememberedColumns&, const RememberedColumns&) = default;
};

// How far down a table its header line is looked for.
inline constexpr std::size_t header_search_rows = 30;

// The remembered choice for a table: the first of its rows (within
// header_search_rows) whose key is remembered. Nothing when none is.
std::optional<ColumnChoice> remembered_choice(const std::vector<RememberedColumns>& memory, const Grid& grid);

// Remembers a choice made below a header row (a choice without one has
// nothing to be known by, and false is given). The same key chosen again
// replaces the earlier choice.
bool remember_choice(std::vector<RememberedColumns>& memory, const Grid& grid, const ColumnChoice& choice);

struct ColumnsRead {
  std::vector<RememberedColumns> memory;
  std::string error;  // Swedish, when the items are no remembered columns
  bool ok() const { return error.empty(); }
};

ColumnsRead columns_from_items(const core::ItemTable& table, int end_index);
// Into a table for core's save; gives the SaveRequest's last index.
int columns_to_items(const std::vector<RememberedColumns>& memory, core::ItemTable& table);

}  // namespace importing
