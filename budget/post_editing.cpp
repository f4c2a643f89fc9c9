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

bool both_filled(const ui::MainWindow& form) {
  return !form.Text1.text().empty() && !form.Text2.text().empty();
}

// A typed text that the file cannot carry is refused before it is used,
// and the boxes keep it so that it can be corrected.
bool refuse_unstorable_input(ui::MainWindow& form) {
  const struct {
    const ui::TextBox& box;
    const char* what;
  } boxes[] = {{form.Text1, "Beskrivningen"}, {form.Text2, "Summan"}};
  for (const auto& [box, what] : boxes) {
    const std::string reason = ui::unstorable_text_reason(box.text());
    if (reason.empty()) continue;
    form.dialogs().message_box(core::w1252(std::string(what) + " kan inte sparas. ") + reason +
                                   core::w1252(" Rätta texten och försök igen."),
                               ui::MessageStyle::Warning, std::nullopt);
    return true;
  }
  return false;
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
// (coloured, so that the colour always belongs to the line), the boxes emptied.
void show_changed_posts(ui::MainWindow& form) {
  build_post_lines(form);
  show_post_line(form, form.HScroll2.value());
  form.Text1.set_text("");
  form.Text2.set_text("");
}

// The pairs a save up to `last_index` writes.
int posts_up_to(int last_index) { return last_index < 0 ? 0 : last_index / 2 + 1; }

}  // namespace

bool acceptable_description(std::string_view description, char decimal_separator, const core::Holders& holders) {
  return !core::description_layout_fault(description, decimal_separator, holders);
}

void command3_click(ui::MainWindow& form) {
  const bool replace = both_filled(form);
  if (replace && refuse_unstorable_input(form)) return;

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
  if (replace) {
    form.budget_items.set(s, form.Text1.text());
    form.budget_items.set(s + 1, form.Text2.text());
  }
  if (auto error = save_budget(form, save_last)) {
    // The file still holds the old post, and so does the table.
    form.budget_items.set(s, old_description);
    form.budget_items.set(s + 1, old_amount);
    form.budget_last = previous_last;
    report_budget_save_error(form, *error);
    return;
  }
  show_changed_posts(form);
  recompute_budget_year(form, {.holder_sums_strict = true, .colour_surplus = true});
}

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
  show_changed_posts(form);
  recompute_budget_year(form);
}

void command5_click(ui::MainWindow& form) {
  const bool filled = both_filled(form);
  if (filled && refuse_unstorable_input(form)) return;

  int end_index = 0;
  if (!load_to_last_post(form, end_index)) return;
  bool saved = false;
  if (filled) {
    if (!acceptable_description(form.Text1.text(), form.decimal_separator(), form.holders)) {
      form.dialogs().message_box("Fel inmatning", ui::MessageStyle::Plain, std::nullopt);
    } else if (posts_up_to(form.budget_last) >= max_posts) {
      form.dialogs().message_box(
          core::w1252("Budgetfilen rymmer högst 500 poster och är full. Den nya posten har inte "
                      "lagts upp; ta bort en post först."),
          ui::MessageStyle::Warning, std::nullopt);
      return;
    } else if (auto error = save_budget(form, form.budget_last, std::nullopt,
                                        NewPost{form.Text1.text(), form.Text2.text()})) {
      report_budget_save_error(form, *error);
      return;
    } else {
      saved = true;
    }
  }
  if (saved) {
    reload_after_save(form, end_index);
  } else if (!load_to_last_post(form, end_index)) {
    return;
  }
  show_changed_posts(form);
  recompute_budget_year(form);
  form.HScroll2.set_max(browser_max(end_index));
}

}  // namespace budget
