#pragma once
// The year overview: a window of its own beside the main window. For a year
// it shows each month's registered income and expenses against the year's
// budget as grouped bars, and the same figures in a table below, then each
// holder's expenses and the year's result. It reads both data files each
// time the year changes and writes neither. A month with nothing registered,
// or still to come, shows no result; the year's lines compare the months so
// far.

#include <QWidget>
#include <memory>

#include "overview/year_overview.h"
#include "ui/platform.h"

class QBarSeries;
class QChartView;
class QLabel;
class QScrollArea;
class QScrollBar;
class QTableWidget;

namespace ui::qt {

class QtDialogs;

class OverviewWindow : public QWidget {
  Q_OBJECT
 public:
  // Without dialogs of its own a file problem is told in a message box over
  // this window. The clock says which months have begun; without one it is
  // the system's. The holder lines are those of `holders`.
  OverviewWindow(int year, char decimal_separator, QWidget* parent = nullptr,
                 Dialogs* dialogs = nullptr, const Clock* clock = nullptr,
                 const core::Holders& holders = core::Holders::standard());
  ~OverviewWindow() override;

  int year() const;
  // Moves the year scroll bar to the year, held within its range, and reads
  // the files anew.
  void show_year(int year);
  // Reads the year shown anew, its holder lines named by `holders`: after a
  // change of the files or of the household's names.
  void show_anew(const core::Holders& holders);

  QScrollBar* year_bar() const { return year_bar_; }
  QBarSeries* bars() const { return bars_; }
  QChartView* chart_view() const { return chart_view_; }
  QTableWidget* month_table() const { return month_table_; }
  QTableWidget* year_table() const { return year_table_; }
  // Holds the figures and scrolls them when the window is smaller than they need.
  QScrollArea* figures_area() const { return figures_area_; }

  static constexpr int first_year = 1999;
  static constexpr int last_year = 2060;

 private:
  void reload();
  void fill(const overview::YearOverview& figures);
  void clear_figures();

  char decimal_separator_;
  core::Holders holders_;
  std::unique_ptr<QtDialogs> own_dialogs_;
  Dialogs* dialogs_;
  std::unique_ptr<Clock> own_clock_;
  const Clock* clock_;
  QScrollBar* year_bar_ = nullptr;
  QLabel* year_field_ = nullptr;
  QLabel* status_ = nullptr;
  QBarSeries* bars_ = nullptr;
  QChartView* chart_view_ = nullptr;
  QTableWidget* month_table_ = nullptr;
  QTableWidget* year_table_ = nullptr;
  QScrollArea* figures_area_ = nullptr;
};

}  // namespace ui::qt
