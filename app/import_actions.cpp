/*
 * Takes a bank statement from the file dialog to a preview window, and opens the window for the
 * import rules. open_import_preview reads the file, settles the columns when the layout is
 * unknown, and gives the opened preview to a window; registration happens later, when that window
 * calls back. Problems end in a warning box, while a cancelled dialog ends the flow without a
 * word. Remembered columns and rules are loaded from their files at each use, not kept here.
 */
#include "app/import_actions.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>

#include "cashimport/import_files.h"
#include "cashimport/registration.h"
#include "core/cp1252.h"
#include "import/column_memory.h"
#include "import/statement.h"
#include "qt/file_dialogs.h"
#include "qt/import_windows.h"
#include "qt/text_codec.h"

namespace app {
namespace {

void warn(ui::MainWindow& form, const std::string& text) {
  form.dialogs().message_box(text, ui::MessageStyle::Warning, std::nullopt);
}

// The rows of a table of unknown layout: by the columns chosen for its
// header line before, else by the user's choice, which is then remembered.
std::optional<importing::ReadResult> read_unknown_table(ui::MainWindow& form, ui::qt::MainFrame& frame,
                                                        const importing::ReadResult& read) {
  auto columns = cashimport::load_columns();
  if (!columns->ok()) {
    warn(form, columns->error);
    return std::nullopt;
  }
  // A remembered choice skips the dialog. Its result can still be something other than Read, which
  // open_import_preview checks afterwards.
  if (const auto remembered = importing::remembered_choice(columns->value, read.grid)) {
    return importing::read_with_columns(read.grid, *remembered);
  }
  ui::qt::ColumnChoiceDialog dialog(read.grid, read.guess, &frame);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const importing::ColumnChoice choice = dialog.choice();
  importing::ReadResult rows = importing::read_with_columns(read.grid, choice);
  // Only a choice that could read the table is remembered, and the file is saved only if
  // remember_choice returns true. A failed save gives a warning, but the rows are still used.
  if (rows.kind == importing::ReadResult::Kind::Read && importing::remember_choice(columns->value, read.grid, choice)) {
    if (auto error = cashimport::save_columns(form, *columns)) warn(form, *error);
  }
  return rows;
}

}  // namespace

void open_import_preview(ui::MainWindow& form, ui::qt::MainFrame& frame, const QString& path) {
  // encodeName gives the path in the encoding that the file system functions expect, so names with
  // å, ä or ö can be opened.
  importing::ReadResult read = importing::read_statement_file(QFile::encodeName(path).toStdString());
  if (read.kind == importing::ReadResult::Kind::NeedsColumns) {
    auto rows = read_unknown_table(form, frame, read);
    // No rows means that the user cancelled or has already been warned, so no second box is shown.
    if (!rows) return;
    read = std::move(*rows);
  }
  // Placed after the column step so that it covers both ways of reading, by known layout and by
  // chosen columns.
  if (read.kind != importing::ReadResult::Kind::Read) {
    warn(form, read.error);
    return;
  }
  if (read.statement.rows.empty()) {
    warn(form, core::w1252("Filen har inga bokförda rader att importera."));
    return;
  }
  cashimport::OpenedPreview opened = cashimport::open_preview(std::move(read.statement));
  if (!opened.preview) {
    warn(form, opened.error);
    return;
  }
  ui::MainWindow* f = &form;
  // The window is not modal and outlives this function, hence the heap. It is deleted when closed,
  // or with the frame if still open then. Its callback holds the form by pointer, so the form must
  // outlive it.
  auto* window = new ui::qt::ImportPreviewWindow(
      std::move(opened.preview), QFileInfo(path).fileName(), form.decimal_separator(),
      [f](importing::ImportPreview& preview) {
        const cashimport::ImportOutcome outcome = cashimport::register_import(*f, preview);
        // The first value tells the window that registration did not go through: true for Failed
        // and Refused, false for other outcomes. The message is passed on in either case.
        return ui::qt::RegistrationReply{outcome.kind == cashimport::ImportOutcome::Kind::Failed ||
                                             outcome.kind == cashimport::ImportOutcome::Kind::Refused,
                                         outcome.message};
      },
      &frame);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  window->raise();
  window->activateWindow();
}

QAction* add_import_actions(ui::MainWindow& form, ui::qt::MainFrame& frame) {
  ui::MainWindow* f = &form;
  ui::qt::MainFrame* window = &frame;
  auto* import = new QAction(QStringLiteral("&Importera kontoutdrag…"), &frame);
  import->setObjectName(QStringLiteral("ImportStatement"));
  frame.file_menu()->insertAction(frame.quit_action(), import);
  QObject::connect(import, &QAction::triggered, &frame, [f, window] {
    auto dialog = ui::qt::open_file_dialog(
        window, QStringLiteral("Importera kontoutdrag"), QDir::homePath(),
        QStringLiteral("Kontoutdrag (*.csv *.txt *.xls *.xlsx *.htm *.html);;Alla filer (*)"));
    const QString path = ui::qt::chosen_path(*dialog);
    // An empty path means that no file was chosen.
    if (!path.isEmpty()) open_import_preview(*f, *window, path);
  });

  auto* rules = new QAction(QStringLiteral("Regler för &import…"), &frame);
  // Only the import action is returned; the name lets other code find this one among the frame's
  // children.
  rules->setObjectName(QStringLiteral("ImportRules"));
  frame.edit_menu()->addAction(rules);
  QObject::connect(rules, &QAction::triggered, &frame, [f, window] {
    auto loaded = cashimport::load_rules();
    if (!loaded->ok()) {
      warn(*f, loaded->error);
      return;
    }
    std::vector<importing::Rule> shown = loaded->value;
    // The file is read anew at each save, so that its stamp is the file's now.
    ui::qt::ImportRulesWindow dialog(
        std::move(shown),
        [f](const std::vector<importing::Rule>& changed) -> std::optional<std::string> {
          auto file = cashimport::load_rules();
          if (!file->ok()) return file->error;
          // The window's list replaces the whole list just read; nothing is merged.
          file->value = changed;
          return cashimport::save_rules(*f, *file);
        },
        window);
    // exec() returns only when the dialog is closed, so it can live on the stack.
    dialog.exec();
  });
  return import;
}

}  // namespace app
