#pragma once
// The report of one month of the cash book against the budget.

#include "ui/main_window.h"

namespace cash {

void hscroll3_change(ui::MainWindow& form);
void hscroll4_change(ui::MainWindow& form);
void command7_click(ui::MainWindow& form);

}  // namespace cash
