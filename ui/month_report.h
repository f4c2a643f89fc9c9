#pragma once
// The month report as a document to print: the posts of one month with the
// count, the registered sums, the budgeted totals, the two comparisons with
// their colours and the overall result. The cash book fills it; the print
// layout draws it.

#include <optional>
#include <string>
#include <vector>

#include "ui/controls.h"

namespace ui {

struct ReportPost {
  int index = -1;         // slot of its description in the cash file, or in its archive file
  bool archived = false;  // read from the archive of closed years, not from kronkass
  std::string date;       // as registered, mm-dd-yyyy
  std::string direction;  // "in", "ut" or what the description holds
  std::string line;       // as List2 shows it: cash_tail, two blanks, amount
  std::string tail;       // person name and designation
  std::string amount;     // as stored
  int part = 0;           // the archive part it was read from, 0 for kronkass
};

// A month's registered cash posts with their count and the sums of their
// expenses and income, each sum kept as the window keeps a running sum.
struct MonthTotals {
  std::vector<ReportPost> posts;
  std::string count;     // checker1
  std::string expenses;  // Label13
  std::string income;    // v_kin
};

struct ReportFigure {
  std::string text;
  Colour colour = white;
};

struct MonthReport {
  std::string year;        // v_year's text
  std::string month;       // v_manad's text
  std::string budget_year;  // the budget year compared with; empty for none
  int month_number = 0;    // 1 to 12, or 0 when v_manad shows none of them
  bool single_post = false;
  std::string selected_description;  // the budget post in single-post mode

  std::vector<ReportPost> posts;
  std::string count;
  // Which sides the window shows: in single-post mode only the selected
  // post's direction.
  bool expenses_shown = true;
  bool income_shown = true;
  std::string registered_expenses;
  std::string registered_income;
  std::string budgeted_expenses;    // empty until a budget year is open
  std::string budgeted_income;
  ReportFigure expense_difference;  // budgeted less registered expenses
  ReportFigure income_difference;   // registered less budgeted income
  // The month's over- or under-spend, when the report compares both sides
  // with an open budget year.
  std::optional<std::string> overall;
};

// "januari" ... "december"; empty outside 1 to 12.
std::string swedish_month_name(int month);

// "mars 2026", or "månad 13 år 2026" for a month that has no name (Windows-1252).
std::string report_period_text(const MonthReport& report);

// mm-dd-yyyy as yyyy-mm-dd; any other text unchanged.
std::string iso_date(const std::string& mm_dd_yyyy);

}  // namespace ui
