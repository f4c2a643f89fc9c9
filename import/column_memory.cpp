/*
 * Keeps the column choices a user has made as a vector and turns it into pairs of strings and
 * back. remember_choice stores a choice under the header_key of its header row, and
 * remembered_choice computes the same key for the rows of a new table to find it again. Columns
 * count from 0 in memory and from 1 in the stored text; column_number and choice_text make that
 * shift and must stay in step.
 */
#include "import/column_memory.h"

#include <charconv>

#include "core/cp1252.h"

namespace importing {
namespace {

// The words must match those in mark_of, or a choice written by choice_text could not be read
// back.
const char* mark_word(DecimalMark mark) {
  switch (mark) {
    case DecimalMark::Comma:
      return "komma";
    case DecimalMark::Point:
      return "punkt";
    case DecimalMark::Either:
      break;
  }
  return "okänt";
}

std::optional<DecimalMark> mark_of(std::string_view word) {
  if (word == "komma") return DecimalMark::Comma;
  if (word == "punkt") return DecimalMark::Point;
  if (word == core::w1252("okänt")) return DecimalMark::Either;
  return std::nullopt;
}

std::optional<std::size_t> column_number(std::string_view text) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number from 1 to max_columns: "3" gives 2, while "", "0", "3x" and
  // "257" give nothing.
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > max_columns) return std::nullopt;
  return value - 1;
}

std::optional<RememberedColumns> parse_choice(std::string key, std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Empty parts are kept, so a missing number is refused by column_number instead of shifting the
  // later parts. "1;3;4;komma" becomes the columns 0, 2 and 3 with Comma.
  for (std::size_t semicolon; (semicolon = text.find(';', start)) != std::string_view::npos; start = semicolon + 1) {
    parts.push_back(text.substr(start, semicolon - start));
  }
  parts.push_back(text.substr(start));
  if (parts.size() != 4) return std::nullopt;
  const auto date = column_number(parts[0]);
  const auto words = column_number(parts[1]);
  const auto amount = column_number(parts[2]);
  const auto mark = mark_of(parts[3]);
  if (!date || !words || !amount || !mark) return std::nullopt;
  return RememberedColumns{std::move(key), *date, *words, *amount, *mark};
}

std::string choice_text(const RememberedColumns& columns) {
  return std::to_string(columns.date_column + 1) + ";" + std::to_string(columns.text_column + 1) + ";" +
         std::to_string(columns.amount_column + 1) + ";" + core::w1252(mark_word(columns.mark));
}

}  // namespace

std::optional<ColumnChoice> remembered_choice(const std::vector<RememberedColumns>& memory, const Grid& grid) {
  // Rows are the outer loop, so the topmost row with a known key decides, whatever the order of
  // the memory.
  for (std::size_t r = 0; r < grid.rows.size() && r < header_search_rows; ++r) {
    const std::string key = header_key(grid, r);
    if (key.empty()) continue;
    for (const RememberedColumns& columns : memory) {
      if (columns.key != key) continue;
      ColumnChoice choice;
      choice.header_row = r;
      choice.date_column = columns.date_column;
      choice.text_column = columns.text_column;
      choice.amount_column = columns.amount_column;
      choice.mark = columns.mark;
      return choice;
    }
  }
  return std::nullopt;
}

bool remember_choice(std::vector<RememberedColumns>& memory, const Grid& grid, const ColumnChoice& choice) {
  if (!choice.header_row || *choice.header_row >= grid.rows.size()) return false;
  std::string key = header_key(grid, *choice.header_row);
  // A key must be storable as an item; one that is not is simply not remembered.
  if (key.empty() || core::item_fault(key)) return false;
  RememberedColumns columns{std::move(key), choice.date_column, choice.text_column, choice.amount_column, choice.mark};
  for (RememberedColumns& known : memory) {
    if (known.key == columns.key) {
      known = std::move(columns);
      return true;
    }
  }
  // Each choice takes two items, hence half of max_items. The entry at the front gives way; a
  // replaced choice keeps its place and does not move to the back.
  if (memory.size() >= static_cast<std::size_t>(core::max_items / 2)) memory.erase(memory.begin());
  memory.push_back(std::move(columns));
  return true;
}

ColumnsRead columns_from_items(const core::ItemTable& table, int end_index) {
  ColumnsRead read;
  // Keys and choices alternate, so an odd number of items means that a key has lost its choice.
  if (end_index % 2 != 0) {
    read.error = core::w1252("Filen kronkolumner är skadad: den har ett udda antal rader.");
    return read;
  }
  for (int i = 0; i + 1 < end_index; i += 2) {
    auto columns = parse_choice(table.at(i), table.at(i + 1));
    if (!columns) {
      // The choice of the pair at i is item i + 1, which is row i + 2 counted from 1. One bad pair
      // empties the whole memory.
      read.error = core::w1252("Filen kronkolumner är skadad: rad ") + std::to_string(i + 2) +
                   core::w1252(" är inget kolumnval.");
      read.memory.clear();
      return read;
    }
    read.memory.push_back(std::move(*columns));
  }
  return read;
}

int columns_to_items(const std::vector<RememberedColumns>& memory, core::ItemTable& table) {
  int index = 0;
  for (const RememberedColumns& columns : memory) {
    table.set(index, columns.key);
    table.set(index + 1, choice_text(columns));
    index += 2;
  }
  table.set(index, std::string(core::end_marker));
  // The last index before the end marker: two choices fill items 0 to 3 and give 3, an empty
  // memory gives -1.
  return index - 1;
}

}  // namespace importing
