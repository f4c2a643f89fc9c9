#pragma once
// The two data files of the window, by bare name in the working directory.

#include "core/data_files.h"

namespace ui {
using core::budget_file;
using core::cash_file;
}  // namespace ui
