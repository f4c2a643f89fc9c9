#pragma once
// The report of one month of the cash book against the budget.

#include "ui/main_window.h"

namespace cash {

// Shows HScroll3's year in v_year; the report takes it at the next Command7.
void hscroll3_change(ui::MainWindow& form);
// Shows HScroll4's month in v_manad; the report takes it at the next Command7.
void hscroll4_change(ui::MainWindow& form);
// Reports the chosen year and month: its cash posts, their sums against the budget.
void command7_click(ui::MainWindow& form);

}  // namespace cash
