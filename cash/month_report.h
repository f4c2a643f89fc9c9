#pragma once
// The month report as a document: what Command7 shows for the chosen year
// and month in the current mode, gathered without touching the window; and
// the same for printing and for PDF, against the report year's own budget.

#include <optional>
#include <string>
#include <vector>

#include "core/item_file.h"
#include "ui/cash_archive.h"
#include "ui/main_window.h"
#include "ui/month_report.h"

namespace cash {

using ui::MonthReport;
using ui::MonthTotals;
using ui::ReportFigure;
using ui::ReportPost;
using ui::iso_date;
using ui::report_period_text;
using ui::swedish_month_name;

// The cash posts in `cash` (end index `end_index`) registered in `year` and
// `month`, both compared as numbers with the characters of the registration
// date; with `tail`, only those whose cash_tail is that text.
MonthTotals month_totals(const core::ItemTable& cash, int end_index, double year, double month,
                         const std::optional<std::string>& tail, char decimal_separator);
// The same over several tables in turn (archive files, then kronkass), the
// posts in that order.
MonthTotals month_totals(const std::vector<ui::CashPart>& parts, double year, double month,
                         const std::optional<std::string>& tail, char decimal_separator);

// The month's over- or under-spend: both differences against the budget plus
// the planned surplus, each with its own sign, which is the registered income
// less the registered expenses.
std::string overall_result(const std::string& income_difference, const std::string& expense_difference,
                           const std::string& surplus, char decimal_separator);

// The report of the posts in `cash` (end index `end_index`, as a load gives
// it) for the form's year, month, mode, selected post and budget totals.
// The posts of `archive` (the report year's archive file) come first, in
// their file's order, and are counted and summed as the others are.
MonthReport month_report(const ui::MainWindow& form, const core::ItemTable& cash, int end_index,
                         const std::vector<ui::CashPart>& archive = {});

// The report year of v_year when it names one that can have an archive
// file, else nothing.
std::optional<int> archive_year_of(const ui::MainWindow& form);

// The same month for paper and PDF, compared with the budget of the report's
// own year, whatever year the budget panel shows: that year's totals summed
// from `budget_items` (end marker at `budget_end`) as the year summary sums
// them, and in single-post mode that year's post of the selected post's
// direction and tail. Without a budget post in that year the report
// compares with nothing.
MonthReport printed_month_report(const ui::MainWindow& form, const core::ItemTable& cash, int cash_end,
                                 const core::ItemTable& budget_items, int budget_end,
                                 const std::vector<ui::CashPart>& archive = {});

}  // namespace cash
