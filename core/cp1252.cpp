/*
 * Converts text between Windows-1252 and UTF-8, one code point at a time. On the way out each byte
 * is looked up in the table and then encoded; on the way in a single decoder does the work, and
 * its callback decides what a failure means: from_utf8 gives up, w1252 writes '?' and goes on.
 * Both directions read the same table, so they stay each other's inverse.
 */
#include "core/cp1252.h"

#include <array>

namespace core {
namespace {

// Bytes 80 to 9F; 0 marks the five undefined bytes, which map to themselves.
constexpr std::array<char32_t, 32> high_block = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

// The branch follows the size of the code point: 20AC takes the third one and becomes E2 82 AC.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t cp1252_to_unicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) {
    const char32_t mapped = high_block[byte - 0x80];
    return mapped != 0 ? mapped : byte;
  }
  return byte;
}

std::optional<unsigned char> unicode_to_cp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (std::size_t i = 0; i < high_block.size(); ++i) {
    const char32_t mapped = high_block[i];
    const auto byte = static_cast<unsigned char>(0x80 + i);
    // An undefined slot answers only to its own value: 81 gives byte 81, but 80, whose slot holds
    // 20AC, has no byte.
    if (mapped == cp || (mapped == 0 && cp == byte)) return byte;
  }
  return std::nullopt;
}

std::string to_utf8(std::string_view text) {
  std::string out;
  // Only a starting size: a byte such as 80 grows to three.
  out.reserve(text.size() * 2);
  for (char c : text) append_utf8(out, cp1252_to_unicode(static_cast<unsigned char>(c)));
  return out;
}

namespace {

// Decodes UTF-8; `bad` receives each invalid sequence or unmappable character
// and may append a replacement or give up by returning false.
template <class OnBad>
bool decode_utf8(std::string_view in, std::string& out, OnBad bad) {
  std::size_t i = 0;
  while (i < in.size()) {
    const auto lead = static_cast<unsigned char>(in[i]);
    char32_t cp = 0;
    std::size_t extra = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      cp = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      cp = lead & 0x0F;
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      cp = lead & 0x07;
      extra = 3;
    } else {
      if (!bad(out)) return false;
      ++i;
      continue;
    }
    // The last continuation byte must lie inside the text, or the loop below would read past the
    // end: an E2 with one byte after it fails here.
    bool valid = i + extra < in.size() || extra == 0;
    for (std::size_t k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(in[i + k]);
      valid = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    // An overlong form, a surrogate or a code point past U+10FFFF is no
    // character: "C1 81" is not "A".
    static constexpr char32_t shortest[] = {0, 0x80, 0x800, 0x10000};
    if (valid && (cp < shortest[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) valid = false;
    if (!valid) {
      if (!bad(out)) return false;
      ++i;
      continue;
    }
    // Steps over the whole sequence before the lookup, so a well-formed character without a byte
    // is reported once, not once per byte.
    i += extra + 1;
    const auto byte = unicode_to_cp1252(cp);
    if (!byte) {
      if (!bad(out)) return false;
      continue;
    }
    out += static_cast<char>(*byte);
  }
  return true;
}

}  // namespace

std::optional<std::string> from_utf8(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  if (!decode_utf8(in, out, [](std::string&) { return false; })) return std::nullopt;
  return out;
}

std::string w1252(std::string_view utf8_literal) {
  std::string out;
  out.reserve(utf8_literal.size());
  // The result needs no check, since this callback always returns true.
  decode_utf8(utf8_literal, out, [](std::string& o) {
    o += '?';
    return true;
  });
  return out;
}

std::string shortened(std::string_view cp1252_text, std::size_t most) {
  if (cp1252_text.size() <= most) return std::string(cp1252_text);
  // One byte is one character here, so the cut never splits one. The ellipsis comes on top:
  // "abcdef" with a limit of 3 gives four bytes.
  std::string shown(cp1252_text.substr(0, most));
  shown += '\x85';  // the ellipsis
  return shown;
}

}  // namespace core
