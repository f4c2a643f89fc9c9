/*
 * Brings the window back in step with the budget posts after the file or the table changed by
 * another route. The order is the same throughout: budget_last first, because build_post_lines
 * stops there, then the lines, and only then the scroll bar's maximum, because lowering it can
 * show a line at once.
 */
#include "budget/outside_change.h"

#include "budget/budget_file.h"
#include "budget/post_browser.h"
#include "budget/year_summary.h"
#include "ui/file_messages.h"

namespace budget {

void report_budget_save_error(ui::MainWindow& form, const core::FileError& error) {
  ui::report_file_error(form, error);
  if (error.problem != core::FileProblem::ChangedOutside) return;

  const core::LoadResult load = load_budget(form);
  if (!load.ok()) {
    ui::report_file_error(form, *load.error);
    return;
  }
  // With the end marker at 6 this is 4, the slot of the last description.
  form.budget_last = load.end_index - 2;
  build_post_lines(form);
  // Lowering the maximum below the value shows the new last post at once.
  form.HScroll2.set_max(browser_max(load.end_index));
  show_post_line(form, form.HScroll2.value());
  recompute_budget_year(form);
}

void keep_browser_with_file(ui::MainWindow& form, int end_index) {
  ui::ScrollBar& bar = form.HScroll2;
  if (!bar.visible()) return;
  bool same = bar.max() == browser_max(end_index);
  // Lines are compared in the form build_post_lines gives them, so an unchanged file leaves the
  // browser untouched.
  for (int k = 0; same && k <= bar.max() && core::ItemTable::in_range(2 * k + 1); ++k) {
    same = form.post_line(k) == form.budget_items.at(2 * k) + "  " + form.budget_items.at(2 * k + 1);
  }
  if (same) return;
  form.budget_last = end_index - 2;
  build_post_lines(form);
  bar.set_max(browser_max(end_index));
  show_post_line(form, bar.value());
}

void show_budget_anew(ui::MainWindow& form) {
  const int end_index = end_index_in_table(form);
  if (end_index < 0) return;
  form.budget_last = end_index - 2;
  build_post_lines(form);
  if (form.HScroll2.visible()) {
    form.HScroll2.set_max(browser_max(end_index));
    show_post_line(form, form.HScroll2.value());
  }
  if (form.List1.visible()) recompute_budget_year(form);
}

}  // namespace budget
