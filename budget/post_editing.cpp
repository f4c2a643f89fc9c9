#include "budget/post_editing.h"

#include <string>

#include "budget/budget_file.h"
#include "budget/outside_change.h"
#include "budget/post_browser.h"
#include "budget/year_summary.h"
#include "core/conversions.h"
#include "core/cp1252.h"
#include "core/description_layout.h"
#include "ui/file_messages.h"

namespace budget {
namespace {

// A text that the file cannot carry is refused before it is used, and the
// boxes or the form keep it so that it can be corrected.
bool refuse_unstorable_input(ui::MainWindow& form, const NewPost& post) {
  const struct {
    const std::string& text;
    const char* what;
  } texts[] = {{post.description, "Beskrivningen"}, {post.amount, "Summan"}};
  for (const auto& [text, what] : texts) {
    const std::string reason = ui::unstorable_text_reason(text);
    if (reason.empty()) continue;
    form.dialogs().message_box(core::w1252(std::string(what) + " kan inte sparas. ") + reason +
                                   core::w1252(" Rätta texten och försök igen."),
                               ui::MessageStyle::Warning, std::nullopt);
    return true;
  }
  return false;
}

// The typed post, when both boxes hold text.
std::optional<NewPost> typed_post(const ui::MainWindow& form) {
  if (form.Text1.text().empty() || form.Text2.text().empty()) return std::nullopt;
  return NewPost{form.Text1.text(), form.Text2.text()};
}

// After a save that succeeded: reads the file back as load_to_last_post does.
// When that read fails the user is told, and the table, which already holds
// what was written, stands for the file, so the window still shows it.
void reload_after_save(ui::MainWindow& form, int& end_index) {
  const core::LoadResult load = load_budget(form);
  if (load.ok()) {
    end_index = load.end_index;
  } else {
    ui::report_file_error(form, *load.error);
    end_index = end_index_in_table(form);
  }
  form.budget_last = end_index - 2;
}

// Loads the budget file and points budget_last at its last post's
// description; false, after telling the user, when it cannot be read.
bool load_to_last_post(ui::MainWindow& form, int& end_index) {
  const core::LoadResult load = load_budget(form);
  if (!load.ok()) {
    ui::report_file_error(form, *load.error);
    return false;
  }
  end_index = load.end_index;
  form.budget_last = end_index - 2;
  return true;
}

// What every change ends with: the lines rebuilt, the selected post shown
// (coloured, so that the colour always belongs to the line), the boxes
// emptied after a change typed into them; a change made in the form leaves
// what stands in them.
enum class Boxes { Empty, Keep };
void show_changed_posts(ui::MainWindow& form, Boxes boxes) {
  build_post_lines(form);
  show_post_line(form, form.HScroll2.value());
  if (boxes == Boxes::Keep) return;
  form.Text1.set_text("");
  form.Text2.set_text("");
}

// The pairs a save up to `last_index` writes.
int posts_up_to(int last_index) { return last_index < 0 ? 0 : last_index / 2 + 1; }

}  // namespace

bool acceptable_description(std::string_view description, char decimal_separator, const core::Holders& holders) {
  return !core::description_layout_fault(description, decimal_separator, holders);
}

namespace {

// The replace: the selected post becomes `post` (with nothing, the posts stay
// as they are), the file is written and the year recounted. True when saved.
bool replace_selected(ui::MainWindow& form, const std::optional<NewPost>& post, Boxes boxes) {
  if (post && refuse_unstorable_input(form, *post)) return false;

  const int previous_last = form.budget_last;
  form.budget_last = 2 * form.HScroll2.max();
  // A file whose last description has no amount (end index 3, 7, ...) ends
  // with that description alone after the pairs the browser covers; the save
  // keeps it, as it does for the other odd end indices.
  int save_last = form.budget_last;
  if (form.budget_items.at(save_last + 2) != core::end_marker &&
      form.budget_items.at(save_last + 3) == core::end_marker) {
    save_last += 2;
  }
  const int s = 2 * form.HScroll2.value();
  const std::string old_description = form.budget_items.at(s);
  const std::string old_amount = form.budget_items.at(s + 1);
  const ui::ChangeScope step(form.history, post ? core::w1252("Ersätt budgetposten ") + old_description
                                                : std::string("Spara budgetfilen"));
  if (post) {
    form.budget_items.set(s, post->description);
    form.budget_items.set(s + 1, post->amount);
  }
  if (auto error = save_budget(form, save_last)) {
    // The file still holds the old post, and so does the table.
    form.budget_items.set(s, old_description);
    form.budget_items.set(s + 1, old_amount);
    form.budget_last = previous_last;
    report_budget_save_error(form, *error);
    return false;
  }
  show_changed_posts(form, boxes);
  recompute_budget_year(form, {.holder_sums_strict = true, .colour_surplus = true});
  return true;
}

}  // namespace

void command3_click(ui::MainWindow& form) { replace_selected(form, typed_post(form), Boxes::Empty); }

void command4_click(ui::MainWindow& form) {
  ui::ScrollBar& bar = form.HScroll2;
  const int previous_last = form.budget_last;
  form.budget_last = 2 * bar.max();
  if (bar.max() <= 0) {
    form.dialogs().message_box(
        core::w1252("Du måste ha kvar minst 1 post. Borttaget Godkänns inte. Editera posten nedan."),
        ui::MessageStyle::Plain, std::nullopt);
    return;
  }
  const int s = 2 * bar.value();
  const ui::ChangeScope step(form.history, "Ta bort budgetposten " + form.budget_items.at(s));
  const int old_max = bar.max();
  const int old_value = bar.value();

  // With the last post selected this moves the selection to the post before
  // it and shows it, from the lines as they are: its index does not change.
  bar.set_max(old_max - 1);
  if (auto error = save_budget(form, form.budget_last, s)) {
    // Nothing was deleted: the selection goes back to the post.
    bar.set_max(old_max);
    bar.set_value(old_value);
    form.budget_last = previous_last;
    report_budget_save_error(form, *error);
    return;
  }
  int end_index = 0;
  reload_after_save(form, end_index);
  show_changed_posts(form, Boxes::Empty);
  recompute_budget_year(form);
}

namespace {

// The add: `post` is appended when its description passes the layout check
// (else `layout_refusal` is shown); with nothing, or after a refusal, the
// file is read anew. Either way the lines, the year and the browser's range
// show the file. True when the post was saved.
bool add_post(ui::MainWindow& form, const std::optional<NewPost>& post, const std::string& layout_refusal,
              Boxes boxes) {
  if (post && refuse_unstorable_input(form, *post)) return false;

  int end_index = 0;
  if (!load_to_last_post(form, end_index)) return false;
  const ui::ChangeScope step(form.history,
                             core::w1252("Lägg upp budgetposten ") + (post ? post->description : std::string()));
  bool saved = false;
  if (post) {
    if (!acceptable_description(post->description, form.decimal_separator(), form.holders)) {
      form.dialogs().message_box(layout_refusal, ui::MessageStyle::Plain, std::nullopt);
    } else if (posts_up_to(form.budget_last) >= max_posts) {
      form.dialogs().message_box(
          core::w1252("Budgetfilen rymmer högst 500 poster och är full. Den nya posten har inte "
                      "lagts upp; ta bort en post först."),
          ui::MessageStyle::Warning, std::nullopt);
      return false;
    } else if (auto error = save_budget(form, form.budget_last, std::nullopt, *post)) {
      report_budget_save_error(form, *error);
      return false;
    } else {
      saved = true;
    }
  }
  if (saved) {
    reload_after_save(form, end_index);
  } else if (!load_to_last_post(form, end_index)) {
    return false;
  }
  show_changed_posts(form, boxes);
  recompute_budget_year(form);
  form.HScroll2.set_max(browser_max(end_index));
  return saved;
}

}  // namespace

void command5_click(ui::MainWindow& form) {
  add_post(form, typed_post(form), "Fel inmatning", Boxes::Empty);
}

namespace {

// The form's post, or nothing after its first mistake was shown.
std::optional<NewPost> form_post(ui::MainWindow& form, const ui::BudgetPostEntry& entry) {
  if (const std::string problem = ui::budget_entry_problem(entry, form.decimal_separator(), form.holders); !problem.empty()) {
    form.dialogs().message_box(problem, ui::MessageStyle::Warning, std::nullopt);
    return std::nullopt;
  }
  const ui::ComposedPost post = ui::compose_budget_post(entry, form.decimal_separator(), form.holders);
  return NewPost{post.description, post.amount};
}

}  // namespace

bool add_post_from_form(ui::MainWindow& form, const ui::BudgetPostEntry& entry) {
  const std::optional<NewPost> post = form_post(form, entry);
  if (!post) return false;
  return add_post(form, post,
                  core::w1252("Beskrivningen följer inte formen för en budgetpost. Ingen post har lagts upp."),
                  Boxes::Keep);
}

bool replace_post_from_form(ui::MainWindow& form, const ui::BudgetPostEntry& entry) {
  const std::optional<NewPost> post = form_post(form, entry);
  if (!post) return false;
  return replace_selected(form, post, Boxes::Keep);
}

}  // namespace budget
