#include "qt/qt_platform.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "qt/text_codec.h"

namespace ui::qt {

namespace {

constexpr QChar word_joiner(0x2060);

bool starts_path(const QString& word) {
  const QString bare = word.startsWith(u'(') || word.startsWith(u'"') ? word.mid(1) : word;
  return bare.startsWith(u'/') || bare.startsWith(QStringLiteral("~/"));
}

// A word as part of a path on disk: without the sentence's closing marks.
QString path_part(const QString& word) {
  QString part = word;
  while (!part.isEmpty() && QStringLiteral(".,:;!?)\"").contains(part.back())) part.chop(1);
  return part;
}

QString on_disk(const QString& path) {
  QString bare = path.startsWith(u'(') || path.startsWith(u'"') ? path.mid(1) : path;
  if (bare.startsWith(u'~')) bare = QDir::homePath() + bare.mid(1);
  return bare;
}

}  // namespace

QString unbroken_paths(const QString& text) {
  if (text.contains(u'\n')) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) line = unbroken_paths(line);
    return lines.join(u'\n');
  }
  const QStringList words = text.split(u' ');
  QStringList shown;
  for (qsizetype i = 0; i < words.size();) {
    if (!starts_path(words[i])) {
      shown << words[i++];
      continue;
    }
    // The run of words up to the last that holds a /, ending before the
    // next path.
    qsizetype end = i + 1;
    for (qsizetype j = i + 1; j < words.size() && !starts_path(words[j]); ++j) {
      if (words[j].contains(u'/')) end = j + 1;
    }
    // A last part with blanks in it, where the disk knows it.
    while (end < words.size() && !starts_path(words[end]) &&
           QFileInfo::exists(on_disk(words.mid(i, end - i + 1).join(u' ')).chopped(
               words[end].size() - path_part(words[end]).size()))) {
      ++end;
    }
    QString path = words.mid(i, end - i).join(QChar::Nbsp);
    // No break after a slash either, except at the path's very end.
    for (qsizetype at = path.size() - 1; at >= 0; --at) {
      if (path[at] == u'/' && at + 1 < path.size() && path[at + 1] != QChar::Nbsp) path.insert(at + 1, word_joiner);
    }
    shown << path;
    i = end;
  }
  return shown.join(u' ');
}

void QtDialogs::message_box(const std::string& text, MessageStyle style,
                            const std::optional<std::string>& title) {
  QMessageBox box(parent_);
  box.setText(unbroken_paths(to_qstring(text)));
  box.setIcon(style == MessageStyle::Warning ? QMessageBox::Warning : QMessageBox::NoIcon);
  box.setWindowTitle(to_qstring(title.value_or(program_name)));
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
  box.setText(unbroken_paths(to_qstring(text)));
  box.setIcon(QMessageBox::Question);
  box.setWindowTitle(to_qstring(title.value_or(program_name)));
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
