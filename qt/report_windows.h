#pragma once
// The year overview and the month report on paper and in PDF need Qt Charts
// and Qt Print Support, which a start would otherwise load and relocate
// before the window shows. The program finds them in a module of its own,
// loaded the first time one of them is asked for; tests link them directly.

#include <QByteArray>
#include <QString>
#include <string>

#include "core/holders.h"
#include "ui/month_report.h"
#include "qt/month_report_print.h"

class QWidget;

namespace ui::qt {

struct ReportWindows {
  // A new overview window of `parent`, deleted when it is closed.
  // Its holder lines are those of `holders`.
  QWidget* (*open_overview)(int year, char decimal_separator, const core::Holders& holders, QWidget* parent);
  // Moves an open overview to the year.
  void (*show_overview_year)(QWidget* overview, int year);
  // Reads an open overview's year anew, its holder lines named by `holders`.
  void (*show_overview_anew)(QWidget* overview, const core::Holders& holders);
  PrintOutcome (*print_month_report)(QWidget* parent, const MonthReport& report, const std::string& today);
  // The report as PDF bytes; empty when it cannot be drawn.
  QByteArray (*month_report_pdf)(const MonthReport& report, const std::string& today);
};

// The functions, or null after telling the user in a message box over
// `parent` that the program's part for them cannot be loaded.
const ReportWindows* report_windows(QWidget* parent);

}  // namespace ui::qt

// The module's one entry point, by this name.
extern "C" const ui::qt::ReportWindows* kronvakt_report_windows();
