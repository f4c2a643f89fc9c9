#include "import/text_decoding.h"

#include <gtest/gtest.h>

#include "core/cp1252.h"

namespace {

using importing::Encoding;

struct EncodingCase {
  const char* what;
  std::string bytes;
  Encoding encoding;
  std::string text;  // Windows-1252
};

void PrintTo(const EncodingCase& c, std::ostream* out) { *out << c.what; }

class Encodings : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(Encodings, AreFoundAndDecoded) {
  const importing::DecodedText decoded = importing::decode_text(GetParam().bytes);
  EXPECT_EQ(decoded.encoding, GetParam().encoding);
  EXPECT_EQ(decoded.text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Encodings,
    ::testing::Values(
        EncodingCase{"UTF-8 with mark", "\xEF\xBB\xBFH\xC3\xA4r", Encoding::Utf8Bom, "H\xE4r"},
        EncodingCase{"UTF-8", "H\xC3\xA4r \xE2\x82\xAC", Encoding::Utf8, "H\xE4r \x80"},
        EncodingCase{"ASCII", "Hyra", Encoding::Utf8, "Hyra"},
        // Bytes that are no UTF-8 are Windows-1252 as they stand.
        EncodingCase{"Windows-1252", "H\xE4r \x80", Encoding::Windows1252, "H\xE4r \x80"},
        // An 8-bit file without Windows-1252's own bytes may be ISO-8859-15,
        // whose euro stands at 0xA4; with them, 0xA4 is Windows-1252's sign.
        EncodingCase{"ISO-8859-15 euro", "Caf\xE9 12 \xA4 Mc\xB4" "Donald", Encoding::Windows1252,
                     "Caf\xE9 12 \x80 Mc\xB4" "Donald"},
        EncodingCase{"Windows-1252 with 0xA4", "\x93" "A\x94 \xA4", Encoding::Windows1252, "\x93" "A\x94 \xA4"},
        EncodingCase{"overlong form is no UTF-8", "\xC3\xA4 \xC1\x81", Encoding::Windows1252, "\xC3\xA4 \xC1\x81"},
        EncodingCase{"UTF-16 LE", std::string("\xFF\xFEH\0\xE4\0r\0\xAC\x20", 10), Encoding::Utf16LeBom, "H\xE4r\x80"},
        EncodingCase{"UTF-16 BE", std::string("\xFE\xFF\0H\0\xE4\0r", 8), Encoding::Utf16BeBom, "H\xE4r"},
        EncodingCase{"UTF-16 pair outside the set", std::string("\xFF\xFE\x3D\xD8\x00\xDE!\0", 8),
                     Encoding::Utf16LeBom, "?!"},
        EncodingCase{"UTF-16 lone surrogate and odd byte", std::string("\xFF\xFE\x00\xDCx\0y", 7),
                     Encoding::Utf16LeBom, "?x?"},
        // A broken sequence after a mark is one '?' per byte that cannot be read.
        EncodingCase{"UTF-8 with mark, broken", "\xEF\xBB\xBF" "a\xC3" "b", Encoding::Utf8Bom, "a?b"},
        // Blanks and minus signs that amounts use are kept as their like.
        EncodingCase{"narrow no-break space, minus", "\xE2\x88\x92" "1\xE2\x80\xAF" "000", Encoding::Utf8,
                     "-1\xA0" "000"}));

TEST(FoldCase, FoldsWindows1252Letters) {
  EXPECT_EQ(importing::fold_case(core::w1252("ÅÄÖ ÉÜ ICA Žš Œ Ÿ")), core::w1252("åäö éü ica žš œ ÿ"));
  // The multiplication sign and ß have no other case here.
  EXPECT_EQ(importing::fold_case("\xD7\xDF"), "\xD7\xDF");
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    EXPECT_EQ(importing::fold_char(importing::fold_char(c)), importing::fold_char(c)) << b;
  }
}

TEST(CleanText, MakesTextsFitForTheFiles) {
  EXPECT_EQ(importing::clean_text("  Kaffe \"stor\"\t\r\n  Espresso\xA0House  "), "Kaffe 'stor' Espresso House");
  EXPECT_EQ(importing::clean_text(std::string("a\0b", 3)), "a b");
  EXPECT_EQ(importing::clean_text(" \t "), "");
}

}  // namespace
