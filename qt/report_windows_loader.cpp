// ReportWindows from the program's module, loaded on first use: from the
// library folder beside the program's own (the installed program), or from
// the program's folder (the build tree).

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>

#include "qt/report_windows.h"

namespace ui::qt {
namespace {

using Entry = const ReportWindows* (*)();

const ReportWindows* load(QString* tried) {
  const QDir program(QCoreApplication::applicationDirPath());
  const QStringList folders{program.filePath(QStringLiteral(KRONVAKT_MODULE_DIR_FROM_BIN)), program.path()};
  for (const QString& folder : folders) {
    const QString path = QDir(folder).filePath(QStringLiteral(KRONVAKT_MODULE_FILE));
    if (!QFileInfo::exists(path)) continue;
    QLibrary library(path);
    // Every symbol it takes from the program is bound now: a module that does
    // not fit the program is refused here, not halfway through a click.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (auto entry = reinterpret_cast<Entry>(library.resolve("kronvakt_report_windows"))) return entry();
    *tried = library.errorString();
  }
  return nullptr;
}

}  // namespace

const ReportWindows* report_windows(QWidget* parent) {
  // Loaded once; a module that failed is not tried again on every click.
  static QString reason;
  static const ReportWindows* const windows = load(&reason);
  if (!windows) {
    QString text = QStringLiteral("Programdelen för årsöversikten och månadsrapporten (%1) saknas eller kan inte "
                                  "läsas. Installera om Kronvakt.")
                       .arg(QStringLiteral(KRONVAKT_MODULE_FILE));
    if (!reason.isEmpty()) text += QStringLiteral("\n\n") + reason;
    QMessageBox::warning(parent, QStringLiteral("Kronvakt"), text);
  }
  return windows;
}

}  // namespace ui::qt
