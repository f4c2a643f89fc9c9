#pragma once
// Separated values as the banks write them: a separator, fields that may be
// quoted (a quoted field may hold the separator, a line break and "" for a
// quote), lines ended by CR LF, LF or CR. Blank lines are left out.

#include <string_view>

#include "import/grid.h"

namespace importing {

Grid read_separated(std::string_view text, char separator);

}  // namespace importing
