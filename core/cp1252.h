#pragma once
// Windows-1252, the character set of the data files. Inside the program every
// text is a std::string holding one Windows-1252 byte per character.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The Unicode code point of a byte. The five bytes that Windows-1252 leaves
// undefined (81, 8D, 8F, 90, 9D) map to the C1 controls of the same value, so
// every byte survives a round trip.
char32_t cp1252_to_unicode(unsigned char byte);

// The byte for a code point, or nothing when Windows-1252 cannot hold it.
std::optional<unsigned char> unicode_to_cp1252(char32_t code_point);

// One code point as UTF-8.
void append_utf8(std::string& out, char32_t code_point);

// UTF-8 <-> Windows-1252. from_utf8 gives nothing for invalid UTF-8 (overlong
// forms and surrogates included) or a character outside Windows-1252.
std::string to_utf8(std::string_view cp1252_text);
std::optional<std::string> from_utf8(std::string_view utf8_text);

// A UTF-8 text of the program's own (messages, captions, system reasons) as
// Windows-1252; a character that has no byte there becomes '?'.
std::string w1252(std::string_view utf8_literal);

// The text as a box or a list shows it: whole when it has at most `most`
// characters, else its first `most` followed by an ellipsis. A window that
// lays out megabytes of text freezes, and no one reads that far anyway.
std::string shortened(std::string_view cp1252_text, std::size_t most);

}  // namespace core
