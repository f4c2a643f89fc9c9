#pragma once
// Budget posts: pairs of items in the budget file, a description and an
// amount. The description's fields are read by character position, counted
// from 1: direction 1-2, year 3-6, person code 7-9, post_tail 7 to the end.

#include <optional>
#include <string>
#include <string_view>

#include "core/item_file.h"
#include "core/text_positions.h"
#include "ui/main_window.h"

namespace budget {

struct BudgetPost {
  static std::string direction(std::string_view description) { return core::chars(description, 1, 2); }
  static std::string year(std::string_view description) { return core::chars(description, 3, 6); }
  static std::string person_code(std::string_view description) { return core::chars(description, 7, 9); }
  // The description less its first six characters: person name, blank,
  // designation with its binder mark. Empty for a shorter description.
  static std::string post_tail(std::string_view description);
  static double amount_value(std::string_view amount, char decimal_separator);
};

inline std::string post_tail(std::string_view description) { return BudgetPost::post_tail(description); }

// Loads "kronbudg" into budget_items; the table changes only on success.
core::LoadResult load_budget(ui::MainWindow& form);

// Rewrites "kronbudg" from budget_items: the pairs up to last_index except
// the one left out, then the new post, then the end marker. After a save
// that succeeded, budget_items holds exactly the items written.
struct NewPost {
  std::string description;
  std::string amount;
};
std::optional<core::FileError> save_budget(ui::MainWindow& form, int last_index,
                                           std::optional<int> leave_out = std::nullopt,
                                           std::optional<NewPost> new_post = std::nullopt);

// Line k of post_lines for every post up to budget_last: description, two
// blanks, amount. Lines above are left as they were.
void build_post_lines(ui::MainWindow& form);

// The slot of the first end marker in budget_items: after a load or a save,
// where the file ends. -1 when there is none.
int end_index_in_table(const ui::MainWindow& form);

}  // namespace budget
