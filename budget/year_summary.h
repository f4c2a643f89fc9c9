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

// Sets the budget year to this year, which opens it.
void command1_click(ui::MainWindow& form);
// Loads the budget file and shows HScroll1's year; a year without posts closes the panel.
void hscroll1_change(ui::MainWindow& form);
// Lists the year's posts in List1 and fills the count and sums from budget_items.
void recompute_budget_year(ui::MainWindow& form, RecountRules rules = {});

}  // namespace budget
