/*
 * Runs an import from the statement file to an exit status, with text on the standard streams in
 * place of a window. The statement is read first; then the data folder is entered and taken, and a
 * form is built on dialogs that print and never ask. A table of unknown layout is read again with
 * the columns remembered for it. One preview then serves both the printed list of rows left out
 * and the registration.
 */
#include "app/import_command.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "cashimport/import_files.h"
#include "cashimport/registration.h"
#include "core/cp1252.h"
#include "import/statement.h"
#include "qt/qt_platform.h"
#include "qt/text_codec.h"
#include "ui/data_safety.h"
#include "ui/main_window.h"

namespace app {
namespace {

// cp1252 text goes by way of QString to the locale's encoding, so that å, ä and ö come out right
// in the terminal. Both overloads add the line's end.
void print(std::FILE* stream, const std::string& cp1252_line) {
  const QByteArray text = (ui::qt::to_qstring(cp1252_line) + '\n').toLocal8Bit();
  std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stream);
}

void print(std::FILE* stream, const QString& line) {
  const QByteArray text = (line + '\n').toLocal8Bit();
  std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stream);
}

// What a save or the folder's lock has to say goes to standard error; no
// question is ever asked.
class PrintingDialogs : public ui::Dialogs {
 public:
  void message_box(const std::string& text, ui::MessageStyle, const std::optional<std::string>&) override {
    print(stderr, QStringLiteral("kronvakt: ") + ui::qt::to_qstring(text));
  }
  std::string input_box(const std::string&, const std::string&, const std::string&) override { return {}; }
  // A step that waits for a Ja is refused at once, so a script never hangs on a question.
  bool yes_no_box(const std::string&, const std::optional<std::string>&) override { return false; }
};

// An end asked for by the form does nothing here: run_import goes on and returns its own status.
class NoWindow : public ui::Program {
 public:
  void end() override {}
};

int refuse(const QString& line) {
  print(stderr, QStringLiteral("kronvakt: ") + line);
  return 2;
}

// Everything joined here is cp1252, which the std::string overload of print expects; the amount
// gets a decimal comma.
std::string row_line(const importing::PreviewRow& row, const std::string& reason) {
  return core::w1252("rad ") + std::to_string(row.row.line) + " (" + importing::date_text(row.row.date) + ", " +
         importing::amount_text(row.row.amount, ',') + " kr, \"" + row.row.text + "\"): " + reason;
}

}  // namespace

int run_import(const QString& statement_file, const QString& data_dir) {
  // The statement is named from where the command was given.
  const QString path = QFileInfo(statement_file).absoluteFilePath();
  // Read before the folder is taken, so an unreadable statement ends the run with 2 without
  // touching the lock.
  importing::ReadResult read = importing::read_statement_file(QFile::encodeName(path).toStdString());
  if (read.kind == importing::ReadResult::Kind::Failed) {
    return refuse(statement_file + QStringLiteral(" kan inte läsas: ") + ui::qt::to_qstring(read.error));
  }
  // With an empty data_dir the process stays in its current directory.
  if (!data_dir.isEmpty()) {
    if (!QFileInfo(data_dir).isDir()) return refuse(QStringLiteral("mappen ") + data_dir + QStringLiteral(" finns inte"));
    if (const auto problem = enter_data_folder(data_dir)) {
      print(stderr, *problem);
      return 2;
    }
  }

  PrintingDialogs dialogs;
  ui::qt::SystemClock clock;
  NoWindow program;
  ui::MainWindow form(ui::Platform{dialogs, clock, program, ui::qt::system_decimal_separator()});
  if (!ui::take_data_folder(form)) return 2;  // the running program has been named

  if (read.kind == importing::ReadResult::Kind::NeedsColumns) {
    auto columns = cashimport::load_columns();
    if (!columns->ok()) return refuse(ui::qt::to_qstring(columns->error));
    const auto choice = importing::remembered_choice(columns->value, read.grid);
    if (!choice) {
      return refuse(statement_file +
                    QStringLiteral(" är en tabell som programmet inte känner igen: välj dess kolumner en gång i "
                                   "fönstret (Arkiv > Importera kontoutdrag…), så läses den sedan även här."));
    }
    // Must end in Read: a second NeedsColumns is refused like a failure, since the statement is
    // used next.
    read = importing::read_with_columns(read.grid, *choice);
    if (read.kind != importing::ReadResult::Kind::Read) {
      return refuse(statement_file + QStringLiteral(" kan inte läsas: ") + ui::qt::to_qstring(read.error));
    }
  }

  cashimport::OpenedPreview opened = cashimport::open_preview(std::move(read.statement));
  if (!opened.preview) return refuse(ui::qt::to_qstring(opened.error));
  // Refers into `opened`, which therefore has to live as long as the preview is used.
  importing::ImportPreview& preview = *opened.preview;

  std::size_t left = 0;
  for (std::size_t i = 0; i < preview.rows().size(); ++i) {
    const std::string reason = importing::left_reason_text(preview, i);
    // An empty reason marks a row that is not left out. The reasons are taken before
    // register_import works on the preview.
    if (reason.empty()) continue;
    print(stdout, row_line(preview.row(i), reason));
    ++left;
  }
  const cashimport::ImportOutcome outcome = cashimport::register_import(form, preview);
  switch (outcome.kind) {
    case cashimport::ImportOutcome::Kind::Registered:
      print(stdout, outcome.message);
      break;
    case cashimport::ImportOutcome::Kind::Nothing:
      print(stdout, core::w1252("Ingen rad har registrerats."));
      break;
    case cashimport::ImportOutcome::Kind::Refused:
      print(stderr, QStringLiteral("kronvakt: ") + ui::qt::to_qstring(outcome.message));
      return 1;
    case cashimport::ImportOutcome::Kind::Failed:
      print(stderr, QStringLiteral("kronvakt: ") + ui::qt::to_qstring(outcome.message));
      return 2;
  }
  // With 10 rows of which 3 have a reason, three lines are printed and the status is 1, even
  // though the registration itself went well.
  return left == 0 ? 0 : 1;
}

}  // namespace app
