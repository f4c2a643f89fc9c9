#pragma once
// A budget year's totals straight from the budget items, as the year summary
// writes them into its fields: each holder's expenses, total in, total out
// and the planned surplus. For what needs a year other than the one the
// budget panel shows.

#include <string>

#include "core/item_file.h"

namespace budget {

// A sum as its field holds it: the text number_text writes and that text
// read back, as the next step reads the field.
struct YearAmount {
  std::string text;
  double value = 0;
};

struct YearTotals {
  int posts = 0;  // the year's posts, of any direction and holder
  YearAmount tovard_out, nelma_out, familj_out;
  YearAmount in;       // in_sum
  YearAmount out;      // to_sum: Nelma, Tovard and Familj added in that order
  YearAmount surplus;  // kv_sum: in less out
};

// The posts in `items` before the end marker at `end_index` whose year
// characters are `year`'s text.
YearTotals year_totals(const core::ItemTable& items, int end_index, int year, char decimal_separator);

}  // namespace budget
