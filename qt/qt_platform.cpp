#include "qt/qt_platform.h"

#include <QApplication>
#include <QDate>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "qt/text_codec.h"

namespace ui::qt {

void QtDialogs::message_box(const std::string& text, MessageStyle style,
                            const std::optional<std::string>& title) {
  QMessageBox box(parent_);
  box.setIcon(style == MessageStyle::Warning ? QMessageBox::Warning : QMessageBox::NoIcon);
  box.setWindowTitle(to_qstring(title.value_or(program_name)));
  box.setText(to_qstring(text));
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

std::string QtDialogs::input_box(const std::string& prompt, const std::string& title,
                                 const std::string& default_text) {
  return input_box_or_cancel(prompt, title, default_text).value_or(std::string());
}

std::optional<std::string> QtDialogs::input_box_or_cancel(const std::string& prompt, const std::string& title,
                                                          const std::string& default_text) {
  QInputDialog dialog(parent_);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(to_qstring(title));
  dialog.setLabelText(to_qstring(prompt));
  dialog.setTextValue(to_qstring(default_text));
  // Named here, since not every installed Swedish catalogue covers them.
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QStringLiteral("Avbryt"));
  if (auto* field = dialog.findChild<QLineEdit*>()) {
    field->setValidator(new StorableTextValidator(field));
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The field refuses what cannot be stored, so the conversion succeeds.
  return from_qstring(dialog.textValue()).value_or(std::string());
}

bool QtDialogs::yes_no_box(const std::string& text, const std::optional<std::string>& title) {
  QMessageBox box(parent_);
  box.setIcon(QMessageBox::Question);
  box.setWindowTitle(to_qstring(title.value_or(program_name)));
  box.setText(to_qstring(text));
  // Named here, as in the input box; J and N answer from the keyboard. Nej is
  // the default and what Escape gives.
  QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("&Nej"), QMessageBox::NoRole);
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

std::string SystemClock::today() const {
  return QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")).toStdString();
}

void QtProgram::end() {
  if (window_) window_->hide();
  QCoreApplication::exit(0);
}

char system_decimal_separator() {
  const QString point = QLocale::system().decimalPoint();
  return point == QStringLiteral(",") ? ',' : '.';
}

void install_swedish_translations() {
  // Some distributions ship Swedish only as the older all-in-one catalogue.
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const QString& catalogue : {QStringLiteral("qtbase"), QStringLiteral("qt")}) {
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Swedish, QLocale::Sweden), catalogue, QStringLiteral("_"),
                         folder)) {
      QCoreApplication::installTranslator(translator);
      return;
    }
    delete translator;
  }
}

}  // namespace ui::qt
