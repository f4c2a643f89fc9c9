#include "app/menus.h"

#include <QAction>
#include <QPointer>
#include <memory>

#include "core/conversions.h"
#include "qt/help_window.h"
#include "qt/report_windows.h"
#include "ui/startup.h"

namespace app {

int overview_year(const ui::MainWindow& form) {
  // v_year always shows HScroll3's value once the load handler has run.
  if (form.v_year.caption().empty()) return form.HScroll3.value();
  return static_cast<int>(core::leading_number(form.v_year.caption(), form.decimal_separator()));
}

void wire_menus(ui::qt::MainFrame& frame, ui::MainWindow& form) {
  ui::MainWindow* f = &form;
  ui::qt::MainFrame* window = &frame;
  // "Avsluta" in the menu is the Avsluta button: the same question, the same end.
  QObject::connect(frame.quit_action(), &QAction::triggered, &frame, [f] { ui::command9_click(*f); });

  // One overview at a time; opening it again shows the year the report shows now.
  auto overview = std::make_shared<QPointer<QWidget>>();
  QObject::connect(frame.overview_action(), &QAction::triggered, &frame, [f, window, overview] {
    const ui::qt::ReportWindows* windows = ui::qt::report_windows(window);
    if (!windows) return;
    if (*overview) {
      windows->show_overview_year(*overview, overview_year(*f));
    } else {
      *overview = windows->open_overview(overview_year(*f), f->decimal_separator(), f->holders, window);
    }
    (*overview)->show();
    (*overview)->raise();
    (*overview)->activateWindow();
  });

  auto help = std::make_shared<QPointer<ui::qt::HelpWindow>>();
  QObject::connect(frame.help_action(), &QAction::triggered, &frame, [window, help] {
    if (!*help) {
      *help = new ui::qt::HelpWindow(window);
      (*help)->setAttribute(Qt::WA_DeleteOnClose);
    }
    (*help)->show();
    (*help)->raise();
    (*help)->activateWindow();
  });
  QObject::connect(frame.about_action(), &QAction::triggered, &frame, [window] { ui::qt::show_about(window); });
}

}  // namespace app
