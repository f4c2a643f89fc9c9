/*
 * Lays out a month's report on A4 pages, either as a PDF in memory or on a printer the user picks.
 * Both ways end in paint_month_report, so they give the same text and order. It sets a font on the
 * painter and then asks PageWriter for a line, a row or a figure; PageWriter measures with that
 * font, so the font must be set first. Sizes come from the device's own metrics, which lets one
 * layout serve different resolutions.
 */
#include "qt/month_report_print.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include "qt/main_view.h"
#include "qt/text_codec.h"

namespace ui::qt {
namespace {

QPageLayout a4_layout() {
  // A4 is 210 by 297 mm, so these margins leave 170 by 261 mm for the report.
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 18),
                     QPageLayout::Millimeter);
}

QFont report_font(double points, bool bold = false) {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                    QStringLiteral("Arial")});
  // Points rather than pixels, so the text is equally large on paper at any resolution.
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// Walks down the page; starts a new page when a line no longer fits.
class PageWriter {
 public:
  PageWriter(QPainter& painter, QPagedPaintDevice& device, QString continued)
      : painter_(painter), device_(device), continued_(std::move(continued)) {
    // Measured once, so the painter must already be active and the page layout settled when the
    // writer is made.
    area_ = QRect(0, 0, painter.device()->width(), painter.device()->height());
  }

  int width() const { return area_.width(); }

  // Room for `height` more, on this page or the next.
  void need(int height) {
    // A line that ends exactly at the bottom still fits: with a page of 3000 and y_ at 2960, a
    // height of 40 stays and 41 moves on.
    if (y_ + height <= area_.height()) return;
    device_.newPage();
    y_ = 0;
    // The caller measured its line in its own font and draws it after this returns, so that font
    // is put back below.
    const QFont font = painter_.font();
    painter_.setFont(report_font(8));
    // This calls need() again, but with y_ at 0 the line fits and no further page is started.
    line_step(continued_, Qt::AlignLeft);
    space();
    painter_.setFont(font);
  }

  // One line of text across the page.
  void line_step(const QString& text, Qt::Alignment align) {
    // Measured for the painter's device; metrics for the screen would give far too low a line at
    // print resolution.
    const int height = QFontMetrics(painter_.font(), painter_.device()).height();
    need(height);
    painter_.drawText(QRect(0, y_, area_.width(), height), align | Qt::AlignVCenter, text);
    y_ += height;
  }

  // Columns at fractions of the width; the last one is right-aligned.
  void row(const QStringList& cells, const QList<double>& starts, bool right_last = true) {
    const QFontMetrics metrics(painter_.font(), painter_.device());
    const int height = metrics.height();
    need(height);
    // Needs a start for each cell. With starts 0, 0.2 and 0.75 on a width of 2000, the cells span
    // 0 to 400, 400 to 1500 and 1500 to 2000.
    for (int i = 0; i < cells.size(); ++i) {
      const int left = static_cast<int>(starts[i] * area_.width());
      const int right =
          i + 1 < cells.size() ? static_cast<int>(starts[i + 1] * area_.width()) : area_.width();
      const bool last = i + 1 == cells.size();
      // A third of the line height is kept free, so a cut text does not touch the next column.
      const QString text = metrics.elidedText(cells[i], Qt::ElideRight, right - left - height / 3);
      painter_.drawText(QRect(left, y_, right - left, height),
                        ((last && right_last) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                        text);
    }
    y_ += height;
  }

  // A caption and a figure in a box of its colour, as the window shows it.
  void figure(const QString& caption, const QString& value, const QColor* colour) {
    const QFontMetrics metrics(painter_.font(), painter_.device());
    const int height = metrics.height() * 4 / 3;
    need(height);
    painter_.drawText(QRect(0, y_, area_.width() * 6 / 10, height), Qt::AlignLeft | Qt::AlignVCenter,
                      caption);
    // The box is an eighth lower than its row, which leaves a gap between boxes under each other.
    // A line height of 48 gives a row of 64, a box of 56 and a gap of 8.
    const QRect box(area_.width() * 6 / 10, y_, area_.width() * 4 / 10, height - height / 8);
    // Null means no box, just the figure. The painter has no brush set, so drawRect only outlines
    // the fill.
    if (colour) {
      painter_.fillRect(box, *colour);
      painter_.drawRect(box);
    }
    painter_.drawText(box.adjusted(height / 4, 0, -height / 4, 0), Qt::AlignRight | Qt::AlignVCenter,
                      value);
    y_ += height;
  }

  void space(int lines = 1) {
    // Counts in half lines: space() is half a line, space(2) a whole one. It may run past the
    // bottom; the next need() then starts a new page.
    y_ += lines * QFontMetrics(painter_.font(), painter_.device()).height() / 2;
  }

  void rule() {
    need(4);
    painter_.drawLine(0, y_ + 1, area_.width(), y_ + 1);
    y_ += QFontMetrics(painter_.font(), painter_.device()).height() / 3;
  }

 private:
  QPainter& painter_;
  QPagedPaintDevice& device_;
  QString continued_;
  QRect area_;
  // Top of the next free line, in device units from the top of the printable area.
  int y_ = 0;
};

QString text(const std::string& cp1252) { return to_qstring(cp1252); }

}  // namespace

QString report_heading(const MonthReport& report) {
  return QStringLiteral("Månadsrapport ") + text(report_period_text(report));
}

QString printed_on(const std::string& today) {
  return QStringLiteral("Utskriven ") + QString::fromStdString(iso_date(today));
}

QString compared_with(const MonthReport& report) {
  // An empty budget year means there is no budget; the same test leaves out the comparison figures
  // in paint_month_report.
  if (report.budget_year.empty()) {
    return QStringLiteral("Ingen budget för ") + text(report.year) + QStringLiteral(" att jämföra med");
  }
  return QStringLiteral("Jämfört med budget ") + text(report.budget_year);
}

// Begins and ends its own painter, so the device must have no other painter active. False means
// that painting could not begin or did not end well.
bool paint_month_report(QPagedPaintDevice& device, const MonthReport& report,
                        const std::string& today) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  painter.setPen(Qt::black);
  const QString heading = report_heading(report);
  PageWriter page(painter, device, heading + QStringLiteral(" (forts.)"));

  painter.setFont(report_font(16, true));
  page.line_step(heading, Qt::AlignLeft);
  painter.setFont(report_font(9));
  page.line_step(printed_on(today), Qt::AlignLeft);
  page.line_step(compared_with(report), Qt::AlignLeft);
  if (report.single_post) {
    page.line_step(QStringLiteral("Endast kassaposter till budgetposten ") +
                       text(report.selected_description),
                   Qt::AlignLeft);
  }
  page.space(2);

  // The date gets 20 % of the width, the post 55 % and the sum the last 25 %.
  const QList<double> columns = {0.0, 0.2, 0.75};
  painter.setFont(report_font(10, true));
  page.row({QStringLiteral("Datum"), QStringLiteral("Post"), QStringLiteral("Summa")}, columns);
  page.rule();
  painter.setFont(report_font(10));
  for (const ReportPost& post : report.posts) {
    // Any direction other than these two is printed as it stands.
    const QString direction = post.direction == "in"   ? QStringLiteral("in ")
                              : post.direction == "ut" ? QStringLiteral("ut ")
                                                       : text(post.direction) + QStringLiteral(" ");
    page.row({QString::fromStdString(iso_date(post.date)), direction + text(post.tail), text(post.amount)},
             columns);
  }
  if (report.posts.empty()) page.line_step(QStringLiteral("Inga kassaposter denna månad."), Qt::AlignLeft);
  page.rule();
  page.space();

  painter.setFont(report_font(11));
  const QColor white_box = qcolor(white);
  // Without a budget year there is nothing to set the registered sums against.
  const bool compared = !report.budget_year.empty();
  page.figure(QStringLiteral("Antal registrerade poster"), text(report.count), &white_box);
  // Expenses and income are switched on separately, so a report can hold either, both or neither.
  if (report.expenses_shown) {
    page.space();
    page.figure(QStringLiteral("Registrerade utgifter"), text(report.registered_expenses), &white_box);
    if (compared) {
      page.figure(QStringLiteral("Budget poster totalt ut"), text(report.budgeted_expenses), &white_box);
      // A local, because figure() takes a pointer; it is used only during the call.
      const QColor colour = qcolor(report.expense_difference.colour);
      page.figure(QStringLiteral("+- jämfört mot Budget"), text(report.expense_difference.text), &colour);
    }
  }
  if (report.income_shown) {
    page.space();
    page.figure(QStringLiteral("Registrerade inkomster"), text(report.registered_income), &white_box);
    if (compared) {
      page.figure(QStringLiteral("Budget poster totalt in"), text(report.budgeted_income), &white_box);
      const QColor colour = qcolor(report.income_difference.colour);
      page.figure(QStringLiteral("+- jämfört mot Budget"), text(report.income_difference.text), &colour);
    }
  }
  // Printed whenever the report holds a value, with or without a budget year.
  if (report.overall) {
    page.space();
    painter.setFont(report_font(11, true));
    page.figure(QStringLiteral("Över-/underskott för månaden"), text(*report.overall), &white_box);
  }
  // Ended here rather than by the destructor, so that a failure at the end reaches the caller.
  return painter.end();
}

QByteArray month_report_pdf(const MonthReport& report, const std::string& today) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return {};
  bool painted = false;
  {
    // The writer finishes the document (its trailer) when it goes.
    QPdfWriter writer(&buffer);
    // Layout and resolution come before painting, since PageWriter measures the page as it starts.
    // At 300 dots an inch, 170 mm is about 2008 units.
    writer.setPageLayout(a4_layout());
    writer.setResolution(300);
    writer.setTitle(report_heading(report));
    writer.setCreator(QStringLiteral("Kronvakt"));
    painted = paint_month_report(writer, report, today);
  }
  buffer.close();
  // An empty array stands for failure, so a half-painted document is not handed out.
  return painted ? bytes : QByteArray();
}

PrintOutcome print_month_report(QWidget* parent, const MonthReport& report, const std::string& today) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(a4_layout());
  printer.setDocName(report_heading(report));
  // The dialog writes the user's choices into this same printer, and painting starts afterwards,
  // so the page is measured with those choices in force.
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Skriv ut månadsrapport"));
  // Cancelling returns before a painter is begun, so nothing is sent to the printer.
  if (dialog.exec() != QDialog::Accepted) return PrintOutcome::Cancelled;
  return paint_month_report(printer, report, today) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

}  // namespace ui::qt
