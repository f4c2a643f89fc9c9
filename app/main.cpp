// Kronvakt: a household's budget and cash book in one window.

#include <QApplication>

#include "app/menus.h"
#include "app/wiring.h"
#include "ui/main_window.h"
#include "ui/qt/main_frame.h"
#include "ui/qt/qt_platform.h"
#include "ui/startup.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kronvakt"));
  ui::qt::install_swedish_translations();

  ui::qt::QtDialogs dialogs;
  ui::qt::SystemClock clock;
  ui::qt::QtProgram program;
  ui::MainWindow form(ui::Platform{dialogs, clock, program, ui::qt::system_decimal_separator()});
  app::wire_handlers(form);

  ui::qt::MainFrame frame(form);
  app::wire_menus(frame, form);
  dialogs.set_parent(&frame);
  program.set_window(&frame);

  ui::form_load(form);
  if (form.ended()) return 0;

  frame.show();
  return QApplication::exec();
}
