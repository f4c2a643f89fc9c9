/*
 * Shows the user guide and the about box. The guide is an HTML resource with numbered
 * placeholders, which is read again and filled with the holders' names each time they are set, so
 * a rename needs only another call to show_holders. The about text is built apart from the box
 * that shows it.
 */
#include "qt/help_window.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScrollBar>

#include "qt/text_codec.h"
#include "qt/view_widgets.h"

// The guide lives in this library; a static library must register it.
static void register_guide() { Q_INIT_RESOURCE(help); }

namespace ui::qt {

HelpWindow::HelpWindow(const core::Holders& holders, QWidget* parent) : QTextBrowser(parent) {
  register_guide();
  setWindowFlag(Qt::Window);
  setWindowTitle(QStringLiteral("Hjälp om Kronvakt"));
  setAccessibleName(QStringLiteral("Hjälp om Kronvakt"));
  // A clicked link only emits anchorClicked; the browser does not leave the guide by itself.
  setOpenLinks(false);
  show_holders(holders);
  resize(720, 760);
  close_on_escape_and_ctrl_w(this);
}

void HelpWindow::show_holders(const core::Holders& holders) {
  QFile guide(QStringLiteral(":/kronvakt/help_sv.html"));
  // If the resource cannot be opened, the text already shown is left as it is.
  if (!guide.open(QIODevice::ReadOnly)) return;
  // setHtml scrolls back to the top, so the position is taken before it and restored after.
  const int place = verticalScrollBar()->value();
  setHtml(guide_with_names(QString::fromUtf8(guide.readAll()), holders));
  verticalScrollBar()->setValue(place);
}

QString guide_with_names(const QString& guide, const core::Holders& holders) {
  QString text = guide;
  for (std::size_t slot = 0; slot < core::Holders::count; ++slot) {
    const QString name = to_qstring(holders.at(slot).name);
    const QChar last = name.isEmpty() ? QChar() : name.back().toLower();
    // The test ignores case: "Eva" gives "Evas" while "Max" and "LUCAS" stay unchanged.
    const QString genitive = last == u's' || last == u'x' || last == u'z' ? name : name + u's';
    const QString number = QString::number(slot + 1);
    text.replace(u'{' + number + QStringLiteral(":s}"), genitive.toHtmlEscaped());
    text.replace(u'{' + number + u'}', name.toHtmlEscaped());
  }
  return text;
}

QString program_version() { return QStringLiteral(KRONVAKT_VERSION); }

QString about_text(const QString& data_folder) {
  // Both values go in through one arg() call, so a percent sign in the folder's path is not taken
  // for a placeholder.
  return QStringLiteral(
             "<p><b>Kronvakt %1</b></p>"
             "<p>Hushållets budget och kassabok.</p>"
             "<p>Datamapp: %2</p>"
             "<p>Licens: GNU General Public License version 3 eller senare (GPL-3.0-or-later). "
             "Kronvakt är fri programvara: du får sprida och ändra den enligt licensen. "
             "Den ges utan några garantier.</p>")
      .arg(program_version().toHtmlEscaped(), data_folder.toHtmlEscaped());
}

QMessageBox* show_about(QWidget* parent) {
  auto* box = new QMessageBox(parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowTitle(QStringLiteral("Om Kronvakt"));
  box->setTextFormat(Qt::RichText);
  box->setText(about_text(QDir::toNativeSeparators(QDir::currentPath())));
  box->setIconPixmap(parent ? parent->windowIcon().pixmap(32, 32) : QPixmap());
  box->setStandardButtons(QMessageBox::Ok);
  // Returns at once, so the caller may use the pointer only until the box is closed.
  box->open();
  return box;
}

}  // namespace ui::qt
