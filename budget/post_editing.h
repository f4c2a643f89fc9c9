#pragma once
// Replacing, deleting and adding budget posts. Each change writes the whole
// budget file, rebuilds post_lines, shows the selected post and recounts the
// budget year, so that the file, the list and the sums agree.

#include <string_view>

#include "ui/main_window.h"
#include "ui/post_forms.h"

namespace budget {

// Replaces the selected post with the one typed in Text1 and Text2.
void command3_click(ui::MainWindow& form);
// Deletes the selected post.
void command4_click(ui::MainWindow& form);
// Adds the post typed in Text1 and Text2 after the last one.
void command5_click(ui::MainWindow& form);

// The budget post form's add and change of the selected post: the form's
// first mistake refused with its own message, then the steps of Command5 and
// Command3 with the post the form composes instead of the boxes' texts,
// which stay as they are. True when the file was written.
bool add_post_from_form(ui::MainWindow& form, const ui::BudgetPostEntry& entry);
bool replace_post_from_form(ui::MainWindow& form, const ui::BudgetPostEntry& entry);

// The layout check of a new post's description: direction "in" or "ut", a
// year above 1998 in characters 3 to 6, person code "Nel", "Tov" or "Fam".
bool acceptable_description(std::string_view description, char decimal_separator, const core::Holders& holders);

// The most posts the budget file holds.
inline constexpr int max_posts = 500;

}  // namespace budget
