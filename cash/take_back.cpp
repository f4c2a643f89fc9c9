/*
 * Undo and redo redraw only when the history call returns true: the budget first, then List2
 * through the click handler of the view recorded in list2_listing; with None, List2 is left alone.
 */
#include "cash/take_back.h"

#include "budget/outside_change.h"
#include "cash/all_cash_posts.h"
#include "cash/period_report.h"
#include "ui/history.h"

namespace cash {

void show_files_anew(ui::MainWindow& form) {
  budget::show_budget_anew(form);
  switch (form.list2_listing) {
    case ui::CashListing::Month: command7_click(form); break;
    case ui::CashListing::All: command8_click(form); break;
    case ui::CashListing::None: break;
  }
}

void undo_click(ui::MainWindow& form) {
  if (ui::undo_change(form)) show_files_anew(form);
}

void redo_click(ui::MainWindow& form) {
  if (ui::redo_change(form)) show_files_anew(form);
}

}  // namespace cash
