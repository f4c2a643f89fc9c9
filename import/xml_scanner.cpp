#include "import/xml_scanner.h"

#include <array>

#include "core/cp1252.h"
#include "import/text_decoding.h"

namespace importing {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

using core::append_utf8;

std::size_t skip_blanks(std::string_view s, std::size_t i) {
  while (i < s.size() && is_blank(s[i])) ++i;
  return i;
}

bool is_xml_char(char32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
         (cp >= 0x10000 && cp <= 0x10FFFF);
}

bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Valid UTF-8 of characters XML allows, all through: checked once, so that
// the scanning after it may take every sequence as sound.
bool valid_xml_utf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') return false;
      ++i;
      continue;
    }
    char32_t cp = 0;
    std::size_t length = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      cp = b & 0x1F;
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      cp = b & 0x0F;
      length = 3;
    } else if (b >= 0xF0 && b <= 0xF4) {
      cp = b & 0x07;
      length = 4;
    } else {
      return false;
    }
    if (n - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if (!continuation(p[i + k])) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (cp < least || !is_xml_char(cp)) return false;  // overlong, a surrogate, FFFE/FFFF or past 10FFFF
    i += length;
  }
  return true;
}

// The code point of the (valid) sequence at i, and i past it.
char32_t utf8_at(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const std::size_t length = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  char32_t cp = b & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
  for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += length;
  return cp;
}

// "&...;" at raw[i]: the character it stands for, and i past the ';'.
std::optional<char32_t> reference_at(std::string_view raw, std::size_t& i) {
  // The longest reference is "&#x10FFFF;" or a decimal with leading zeros;
  // looked for no further, so that a run of '&' costs no more than its length.
  const std::size_t near = raw.substr(i + 1, 32).find(';');
  if (near == std::string_view::npos) return std::nullopt;
  const std::size_t semicolon = i + 1 + near;
  const std::string_view name = raw.substr(i + 1, semicolon - i - 1);
  i = semicolon + 1;
  if (name == "amp") return U'&';
  if (name == "lt") return U'<';
  if (name == "gt") return U'>';
  if (name == "quot") return U'"';
  if (name == "apos") return U'\'';
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  const bool hex = name[1] == 'x';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return std::nullopt;
  char32_t cp = 0;
  for (char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    if (cp > 0x10FFFF) return std::nullopt;
  }
  if (!is_xml_char(cp)) return std::nullopt;
  return cp;
}

bool plain(unsigned char b) { return b >= 0x20 && b < 0x80 && b != '&' && b != '>' && b != '<'; }

// Text or an attribute's value between its quotes: references resolved and
// line ends made one LF, as XML reads them; an attribute's tabs and line
// ends become blanks. Text goes out in Windows-1252, a value in UTF-8.
template <bool Value>
bool decode(std::string_view raw, std::string* out) {
  std::size_t i = 0;
  while (i < raw.size()) {
    std::size_t run = i;
    while (run < raw.size() && plain(static_cast<unsigned char>(raw[run]))) ++run;
    if (run > i) {
      if (out) out->append(raw.data() + i, run - i);
      i = run;
      if (i == raw.size()) break;
    }
    const char c = raw[i];
    if (c == '&') {
      const auto cp = reference_at(raw, i);
      if (!cp) return false;
      if (!out) continue;
      if constexpr (Value) append_utf8(*out, *cp);
      else append_cp1252(*out, *cp);
      continue;
    }
    if (c == '<') return false;
    if (c == '>') {
      if (!Value && i >= 2 && raw[i - 1] == ']' && raw[i - 2] == ']') return false;
      if (out) *out += '>';
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n' || c == '\t') {
      if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
      if (out) *out += Value ? ' ' : c == '\r' ? '\n' : c;
      ++i;
      continue;
    }
    // A non-ASCII character (the document was checked: nothing else is left).
    if constexpr (Value) {
      const std::size_t from = i;
      utf8_at(raw, i);
      if (out) out->append(raw.data() + from, i - from);
    } else {
      const char32_t cp = utf8_at(raw, i);
      if (out) append_cp1252(*out, cp);
    }
  }
  return true;
}

// A name, with at most one colon between a prefix and the local part; its
// length at s[i], or 0 when there is none. As lenient as Qt's reader was in
// what a name may hold past its first character (anything but blanks and
// the XML's own marks), so that no workbook it read is refused now.
constexpr auto name_ends = [] {
  std::array<bool, 256> ends{};
  for (int b = 0; b <= ' '; ++b) ends[b] = true;
  for (unsigned char b : std::string_view("&#'\"<>[]=%/;?!^|,()+*:")) ends[b] = true;
  return ends;
}();

bool ends_name(unsigned char b) { return name_ends[b]; }

std::size_t name_length(std::string_view s, std::size_t i) {
  const std::size_t from = i;
  bool colon = false;
  bool first = true;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b == ':' && !colon && !first && i > from) {
      colon = true;
      first = true;  // the local part must have a character
      ++i;
      continue;
    }
    if (ends_name(b)) break;
    if (i == from && ((b >= '0' && b <= '9') || b == '-' || b == '.')) break;
    first = false;
    ++i;
  }
  if (first) return 0;  // empty, or ending in its colon
  return i - from;
}

std::string_view local_part(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
  return out;
}

// The encoding the XML declaration at the start names, lower case; empty
// when it names none.
std::string declared_encoding(std::string_view bytes) {
  if (!bytes.starts_with("<?xml")) return {};
  const std::size_t end = bytes.find("?>");
  const std::string_view declaration = bytes.substr(0, end);
  std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return {};
  at = skip_blanks(declaration, at + 8);
  if (at >= declaration.size() || declaration[at] != '=') return {};
  at = skip_blanks(declaration, at + 1);
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return {};
  const std::size_t close = declaration.find(declaration[at], at + 1);
  if (close == std::string_view::npos) return {};
  return lower(declaration.substr(at + 1, close - at - 1));
}

bool utf16_to_utf8(std::string_view bytes, bool little_endian, std::string& out) {
  if (bytes.size() % 2 != 0) bytes.remove_suffix(1);  // half a unit at the end, which Qt's reader passed over
  out.clear();
  out.reserve(bytes.size());
  auto unit = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(little_endian ? a | (b << 8) : (a << 8) | b);
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t cp = unit(i);
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // a lone half of a pair, as Qt's reader took it
    }
    append_utf8(out, cp);
  }
  return true;
}

}  // namespace

std::optional<std::string_view> xml_as_utf8(std::string_view bytes, std::string& storage) {
  const bool le_mark = bytes.starts_with("\xFF\xFE");
  const bool be_mark = bytes.starts_with("\xFE\xFF");
  if (le_mark || be_mark || bytes.starts_with(std::string_view("<\0", 2)) ||
      bytes.starts_with(std::string_view("\0<", 2))) {
    const bool little = le_mark || (!be_mark && bytes[0] == '<');
    if (!utf16_to_utf8(bytes.substr(le_mark || be_mark ? 2 : 0), little, storage)) return std::nullopt;
    return std::string_view(storage);
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
  const std::string encoding = declared_encoding(bytes);
  if (encoding.empty() || encoding == "utf-8" || encoding == "utf8") return bytes;
  if (encoding == "iso-8859-1" || encoding == "latin1" || encoding == "iso_8859-1" || encoding == "l1" ||
      encoding == "us-ascii" || encoding == "ascii") {
    storage.clear();
    storage.reserve(bytes.size());
    for (char c : bytes) append_utf8(storage, static_cast<unsigned char>(c));
    return std::string_view(storage);
  }
  if (encoding == "windows-1252" || encoding == "cp1252") {
    storage = core::to_utf8(bytes);
    return std::string_view(storage);
  }
  return std::nullopt;
}

XmlScanner::XmlScanner(std::string_view utf8) : doc_(utf8) {
  if (doc_.starts_with("\xEF\xBB\xBF")) doc_.remove_prefix(3);
  if (!valid_xml_utf8(doc_)) {
    state_ = State::Failed;
    return;
  }
  // The declaration, only here at the very start.
  if (doc_.starts_with("<?xml") && doc_.size() > 5 && (is_blank(doc_[5]) || doc_[5] == '?')) {
    pos_ = 2;
    if (!skip_past("?>")) fail();
  }
}

bool XmlScanner::fail() {
  state_ = State::Failed;
  return false;
}

bool XmlScanner::skip_past(std::string_view terminator) {
  const std::size_t at = doc_.find(terminator, pos_);
  if (at == std::string_view::npos) return false;
  pos_ = at + terminator.size();
  return true;
}

bool XmlScanner::next() {
  while (state_ != State::Failed && state_ != State::Done) {
    state_ = State::Before;  // stays so after a stretch of text
    if (!step(nullptr)) return false;
    if (state_ == State::Start || state_ == State::End) return true;
  }
  return false;
}

void XmlScanner::text(std::string& out) {
  if (state_ != State::Start) return;
  std::size_t depth = 1;
  while (state_ != State::Failed && state_ != State::Done) {
    state_ = State::Before;
    if (!step(&out)) return;
    if (state_ == State::Start) ++depth;
    else if (state_ == State::End && --depth == 0) return;
  }
}

std::optional<std::string> XmlScanner::attribute(std::string_view local_name) const {
  if (state_ != State::Start) return std::nullopt;
  for (const Attribute& a : attributes_) {
    // Namespace declarations are no attributes of the element.
    if (a.name == "xmlns" || a.name.starts_with("xmlns:")) continue;
    if (local_part(a.name) != local_name) continue;
    std::string value;
    decode<true>(a.raw, &value);  // checked when the tag was read
    return value;
  }
  return std::nullopt;
}

bool XmlScanner::step(std::string* out) {
  if (pending_end_) {
    pending_end_ = false;
    state_ = State::End;
    return true;
  }
  for (;;) {
    if (pos_ >= doc_.size()) {
      if (!open_.empty() || !root_seen_) return fail();  // cut short, or no element at all
      state_ = State::Done;
      return false;
    }
    if (doc_[pos_] != '<') {
      const std::size_t lt = doc_.find('<', pos_);
      const std::size_t end = lt == std::string_view::npos ? doc_.size() : lt;
      const std::string_view raw = doc_.substr(pos_, end - pos_);
      pos_ = end;
      if (open_.empty()) {
        for (char c : raw)
          if (!is_blank(c)) return fail();  // text outside the root
        continue;
      }
      if (!decode<false>(raw, out)) return fail();
      return true;
    }
    const char mark = pos_ + 1 < doc_.size() ? doc_[pos_ + 1] : '\0';
    if (mark != '!' && mark != '?' && mark != '/') return read_tag();  // the most of them
    const std::string_view rest = doc_.substr(pos_);
    if (rest.starts_with("<!--")) {
      const std::size_t dashes = doc_.find("--", pos_ + 4);
      if (dashes == std::string_view::npos || dashes + 2 >= doc_.size() || doc_[dashes + 2] != '>') return fail();
      pos_ = dashes + 3;
      continue;
    }
    if (rest.starts_with("<![CDATA[")) {
      if (open_.empty()) return fail();
      return cdata(out);
    }
    if (rest.starts_with("<!")) return fail();  // a document type, or no XML
    if (rest.starts_with("<?")) {
      const std::size_t length = name_length(doc_, pos_ + 2);
      if (length == 0 || lower(doc_.substr(pos_ + 2, length)) == "xml") return fail();
      pos_ += 2 + length;
      if (!skip_past("?>")) return fail();
      continue;
    }
    if (rest.starts_with("</")) return read_end_tag();
    return read_tag();
  }
}

bool XmlScanner::cdata(std::string* out) {
  const std::size_t from = pos_ + 9;
  const std::size_t close = doc_.find("]]>", from);
  if (close == std::string_view::npos) return fail();
  const std::string_view body = doc_.substr(from, close - from);
  pos_ = close + 3;
  if (!out) return true;
  for (std::size_t i = 0; i < body.size();) {
    const auto b = static_cast<unsigned char>(body[i]);
    if (b < 0x80) {
      if (b == '\r') {
        if (i + 1 < body.size() && body[i + 1] == '\n') ++i;
        *out += '\n';
      } else {
        *out += static_cast<char>(b);
      }
      ++i;
    } else {
      append_cp1252(*out, utf8_at(body, i));
    }
  }
  return true;
}

bool XmlScanner::read_tag() {
  std::size_t i = pos_ + 1;
  const std::size_t length = name_length(doc_, i);
  if (length == 0) return fail();
  if (open_.empty() && root_seen_) return fail();  // a second root
  const std::string_view name = doc_.substr(i, length);
  i += length;
  attributes_.clear();
  bool empty = false;
  for (;;) {
    bool blank = false;
    while (i < doc_.size() && is_blank(doc_[i])) {
      ++i;
      blank = true;
    }
    if (i >= doc_.size()) return fail();
    if (doc_[i] == '>') {
      ++i;
      break;
    }
    if (doc_[i] == '/') {
      if (i + 1 >= doc_.size() || doc_[i + 1] != '>') return fail();
      i += 2;
      empty = true;
      break;
    }
    if (!blank) return fail();
    const std::size_t attribute_length = name_length(doc_, i);
    if (attribute_length == 0) return fail();
    const std::string_view attribute_name = doc_.substr(i, attribute_length);
    i = skip_blanks(doc_, i + attribute_length);
    if (i >= doc_.size() || doc_[i] != '=') return fail();
    i = skip_blanks(doc_, i + 1);
    if (i >= doc_.size() || (doc_[i] != '"' && doc_[i] != '\'')) return fail();
    const std::size_t close = doc_.find(doc_[i], i + 1);
    if (close == std::string_view::npos) return fail();
    const std::string_view raw = doc_.substr(i + 1, close - i - 1);
    if (!decode<true>(raw, nullptr)) return fail();
    attributes_.push_back({attribute_name, raw});
    i = close + 1;
  }
  pos_ = i;
  root_seen_ = true;
  local_ = local_part(name);
  state_ = State::Start;
  if (empty) {
    pending_end_ = true;
  } else {
    if (open_.size() >= max_depth) return fail();
    open_.push_back(name);
  }
  return true;
}

bool XmlScanner::read_end_tag() {
  std::size_t i = pos_ + 2;
  const std::size_t length = name_length(doc_, i);
  if (length == 0) return fail();
  const std::string_view name = doc_.substr(i, length);
  i = skip_blanks(doc_, i + length);
  if (i >= doc_.size() || doc_[i] != '>') return fail();
  if (open_.empty() || open_.back() != name) return fail();
  open_.pop_back();
  pos_ = i + 1;
  local_ = local_part(name);
  state_ = State::End;
  return true;
}

}  // namespace importing
