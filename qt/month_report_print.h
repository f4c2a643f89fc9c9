#pragma once
// The month report on paper and in PDF, laid out for A4.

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

// Writes the report as a PDF file. The file is replaced only once the whole
// document is written. False, with the system's reason, when it cannot be.
bool write_month_report_pdf(const QString& path, const MonthReport& report,
                            const std::string& today, QString* reason = nullptr);

enum class PrintOutcome { Printed, Cancelled, Failed };

// Asks for a printer in the print dialog and prints there.
PrintOutcome print_month_report(QWidget* parent, const MonthReport& report, const std::string& today);

}  // namespace ui::qt
