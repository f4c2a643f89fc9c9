#pragma once
// A budget year's figures as one value: the number of its posts, each
// holder's expenses, the total in, the total out and the planned surplus.
// `budget/year_totals` fills it from the budget items; the year overview and
// the printed month report show it, and it is what the year summary's
// fields show for the same year.

#include <array>
#include <string>

#include "core/holders.h"

namespace ui {

// A sum as a field holds it: the text number_text writes, and that text
// read back as the next step reads the field.
struct Figure {
  std::string text;
  double value = 0;
  // Green in the window when zero or more, red below.
  bool held() const { return value >= 0; }
};

struct BudgetYear {
  std::string year;  // the year's four characters, as byear shows it
  int posts = 0;     // antal: the year's posts, of any direction and holder
  // By the holders' places (core::Holders): tv_sum, nm_sum, fa_sum.
  std::array<Figure, core::Holders::count> holder_expenses;
  Figure in;       // in_sum
  Figure out;      // to_sum: the holders' sums added in Holders::total_order
  Figure surplus;  // kv_sum: in less out
};

}  // namespace ui
