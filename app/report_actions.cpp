#include "app/report_actions.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <memory>
#include <optional>

#include "cash/month_report.h"
#include "cash/post_removal.h"
#include "core/cp1252.h"
#include "export/folder_export.h"
#include "ui/data_files.h"
#include "ui/file_messages.h"
#include "ui/qt/file_dialogs.h"
#include "ui/qt/main_view.h"
#include "ui/qt/report_windows.h"
#include "ui/qt/text_codec.h"

namespace app {
namespace {

// The month report of the cash file as it is now, or nothing after telling
// the user why the file cannot be read. Read into a table of its own, so
// printing changes nothing in the window.
std::optional<ui::MonthReport> current_month_report(ui::MainWindow& form) {
  auto table = std::make_unique<core::ItemTable>();
  const core::LoadResult loaded = core::load_items(ui::cash_file, *table);
  if (!loaded.ok()) {
    ui::report_file_error(form, *loaded.error);
    return std::nullopt;
  }
  return cash::month_report(form, *table, loaded.end_index);
}

QString default_pdf_name(const ui::MonthReport& report) {
  const QString month = report.month_number > 0 ? QStringLiteral("%1").arg(report.month_number, 2, 10, QLatin1Char('0'))
                                                : ui::qt::to_qstring(report.month);
  return QStringLiteral("månadsrapport-%1-%2.pdf").arg(ui::qt::to_qstring(report.year), month);
}

}  // namespace

void export_with_folder_dialog(ui::MainWindow& form, QWidget* parent) {
  const QString folder = ui::qt::chosen_path(
      *ui::qt::folder_dialog(parent, QStringLiteral("Exportera till kalkylblad: välj mapp"), QDir::currentPath()));
  if (folder.isEmpty()) return;
  exporting::export_to_spreadsheet(form, folder.toStdString());
}

void print_month_report_with_dialog(ui::MainWindow& form, QWidget* parent) {
  const std::optional<ui::MonthReport> report = current_month_report(form);
  if (!report) return;
  const ui::qt::ReportWindows* windows = ui::qt::report_windows(parent);
  if (!windows) return;
  if (windows->print_month_report(parent, *report, form.today()) == ui::qt::PrintOutcome::Failed) {
    form.dialogs().message_box(core::w1252("Månadsrapporten kunde inte skrivas ut."),
                               ui::MessageStyle::Warning, std::nullopt);
  }
}

bool save_month_report_pdf(ui::MainWindow& form, const QString& path) {
  const std::optional<ui::MonthReport> report = current_month_report(form);
  if (!report) return false;
  const ui::qt::ReportWindows* windows = ui::qt::report_windows(QApplication::activeWindow());
  if (!windows) return false;
  if (!windows->write_month_report_pdf(path, *report, form.today(), nullptr)) {
    // Qt's own reason may not be in Swedish; say what can be seen from here.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    const char* why = !folder.isDir()        ? "mappen finns inte"
                      : !folder.isWritable() ? "behörighet saknas"
                                             : "filen kunde inte skrivas";
    const std::string name = core::w1252(path.toStdString());
    form.dialogs().message_box(core::w1252("Filen ") + name + core::w1252(" kunde inte sparas (") +
                                   core::w1252(why) + core::w1252("). Ingen rapport har sparats."),
                               ui::MessageStyle::Warning, std::nullopt);
    return false;
  }
  return true;
}

void save_month_report_pdf_with_dialog(ui::MainWindow& form, QWidget* parent) {
  const std::optional<ui::MonthReport> report = current_month_report(form);
  if (!report) return;
  const QString path = ui::qt::chosen_path(*ui::qt::save_file_dialog(
      parent, QStringLiteral("Spara månadsrapport som PDF"),
      QDir::current().filePath(default_pdf_name(*report)), QStringLiteral("PDF (*.pdf)")));
  if (path.isEmpty()) return;
  save_month_report_pdf(form, path);
}

ReportActions add_report_actions(ui::MainWindow& form, ui::qt::MainView& view, QMenu* file_menu,
                                 QAction* before, QMenu* edit_menu) {
  ui::MainWindow* f = &form;
  ReportActions actions;
  actions.export_csv = new QAction(QStringLiteral("&Exportera till kalkylblad…"), &view);
  actions.print = new QAction(QStringLiteral("Skriv &ut månadsrapport…"), &view);
  actions.print->setShortcut(QKeySequence::Print);
  actions.save_pdf = new QAction(QStringLiteral("Spara månadsrapport som &PDF…"), &view);
  actions.remove_post = new QAction(QStringLiteral("&Ta bort vald kassapost…"), &view);

  QObject::connect(actions.export_csv, &QAction::triggered, &view,
                   [f, &view] { export_with_folder_dialog(*f, view.window()); });
  QObject::connect(actions.print, &QAction::triggered, &view,
                   [f, &view] { print_month_report_with_dialog(*f, view.window()); });
  QObject::connect(actions.save_pdf, &QAction::triggered, &view,
                   [f, &view] { save_month_report_pdf_with_dialog(*f, view.window()); });
  QObject::connect(actions.remove_post, &QAction::triggered, &view,
                   [f] { cash::remove_selected_cash_post(*f); });

  // Delete only where the cash posts are listed.
  actions.remove_post->setShortcut(QKeySequence::Delete);
  actions.remove_post->setShortcutContext(Qt::WidgetShortcut);
  if (QWidget* list = view.widget("List2")) list->addAction(actions.remove_post);

  if (file_menu) file_menu->insertActions(before, {actions.export_csv, actions.print, actions.save_pdf});
  if (edit_menu) edit_menu->addAction(actions.remove_post);
  return actions;
}

}  // namespace app
