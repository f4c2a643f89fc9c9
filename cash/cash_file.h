#pragma once
// Cash posts: pairs of items in the cash file, a description and an amount.
// Description: direction 1-2, registration date mm-dd-yyyy 3-12 (month 3-4,
// year 9-12), then person name and designation from 13 on (cash_tail).

#include <optional>
#include <string>
#include <string_view>

#include "budget/budget_file.h"
#include "core/item_file.h"
#include "ui/main_window.h"

namespace cash {

struct CashPost {
  static std::string direction(std::string_view description) { return core::chars(description, 1, 2); }
  static std::string month(std::string_view description) { return core::chars(description, 3, 4); }
  static std::string year(std::string_view description) { return core::chars(description, 9, 12); }
  // The description less its first twelve characters; empty for a shorter one.
  static std::string cash_tail(std::string_view description);
  // The description less its characters 3 to 8 (month, day and their
  // hyphens): the layout of the budget post it was registered against.
  static std::string budget_form(std::string_view description);
};

inline std::string cash_tail(std::string_view description) { return CashPost::cash_tail(description); }

// Loads "kronkass" into cash_items; the table changes only on success.
core::LoadResult load_cash(ui::MainWindow& form);

// Rewrites "kronkass" with the pairs of cash_items up to last_index, less the
// pair whose description is at leave_out.
std::optional<core::FileError> save_cash(ui::MainWindow& form, int last_index,
                                         std::optional<int> leave_out = std::nullopt);

}  // namespace cash
