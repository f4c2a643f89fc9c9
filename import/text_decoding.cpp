/*
 * Turns a bank file's bytes into Windows-1252 text and tidies that text. decode_text picks the
 * encoding, first by a byte-order mark, then by whether the bytes hold up as UTF-8, and sends
 * UTF-8 and UTF-16 code points one at a time through to_cp1252. The validity test and the UTF-8
 * decoding share one walker, so they agree on what is valid. The folding, trimming and cleaning
 * helpers work byte by byte and expect decoded text, since in UTF-8 a byte such as 0xA0 can be
 * part of a letter.
 */
#include "import/text_decoding.h"

#include <algorithm>

#include "core/cp1252.h"

namespace importing {
namespace {

// Decodes UTF-8; an invalid sequence counts as one byte and calls on_bad.
template <class OnChar, class OnBad>
void walk_utf8(std::string_view in, OnChar on_char, OnBad on_bad) {
  std::size_t i = 0;
  while (i < in.size()) {
    const auto lead = static_cast<unsigned char>(in[i]);
    std::size_t extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      on_char(lead);
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      on_bad();
      ++i;
      continue;
    }
    // The last continuation byte must lie inside the input, so a sequence cut off at the end is
    // invalid and nothing is read past the view.
    bool valid = i + extra < in.size();
    for (std::size_t k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(in[i + k]);
      valid = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Lowest code point that needs each length, indexed by extra: C0 80 decodes to 0, below 0x80,
    // and is refused as overlong.
    static constexpr char32_t shortest[] = {0, 0x80, 0x800, 0x10000};
    if (valid && (cp < shortest[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) valid = false;
    if (!valid) {
      // Stepping over the lead alone lets a character right behind it still be read: E5 72 gives
      // one on_bad and then r.
      on_bad();
      ++i;
      continue;
    }
    on_char(cp);
    i += extra + 1;
  }
}

std::string from_utf16(std::string_view bytes, bool little_endian) {
  std::string out;
  out.reserve(bytes.size() / 2);
  auto unit = [&](std::size_t at) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[at]);
    const auto b = static_cast<unsigned char>(bytes[at + 1]);
    return little_endian ? (b << 8 | a) : (a << 8 | b);
  };
  std::size_t i = 0;
  while (i + 1 < bytes.size()) {
    char32_t cp = unit(i);
    i += 2;
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < bytes.size()) {
      const char32_t low = unit(i);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Each half of the pair carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600. A high half without its low half goes on as it stands.
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    append_cp1252(out, cp);
  }
  if (i < bytes.size()) out += '?';  // an odd last byte
  return out;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  bool valid = true;
  walk_utf8(bytes, [](char32_t) {}, [&] { valid = false; });
  return valid;
}

char to_cp1252(char32_t cp) {
  switch (cp) {
    case 0x2007: case 0x2009: case 0x202F: return '\xA0';
    case 0x2212: return '-';
    default: break;
  }
  const auto byte = core::unicode_to_cp1252(cp);
  return byte ? static_cast<char>(*byte) : '?';
}

void append_cp1252(std::string& out, char32_t cp) { out += to_cp1252(cp); }

DecodedText decode_text(std::string_view bytes) {
  DecodedText result;
  auto utf8 = [&](std::string_view in) {
    result.text.reserve(in.size());
    walk_utf8(in, [&](char32_t cp) { append_cp1252(result.text, cp); }, [&] { result.text += '?'; });
  };
  // This mark is itself valid UTF-8, so it is tested before is_valid_utf8; otherwise its code
  // point would be decoded into the text.
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    result.encoding = Encoding::Utf8Bom;
    utf8(bytes.substr(3));
  } else if (bytes.starts_with("\xFF\xFE")) {
    result.encoding = Encoding::Utf16LeBom;
    result.text = from_utf16(bytes.substr(2), true);
  } else if (bytes.starts_with("\xFE\xFF")) {
    result.encoding = Encoding::Utf16BeBom;
    result.text = from_utf16(bytes.substr(2), false);
  } else if (is_valid_utf8(bytes)) {
    result.encoding = Encoding::Utf8;
    utf8(bytes);
  } else {
    result.encoding = Encoding::Windows1252;
    result.text.assign(bytes);
    // ISO-8859-15 keeps 0x80-0x9F for control codes and has its euro sign at
    // 0xA4, where Windows-1252 has the currency sign that no bank writes.
    // Without a byte of 0x80-0x9F the file may be either, and 0xA4 is taken
    // as the euro; the other letters the two differ in (Š, Ž, Œ ...) stand
    // where Windows-1252 has marks that bank texts do use, such as ´ and ½.
    const bool windows_only = std::any_of(bytes.begin(), bytes.end(), [](char c) {
      const auto b = static_cast<unsigned char>(c);
      return b >= 0x80 && b <= 0x9F;
    });
    if (!windows_only) std::replace(result.text.begin(), result.text.end(), '\xA4', '\x80');
  }
  return result;
}

char fold_char(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 0x20);
  // Å is 0xC5 and å 0xE5, 0x20 apart like the others here; ß at 0xDF has no capital in this code
  // page and stays outside the range.
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 0x20);
  switch (b) {
    case 0x8A: return '\x9A';  // Š
    case 0x8C: return '\x9C';  // Œ
    case 0x8E: return '\x9E';  // Ž
    case 0x9F: return '\xFF';  // Ÿ
    default: return c;
  }
}

std::string fold_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = fold_char(c);
  return out;
}

std::string_view trim(std::string_view text) {
  // The result is a view into the caller's text and must not outlive it; text of blanks alone
  // comes back empty.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\xA0' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string clean_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // A blank is written only once a later character is kept, which drops blanks at both ends and
  // merges runs: a, two tabs, b and a space become "a b".
  bool pending_blank = false;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || c == ' ' || c == '\xA0') {
      pending_blank = true;
      continue;
    }
    if (pending_blank && !out.empty()) out += ' ';
    pending_blank = false;
    out += c == '"' ? '\'' : c;
  }
  return out;
}

}  // namespace importing
