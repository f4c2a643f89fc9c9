#pragma once
// The two data files, by bare name in the working directory.

namespace ui {
inline constexpr const char* budget_file = "kronbudg";
inline constexpr const char* cash_file = "kronkass";
}  // namespace ui
