#pragma once
// Registering a cash post against the selected budget post.

#include "ui/main_window.h"
#include "ui/post_forms.h"

namespace cash {

// Asks for an amount and registers it as today's cash post of the selected budget post.
void command6_click(ui::MainWindow& form);

// The cash post form's registration: the form's mistakes refused (a post
// that is not one of the budget year's, a date in another year than the
// post's, an amount that is none), then the steps of Command6 against the
// chosen post, on the chosen date instead of today's, with the amount as the
// form stores it; the cash posts listed in List2 are listed again. True when
// saved.
bool register_from_form(ui::MainWindow& form, const ui::CashPostEntry& entry);

}  // namespace cash
