#pragma once
// A budget year's figures straight from the budget items, summed post by
// post as the year summary sums them into its fields: each running sum
// written as text and read back before the next post adds to it.

#include "core/holders.h"
#include "core/item_file.h"
#include "ui/budget_year.h"

namespace budget {

// The posts in `items` before the end marker at `end_index` whose year
// characters are `year`'s text, summed by the holders of `holders`.
ui::BudgetYear budget_year(const core::ItemTable& items, int end_index, int year, const core::Holders& holders,
                           char decimal_separator);

}  // namespace budget
