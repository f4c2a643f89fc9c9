#pragma once
// The one place where the program's Windows-1252 texts meet QString.

#include <QString>
#include <QValidator>
#include <optional>
#include <string>

namespace ui::qt {

QString to_qstring(const std::string& cp1252_text);

// Nothing when the text holds a character outside Windows-1252.
std::optional<std::string> from_qstring(const QString& text);

// Refuses, as it is typed or pasted, what the data files cannot carry: a
// double quote, a line break or a character outside Windows-1252.
class StorableTextValidator : public QValidator {
  Q_OBJECT
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
  static bool storable(const QString& text);
};

}  // namespace ui::qt
