// Kronvakt: a household's budget and cash book in one window.

#include <QApplication>

#include "app/wiring.h"
#include "ui/main_window.h"
#include "ui/qt/main_view.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/startup_trace.h"
#include "ui/startup.h"

int main(int argc, char* argv[]) {
  ui::qt::startup_mark("main");
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kronvakt"));
  ui::qt::startup_mark("application");
  ui::qt::install_swedish_translations();
  ui::qt::startup_mark("translations");

  ui::qt::QtDialogs dialogs;
  ui::qt::SystemClock clock;
  ui::qt::QtProgram program;
  ui::MainWindow form(ui::Platform{dialogs, clock, program, ui::qt::system_decimal_separator()});
  app::wire_handlers(form);

  ui::qt::MainView view(form);
  dialogs.set_parent(&view);
  program.set_window(&view);
  ui::qt::startup_mark("view");

  ui::form_load(form);
  if (form.ended()) return 0;
  ui::qt::startup_mark("load");

  view.show();
  ui::qt::startup_mark("shown");
  return QApplication::exec();
}
