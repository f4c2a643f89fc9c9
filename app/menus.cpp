#include "app/menus.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "budget/budget_file.h"
#include "cash/take_back.h"
#include "ui/file_messages.h"
#include "core/conversions.h"
#include "qt/help_window.h"
#include "qt/household_dialog.h"
#include "qt/report_windows.h"
#include "ui/startup.h"

namespace app {

namespace {

// The open overview, found by its name after a change.
const char* const overview_name = "kronvakt_overview";

}  // namespace

void show_open_overview_anew(ui::qt::MainFrame& frame, const ui::MainWindow& form) {
  // Later, so that a step of several files is read whole, with the names it
  // leaves in the form.
  QTimer::singleShot(0, &frame, [window = &frame, f = &form] {
    const QList<QWidget*> open =
        window->findChildren<QWidget*>(QString::fromLatin1(overview_name), Qt::FindDirectChildrenOnly);
    if (open.isEmpty()) return;
    // An open overview came from the module, so it is loaded.
    const ui::qt::ReportWindows* windows = ui::qt::report_windows(window);
    if (!windows) return;
    for (QWidget* overview : open) windows->show_overview_anew(overview, f->holders);
  });
}

int overview_year(const ui::MainWindow& form) {
  // v_year always shows HScroll3's value once the load handler has run.
  if (form.v_year.caption().empty()) return form.HScroll3.value();
  return static_cast<int>(core::leading_number(form.v_year.caption(), form.decimal_separator()));
}

void show_renamed_household(ui::MainWindow& form) {
  // The window's budget table as the file is now, and every view of the
  // files shown anew from it, as after an undo.
  const core::LoadResult load = budget::load_budget(form);
  if (!load.ok()) {
    ui::report_file_error(form, *load.error);
    return;
  }
  cash::show_files_anew(form);
}

void wire_menus(ui::qt::MainFrame& frame, ui::MainWindow& form) {
  ui::MainWindow* f = &form;
  ui::qt::MainFrame* window = &frame;
  // "Avsluta" in the menu is the Avsluta button: the same question, the same end.
  QObject::connect(frame.quit_action(), &QAction::triggered, &frame, [f] { ui::command9_click(*f); });

  form.history.add_observer([window, f] { show_open_overview_anew(*window, *f); });

  // One overview at a time; opening it again shows the year the report shows now.
  auto overview = std::make_shared<QPointer<QWidget>>();
  QObject::connect(frame.overview_action(), &QAction::triggered, &frame, [f, window, overview] {
    const ui::qt::ReportWindows* windows = ui::qt::report_windows(window);
    if (!windows) return;
    if (*overview) {
      windows->show_overview_year(*overview, overview_year(*f));
    } else {
      *overview = windows->open_overview(overview_year(*f), f->decimal_separator(), f->holders, window);
      (*overview)->setObjectName(QString::fromLatin1(overview_name));
    }
    (*overview)->show();
    (*overview)->raise();
    (*overview)->activateWindow();
  });

  auto help = std::make_shared<QPointer<ui::qt::HelpWindow>>();
  QObject::connect(frame.help_action(), &QAction::triggered, &frame, [f, window, help] {
    if (!*help) {
      *help = new ui::qt::HelpWindow(f->holders, window);
      (*help)->setAttribute(Qt::WA_DeleteOnClose);
    } else {
      // The names may have changed since it was opened.
      (*help)->show_holders(f->holders);
    }
    (*help)->show();
    (*help)->raise();
    (*help)->activateWindow();
  });
  QObject::connect(frame.about_action(), &QAction::triggered, &frame, [window] { ui::qt::show_about(window); });
}

void wire_household_menu(ui::qt::MainFrame& frame, ui::MainWindow& form) {
  ui::MainWindow* f = &form;
  ui::qt::MainFrame* window = &frame;
  QAction* names = frame.edit_menu()->addAction(QStringLiteral("&Hushållets namn…"));
  QObject::connect(names, &QAction::triggered, &frame, [f, window] {
    ui::qt::HouseholdDialog dialog(
        *f,
        [f] { show_renamed_household(*f); },
        window);
    dialog.exec();
  });
}

}  // namespace app
