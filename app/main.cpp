// Kronvakt: a household's budget and cash book in one window.

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <cstdio>
#include <optional>

#include "app/archive_action.h"
#include "app/command_line.h"
#include "app/display.h"
#include "app/export_command.h"
#include "app/form_actions.h"
#include "app/history_actions.h"
#include "app/import_actions.h"
#include "app/import_command.h"
#include "app/menus.h"
#include "app/report_actions.h"
#include "app/wiring.h"
#include "ui/main_window.h"
#include "qt/deferred_icons.h"
#include "qt/household_dialog.h"
#include "qt/main_frame.h"
#include "qt/qt_platform.h"
#include "qt/startup_trace.h"
#include "qt/view_widgets.h"
#include "ui/startup.h"

// Answers the actions that need no window first, then builds the form, the frame around it and the
// menus, loads the files and runs the event loop. The frame is declared after the form and so is
// destroyed before it, together with the connections that hold pointers to the form.
int main(int argc, char* argv[]) {
  ui::qt::startup_mark("main");
  // The command line is read before the toolkit starts: --help, --version and
  // a mistake need no display, and the toolkit sees no argument of ours.
  const app::CommandLine command =
      app::parse_command_line(app::arguments_of(argc, argv), QDir::homePath());
  // The export runs without a window, so also where there is no display.
  if (command.action == app::Action::Export) return app::run_export(command.export_folder, command.folder);
  if (command.action == app::Action::Import) return app::run_import(command.import_file, command.folder);
  if (command.action != app::Action::Run) return app::print_and_exit_code(command);
  // Checked before QApplication is made, because Qt ends the process itself when it cannot reach a
  // display.
  if (const QString missing = app::missing_display(app::system_variable); !missing.isEmpty()) {
    std::fprintf(stderr, "%s\n", missing.toLocal8Bit().constData());
    return 1;
  }
  // DISPLAY goes first; WAYLAND_DISPLAY is used only when DISPLAY is unset or empty.
  const QString display = qEnvironmentVariableIsEmpty("DISPLAY")
                              ? qEnvironmentVariable("WAYLAND_DISPLAY")
                              : qEnvironmentVariable("DISPLAY");
  // QApplication keeps a reference to this count, so it must live as long as the application. The
  // value 1 lets through the program's name alone.
  int toolkit_argc = 1;
  // Held only while QApplication is constructed; the optional lets it end at the reset below and
  // not at the end of main.
  std::optional<app::DisplayGuard> guard(std::in_place, display);
  QApplication application(toolkit_argc, argv);
  guard.reset();
  QApplication::setApplicationName(QStringLiteral("Kronvakt"));
  ui::qt::defer_standard_icons();
  ui::qt::use_layout_typeface();
  ui::qt::startup_mark("application");
  QGuiApplication::setDesktopFileName(QStringLiteral("se.kronvakt.Kronvakt"));
  ui::qt::install_swedish_translations();
  ui::qt::startup_mark("translations");

  if (const auto problem = app::enter_data_folder(command.folder)) {
    std::fprintf(stderr, "%s\n", problem->toLocal8Bit().constData());
    QMessageBox::warning(nullptr, QStringLiteral("Kronvakt"), *problem);
    return 1;
  }

  ui::qt::QtDialogs dialogs;
  ui::qt::SystemClock clock;
  ui::qt::QtProgram program;
  ui::MainWindow form(ui::Platform{dialogs, clock, program, ui::qt::system_decimal_separator()});
  // The household's names are measured against the window's boxes.
  const ui::qt::LayoutCaptionFit caption_fit;
  form.caption_fit = &caption_fit;
  // Connected before form_load, so a control event raised during the load already has its handler.
  app::wire_handlers(form);
  ui::qt::startup_mark("form");

  ui::qt::MainFrame frame(form);
  ui::qt::startup_mark("frame");
  app::wire_menus(frame, form);
  const app::HistoryActions history = app::add_history_actions(form, frame);
  app::add_post_form_actions(form, frame);
  app::wire_household_menu(frame, form);
  ui::qt::startup_mark("menus");
  const app::ReportActions reports =
      app::add_report_actions(form, frame.view(), frame.file_menu(), frame.quit_action(), frame.edit_menu());
  QAction* archive = app::add_archive_action(form, &frame.view(), frame.file_menu(), frame.quit_action());
  QAction* import = app::add_import_actions(form, frame);
  // Takes the pointers the calls above returned, so it must follow all of them. Each inner list is
  // one group of the menu.
  frame.arrange_file_menu(
      {{import, reports.export_csv}, {reports.print, reports.save_pdf}, {history.new_year, archive}});
  ui::qt::startup_mark("report actions");
  // Set before form_load, so a message shown during the load already has the frame as its parent.
  dialogs.set_parent(&frame);
  program.set_window(&frame);

  ui::form_load(form);
  // The event loop has not started yet, so an end asked for during the load is seen by this flag,
  // and the frame is never shown.
  if (form.ended()) return 0;
  ui::qt::startup_mark("load");

  frame.show();
  return QApplication::exec();
}
