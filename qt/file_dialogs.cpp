#include "qt/file_dialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QUrl>

namespace ui::qt {
namespace {

// The Type column's words: the toolkit's own come in English.
class SwedishFileTypes : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override {
    if (info.isRoot()) return QStringLiteral("Enhet");
    if (info.isDir()) return QStringLiteral("Mapp");
    if (info.isSymLink() && !info.exists()) return QStringLiteral("Genväg");
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QStringLiteral("Fil") : QStringLiteral("%1-fil").arg(suffix.toUpper());
  }
};

void set_tool_tip(QFileDialog& dialog, const char* name, const QString& tip) {
  if (auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name))) {
    button->setToolTip(tip);
    button->setAccessibleName(tip);
  }
}

std::unique_ptr<QFileDialog> swedish_dialog(QWidget* parent, const QString& caption, const QString& start) {
  auto dialog = std::make_unique<QFileDialog>(parent, caption, start);
  // The toolkit's own dialog, whose texts the program sets.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  // One for the program's whole run: the dialog does not own it, and its
  // model, deleted after the dialog itself, may still ask it.
  static auto* const types = new SwedishFileTypes;
  dialog->setIconProvider(types);
  // The side list: the file system's top and the home folder, by their paths,
  // instead of the toolkit's English "Computer".
  dialog->setSidebarUrls({QUrl::fromLocalFile(QDir::rootPath()), QUrl::fromLocalFile(QDir::homePath())});
  set_tool_tip(*dialog, "backButton", QStringLiteral("Bakåt"));
  set_tool_tip(*dialog, "forwardButton", QStringLiteral("Framåt"));
  set_tool_tip(*dialog, "toParentButton", QStringLiteral("Upp en nivå"));
  set_tool_tip(*dialog, "newFolderButton", QStringLiteral("Skapa ny mapp"));
  set_tool_tip(*dialog, "listModeButton", QStringLiteral("Lista"));
  set_tool_tip(*dialog, "detailModeButton", QStringLiteral("Detaljer"));
  return dialog;
}

// Set once the dialog's modes are: setting a mode sets Qt's own labels anew.
void set_labels(QFileDialog& dialog, const QString& file_name, const QString& accept) {
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Leta i:"));
  dialog.setLabelText(QFileDialog::FileName, file_name);
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Filtyp:"));
  dialog.setLabelText(QFileDialog::Accept, accept);
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Avbryt"));
}

}  // namespace

std::unique_ptr<QFileDialog> folder_dialog(QWidget* parent, const QString& caption, const QString& folder) {
  auto dialog = swedish_dialog(parent, caption, folder);
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  set_labels(*dialog, QStringLiteral("Mapp:"), QStringLiteral("&Välj"));
  // The one entry of the type list in this mode.
  if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
    if (types->count() > 0) types->setItemText(0, QStringLiteral("Mappar"));
  }
  return dialog;
}

std::unique_ptr<QFileDialog> save_file_dialog(QWidget* parent, const QString& caption, const QString& path,
                                              const QString& filter) {
  auto dialog = swedish_dialog(parent, caption, QFileInfo(path).absolutePath());
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setNameFilter(filter);
  const qsizetype dot = filter.indexOf(QStringLiteral("*."));
  if (dot >= 0) {
    const QString rest = filter.mid(dot + 2);
    qsizetype end = 0;
    while (end < rest.size() && rest[end].isLetterOrNumber()) ++end;
    if (end > 0) dialog->setDefaultSuffix(rest.left(end));
  }
  dialog->selectFile(QFileInfo(path).fileName());
  set_labels(*dialog, QStringLiteral("Filnamn:"), QStringLiteral("&Spara"));
  return dialog;
}

std::unique_ptr<QFileDialog> open_file_dialog(QWidget* parent, const QString& caption, const QString& folder,
                                              const QString& filter) {
  auto dialog = swedish_dialog(parent, caption, folder);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setNameFilter(filter);
  set_labels(*dialog, QStringLiteral("Filnamn:"), QStringLiteral("&Öppna"));
  return dialog;
}

QString chosen_path(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace ui::qt
