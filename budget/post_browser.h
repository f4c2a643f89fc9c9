#pragma once
// The post browser: HScroll2 over every post of the budget file, v_post
// showing the selected post's line, yellow when it carries the binder mark.

#include <string_view>
#include <vector>

#include "ui/main_window.h"
#include "ui/post_forms.h"

namespace budget {

// Opens the post browser and editor on the budget file's first post.
void command2_click(ui::MainWindow& form);
// Shows the post HScroll2 now selects in v_post, yellow when it has the binder mark.
void hscroll2_change(ui::MainWindow& form);

// A click on a line of List1 moves the post browser to that post, as moving
// HScroll2 there would; only while the browser is open.
void list1_click(ui::MainWindow& form);

// The posts of the budget year that byear shows, in the file's order up to
// budget_last: line k is line k of List1 as the recount writes it.
std::vector<ui::PostChoice> budget_year_posts(const ui::MainWindow& form);

// Whether the post browser is open, which the post forms need: a budget
// year, a selected post. When it is not, it is opened as the two buttons
// open it, the budget year first; a file that cannot be read is told, and a
// browser that still has no post tells how to open it.
bool open_post_browser(ui::MainWindow& form);

// Shows line `index` of post_lines in v_post with the colour of its binder mark.
void show_post_line(ui::MainWindow& form, int index);

// HScroll2's maximum for a file whose end marker stands at `end_index`: the
// number of posts less one, an odd end index rounded half to even.
int browser_max(int end_index);

}  // namespace budget
