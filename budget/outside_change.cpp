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
  form.budget_last = load.end_index - 2;
  build_post_lines(form);
  // Lowering the maximum below the value shows the new last post at once.
  form.HScroll2.set_max(browser_max(load.end_index));
  show_post_line(form, form.HScroll2.value());
  recompute_budget_year(form);
}

}  // namespace budget
