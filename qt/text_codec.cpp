/*
 * Converts text character by character between Windows-1252 bytes and QString, the way back
 * failing as a whole at the first character without a byte, which is also how the validator judges
 * its input.
 */
#include "qt/text_codec.h"

#include "core/cp1252.h"

namespace ui::qt {

QString to_qstring(const std::string& cp1252_text) {
  QString out;
  out.reserve(static_cast<qsizetype>(cp1252_text.size()));
  for (char c : cp1252_text) {
    // Where char is signed, å (0xE5) is negative until this cast.
    const char32_t cp = core::cp1252_to_unicode(static_cast<unsigned char>(c));
    out += QChar(static_cast<char16_t>(cp));  // every Windows-1252 character is in the BMP
  }
  return out;
}

std::optional<std::string> from_qstring(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (char32_t cp : text.toUcs4()) {
    const auto byte = core::unicode_to_cp1252(cp);
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
  }
  return out;
}

bool StorableTextValidator::storable(const QString& text) {
  if (text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\r')) ||
      text.contains(QLatin1Char('\n'))) {
    return false;
  }
  return from_qstring(text).has_value();
}

QValidator::State StorableTextValidator::validate(QString& input, int&) const {
  // Never Intermediate: a line edit then refuses the change itself, not just the finished text.
  return storable(input) ? Acceptable : Invalid;
}

}  // namespace ui::qt
