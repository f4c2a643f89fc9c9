/*
 * Builds the year window once and then refills the same widgets for each year shown. The year
 * scroll bar holds the current year; a change of it, a call for the same year or new holders all
 * end in reload(), which loads the figures and hands them to fill(), or empties the window and
 * tells the error. The bars, the month table and the year table are filled by position, so the
 * enums, header lists and row lists here must keep the same order as the code that fills them.
 */
#include "qt/overview_window.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/file_messages.h"
#include "qt/main_view.h"
#include "qt/qt_platform.h"
#include "qt/text_codec.h"
#include "qt/view_widgets.h"

namespace ui::qt {
namespace {

// Built on the first call and shared after that: the month table's row names and the source of the
// chart's short names.
const QStringList& month_names() {
  static const QStringList names = {
      QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Mars"),
      QStringLiteral("April"),   QStringLiteral("Maj"),      QStringLiteral("Juni"),
      QStringLiteral("Juli"),    QStringLiteral("Augusti"),  QStringLiteral("September"),
      QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("December")};
  return names;
}

QStringList month_abbreviations() {
  QStringList short_names;
  // "Januari" becomes "jan" and "Augusti" becomes "aug". All twelve differ, which the chart's
  // category axis relies on to keep one place for each month.
  for (const QString& name : month_names()) short_names << name.left(3).toLower();
  return short_names;
}

// The month columns: budget against registered, income then expenses.
enum MonthColumn { Posts, BudgetIn, RegisteredIn, DifferenceIn, BudgetOut, RegisteredOut, DifferenceOut };
// On two lines each, so that the table leaves room beside it for the bars.
const QStringList month_headers = {
    QStringLiteral("Antal\nposter"),  QStringLiteral("Budget\nin"),
    QStringLiteral("Registrerat\nin"), QStringLiteral("+- in mot\nbudget"),
    QStringLiteral("Budget\nut"),     QStringLiteral("Registrerat\nut"),
    QStringLiteral("+- ut mot\nbudget")};

// The year lines' columns and rows name the months they compare: the whole
// year, or January to the last month compared.
QStringList year_headers(const QString& months) {
  // Empty text stands for the whole year, and also for a year where no month is compared.
  if (months.isEmpty()) {
    return {QStringLiteral("Budget per månad"), QStringLiteral("Budget för året"),
            QStringLiteral("Registrerat under året"), QStringLiteral("+- jämfört mot Budget")};
  }
  return {QStringLiteral("Budget per månad"), QStringLiteral("Budget ") + months,
          QStringLiteral("Registrerat ") + months, QStringLiteral("+- jämfört mot Budget")};
}
QStringList year_rows(const QString& months, const core::Holders& holders) {
  QStringList rows;
  // One row for each holder in table order, then three totals; fill() lays its lines in this same
  // order.
  for (const core::Holder& holder : holders.all()) rows << to_qstring(holder.name + " ut");
  rows << QStringLiteral("Totalt in") << QStringLiteral("Totalt ut")
       << (months.isEmpty() ? QStringLiteral("Årets resultat") : QStringLiteral("Årets resultat ") + months);
  return rows;
}
// Three holders and three totals. It must follow the number of names year_rows() gives, and the
// number of lines in fill().
constexpr int year_row_count = 6;

// The bars, one set per figure, in the order of the legend.
enum BarSet { BarBudgetIn, BarRegisteredIn, BarBudgetOut, BarRegisteredOut };

// A read-only table whose rows are selected whole. Tab leaves it instead of walking its cells, so
// the keyboard can reach the rest of the window. Its own vertical scroll bar is off, so a table
// made here needs fit_table() for its last rows to be seen.
QTableWidget* make_table(int rows, const QStringList& columns, const QStringList& row_names,
                         const QString& name, QWidget* parent) {
  auto* table = new QTableWidget(rows, static_cast<int>(columns.size()), parent);
  table->setHorizontalHeaderLabels(columns);
  table->setVerticalHeaderLabels(row_names);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setTabKeyNavigation(false);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->setAccessibleName(name);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return table;
}

QTableWidgetItem* number_item(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

// A difference that is no result: a dash on the table's own background, and
// why in words.
QTableWidgetItem* plain_item(const QString& why) {
  QTableWidgetItem* item = number_item(QStringLiteral("–"));
  item->setData(Qt::AccessibleTextRole, why);
  return item;
}

// A difference in the colours of the main window's comparison fields, and in
// words for a screen reader, which does not see colours.
QTableWidgetItem* difference_item(const overview::Figure& figure) {
  QTableWidgetItem* item = number_item(to_qstring(figure.text));
  // The figure itself says whether the budget held; the sign is not judged here, since more than
  // budgeted is good for income and bad for expenses.
  item->setBackground(qcolor(figure.held() ? green : red));
  item->setForeground(qcolor(black));
  item->setData(Qt::AccessibleTextRole,
                to_qstring(figure.text) +
                    (figure.held() ? QStringLiteral(", budgeten höll") : QStringLiteral(", budgeten höll inte")));
  return item;
}

// Fits a table's height to its rows, so that all of them show without a
// scroll bar, and keeps it wide enough for its headers.
void fit_table(QTableWidget* table) {
  // The header's height, the frame above and below, and then each row as tall as its row header
  // asks.
  int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
  for (int row = 0; row < table->rowCount(); ++row) height += table->verticalHeader()->sectionSizeHint(row);
  table->setMinimumHeight(height);
  table->setMaximumHeight(height);
  // The columns share the width evenly: each as wide as the widest header
  // asks, and a little more, so that no header is cut.
  int column_width = 0;
  // With seven columns and a widest header of 90 pixels, each column gets 98 and the columns
  // together 686, before the row names and the frame are added.
  for (int column = 0; column < table->columnCount(); ++column) {
    column_width = std::max(column_width, table->horizontalHeader()->sectionSizeHint(column) + 8);
  }
  const int width = table->verticalHeader()->sizeHint().width() + 2 * table->frameWidth() +
                    table->columnCount() * column_width;
  table->setMinimumWidth(width);
}

}  // namespace

// A window of its own even with a parent, which then owns it. Dialogs and clock passed in are only
// borrowed and must outlive the window; those made here live and die with it. The constructor
// reads the files before it returns, so a file problem can open a message box already here.
OverviewWindow::OverviewWindow(int year, char decimal_separator, QWidget* parent, Dialogs* dialogs,
                               const Clock* clock, const core::Holders& holders)
    : QWidget(parent, Qt::Window),
      decimal_separator_(decimal_separator),
      holders_(holders),
      dialogs_(dialogs),
      clock_(clock) {
  // Must be in place before show_year() below, since the first reading may need to tell an error.
  if (!dialogs_) {
    own_dialogs_ = std::make_unique<QtDialogs>();
    own_dialogs_->set_parent(this);
    dialogs_ = own_dialogs_.get();
  }
  if (!clock_) {
    own_clock_ = std::make_unique<SystemClock>();
    clock_ = own_clock_.get();
  }
  setObjectName(QStringLiteral("overview"));
  close_on_escape_and_ctrl_w(this);

  // Everything in a scroll area, so that a small screen or a large scale
  // still reaches every figure.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  figures_area_ = new QScrollArea(this);
  figures_area_->setFrameShape(QFrame::NoFrame);
  figures_area_->setWidgetResizable(true);
  auto* content = new QWidget(figures_area_);
  auto* layout = new QVBoxLayout(content);
  auto* year_row = new QHBoxLayout;
  auto* year_caption = new QLabel(QStringLiteral("&Årtal"), content);
  year_bar_ = new QScrollBar(Qt::Horizontal, content);
  year_bar_->setRange(first_year, last_year);
  year_bar_->setSingleStep(1);
  year_bar_->setPageStep(1);
  // Without tracking, dragging the slider raises a change only when it is let go, so the files are
  // not read for each year passed on the way.
  year_bar_->setTracking(false);
  year_bar_->setFocusPolicy(Qt::StrongFocus);
  year_bar_->setAccessibleName(QStringLiteral("Årtal"));
  year_bar_->setFixedWidth(160);
  year_caption->setBuddy(year_bar_);
  year_field_ = new QLabel(content);
  year_field_->setFrameStyle(QFrame::Box | QFrame::Plain);
  year_field_->setMinimumWidth(48);
  year_field_->setAlignment(Qt::AlignCenter);
  year_field_->setAccessibleName(QStringLiteral("Valt år"));
  status_ = new QLabel(content);
  // Plain text, so that a file name or message with < or & in it is shown as it stands.
  status_->setTextFormat(Qt::PlainText);
  status_->setWordWrap(true);
  year_row->addWidget(year_caption);
  year_row->addWidget(year_bar_);
  year_row->addWidget(year_field_);
  year_row->addWidget(status_, 1);
  layout->addLayout(year_row);

  bars_ = new QBarSeries;
  const QStringList set_names = {QStringLiteral("Budget in"), QStringLiteral("Registrerade inkomster"),
                                 QStringLiteral("Budget ut"), QStringLiteral("Registrerade utgifter")};
  const QColor set_colours[] = {QColor(120, 170, 220), QColor(20, 80, 160), QColor(240, 180, 110),
                                QColor(190, 90, 20)};
  // Appended in the order of BarSet, because fill() finds the sets by number. The colours pair a
  // light budget with a dark registered figure, blue for income and orange for expenses.
  for (int i = 0; i < set_names.size(); ++i) {
    auto* set = new QBarSet(set_names[i]);
    set->setColor(set_colours[i]);
    set->setBorderColor(set_colours[i]);
    bars_->append(set);
  }
  auto* chart = new QChart;
  // The series must belong to the chart before axes are attached to it, and each axis must be
  // added to the chart before the series is attached to that axis. The chart takes ownership of
  // them all.
  chart->addSeries(bars_);
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->legend()->setAlignment(Qt::AlignBottom);
  auto* months_axis = new QBarCategoryAxis;
  months_axis->append(month_abbreviations());
  chart->addAxis(months_axis, Qt::AlignBottom);
  bars_->attachAxis(months_axis);
  auto* value_axis = new QValueAxis;
  value_axis->setLabelFormat(QStringLiteral("%.0f"));
  chart->addAxis(value_axis, Qt::AlignLeft);
  bars_->attachAxis(value_axis);
  chart_view_ = new QChartView(chart, content);
  chart_view_->setRenderHint(QPainter::Antialiasing, false);
  chart_view_->setMinimumSize(400, 240);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart_view_->setAccessibleName(QStringLiteral("Diagram: budget mot registrerat per månad"));

  // The months' table beside the bars and the year's lines beneath both keep
  // the window lower than a laptop's screen.
  month_table_ = make_table(12, month_headers, month_names(), QStringLiteral("Månaderna"), content);
  // The headers start out as for a whole year, and stay so if the first reading fails; fill()
  // names the months afterwards.
  year_table_ = make_table(year_row_count, year_headers({}), year_rows({}, holders_), QStringLiteral("Året"), content);
  auto* months_row = new QHBoxLayout;
  months_row->addWidget(month_table_, 0);
  months_row->addWidget(chart_view_, 1);
  layout->addLayout(months_row);
  layout->addWidget(year_table_);
  layout->addStretch(1);
  // The content has its layout by now, as the scroll area needs in order to size it.
  figures_area_->setWidget(content);
  outer->addWidget(figures_area_);

  // Connected before the first show_year(), which relies on this signal to read the files whenever
  // the year differs from the bar's starting value.
  connect(year_bar_, &QScrollBar::valueChanged, this, [this] { reload(); });
  show_year(year);
  // Measured with the style and fonts they will be shown in.
  ensurePolished();
  // The month table is fitted only here, as its headers stay the same. The year table is fitted by
  // fill() too, but needs it here in case nothing could be loaded and because the fonts are
  // settled only now.
  fit_table(month_table_);
  fit_table(year_table_);
  // The figures' own size with a little more room for the bars, held within
  // the screen less room for the window's frame.
  layout->activate();
  // A content hint of 1100 by 700 gives 1260 by 704. On a screen with 1024 by 768 available this
  // is held to 1008 by 704, and the scroll area reaches the rest.
  QSize wanted = content->sizeHint().expandedTo(QSize(1256, 0)) + QSize(4, 4);
  if (const QScreen* shown_on = screen()) {
    wanted = wanted.boundedTo(shown_on->availableGeometry().size() - QSize(16, 48));
  }
  resize(wanted);
}

// Defined here, where QtDialogs is a complete type; the header only declares it, and the owning
// pointer needs the full type to delete it.
OverviewWindow::~OverviewWindow() = default;

int OverviewWindow::year() const { return year_bar_->value(); }

// Exactly one reading follows either way: a new value reads through the scroll bar's signal, the
// same value by the direct call. A year outside the range is held to its nearest end, so 2075
// shows 2060.
void OverviewWindow::show_year(int year) {
  const int wanted = std::clamp(year, first_year, last_year);
  // The same year raises no change of the scroll bar, but is read anew too.
  if (wanted == year_bar_->value()) {
    reload();
  } else {
    year_bar_->setValue(wanted);
  }
}

void OverviewWindow::show_anew(const core::Holders& holders) {
  // Stored before the reading, which passes the holders on to the loader; the names shown then
  // come back with the figures.
  holders_ = holders;
  reload();
}

void OverviewWindow::reload() {
  const int shown = year();
  // The field and the title change before the loading, so they name the year asked for even when
  // its files cannot be read.
  year_field_->setText(QString::number(shown));
  setWindowTitle(QStringLiteral("Kronvakt Årsöversikt %1").arg(shown));
  const overview::LoadedOverview loaded = overview::load_year_overview(shown, decimal_separator_, clock_->today(), holders_);
  if (!loaded.overview) {
    // Emptied first, so that the figures of the year before do not stand under the new year's
    // number. The text stays in the status line after the message box is closed. The loader must
    // give an error whenever it gives no overview, as it is read unchecked.
    clear_figures();
    const std::string text = ui::file_error_text(*loaded.error);
    status_->setText(to_qstring(text));
    dialogs_->message_box(text, MessageStyle::Warning, std::nullopt);
    return;
  }
  status_->clear();
  fill(*loaded.overview);
}

void OverviewWindow::clear_figures() {
  for (QBarSet* set : bars_->barSets()) {
    // Only the values go; the sets stay in the series, with their colours and legend names, ready
    // to be filled again.
    set->remove(0, set->count());
  }
  // Clears the cells and deletes their items, but keeps the rows, columns and headers.
  month_table_->clearContents();
  year_table_->clearContents();
}

void OverviewWindow::fill(const overview::YearOverview& figures) {
  // The bars are appended, not replaced: without this a second filling would leave 24 values in
  // each set.
  clear_figures();
  const QList<QBarSet*> sets = bars_->barSets();
  // Both start at zero, so the axis includes the zero line even if all values lie on one side of
  // it.
  double top = 0;
  double bottom = 0;
  for (int row = 0; row < 12; ++row) {
    const overview::MonthFigures& month = figures.months[row];
    // In the order of BarSet, whose numbers index both this array and the sets.
    const double values[] = {month.budget_income.value, month.income.value, month.budget_expense.value,
                             month.expense.value};
    for (int s = BarBudgetIn; s <= BarRegisteredOut; ++s) {
      sets[s]->append(values[s]);
      top = std::max(top, values[s]);
      bottom = std::min(bottom, values[s]);
    }
    month_table_->setItem(row, Posts, number_item(QString::number(month.posts)));
    month_table_->setItem(row, BudgetIn, number_item(to_qstring(month.budget_income.text)));
    month_table_->setItem(row, RegisteredIn, number_item(to_qstring(month.income.text)));
    // With three months begun, April (row 3) gives 4 > 3 and has not come yet, while an uncompared
    // March gives 3 > 3, false, and has nothing registered. The reason is used only for a month
    // that is not compared.
    const QString why = row + 1 > figures.months_begun ? QStringLiteral("månaden har inte kommit än")
                                                        : QStringLiteral("inget registrerat");
    month_table_->setItem(row, DifferenceIn,
                          month.compared ? difference_item(month.income_difference) : plain_item(why));
    month_table_->setItem(row, BudgetOut, number_item(to_qstring(month.budget_expense.text)));
    month_table_->setItem(row, RegisteredOut, number_item(to_qstring(month.expense.text)));
    month_table_->setItem(row, DifferenceOut,
                          month.compared ? difference_item(month.expense_difference) : plain_item(why));
  }
  // Both axes are attached to the series; the cast gives null for the month axis, which needs no
  // new range.
  for (QAbstractAxis* axis : bars_->attachedAxes()) {
    if (auto* values = qobject_cast<QValueAxis*>(axis)) {
      // A highest value of 20000 gives a top of 21000, so the tallest bar does not touch the edge.
      // When all values are zero the range becomes 0 to 1, as an axis needs some length. The ends
      // are then moved out to round numbers.
      values->setRange(bottom, top > bottom ? top * 1.05 : bottom + 1);
      values->applyNiceNumbers();
    }
  }

  // The order of the row names in year_rows(): holders, income, expenses, result. The pointers
  // reach into the caller's figures and are used only within this call.
  const overview::YearLine* lines[] = {&figures.expenses_of(0), &figures.expenses_of(1), &figures.expenses_of(2),
                                       &figures.income, &figures.expense, &figures.result};
  static_assert(core::Holders::count == 3, "a row for each holder");
  // A whole year compared is named as the year; part of one by its months.
  const QString months =
      figures.months_compared == 0 || figures.months_compared == 12
          ? QString()
          : to_qstring(overview::compared_months_text(figures));
  year_table_->setHorizontalHeaderLabels(year_headers(months));
  year_table_->setVerticalHeaderLabels(year_rows(to_qstring(overview::compared_months_text(figures)), figures.holders));
  for (int row = 0; row < static_cast<int>(std::size(lines)); ++row) {
    year_table_->setItem(row, 0, number_item(to_qstring(lines[row]->budget_month.text)));
    year_table_->setItem(row, 1, number_item(to_qstring(lines[row]->budget_year.text)));
    year_table_->setItem(row, 2, number_item(to_qstring(lines[row]->registered.text)));
    // With no month compared, a difference would judge a budget against nothing, so a dash with
    // its reason stands there instead.
    year_table_->setItem(row, 3, figures.months_compared > 0
                                     ? difference_item(lines[row]->difference)
                                     : plain_item(QStringLiteral("inget registrerat att jämföra")));
  }
  // The new headers may be wider or narrower than those of the year before.
  fit_table(year_table_);
}

}  // namespace ui::qt
