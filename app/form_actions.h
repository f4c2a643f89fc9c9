#pragma once
// The Redigera menu's post forms: a new budget post, a change of the one the
// post browser shows, and a cash post on a date of its own.

#include "ui/main_window.h"

class QWidget;

namespace ui::qt {
class MainFrame;
}

namespace app {

void add_post_form_actions(ui::MainWindow& form, ui::qt::MainFrame& frame);

// The flows behind the actions, for the actions and the tests: each opens
// its form (unless the post browser is closed, which the user is told) and
// stores what it gives on OK.
void open_new_budget_post_form(ui::MainWindow& form, QWidget* parent);
void open_change_budget_post_form(ui::MainWindow& form, QWidget* parent);
void open_cash_post_form(ui::MainWindow& form, QWidget* parent);

}  // namespace app
