#pragma once
// Bank files come in UTF-8 (with or without a byte-order mark), UTF-16 with a
// mark, or the old 8-bit Windows-1252 / ISO-8859-15 (whose letters the
// program's texts share). Everything is brought into the program's own form,
// one Windows-1252 byte per character, here.

#include <string>
#include <string_view>

namespace importing {

enum class Encoding { Utf8Bom, Utf16LeBom, Utf16BeBom, Utf8, Windows1252 };

struct DecodedText {
  std::string text;  // Windows-1252 bytes
  Encoding encoding = Encoding::Windows1252;
};

// The encoding from a byte-order mark, else UTF-8 when every byte sequence is
// valid UTF-8, else Windows-1252 or ISO-8859-15 (0xA4 is the euro unless a
// byte of 0x80-0x9F shows the file to be Windows-1252). A character that
// Windows-1252 cannot hold becomes '?', except that the unusual blanks
// (narrow and figure no-break space, thin space) become the no-break space
// and the minus sign U+2212 a hyphen, so that amounts written with them
// still read.
DecodedText decode_text(std::string_view bytes);

// Whether the bytes are valid UTF-8 (shortest forms, no surrogates).
bool is_valid_utf8(std::string_view bytes);

// One code point as its Windows-1252 byte, with the fallbacks above.
char to_cp1252(char32_t code_point);
void append_cp1252(std::string& out, char32_t code_point);

// Windows-1252 lower case of one byte and of a text: A-Z, À-Þ (not ×), Š, Œ,
// Ž and Ÿ; so "ÅÄÖ" folds to "åäö".
char fold_char(char c);
std::string fold_case(std::string_view text);

// A bank's text made fit for the program's files and lists: a double quote
// becomes an apostrophe, control characters (tab, CR, LF ...) blanks, runs of
// blanks one blank, and blanks at the ends go.
std::string clean_text(std::string_view text);

// Blanks, tabs and no-break spaces at both ends removed.
std::string_view trim(std::string_view text);

}  // namespace importing
