#pragma once
// Office Open XML workbooks (.xlsx): a zip of XML parts. The workbook names
// its sheets and, through its relationships, the part that holds each; the
// texts of most cells stand once in the shared strings.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "import/grid.h"

namespace importing {

// The most a workbook may unpack to, all parts read together. A statement's
// sheet is well under a mebibyte; the bound stops a small zip that inflates
// to gigabytes, whatever sizes its directory declares.
inline constexpr std::size_t max_unpacked_bytes = 50u << 20;

struct SheetRead {
  std::optional<Grid> grid;
  std::string error;  // Swedish, Windows-1252, when there is no grid
};

// The sheet named `sheet_name` when the workbook has one, else its first
// sheet. Every cell is text (shared, inline or a formula's text) or a number
// as the sheet writes it.
SheetRead read_xlsx(std::string_view bytes, std::string_view sheet_name, std::size_t unpack_limit = max_unpacked_bytes);

}  // namespace importing
