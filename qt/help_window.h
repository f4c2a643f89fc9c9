#pragma once
// The user guide in a window of its own, and the "Om Kronvakt" box.

#include <QString>
#include <QTextBrowser>

class QMessageBox;

namespace ui::qt {

class HelpWindow : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
};

// The program's version, as the build gives it.
QString program_version();

// Version, the data folder in use and the licence.
QString about_text(const QString& data_folder);

// Opens the "Om Kronvakt" box over the parent without waiting for it; the
// box deletes itself when closed.
QMessageBox* show_about(QWidget* parent);

}  // namespace ui::qt
