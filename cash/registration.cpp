#include "cash/registration.h"

#include <algorithm>
#include <string>
#include <vector>

#include "budget/post_browser.h"
#include "cash/archive.h"
#include "cash/cash_file.h"
#include "cash/cash_views.h"
#include "cash/post_removal.h"
#include "core/conversions.h"
#include "core/cp1252.h"
#include "ui/file_messages.h"
#include "ui/form_amount.h"

namespace cash {
namespace {

constexpr int max_posts = core::max_items / 2;

void refuse(ui::MainWindow& form, const std::string& text) {
  form.dialogs().message_box(text, ui::MessageStyle::Warning, std::nullopt);
}

// Whether the cash book belongs to the budget in memory: some cash post,
// with its month and day taken out, reads exactly as one of the budget
// descriptions up to budget_last.
bool cash_book_matches_budget(const ui::MainWindow& form, int end_index) {
  std::vector<std::string> budget_forms;
  for (int c = 0; c <= end_index - 1; c += 2) {
    budget_forms.push_back(CashPost::budget_form(form.cash_items.at(c)));
  }
  for (int b = 0; b <= form.budget_last && core::ItemTable::in_range(b); b += 2) {
    for (const std::string& cash_form : budget_forms) {
      if (cash_form == form.budget_items.at(b)) return true;
    }
  }
  return false;
}

// Why the cash file cannot take one more post, or empty when it can.
std::string why_no_room(int end_index) {
  if (end_index % 2 != 0) {
    return core::w1252(
        "Kassa filen kronkass är skadad: dess sista post saknar summa. Ingen post har "
        "registrerats.");
  }
  if (end_index / 2 >= max_posts) {
    return core::w1252(
        "Kassa filen kronkass är full: den rymmer högst 500 poster. Ingen post har "
        "registrerats. Gör plats genom att flytta avslutade år till arkivet med Arkiv > "
        "Flytta till arkivet…");
  }
  return {};
}

// Appends the post to cash_items and rewrites the file; a failed save is
// reported and leaves cash_items as it was. True when it was saved.
bool append_post(ui::MainWindow& form, int end_index, const std::string& description,
                 const std::string& amount) {
  const std::string old_end = form.cash_items.at(end_index);
  const std::string old_after = form.cash_items.at(end_index + 1);
  form.cash_items.set(end_index, description);
  form.cash_items.set(end_index + 1, amount);
  if (auto error = save_cash(form, end_index + 1)) {
    form.cash_items.set(end_index, old_end);
    form.cash_items.set(end_index + 1, old_after);
    ui::report_file_error(form, *error);
    // The window shows nothing of the cash file; reading it anew is enough.
    if (error->problem == core::FileProblem::ChangedOutside) load_cash(form);
    return false;
  }
  return true;
}

}  // namespace

namespace {

// The steps before the amount: the cash file read anew, room for one more
// post, the cash book checked against the budget. The end index, or nothing
// after the user was told why not.
std::optional<int> ready_to_register(ui::MainWindow& form) {
  const std::optional<int> end_index = load_cash_or_report(form);
  if (!end_index) return std::nullopt;
  if (const std::string reason = why_no_room(*end_index); !reason.empty()) {
    refuse(form, reason);
    return std::nullopt;
  }
  if (*end_index > 0 && !cash_book_matches_budget(form, *end_index)) {
    form.dialogs().message_box("Fel! Post i kassa filen finns ej i Budget. Kontrolleras.",
                               ui::MessageStyle::Plain, std::nullopt);
    return std::nullopt;
  }
  return end_index;
}

// The post's own tail, not a name rebuilt from its person code, so the cash
// post stays tied to its budget post whatever the name looks like.
std::string cash_description(const SelectedPost& post, const std::string& date) {
  return ui::registered_description(post.description, date);
}

// The steps after the amount: a text the file can carry, with a number in
// it, appended and saved. True when saved.
bool store_registration(ui::MainWindow& form, int end_index, const std::string& description,
                        const std::string& amount) {
  if (const std::string reason = ui::unstorable_text_reason(amount); !reason.empty()) {
    refuse(form, reason + core::w1252(" Summan har inte registrerats."));
    return false;
  }
  // An answer without a number, such as the offered description accepted
  // with Enter, would be a post of 0 kr that the window cannot remove.
  if (!core::has_leading_number(amount, form.decimal_separator())) {
    refuse(form, core::w1252("Summan måste börja med ett tal, till exempel 600 eller 600 kr. Ingen post har "
                             "registrerats."));
    return false;
  }
  const ui::ChangeScope step(form.history, "Registrera kassaposten " + description);
  if (!append_post(form, end_index, description, amount)) return false;
  // Told after the post is saved, while there is still room to make.
  if (const std::string notice = room_notice(end_index / 2 + 1); !notice.empty()) {
    form.dialogs().message_box(notice, ui::MessageStyle::Plain, std::nullopt);
  }
  return true;
}

}  // namespace

void command6_click(ui::MainWindow& form) {
  const std::optional<int> end_index = ready_to_register(form);
  if (!end_index) return;

  const SelectedPost post = selected_post(form);
  const std::string description = cash_description(post, form.today());
  const std::string amount = form.dialogs().input_box(core::w1252("Ange summan för posten"),
                                                      "Budget=" + post.amount, description);
  if (amount.empty()) return;
  store_registration(form, *end_index, description, amount);
}

bool register_from_form(ui::MainWindow& form, const ui::CashPostEntry& entry) {
  const char separator = form.decimal_separator();
  const std::vector<ui::PostChoice> posts = budget::budget_year_posts(form);
  const auto chosen = std::find_if(posts.begin(), posts.end(),
                                   [&](const ui::PostChoice& post) { return post.post == entry.post; });
  const std::string problem = chosen == posts.end()
                                  ? ui::cash_entry_problem("", ui::CashPostEntry{}, separator)
                                  : ui::cash_entry_problem(chosen->description, entry, separator);
  if (!problem.empty()) {
    refuse(form, problem);
    return false;
  }
  const std::optional<int> end_index = ready_to_register(form);
  if (!end_index) return false;
  const SelectedPost post{chosen->description, chosen->amount};
  const std::string amount = ui::read_form_amount(entry.amount, separator)->stored;
  if (!store_registration(form, *end_index, cash_description(post, ui::form_date_text(entry.date)), amount)) {
    return false;
  }
  list_cash_posts_again(form);
  return true;
}

}  // namespace cash
