#include "budget/post_browser.h"

#include "budget/budget_file.h"
#include "budget/visibility.h"
#include "budget/year_summary.h"
#include "core/conversions.h"
#include "core/description_layout.h"
#include "core/cp1252.h"
#include "ui/file_messages.h"

namespace budget {

int browser_max(int end_index) {
  // end_index is at most 1000, so the result always fits.
  return core::to_small_int(end_index / 2.0 - 1).value_or(-1);
}

void show_post_line(ui::MainWindow& form, int index) {
  const std::string& line = form.post_line(index);
  form.v_post.set_background(core::line_shows_binder_mark(line) ? ui::yellow : ui::white);
  form.v_post.set_caption(line);
}

void hscroll2_change(ui::MainWindow& form) { show_post_line(form, form.HScroll2.value()); }

std::vector<ui::PostChoice> budget_year_posts(const ui::MainWindow& form) {
  std::vector<ui::PostChoice> posts;
  const std::string& year = form.byear.caption();
  for (int j = 0; j <= form.budget_last && core::ItemTable::in_range(j); j += 2) {
    const std::string& description = form.budget_items.at(j);
    if (BudgetPost::year(description) != year) continue;
    const std::string& amount = form.budget_items.at(j + 1);
    posts.push_back({j / 2, post_tail(description) + "  " + amount, description, amount});
  }
  return posts;
}

void list1_click(ui::MainWindow& form) {
  if (!form.HScroll2.visible()) return;
  const int line = form.List1.selected();
  const std::vector<ui::PostChoice> posts = budget_year_posts(form);
  if (line < 0 || static_cast<std::size_t>(line) >= posts.size()) return;
  // The list is the recount's; should the table have been read anew since,
  // a line that no longer reads as its post moves nothing.
  const ui::PostChoice& post = posts[static_cast<std::size_t>(line)];
  if (form.List1.lines().size() != posts.size() ||
      form.List1.lines()[static_cast<std::size_t>(line)] != post.line) {
    return;
  }
  form.HScroll2.set_value(post.post);
}

bool open_post_browser(ui::MainWindow& form) {
  const auto open = [&form] { return form.HScroll2.visible() && form.HScroll2.max() >= 0; };
  if (open()) return true;
  // A file that cannot be read is told once, here, not by each button.
  if (const core::LoadResult load = load_budget(form); !load.ok()) {
    ui::report_file_error(form, *load.error);
    return false;
  }
  if (!form.List1.visible()) command1_click(form);
  if (!form.HScroll2.visible()) command2_click(form);
  if (open()) return true;
  form.dialogs().message_box(
      core::w1252("Öppna först budgetåret med \"Hämta samtliga budget poster\" och posterna med "
                  "\"Ny budget post/ Ändra budget post / Registrera Kassa post\"."),
      ui::MessageStyle::Plain, std::nullopt);
  return false;
}

void command2_click(ui::MainWindow& form) {
  const core::LoadResult load = load_budget(form);
  if (!load.ok()) {
    ui::report_file_error(form, *load.error);
    return;
  }

  // Lowering the maximum below the value, and setting the value to 0, each
  // run the change handler here, on the lines of the previous build.
  ui::ScrollBar& bar = form.HScroll2;
  bar.set_min(0);
  bar.set_max(browser_max(load.end_index));
  bar.show();
  bar.set_value(0);

  set_visible({&form.v_post, &form.Label19, &form.Command4, &form.Command5, &form.Command6, &form.Check1,
               &form.Label12},
              true);
  build_post_lines(form);
  show_post_line(form, bar.value());
  set_visible({&form.Text1, &form.Text2, &form.Label2, &form.Label3, &form.Command3}, true);
}

}  // namespace budget
