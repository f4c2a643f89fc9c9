#pragma once
// The user guide in a window of its own, and the "Om Kronvakt" box.

#include <QString>
#include <QTextBrowser>

#include "core/holders.h"

class QMessageBox;

namespace ui::qt {

// The guide speaks of the household's own holders wherever it means them.
class HelpWindow : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HelpWindow(const core::Holders& holders = core::Holders::standard(), QWidget* parent = nullptr);
  explicit HelpWindow(QWidget* parent) : HelpWindow(core::Holders::standard(), parent) {}

  // Shows the guide with these names, keeping the place read.
  void show_holders(const core::Holders& holders);
};

// The guide's text with the holders' names put in: "{1}", "{2}" and "{3}"
// stand for the names in the window's order, "{1:s}" and "{2:s}" for the
// persons' genitives ("Tovards"; a name ending in s, x or z stays as it is).
QString guide_with_names(const QString& guide, const core::Holders& holders);

// The program's version, as the build gives it.
QString program_version();

// Version, the data folder in use and the licence.
QString about_text(const QString& data_folder);

// Opens the "Om Kronvakt" box over the parent without waiting for it; the
// box deletes itself when closed.
QMessageBox* show_about(QWidget* parent);

}  // namespace ui::qt
