/*
 * Carries out the menu items for the spreadsheet export, the month report on paper or as PDF, and
 * the removal of a cash post. Printing and saving both start from current_month_report, which
 * reads the files anew and gives nothing once it has told the user of an error, so its callers
 * just return. The dialog flows choose a folder or a name and leave the work to
 * export_to_spreadsheet or save_month_report_pdf. Texts are written in UTF-8 here and turned into
 * cp1252 for the message boxes.
 */
#include "app/report_actions.h"

#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <cerrno>
#include <memory>
#include <optional>

#include "cash/month_report.h"
#include "cash/post_removal.h"
#include "core/cp1252.h"
#include "core/output_file.h"
#include "export/folder_export.h"
#include "ui/cash_archive.h"
#include "ui/data_files.h"
#include "ui/file_messages.h"
#include "qt/file_dialogs.h"
#include "qt/main_view.h"
#include "qt/report_windows.h"
#include "qt/text_codec.h"

namespace app {
namespace {

// The month report of the files as they are now, against the budget of the
// report's own year, or nothing after telling the user why a file cannot be
// read. Read into tables of their own, so printing changes nothing in the
// window.
std::optional<ui::MonthReport> current_month_report(ui::MainWindow& form) {
  auto table = std::make_unique<core::ItemTable>();
  const core::LoadResult loaded = core::load_items(ui::cash_file, *table);
  if (!loaded.ok()) {
    ui::report_file_error(form, *loaded.error);
    return std::nullopt;
  }
  auto budget = std::make_unique<core::ItemTable>();
  const core::LoadResult budget_loaded = core::load_items(ui::budget_file, *budget);
  if (!budget_loaded.ok()) {
    ui::report_file_error(form, *budget_loaded.error);
    return std::nullopt;
  }
  // The months of a closed year are in its archive files as well.
  ui::ArchiveYear archive;
  // Without an archive year `archive` stays as constructed, and the report gets no posts from
  // archive files.
  if (const std::optional<int> year = cash::archive_year_of(form)) {
    if (auto error = ui::load_archive_year(".", *year, archive)) {
      ui::report_file_error(form, *error);
      return std::nullopt;
    }
  }
  return cash::printed_month_report(form, *table, loaded.end_index, *budget, budget_loaded.end_index,
                                    archive.cash_parts());
}

// Year 2024 and month number 3 give "månadsrapport-2024-03.pdf", so the names sort by month. When
// the number is not above 0, the report's month text stands in its place.
QString default_pdf_name(const ui::MonthReport& report) {
  const QString month = report.month_number > 0 ? QStringLiteral("%1").arg(report.month_number, 2, 10, QLatin1Char('0'))
                                                : ui::qt::to_qstring(report.month);
  return QStringLiteral("månadsrapport-%1-%2.pdf").arg(ui::qt::to_qstring(report.year), month);
}

// UTF-8 like the reasons below: converted where a message is put together here, but handed
// unconverted to output_error_text.
constexpr const char* nothing_saved = "Ingen rapport har sparats.";

// Why a file could not be written, in the user's words (UTF-8).
const char* reason_of(int error_number) {
  // Takes errno values, from a failed write or named directly by the caller. A code without a case
  // of its own, 0 included, gets the general reason.
  switch (error_number) {
    case ENOENT: return "mappen finns inte";
    case ENOTDIR: return "en del av sökvägen är ingen mapp";
    case EACCES:
    case EPERM: return "behörighet saknas";
    case EROFS: return "mappen är skrivskyddad";
    case ENOSPC: return "disken är full";
    case EDQUOT: return "diskutrymmet för användaren är slut";
    case EFBIG: return "filen blir för stor";
    case EISDIR: return "det är en mapp";
    case EINVAL: return "det är ingen vanlig fil";
    default: return "filen kunde inte skrivas";
  }
}

}  // namespace

void export_with_folder_dialog(ui::MainWindow& form, QWidget* parent) {
  const QString folder = ui::qt::chosen_path(
      *ui::qt::folder_dialog(parent, QStringLiteral("Exportera till kalkylblad: välj mapp"), QDir::currentPath()));
  // An empty path means that no folder was chosen; nothing is exported and nothing is said.
  if (folder.isEmpty()) return;
  exporting::export_to_spreadsheet(form, folder.toStdString());
}

// The report is read before the print dialog opens, so a file that cannot be read is told first.
// Of the print outcomes only Failed gives a message.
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

// Reads the report itself, even when the dialog flow has just read one for the file name, so the
// PDF shows the files as they are at the time of saving.
bool save_month_report_pdf(ui::MainWindow& form, const QString& path) {
  const std::optional<ui::MonthReport> report = current_month_report(form);
  if (!report) return false;
  const QFileInfo info(path);
  // The same path in two forms: `file` in the file system's encoding for the system calls, `name`
  // in cp1252 for the messages.
  const std::string file = QFile::encodeName(path).toStdString();
  const std::string name = core::w1252(path.toStdString());
  const auto tell = [&form](const std::string& text, ui::MessageStyle style) {
    form.dialogs().message_box(text, style, std::nullopt);
  };
  // Tells the reason and returns false, so that a failing step can end with `return cannot(...)`.
  // `why` must be UTF-8, since it is converted here.
  const auto cannot = [&](const char* why) {
    tell(core::w1252("Filen ") + name + core::w1252(" kunde inte sparas (") + core::w1252(why) + "). " +
             core::w1252(nothing_saved),
         ui::MessageStyle::Warning);
    return false;
  };

  // Judged before the question: a data file is never offered for replacing.
  const std::vector<std::string> data_files = exporting::data_files_in(".");
  if (core::is_data_file(file, data_files)) {
    // The error is put together by hand with its data file mark set, so the user reads the same
    // text as when write_output_file finds the data file further down.
    tell(exporting::output_error_text({true, {core::FileProblem::NotWritable, path.toStdString(), 0}},
                                      nothing_saved),
         ui::MessageStyle::Warning);
    return false;
  }
  struct stat standing {};
  // lstat does not follow a link, so a link counts as standing there even when its target is gone,
  // and a link to a folder is not taken for a folder. When lstat fails, as in a missing folder,
  // the write below finds the reason.
  if (::lstat(file.c_str(), &standing) == 0) {
    // Refused before the question, since a folder cannot be replaced by the file.
    if (S_ISDIR(standing.st_mode)) return cannot(reason_of(EISDIR));
    const std::string question = "Filen " + info.fileName().toStdString() + " finns redan i mappen " +
                                 info.absolutePath().toStdString() + ". Vill du ersätta den?";
    // A Nej ends the save without a further message.
    if (!form.dialogs().yes_no_box(core::w1252(question), std::nullopt)) return false;
  }

  const ui::qt::ReportWindows* windows = ui::qt::report_windows(QApplication::activeWindow());
  if (!windows) return false;
  // The whole PDF is made in memory before the file is touched, so a report that cannot be drawn
  // leaves a standing file as it was.
  const QByteArray bytes = windows->month_report_pdf(*report, form.today());
  if (bytes.isEmpty()) return cannot("rapporten kunde inte ritas");
  // The data files are passed along so that the write makes its own check of the name as well.
  if (const auto error = core::write_output_file(
          file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), data_files)) {
    if (error->data_file) {
      tell(exporting::output_error_text({true, {core::FileProblem::NotWritable, path.toStdString(), 0}},
                                        nothing_saved),
           ui::MessageStyle::Warning);
      return false;
    }
    if (error->error.problem == core::FileProblem::WriteProtected) {
      tell(core::w1252("Filen ") + name + core::w1252(" är skrivskyddad. ") + core::w1252(nothing_saved),
           ui::MessageStyle::Warning);
      return false;
    }
    // With ENOSPC the user reads "Filen … kunde inte sparas (disken är full). Ingen rapport har
    // sparats."
    return cannot(reason_of(error->error.system_error));
  }
  tell(core::w1252("Månadsrapporten har sparats som " + info.fileName().toStdString() + " i mappen " +
                   info.absolutePath().toStdString() + "."),
       ui::MessageStyle::Plain);
  return true;
}

void save_month_report_pdf_with_dialog(ui::MainWindow& form, QWidget* parent) {
  // Needed here only for the suggested name, but it also means that an unreadable file is told
  // before a name is asked for.
  const std::optional<ui::MonthReport> report = current_month_report(form);
  if (!report) return;
  // The question before replacing a file is the program's own, in Ja/Nej.
  const std::unique_ptr<QFileDialog> dialog =
      ui::qt::save_file_dialog(parent, QStringLiteral("Spara månadsrapport som PDF"),
                               QDir::current().filePath(default_pdf_name(*report)), QStringLiteral("PDF (*.pdf)"));
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  const QString path = ui::qt::chosen_path(*dialog);
  if (path.isEmpty()) return;
  // The result is not needed: the user has been told of the outcome or has answered Nej.
  save_month_report_pdf(form, path);
}

ReportActions add_report_actions(ui::MainWindow& form, ui::qt::MainView& view, QMenu* file_menu,
                                 QAction* before, QMenu* edit_menu) {
  // The connections below keep this pointer, so the form must outlive `view`, whose destruction
  // ends them.
  ui::MainWindow* f = &form;
  ReportActions actions;
  actions.export_csv = new QAction(QStringLiteral("&Exportera till kalkylblad…"), &view);
  actions.print = new QAction(QStringLiteral("Skriv &ut månadsrapport…"), &view);
  actions.print->setShortcut(QKeySequence::Print);
  actions.save_pdf = new QAction(QStringLiteral("Spara månadsrapport som &PDF…"), &view);
  actions.remove_post = new QAction(QStringLiteral("&Ta bort vald kassapost…"), &view);

  // window() is asked when the action is triggered, so the dialog gets the window that `view` is
  // in by then.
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
  // With this context the key works only while a widget holding the action has the focus, which is
  // why the action is also added to List2 itself.
  actions.remove_post->setShortcutContext(Qt::WidgetShortcut);
  if (QWidget* list = view.widget("List2")) list->addAction(actions.remove_post);

  // Placed in this order ahead of `before`; with a null `before` Qt puts them last.
  if (file_menu) file_menu->insertActions(before, {actions.export_csv, actions.print, actions.save_pdf});
  if (edit_menu) edit_menu->addAction(actions.remove_post);
  return actions;
}

}  // namespace app
