#pragma once
// The program's file dialogs: Qt's own, with every label, button, tool tip
// and file type in Swedish. The installed Swedish catalogue of the toolkit is
// older than its dialog and leaves half of it in English, and a desktop's
// native dialog would not follow the program's language at all.

#include <QFileDialog>
#include <QString>
#include <memory>

class QWidget;

namespace ui::qt {

// Choosing an existing folder, starting in `folder`.
std::unique_ptr<QFileDialog> folder_dialog(QWidget* parent, const QString& caption, const QString& folder);
// Naming a file to save, proposed as `path`; `filter` as QFileDialog takes it,
// its first pattern's suffix added to a name given without one.
std::unique_ptr<QFileDialog> save_file_dialog(QWidget* parent, const QString& caption, const QString& path,
                                              const QString& filter);

// Choosing an existing file to open, starting in `folder`; `filter` as
// QFileDialog takes it.
std::unique_ptr<QFileDialog> open_file_dialog(QWidget* parent, const QString& caption, const QString& folder,
                                              const QString& filter);

// Runs the dialog; the chosen folder or file, or nothing when cancelled.
QString chosen_path(QFileDialog& dialog);

}  // namespace ui::qt
