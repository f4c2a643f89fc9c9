// Kronvakt: a household's budget and cash book in one window.

#include <QApplication>

#include "app/export_command.h"
#include "app/report_actions.h"
#include "app/wiring.h"
#include "ui/main_window.h"
#include "ui/qt/main_view.h"
#include "ui/qt/qt_platform.h"
#include "ui/startup.h"

int main(int argc, char* argv[]) {
  if (app::asks_for_export(argc, argv)) return app::run_export_command(argc, argv);
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kronvakt"));
  ui::qt::install_swedish_translations();

  ui::qt::QtDialogs dialogs;
  ui::qt::SystemClock clock;
  ui::qt::QtProgram program;
  ui::MainWindow form(ui::Platform{dialogs, clock, program, ui::qt::system_decimal_separator()});
  app::wire_handlers(form);

  ui::qt::MainView view(form);
  dialogs.set_parent(&view);
  app::add_report_actions(form, view, nullptr, nullptr, nullptr);
  program.set_window(&view);

  ui::form_load(form);
  if (form.ended()) return 0;

  view.show();
  return QApplication::exec();
}
