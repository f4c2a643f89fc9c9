#pragma once
// A budget year against its cash book, month by month: what was registered,
// what the budget says, and whether each month held it. The figures are
// those the window shows: the month report's fields for each month while the
// budget panel shows the same year, and the year summary's totals. So each
// figure is kept as the window keeps it, a text written with number_text and
// read back with leading_number, and every sum is built step by step through
// that round trip.

#include <array>
#include <optional>
#include <string>

#include <vector>

#include "core/holders.h"
#include "core/item_file.h"
#include "ui/budget_year.h"
#include "ui/cash_archive.h"

namespace overview {

// As number_text writes it and as the window reads it back.
using Figure = ui::Figure;

// One month of the year, as the month report shows it.
struct MonthFigures {
  int month = 0;              // 1 to 12
  int posts = 0;              // cash posts dated in the month
  Figure income;              // registered incomes
  Figure expense;             // registered expenses
  Figure budget_income;       // the year's "Totalt in"
  Figure budget_expense;      // the year's "Totalt ut"
  Figure income_difference;   // income less budgeted income
  Figure expense_difference;  // budgeted expense less expense
  // Whether the differences are a result: the month has registrations and
  // has begun. An empty month or one still to come held or broke nothing.
  bool compared = false;
};

// A line beneath the months: a monthly budget, the same for each month
// compared, what was registered in those months, and the difference,
// counted so that zero or more means the budget held. With no month
// compared, the budget is the whole year's and nothing is registered.
struct YearLine {
  Figure budget_month;
  Figure budget_year;
  Figure registered;
  Figure difference;
};

struct YearOverview {
  int year = 0;
  // Whose expenses the holder lines are, in the table's order.
  core::Holders holders = core::Holders::standard();
  std::array<MonthFigures, 12> months;
  // Each holder's expenses, by the holder's place in `holders`.
  std::array<YearLine, core::Holders::count> holder_expenses;
  const YearLine& expenses_of(std::size_t slot) const { return holder_expenses.at(slot); }
  YearLine income;    // all incomes
  YearLine expense;   // all expenses
  // Registered income less registered expenses, against the planned surplus.
  YearLine result;
  // The year lines take January to this month: the last month compared. 0
  // when none is, so the year lines compare nothing.
  int months_compared = 0;
  // The months of the year begun by the date given: 12 for a year gone by,
  // 0 for one still to come.
  int months_begun = 12;
};

// "januari\x96mars", "januari", or empty when no month is compared (Windows-1252).
std::string compared_months_text(const YearOverview& overview);

// The overview from the two files' items: the budget posts in budget_items
// before its end marker at budget_end, the cash posts likewise. `today`
// (mm-dd-yyyy) tells which months have begun.
YearOverview year_overview(const core::ItemTable& budget_items, int budget_end,
                           const core::ItemTable& cash_items, int cash_end, int year,
                           char decimal_separator, const std::string& today,
                           const core::Holders& holders = core::Holders::standard());
// The same over several tables of cash posts (the year's archive file and
// the cash file), taken one after the other.
YearOverview year_overview(const core::ItemTable& budget_items, int budget_end,
                           const std::vector<ui::CashPart>& cash, int year, char decimal_separator,
                           const std::string& today, const core::Holders& holders = core::Holders::standard());

struct LoadedOverview {
  std::optional<YearOverview> overview;
  std::optional<core::FileError> error;  // set when a file could not be read
};

// Reads the budget file, the cash file and the year's archive file of the
// working folder and writes none of them.
LoadedOverview load_year_overview(int year, char decimal_separator, const std::string& today,
                                  const core::Holders& holders = core::Holders::standard());

}  // namespace overview
