/*
 * Copies a year's posts into the next in two stages: plan_new_year works out the posts to append
 * from the item table alone, and add_new_year writes them to the budget file. Between the two
 * stands new_year_refusal, which add_new_year runs against the table as it is at that moment, so a
 * plan made earlier is checked again before anything is written. Both latest_budget_year and the
 * planning walk the table through each_post and leave it to year_of which year a post belongs to.
 */
#include "budget/new_year.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "budget/budget_file.h"
#include "budget/outside_change.h"
#include "budget/post_editing.h"
#include "core/conversions.h"
#include "core/cp1252.h"
#include "ui/data_files.h"
#include "ui/data_safety.h"

namespace budget {
namespace {

// The last year the window's year selector reaches.
constexpr int last_shown_year = 2060;

// The digit check comes before the conversion, so a year field such as "2 24" or "-202" gives
// nothing, whatever strict_small_int would make of it.
std::optional<int> year_of(std::string_view description, char decimal_separator) {
  const std::string year = BudgetPost::year(description);
  if (year.size() != 4 || year.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const auto value = core::strict_small_int(year, decimal_separator);
  if (!value) return std::nullopt;
  return *value;
}

// The pairs of the file: descriptions at even slots below the end marker.
template <typename Visit>
void each_post(const core::ItemTable& table, int end_index, Visit visit) {
  // With the end marker at 5 this visits slots 0-1 and 2-3 and passes over the lone description in
  // slot 4; an end index of 0 or -1 visits nothing.
  for (int j = 0; j + 1 < end_index && core::ItemTable::in_range(j + 1); j += 2) {
    visit(table.at(j), table.at(j + 1));
  }
}

}  // namespace

std::optional<int> latest_budget_year(const core::ItemTable& table, int end_index, char decimal_separator) {
  std::optional<int> latest;
  each_post(table, end_index, [&](const std::string& description, const std::string&) {
    if (const auto year = year_of(description, decimal_separator)) latest = std::max(latest.value_or(*year), *year);
  });
  return latest;
}

std::string changed_amount(std::string_view amount, double percent, char decimal_separator) {
  // Multiplying before dividing keeps whole numbers exact up to the last step: "50" with +1 is
  // 5050 / 100 = 50.5, which gives "51". Text after the leading number is not carried over.
  const double value = core::leading_number(amount, decimal_separator) * (100.0 + percent) / 100.0;
  // Beyond what a whole number holds exactly the amount stays as written.
  if (!std::isfinite(value) || std::fabs(value) > 1e15) return std::string(amount);
  return std::to_string(std::llround(value));
}

NewYearPlan plan_new_year(const core::ItemTable& table, int end_index, const NewYearRequest& request,
                          char decimal_separator) {
  NewYearPlan plan;
  plan.from_year = request.from_year;
  plan.to_year = request.from_year + 1;
  const std::string to_year = std::to_string(plan.to_year);

  // What the new year holds already, by direction and post_tail.
  std::set<std::pair<std::string, std::string>> present;
  // This pass must finish before the copying starts, since posts of the new year can stand
  // anywhere in the table, even ahead of those they match.
  each_post(table, end_index, [&](const std::string& description, const std::string&) {
    if (year_of(description, decimal_separator) == plan.to_year) {
      present.insert({BudgetPost::direction(description), post_tail(description)});
    }
  });
  const auto chosen = [&](const std::string& description) {
    const std::string code = BudgetPost::person_code(description);
    return std::find(request.holder_codes.begin(), request.holder_codes.end(), code) !=
           request.holder_codes.end();
  };
  each_post(table, end_index, [&](const std::string& description, const std::string& amount) {
    if (year_of(description, decimal_separator) != request.from_year || !chosen(description)) return;
    const std::string direction = BudgetPost::direction(description);
    const std::string tail = post_tail(description);
    // The insert both tests and records the key, so a second post of the old year with the same
    // direction and tail is also left out and counted.
    if (!present.insert({direction, tail}).second) {
      ++plan.already_there;
      return;
    }
    // Only characters 3-6 change: "xx2024Nel" becomes "xx2025Nel", and the person code keeps its
    // position because it is part of the tail.
    plan.added.push_back({direction + to_year + tail, changed_amount(amount, request.percent, decimal_separator)});
  });
  return plan;
}

std::string new_year_refusal(const NewYearPlan& plan, int end_index) {
  const std::string year = std::to_string(plan.to_year);
  // Tested first because the post count further down is end_index / 2, which holds only for whole
  // pairs; -1, no end marker found, is caught here too.
  if (end_index < 0 || end_index % 2 != 0) {
    return core::w1252(
        "Budgetfilen kronbudg är skadad: dess sista post saknar summa. Inga poster har lagts till.");
  }
  if (plan.to_year > last_shown_year) {
    return core::w1252("Budgetåret " + year + " ligger efter " + std::to_string(last_shown_year) +
                       ", det sista år fönstret kan visa. Inga poster har lagts till.");
  }
  if (plan.added.empty()) {
    return core::w1252("Det finns inga poster att lägga till i " + year +
                       (plan.already_there > 0 ? ": budgetåret har redan alla valda poster."
                                               : ": året " + std::to_string(plan.from_year) +
                                                     " har inga poster för de valda personerna."));
  }
  const int posts = end_index / 2;
  const int room = std::max(0, max_posts - posts);
  if (static_cast<int>(plan.added.size()) > room) {
    return core::w1252("Budgetfilen rymmer högst " + std::to_string(max_posts) + " poster och har " +
                       std::to_string(posts) + ". Det får plats " + std::to_string(room) +
                       " poster till, men " + std::to_string(plan.added.size()) +
                       " skulle läggas till. Inga poster har lagts till.");
  }
  return {};
}

std::string preview_line(const NewYearPost& post) { return post.description + "  " + post.amount; }

bool add_new_year(ui::MainWindow& form, const NewYearPlan& plan) {
  const int end_index = end_index_in_table(form);
  if (const std::string refusal = new_year_refusal(plan, end_index); !refusal.empty()) {
    form.dialogs().message_box(refusal, ui::MessageStyle::Warning, std::nullopt);
    return false;
  }
  core::SaveRequest request;
  // The slot of the last amount, so every existing pair stays ahead of the new ones.
  request.last_index = end_index - 1;
  for (const NewYearPost& post : plan.added) {
    request.extra_items.push_back(post.description);
    request.extra_items.push_back(post.amount);
  }
  // Opened only after the plan was accepted, so a refusal opens no step; it stays open across the
  // save and the update of the table.
  const ui::ChangeScope step(form.history, core::w1252("Nytt budgetår ") + std::to_string(plan.to_year));
  std::string written;
  if (auto error = ui::save_data_file(form, ui::budget_file, form.budget_items, request, &written)) {
    report_budget_save_error(form, *error);
    return false;
  }
  // Only the table is brought up to date here; budget_last, the post lines and the scroll bar stay
  // as they were until show_budget_anew runs.
  core::parse_items(written, form.budget_items, ui::budget_file);
  return true;
}

}  // namespace budget
