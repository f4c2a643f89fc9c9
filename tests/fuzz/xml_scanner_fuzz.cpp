// The workbook parts' XML scanner against Qt's stream reader on any bytes.
// Promised: no crash; a document Qt reads (with no document type, in an
// encoding the scanner knows, nested at most as deep as the scanner takes)
// the scanner reads too, with the same tags, the same attributes (by local
// name) and the same text of the root in Windows-1252. The scanner may
// refuse more than Qt does, never less of what Qt reads.

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <cstdint>
#include <string>

#include "import/text_decoding.h"
#include "import/xml_scanner.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::string cp1252_of(QStringView text) {
  std::string out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      importing::append_cp1252(out, QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
      ++i;
    } else {
      importing::append_cp1252(out, unit);
    }
  }
  return out;
}

// A name as XML writes it. Qt's reader takes names with other marks in
// them ("^", "{", half a UTF-16 pair), which no workbook has; those
// documents are left out.
bool xml_name(QStringView name) {
  if (name.isEmpty()) return false;
  const QChar first = name[0];
  if (first.isDigit() || first == u'-' || first == u'.') return false;
  for (QChar c : name)
    if (c.isSurrogate() || !(c.unicode() >= 0x80 || c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c == u':')) return false;
  return true;
}

struct Read {
  bool ok = false;
  std::string text;  // the root's text, Windows-1252
};

Read by_qt(const std::string& bytes) {
  Read read;
  QXmlStreamReader reader(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
  int depth = 0;
  int deepest = 0;
  while (!reader.atEnd()) {
    const auto token = reader.readNext();
    if (token == QXmlStreamReader::DTD) return read;
    if (token == QXmlStreamReader::StartElement) {
      deepest = std::max(deepest, ++depth);
      if (!xml_name(reader.qualifiedName())) return read;
      for (const QXmlStreamAttribute& a : reader.attributes())
        if (!xml_name(a.qualifiedName())) return read;
    } else if (token == QXmlStreamReader::EndElement) {
      --depth;
    } else if (token == QXmlStreamReader::Characters) {
      read.text += cp1252_of(reader.text());
    }
  }
  read.ok = !reader.hasError() && deepest <= static_cast<int>(importing::XmlScanner::max_depth);
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string storage;
  const auto utf8 = importing::xml_as_utf8(bytes, storage);

  Read ours;
  if (utf8) {
    importing::XmlScanner text(*utf8);
    if (text.next()) text.text(ours.text);
    while (text.next()) {
    }
    ours.ok = !text.failed();
  }

  const Read qt = by_qt(bytes);
  if (!qt.ok) return 0;
  if (!utf8) {
    // Only an encoding the scanner does not know may keep it from a
    // document Qt reads.
    FUZZ_CHECK(bytes.find("encoding") != std::string::npos);
    return 0;
  }
  // Qt lets characters XML forbids through in places (control characters
  // in a name, U+FFFF in a processing instruction); the scanner refuses them
  // everywhere.
  for (char c : *utf8)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') return 0;
  if (utf8->find("\xEF\xBF\xBE") != std::string_view::npos || utf8->find("\xEF\xBF\xBF") != std::string_view::npos)
    return 0;
  // Nor does Qt see a character cut off at the very end of the bytes.
  if (!importing::is_valid_utf8(*utf8)) {
    for (std::size_t cut = 1; cut <= 3 && cut <= utf8->size(); ++cut)
      if (importing::is_valid_utf8(utf8->substr(0, utf8->size() - cut))) return 0;
  }
  FUZZ_CHECK(ours.ok);
  FUZZ_CHECK(ours.text == qt.text);

  // The tags and their attributes, in step, asked for by the local names Qt
  // gives; of two with one local name (in two namespaces) the first counts.
  importing::XmlScanner scanner(*utf8);
  QXmlStreamReader reader(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
  while (scanner.next()) {
    QXmlStreamReader::TokenType token;
    do token = reader.readNext();
    while (token != QXmlStreamReader::StartElement && token != QXmlStreamReader::EndElement);
    const std::string name = reader.name().toString().toStdString();
    if (token == QXmlStreamReader::StartElement) {
      FUZZ_CHECK(scanner.start(name));
      const QXmlStreamAttributes attributes = reader.attributes();
      for (const QXmlStreamAttribute& a : attributes) {
        QString first;
        for (const QXmlStreamAttribute& b : attributes)
          if (b.name() == a.name()) {
            first = b.value().toString();
            break;
          }
        const auto value = scanner.attribute(a.name().toString().toStdString());
        FUZZ_CHECK(value.has_value());
        // Compared as the program keeps texts: Qt keeps half a UTF-16 pair
        // in its string, the scanner U+FFFD for it, and both come to '?'.
        // (Led by a letter: fromUtf8 would drop a leading U+FEFF.)
        const std::string led = "x" + *value;
        FUZZ_CHECK(cp1252_of(QString::fromUtf8(led.data(), static_cast<qsizetype>(led.size()))) ==
                   cp1252_of(QStringLiteral("x") + first));
      }
    } else {
      FUZZ_CHECK(scanner.end(name));
    }
  }
  FUZZ_CHECK(!scanner.failed());
  while (!reader.atEnd()) {
    const auto token = reader.readNext();
    FUZZ_CHECK(token != QXmlStreamReader::StartElement && token != QXmlStreamReader::EndElement);
  }
  FUZZ_CHECK(!reader.hasError());
  return 0;
}
