#pragma once
// Next year's budget in one step: the posts of a year, for the holders
// chosen, copied into the year after with their amounts changed by a
// percentage and rounded to whole kronor. A post the new year already has
// (same direction, same post_tail) is left as it is.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/item_file.h"
#include "ui/main_window.h"

namespace budget {

struct NewYearRequest {
  int from_year = 0;
  std::vector<std::string> holder_codes;  // codes of the form's holders: "Tov", "Nel", "Fam"
  double percent = 0;                     // +3: 1 000 becomes 1 030
};

struct NewYearPost {
  std::string description;
  std::string amount;
  friend bool operator==(const NewYearPost&, const NewYearPost&) = default;
};

struct NewYearPlan {
  int from_year = 0;
  int to_year = 0;
  std::vector<NewYearPost> added;  // in the order of the posts they copy
  int already_there = 0;           // posts of the year left out: the new year has them
};

// The latest year that a post of the table (up to the end marker at
// `end_index`) belongs to; nothing when no post has a year.
std::optional<int> latest_budget_year(const core::ItemTable& table, int end_index, char decimal_separator);

// An amount's leading number changed by `percent`, as a whole number of
// kronor, rounded half away from zero: "999", +3 gives "1029".
std::string changed_amount(std::string_view amount, double percent, char decimal_separator);

NewYearPlan plan_new_year(const core::ItemTable& table, int end_index, const NewYearRequest& request,
                          char decimal_separator);

// Why the plan cannot be saved into a file whose end marker stands at
// `end_index` (no room, nothing to add, a year the window cannot show, a
// damaged file); empty when it can. Windows-1252.
std::string new_year_refusal(const NewYearPlan& plan, int end_index);

// A line of the list shown before saving: description, two blanks, amount.
std::string preview_line(const NewYearPost& post);

// Saves the plan's posts after the file's posts: one save, one backup, one
// step of the history. The file must still be what budget_items was loaded
// from; false, after telling the user, when nothing was saved.
bool add_new_year(ui::MainWindow& form, const NewYearPlan& plan);

}  // namespace budget
