#include "import/csv_reader.h"

#include "import/text_decoding.h"

namespace importing {

Grid read_separated(std::string_view text, char separator) {
  Grid grid;
  GridRow row;
  std::string field;
  bool quoted = false;        // inside quotes
  bool field_started = false;  // anything seen for this field (so an empty quoted field counts)
  int line = 1;
  row.line = 1;

  auto end_field = [&] {
    if (row.cells.size() < max_columns) row.cells.push_back({std::string(field), false});
    field.clear();
    field_started = false;
  };
  auto end_row = [&] {
    end_field();
    bool any = false;
    for (const Cell& c : row.cells) any = any || !trim(c.text).empty();
    if (any) grid.rows.push_back(std::move(row));
    row = GridRow{};
  };

  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          i += 2;
          continue;
        }
        quoted = false;
      } else {
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
        field += c;
      }
      ++i;
      continue;
    }
    if (c == '"' && trim(field).empty()) {
      // An opening quote; blanks before it are not part of the field.
      field.clear();
      quoted = true;
      field_started = true;
      ++i;
      continue;
    }
    if (c == separator) {
      end_field();
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      end_row();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++i;
      ++line;
      row.line = line;
      continue;
    }
    field += c;  // a quote in the middle of an unquoted field stays as it is
    field_started = true;
    ++i;
  }
  if (field_started || !field.empty() || !row.cells.empty()) end_row();
  return grid;
}

}  // namespace importing
