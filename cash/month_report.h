#pragma once
// The month report as a document: what Command7 shows for the chosen year
// and month in the current mode, gathered without touching the window, for
// printing and for PDF.

#include "core/item_file.h"
#include "ui/main_window.h"
#include "ui/month_report.h"

namespace cash {

using ui::MonthReport;
using ui::ReportFigure;
using ui::ReportPost;
using ui::iso_date;
using ui::report_period_text;
using ui::swedish_month_name;

// The report of the posts in `cash` (end index `end_index`, as a load gives
// it) for the form's year, month, mode, selected post and budget totals.
MonthReport month_report(const ui::MainWindow& form, const core::ItemTable& cash, int end_index);

}  // namespace cash
