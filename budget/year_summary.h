#pragma once
// Opening a budget year: its posts in List1, their count, each holder's
// expense, total in, total out and the planned surplus in green or red.

#include "ui/main_window.h"

namespace budget {

// How a recount reads the holder sums back before adding to them, and
// whether it colours kv_sum; the editing handlers differ in both.
struct RecountRules {
  bool holder_sums_strict = false;  // strict_number instead of leading_number
  bool colour_surplus = true;
};

void command1_click(ui::MainWindow& form);
void hscroll1_change(ui::MainWindow& form);
void recompute_budget_year(ui::MainWindow& form, RecountRules rules = {});

}  // namespace budget
