#include "core/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp1252, EveryByteRoundTripsThroughUnicode) {
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t cp = core::cp1252_to_unicode(static_cast<unsigned char>(byte));
    const auto back = core::unicode_to_cp1252(cp);
    ASSERT_TRUE(back.has_value()) << byte;
    EXPECT_EQ(*back, byte) << byte;
  }
}

TEST(Cp1252, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(core::from_utf8(core::to_utf8(all)), all);
}

struct Mapping {
  unsigned char byte;
  char32_t code_point;
};

class Cp1252Mapping : public ::testing::TestWithParam<Mapping> {};

TEST_P(Cp1252Mapping, MapsBothWays) {
  EXPECT_EQ(core::cp1252_to_unicode(GetParam().byte), GetParam().code_point);
  EXPECT_EQ(core::unicode_to_cp1252(GetParam().code_point), GetParam().byte);
}

INSTANTIATE_TEST_SUITE_P(SwedishAndSpecial, Cp1252Mapping,
                         ::testing::Values(Mapping{0xE5, U'å'}, Mapping{0xE4, U'ä'},
                                           Mapping{0xF6, U'ö'}, Mapping{0xC5, U'Å'},
                                           Mapping{0xC4, U'Ä'}, Mapping{0xD6, U'Ö'},
                                           Mapping{0x80, U'€'}, Mapping{0x96, U'–'},
                                           Mapping{0x9F, U'Ÿ'},
                                           // The five bytes left undefined map to themselves.
                                           Mapping{0x81, 0x81}, Mapping{0x8D, 0x8D},
                                           Mapping{0x8F, 0x8F}, Mapping{0x90, 0x90},
                                           Mapping{0x9D, 0x9D}));

TEST(Cp1252, RefusesWhatItCannotHold) {
  EXPECT_FALSE(core::unicode_to_cp1252(U'ł').has_value());
  EXPECT_FALSE(core::unicode_to_cp1252(0x80).has_value());  // C1 control behind the euro sign
  EXPECT_FALSE(core::from_utf8("Łódź").has_value());
  EXPECT_FALSE(core::from_utf8("\xC3").has_value());  // cut-off sequence
  EXPECT_EQ(core::from_utf8("Nöjen"), std::string("N\xF6jen"));
}

// Only the shortest form of a character is UTF-8; surrogates and code points
// past U+10FFFF are none.
TEST(Cp1252, RefusesOverlongFormsAndSurrogates) {
  const char* bad[] = {
      "\xC1\x81",          // "A" in two bytes
      "\xC0\x80",          // NUL in two bytes
      "\xE0\x81\x81",      // "A" in three bytes
      "\xE0\x83\xA5",      // "å" in three bytes
      "\xF0\x80\x81\x81",  // "A" in four bytes
      "\xF0\x82\x82\xAC",  // the euro sign in four bytes
      "\xED\xA0\x80",      // U+D800, a surrogate
      "\xED\xBF\xBF",      // U+DFFF
      "\xF4\x90\x80\x80",  // past U+10FFFF
  };
  for (const char* text : bad) {
    const std::string in = std::string("x") + text + "y";
    EXPECT_FALSE(core::from_utf8(in).has_value()) << in;
    // A program text with one shows replacements, never the letter it mimics.
    EXPECT_EQ(core::w1252(in).find_first_not_of("x?y"), std::string::npos) << in;
  }
  // The shortest forms at the edges still pass.
  EXPECT_EQ(core::from_utf8("\xC2\xA0\xC3\xBF\xE2\x82\xAC"), std::string("\xA0\xFF\x80"));
  EXPECT_EQ(core::from_utf8(std::string("\x7F\0", 2)), std::string("\x7F\0", 2));
}

TEST(Cp1252, ProgramTextsBecomeSingleBytes) {
  EXPECT_EQ(core::w1252("Månad"), std::string("M\xE5nad"));
  EXPECT_EQ(core::w1252("Łata"), "?ata");
}

// What a box or a list shows of a text: whole up to the limit, else the
// first characters and the ellipsis, byte 0x85.
TEST(Shortened, KeepsTheStartAndAddsAnEllipsis) {
  struct Case {
    std::string text;
    std::size_t most;
    std::string shown;
  };
  const Case cases[] = {
      {"", 3, ""},
      {"abc", 3, "abc"},
      {"abcd", 3, "abc\x85"},
      {"\xE5\xE4\xF6x", 2, "\xE5\xE4\x85"},
      {"a", 0, "\x85"},
      {std::string(10'000'000, 'x'), 200, std::string(200, 'x') + "\x85"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::shortened(c.text, c.most), c.shown) << c.text.size() << " " << c.most;
  }
  EXPECT_EQ(core::shortened("abcd", 1), "a" + core::w1252("…"));
}

}  // namespace
