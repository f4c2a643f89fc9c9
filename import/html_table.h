#pragma once
// The older Excel export of some banks is no Excel file but an HTML page with
// one table. Read with a small tolerant scanner: rows are <tr>, cells <td> or
// <th>; other tags are dropped, character references are decoded and blanks
// run together. Unclosed cells and rows end at the next one, as browsers do.

#include <string_view>

#include "import/grid.h"

namespace importing {

// `text` is already in Windows-1252 (decode_text).
Grid read_html_table(std::string_view text);

// Whether the text looks like an HTML page: it begins with a tag and holds
// a table or an html element.
bool looks_like_html_table(std::string_view text);

}  // namespace importing
