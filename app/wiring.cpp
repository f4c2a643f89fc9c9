/*
 * Ties the form's buttons, scroll bars and budget list to free functions in budget, cash and ui.
 * Each handler gets the whole form, so the handlers share their state through it and not through
 * the wiring.
 */
#include "app/wiring.h"

#include "budget/post_browser.h"
#include "budget/post_editing.h"
#include "budget/year_summary.h"
#include "cash/all_cash_posts.h"
#include "cash/period_report.h"
#include "cash/registration.h"
#include "ui/startup.h"

namespace app {

void wire_handlers(ui::MainWindow& form) {
  // Copied into each lambda. The controls that keep the lambdas belong to the form, so the form
  // must stay at this address while they can fire.
  ui::MainWindow* f = &form;
  form.Command1.on_click([f] { budget::command1_click(*f); });
  form.HScroll1.on_change([f] { budget::hscroll1_change(*f); });
  form.Command2.on_click([f] { budget::command2_click(*f); });
  form.HScroll2.on_change([f] { budget::hscroll2_change(*f); });
  form.List1.on_click([f] { budget::list1_click(*f); });
  form.Command3.on_click([f] { budget::command3_click(*f); });
  form.Command4.on_click([f] { budget::command4_click(*f); });
  form.Command5.on_click([f] { budget::command5_click(*f); });
  form.Command6.on_click([f] { cash::command6_click(*f); });
  form.Command7.on_click([f] { cash::command7_click(*f); });
  form.HScroll3.on_change([f] { cash::hscroll3_change(*f); });
  form.HScroll4.on_change([f] { cash::hscroll4_change(*f); });
  form.Command8.on_click([f] { cash::command8_click(*f); });
  form.Command9.on_click([f] { ui::command9_click(*f); });
}

}  // namespace app
