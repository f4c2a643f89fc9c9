#pragma once
// The month report on paper and in PDF, laid out for A4.

#include <QByteArray>
#include <QString>
#include <string>

#include "ui/month_report.h"

class QPagedPaintDevice;
class QWidget;

namespace ui::qt {

// The heading's two lines: "Månadsrapport mars 2026" and the date of
// printing, "Utskriven 2026-03-31" (today given as mm-dd-yyyy).
QString report_heading(const MonthReport& report);
QString printed_on(const std::string& today);
// Which budget the figures are set against: "Jämfört med budget 2026", or
// "Ingen budget för 2026 att jämföra med".
QString compared_with(const MonthReport& report);

// Draws the report on the device's pages, from the first; a long list of
// posts goes on over as many pages as it needs. False when the device
// cannot be painted on.
bool paint_month_report(QPagedPaintDevice& device, const MonthReport& report,
                        const std::string& today);

// The report as a whole PDF document, made in memory so that the file is
// written by the program's own writer for output files; empty when it cannot
// be drawn.
QByteArray month_report_pdf(const MonthReport& report, const std::string& today);

enum class PrintOutcome { Printed, Cancelled, Failed };

// Asks for a printer in the print dialog and prints there.
PrintOutcome print_month_report(QWidget* parent, const MonthReport& report, const std::string& today);

}  // namespace ui::qt
