// The functions behind ReportWindows: built into the program's module, and
// into the tests directly.

#include <QWidget>

#include "qt/month_report_print.h"
#include "qt/overview_window.h"
#include "qt/report_windows.h"

namespace {

// The table's functions deal in plain QWidget pointers, so that its users need not know the
// window's class.
QWidget* open_overview(int year, char decimal_separator, const core::Holders& holders, QWidget* parent) {
  auto* window = new ui::qt::OverviewWindow(year, decimal_separator, parent, nullptr, nullptr, holders);
  // A closed window deletes itself, so a caller that keeps the returned pointer must be able to
  // notice that, as a QPointer does.
  window->setAttribute(Qt::WA_DeleteOnClose);
  return window;
}

void show_overview_year(QWidget* overview, int year) {
  // For null or a widget of another class the cast gives null, and the call does nothing.
  if (auto* window = qobject_cast<ui::qt::OverviewWindow*>(overview)) window->show_year(year);
}

void show_overview_anew(QWidget* overview, const core::Holders& holders) {
  if (auto* window = qobject_cast<ui::qt::OverviewWindow*>(overview)) window->show_anew(holders);
}


}  // namespace

extern "C" Q_DECL_EXPORT const ui::qt::ReportWindows* kronvakt_report_windows() {
  // Filled by position: the order must stay that of the fields in ReportWindows.
  static const ui::qt::ReportWindows windows{open_overview, show_overview_year, show_overview_anew,
                                             ui::qt::print_month_report, ui::qt::month_report_pdf};
  return &windows;
}
