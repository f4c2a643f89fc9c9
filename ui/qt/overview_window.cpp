/*
 * Shows one year's budget against its registered figures as a bar chart, a table of months and a
 * table of year totals. A change of year, by the scroll bar or by show_year, ends in reload, which
 * reads the figures anew and either fills the chart and tables or empties them and reports the
 * error. The constructor shows the first year itself, so the widgets and the dialogs have to be in
 * place before that call. Headers, bar sets and rows are matched to figures by position alone, so
 * their orders must be changed together.
 */
#include "ui/qt/overview_window.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/file_messages.h"
#include "ui/qt/main_view.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/text_codec.h"
#include "ui/qt/view_widgets.h"

namespace ui::qt {
namespace {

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
  // The category axis needs distinct names, and the first three letters are enough: "mar" and
  // "maj", "jun" and "jul".
  for (const QString& name : month_names()) short_names << name.left(3).toLower();
  return short_names;
}

// The month columns: budget against registered, income then expenses.
enum MonthColumn { Posts, BudgetIn, RegisteredIn, DifferenceIn, BudgetOut, RegisteredOut, DifferenceOut };
// In the order of MonthColumn, whose values fill uses as column numbers.
const QStringList month_headers = {
    QStringLiteral("Antal poster"),  QStringLiteral("Budget in"),
    QStringLiteral("Registrerat in"), QStringLiteral("+- in mot budget"),
    QStringLiteral("Budget ut"),     QStringLiteral("Registrerat ut"),
    QStringLiteral("+- ut mot budget")};

// fill addresses these columns by the plain numbers 0 to 3.
const QStringList year_headers = {QStringLiteral("Budget per månad"), QStringLiteral("Budget för året"),
                                  QStringLiteral("Registrerat under året"),
                                  QStringLiteral("+- jämfört mot Budget")};
// Same order as the lines array in fill. The table gets its row count from this list, so a name
// added here alone gives an empty row.
const QStringList year_rows = {QStringLiteral("Tovard ut"), QStringLiteral("Nelma ut"),
                               QStringLiteral("Familj ut"), QStringLiteral("Totalt in"),
                               QStringLiteral("Totalt ut"), QStringLiteral("Årets resultat")};

// The bars, one set per figure, in the order of the legend.
enum BarSet { BarBudgetIn, BarRegisteredIn, BarBudgetOut, BarRegisteredOut };

QTableWidget* make_table(int rows, const QStringList& columns, const QStringList& row_names,
                         const QString& name, QWidget* parent) {
  auto* table = new QTableWidget(rows, static_cast<int>(columns.size()), parent);
  table->setHorizontalHeaderLabels(columns);
  table->setVerticalHeaderLabels(row_names);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Tab then moves on to the next widget instead of stepping through the cells.
  table->setTabKeyNavigation(false);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->setAccessibleName(name);
  // Rows beyond the table's height could not be scrolled to with a bar, so fit_height has to make
  // room for them all.
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return table;
}

// The item has no owner until setItem hands it to a table.
QTableWidgetItem* number_item(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

// A difference in the colours of the main window's comparison fields, and in
// words for a screen reader, which does not see colours.
QTableWidgetItem* difference_item(const overview::Figure& figure) {
  QTableWidgetItem* item = number_item(to_qstring(figure.text));
  item->setBackground(qcolor(figure.held() ? green : red));
  // Set explicitly, since a dark system palette could otherwise put light text on the green or
  // red.
  item->setForeground(qcolor(black));
  item->setData(Qt::AccessibleTextRole,
                to_qstring(figure.text) +
                    (figure.held() ? QStringLiteral(", budgeten höll") : QStringLiteral(", budgeten höll inte")));
  return item;
}

// Fits a table's height to its rows, so that all of them show without a scroll bar.
void fit_height(QTableWidget* table) {
  // The frame counts twice, for the top and bottom edges. The stretched columns share the width.
  int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
  for (int row = 0; row < table->rowCount(); ++row) height += table->verticalHeader()->sectionSizeHint(row);
  // Equal minimum and maximum fix the height, which leaves spare room in the window to the chart.
  table->setMinimumHeight(height);
  table->setMaximumHeight(height);
}

}  // namespace

OverviewWindow::OverviewWindow(int year, char decimal_separator, QWidget* parent, Dialogs* dialogs)
    : QWidget(parent, Qt::Window), decimal_separator_(decimal_separator), dialogs_(dialogs) {
  // Dialogs passed in are not owned and must outlive the window. The choice is made before
  // show_year below, as a failed first load already puts up a message box.
  if (!dialogs_) {
    own_dialogs_ = std::make_unique<QtDialogs>();
    own_dialogs_->set_parent(this);
    dialogs_ = own_dialogs_.get();
  }
  setObjectName(QStringLiteral("overview"));
  close_on_escape_and_ctrl_w(this);

  auto* layout = new QVBoxLayout(this);
  auto* year_row = new QHBoxLayout;
  auto* year_caption = new QLabel(QStringLiteral("&Årtal"), this);
  year_bar_ = new QScrollBar(Qt::Horizontal, this);
  year_bar_->setRange(first_year, last_year);
  year_bar_->setSingleStep(1);
  year_bar_->setPageStep(1);
  // While the handle is dragged no value change is raised until it is released, so the years
  // passed on the way are not loaded.
  year_bar_->setTracking(false);
  // Lets the bar take keyboard focus by Tab, by click and through the caption's shortcut.
  year_bar_->setFocusPolicy(Qt::StrongFocus);
  year_bar_->setAccessibleName(QStringLiteral("Årtal"));
  year_bar_->setFixedWidth(160);
  year_caption->setBuddy(year_bar_);
  year_field_ = new QLabel(this);
  year_field_->setFrameStyle(QFrame::Box | QFrame::Plain);
  year_field_->setMinimumWidth(48);
  year_field_->setAlignment(Qt::AlignCenter);
  year_field_->setAccessibleName(QStringLiteral("Valt år"));
  status_ = new QLabel(this);
  // Error texts are shown literally, even if they hold characters that look like markup.
  status_->setTextFormat(Qt::PlainText);
  status_->setWordWrap(true);
  year_row->addWidget(year_caption);
  year_row->addWidget(year_bar_);
  year_row->addWidget(year_field_);
  year_row->addWidget(status_, 1);
  layout->addLayout(year_row);

  bars_ = new QBarSeries;
  // Names and colours follow BarSet, the order in which fill writes the values.
  const QStringList set_names = {QStringLiteral("Budget in"), QStringLiteral("Registrerade inkomster"),
                                 QStringLiteral("Budget ut"), QStringLiteral("Registrerade utgifter")};
  const QColor set_colours[] = {QColor(120, 170, 220), QColor(20, 80, 160), QColor(240, 180, 110),
                                QColor(190, 90, 20)};
  for (int i = 0; i < set_names.size(); ++i) {
    auto* set = new QBarSet(set_names[i]);
    set->setColor(set_colours[i]);
    set->setBorderColor(set_colours[i]);
    bars_->append(set);
  }
  auto* chart = new QChart;
  // The series and each axis have to belong to the chart before attachAxis can join them.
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
  // The view takes ownership of the chart, which in turn owns the series and axes.
  chart_view_ = new QChartView(chart, this);
  chart_view_->setRenderHint(QPainter::Antialiasing, false);
  chart_view_->setMinimumHeight(280);
  chart_view_->setAccessibleName(QStringLiteral("Diagram: budget mot registrerat per månad"));
  layout->addWidget(chart_view_, 1);

  month_table_ = make_table(12, month_headers, month_names(), QStringLiteral("Månaderna"), this);
  year_table_ = make_table(static_cast<int>(year_rows.size()), year_headers, year_rows,
                           QStringLiteral("Året"), this);
  layout->addWidget(month_table_);
  layout->addWidget(year_table_);

  // Connected only now because setRange above can itself move the value, and reload would then
  // write to tables not yet made.
  connect(year_bar_, &QScrollBar::valueChanged, this, [this] { reload(); });
  resize(960, 860);
  show_year(year);
  fit_height(month_table_);
  fit_height(year_table_);
}

// Defined where QtDialogs is a complete type, which the unique_ptr needs to delete it.
OverviewWindow::~OverviewWindow() = default;

int OverviewWindow::year() const { return year_bar_->value(); }

void OverviewWindow::show_year(int year) {
  // Clamped before the comparison: with the bar at last_year, a later year would otherwise seem
  // different, setValue would change nothing and no reload would follow.
  const int wanted = std::clamp(year, first_year, last_year);
  // The same year raises no change of the scroll bar, but is read anew too.
  if (wanted == year_bar_->value()) {
    reload();
  } else {
    // The change signal calls reload, so calling it here as well would read the year twice.
    year_bar_->setValue(wanted);
  }
}

void OverviewWindow::reload() {
  const int shown = year();
  // Field and title are set before loading, so after a failure they still name the year that was
  // asked for.
  year_field_->setText(QString::number(shown));
  setWindowTitle(QStringLiteral("Kronvakt Årsöversikt %1").arg(shown));
  const overview::LoadedOverview loaded = overview::load_year_overview(shown, decimal_separator_);
  if (!loaded.overview) {
    // Otherwise the previous year's figures would stand under the new year's title.
    clear_figures();
    const std::string text = ui::file_error_text(*loaded.error);
    // The reason stays in the window after the box is closed, until a later load succeeds.
    status_->setText(to_qstring(text));
    dialogs_->message_box(text, MessageStyle::Warning, std::nullopt);
    return;
  }
  status_->clear();
  fill(*loaded.overview);
}

void OverviewWindow::clear_figures() {
  for (QBarSet* set : bars_->barSets()) {
    // Only the values go; the sets remain, and with them the legend and colours.
    set->remove(0, set->count());
  }
  // Deletes the cells but keeps the row and column headers.
  month_table_->clearContents();
  year_table_->clearContents();
}

void OverviewWindow::fill(const overview::YearOverview& figures) {
  // Bars are appended, so without this a second fill would leave 24 values in each set.
  clear_figures();
  const QList<QBarSet*> sets = bars_->barSets();
  // Both start at zero so that the axis always includes the zero line, even when all values lie on
  // one side of it.
  double top = 0;
  double bottom = 0;
  for (int row = 0; row < 12; ++row) {
    const overview::MonthFigures& month = figures.months[row];
    // Listed in BarSet order, since s indexes both this array and the sets.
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
    month_table_->setItem(row, DifferenceIn, difference_item(month.income_difference));
    month_table_->setItem(row, BudgetOut, number_item(to_qstring(month.budget_expense.text)));
    month_table_->setItem(row, RegisteredOut, number_item(to_qstring(month.expense.text)));
    month_table_->setItem(row, DifferenceOut, difference_item(month.expense_difference));
  }
  // The month axis is attached too; the cast passes over it.
  for (QAbstractAxis* axis : bars_->attachedAxes()) {
    if (auto* values = qobject_cast<QValueAxis*>(axis)) {
      // A top of 2000 and a bottom of 0 give 0 to 2100, some air above the highest bar. A year of
      // zeros gives 0 to 1, as a range without extent could not be drawn. applyNiceNumbers then
      // rounds the ends to even steps.
      values->setRange(bottom, top > bottom ? top * 1.05 : bottom + 1);
      values->applyNiceNumbers();
    }
  }

  // One entry for each name in year_rows, in the same order.
  const overview::YearLine* lines[] = {&figures.expenses_of(overview::Holder::Tovard),
                                       &figures.expenses_of(overview::Holder::Nelma),
                                       &figures.expenses_of(overview::Holder::Familj),
                                       &figures.income, &figures.expense, &figures.result};
  for (int row = 0; row < static_cast<int>(std::size(lines)); ++row) {
    year_table_->setItem(row, 0, number_item(to_qstring(lines[row]->budget_month.text)));
    year_table_->setItem(row, 1, number_item(to_qstring(lines[row]->budget_year.text)));
    year_table_->setItem(row, 2, number_item(to_qstring(lines[row]->registered.text)));
    year_table_->setItem(row, 3, difference_item(lines[row]->difference));
  }
}

}  // namespace ui::qt
