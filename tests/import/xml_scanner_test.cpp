/*
 * Checks a forward-only XML scanner, and the step before it that turns a part's bytes into UTF-8.
 * A helper drives the scanner from tag to tag and flattens the document into one string, which a
 * table compares with the expected reading. Separate tests cover the bound on nesting and where
 * the scanner stands after reading an element's text. The scan stops in the same way at a proper
 * end and on an error, so the failure state is asked for once the loop is over.
 */
#include "import/xml_scanner.h"

#include <gtest/gtest.h>

#include "core/cp1252.h"

namespace {

using importing::XmlScanner;

// The document as the workbook reader sees it: every tag with the attribute
// "v" when it has one, and the text of each element named "t".
std::string reading(std::string_view xml) {
  XmlScanner scanner(xml);
  std::string out;
  while (scanner.next()) {
    if (scanner.start("t")) {
      std::string text;
      scanner.text(text);
      out += "[" + text + "]";
      // Reading the text leaves the scanner on the element's end tag. Falling through would add
      // that tag to the reading, as in "[x]</t>"; going on lets next() move past it.
      continue;
    }
    for (const char* name : {"a", "b", "c", "t"}) {
      if (scanner.start(name)) {
        out += std::string("<") + name;
        if (const auto v = scanner.attribute("v")) out += " v=" + *v;
        out += ">";
      }
      // An empty element such as <b/> comes as a start and then as an end, and so reads as
      // <b></b>.
      if (scanner.end(name)) out += std::string("</") + name + ">";
    }
  }
  // What was read before an error is thrown away: the cut document <a><t>x</t> has given "<a>[x]"
  // by then and still counts as failed.
  return scanner.failed() ? "failed" : out;
}

struct Case {
  const char* what;
  std::string xml;
  std::string read;  // "failed" when refused
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class XmlScanning : public ::testing::TestWithParam<Case> {};

TEST_P(XmlScanning, ReadsAsXmlDoes) { EXPECT_EQ(reading(GetParam().xml), GetParam().read); }

// In the nested runs case, text() goes through <b> and <c/> and joins the text in and around them,
// so neither tag shows in the reading. In the attribute case with line ends, the tab and the CR LF
// give one blank each, while &#10; stays a line feed. The bytes ED A0 80 would decode to the
// surrogate U+D800.
INSTANTIATE_TEST_SUITE_P(
    Documents, XmlScanning,
    ::testing::Values(
        Case{"entities and character references", "<a><t>&amp;&lt;&gt;&quot;&apos;&#229;&#xE4;&#x20AC;</t></a>",
             "<a>[&<>\"'" + core::w1252("åä€") + "]</a>"},
        Case{"UTF-8 text in Windows-1252, a character it lacks as '?'", "<a><t>\xC3\xB6 \xE2\x82\xAC \xE4\xB8\xAD</t></a>",
             "<a>[" + core::w1252("ö € ?") + "]</a>"},
        Case{"CDATA, comments and instructions", "<a><t>x<![CDATA[<&amp;>]]><!-- <t>no</t> --><?pi <t>?>y</t></a>",
             "<a>[x<&amp;>y]</a>"},
        Case{"line ends as one LF, in CDATA too", "<a><t>1\r\n2\r3<![CDATA[\r\n]]></t></a>", "<a>[1\n2\n3\n]</a>"},
        Case{"nested runs' text together", "<a><t>H<b>&#229;</b>rt<c/></t></a>", "<a>[H" + core::w1252("å") + "rt]</a>"},
        Case{"attributes in any order, either quote, blanks around =",
             "<a x='1' v=\"2\"><b v = '&amp;&#65;\"' w=\"'\"/></a>", "<a v=2><b v=&A\"></b></a>"},
        Case{"an attribute's tabs and line ends become blanks, a reference stays",
             "<a v='1\t2\r\n3&#10;4'/>", "<a v=1 2 3\n4></a>"},
        Case{"prefixes: names by their local part; a declaration is no attribute",
             "<x:a xmlns:x='u' xmlns:v='w' x:v='p'><x:t xml:space='preserve'> q </x:t></x:a>",
             "<a v=p>[ q ]</a>"},
        Case{"a declaration, a mark and blanks outside the root",
             "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<a v='1'>\n</a>\n",
             "<a v=1></a>"},
        Case{"blanks before the end of a tag", "<a ><t >x</t ></a\n>", "<a>[x]</a>"},
        // Refused, as Qt's reader refused them.
        Case{"a document type", "<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>", "failed"},
        Case{"an entity not predefined", "<a><t>&nbsp;</t></a>", "failed"},
        Case{"a bare ampersand", "<a><t>A & B</t></a>", "failed"},
        Case{"a reference without its ;", "<a><t>&#65</t></a>", "failed"},
        Case{"a reference to a character XML forbids", "<a><t>&#0;</t></a>", "failed"},
        Case{"a reference to a surrogate", "<a><t>&#xD800;</t></a>", "failed"},
        Case{"a reference past Unicode", "<a><t>&#x110000;</t></a>", "failed"},
        Case{"a control character", "<a><t>\x01</t></a>", "failed"},
        Case{"invalid UTF-8", "<a><t>\xE5</t></a>", "failed"},
        Case{"a surrogate in UTF-8", "<a><t>\xED\xA0\x80</t></a>", "failed"},
        Case{"tags that do not match", "<a><t>x</b></a>", "failed"},
        Case{"a cut document", "<a><t>x</t>", "failed"},
        Case{"a cut tag", "<a><t v='x", "failed"},
        Case{"a cut comment", "<a><!-- x", "failed"},
        Case{"a cut CDATA", "<a><![CDATA[x", "failed"},
        Case{"no element", "  ", "failed"},
        Case{"text before the root", "x<a/>", "failed"},
        Case{"text after the root", "<a/>x", "failed"},
        Case{"a second root", "<a/><a/>", "failed"},
        Case{"]]> in text", "<a><t>]]></t></a>", "failed"},
        Case{"-- in a comment", "<a><!-- x -- y --></a>", "failed"},
        Case{"a declaration not at the start", " <?xml version='1.0'?><a/>", "failed"},
        Case{"an attribute without quotes", "<a v=1/>", "failed"},
        Case{"< in an attribute", "<a v='<'/>", "failed"},
        Case{"attributes without a blank between", "<a v='1'w='2'/>", "failed"},
        Case{"a name starting with a digit", "<1a/>", "failed"},
        Case{"a name with two colons", "<a:b:c/>", "failed"},
        Case{"a name ending in its colon", "<a:/>", "failed"}));

TEST(XmlScanning, NestingPastTheBoundIsRefused) {
  auto nested = [](std::size_t depth) {
    std::string xml;
    for (std::size_t i = 0; i < depth; ++i) xml += "<b>";
    for (std::size_t i = 0; i < depth; ++i) xml += "</b>";
    return xml;
  };
  // Exactly max_depth open elements pass and one more is refused, so the bound itself is allowed.
  const std::string deepest = nested(XmlScanner::max_depth);
  XmlScanner deep(deepest);
  while (deep.next()) {
  }
  EXPECT_FALSE(deep.failed());
  const std::string too_deep = nested(XmlScanner::max_depth + 1);
  XmlScanner deeper(too_deep);
  while (deeper.next()) {
  }
  EXPECT_TRUE(deeper.failed());
}

TEST(XmlScanning, TextAfterAnEmptyElementIsEmptyAndTheScanGoesOn) {
  XmlScanner scanner("<a><t/><t>x</t></a>");
  ASSERT_TRUE(scanner.next());
  ASSERT_TRUE(scanner.next());
  ASSERT_TRUE(scanner.start("t"));
  std::string text;
  // An empty element has an end of its own: the text is empty and the scanner stands on the end of
  // the first t, so one more step reaches the second t.
  scanner.text(text);
  EXPECT_EQ(text, "");
  EXPECT_TRUE(scanner.end("t"));
  ASSERT_TRUE(scanner.next());
  scanner.text(text);
  EXPECT_EQ(text, "x");
  ASSERT_TRUE(scanner.next());
  EXPECT_TRUE(scanner.end("a"));
  EXPECT_FALSE(scanner.next());
  EXPECT_FALSE(scanner.failed());
}

struct Encoded {
  const char* what;
  std::string bytes;
  std::optional<std::string> utf8;
};

void PrintTo(const Encoded& e, std::ostream* out) { *out << e.what; }

class XmlEncodings : public ::testing::TestWithParam<Encoded> {};

TEST_P(XmlEncodings, BecomeUtf8) {
  // Declared out here so that it is still alive when the result is read below.
  std::string storage;
  const auto utf8 = importing::xml_as_utf8(GetParam().bytes, storage);
  // Stops the test when just one of the two has a value, so the comparison below does not read an
  // empty optional.
  ASSERT_EQ(utf8.has_value(), GetParam().utf8.has_value());
  if (utf8) {
    EXPECT_EQ(std::string(*utf8), *GetParam().utf8);
  }
}

// The byte 0x80 shows which table was used: U+0080 under ISO-8859-1, written C2 80, and the euro
// sign under Windows-1252, written E2 82 AC. The declaration is passed on unchanged and still
// names the old encoding. Strings with zero bytes give their length, as they would otherwise end
// at the first one. The pair D83D DE00 is 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600.
INSTANTIATE_TEST_SUITE_P(
    Parts, XmlEncodings,
    ::testing::Values(
        Encoded{"UTF-8 as it is", "<a>\xC3\xA5</a>", "<a>\xC3\xA5</a>"},
        Encoded{"UTF-8 without its mark", "\xEF\xBB\xBF<a/>", "<a/>"},
        Encoded{"UTF-16 LE by its mark", std::string("\xFF\xFE<\0\xE5\0\x3D\xD8\x00\xDE", 10), "<\xC3\xA5\xF0\x9F\x98\x80"},
        Encoded{"UTF-16 BE by its mark", std::string("\xFE\xFF\0<\0\xE5", 6), "<\xC3\xA5"},
        Encoded{"UTF-16 LE by its first <", std::string("<\0a\0", 4), "<a"},
        Encoded{"half a pair as U+FFFD", std::string("\xFF\xFE<\0\x3D\xD8", 6), "<\xEF\xBF\xBD"},
        Encoded{"ISO-8859-1 as declared", "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE5\x80</a>",
                "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xC3\xA5\xC2\x80</a>"},
        Encoded{"Windows-1252 as declared", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80</a>",
                "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\xE2\x82\xAC</a>"},
        Encoded{"UTF-8 as declared", "<?xml version='1.0' encoding='utf-8'?><a/>", "<?xml version='1.0' encoding='utf-8'?><a/>"},
        Encoded{"an encoding it does not know", "<?xml version='1.0' encoding='KOI8-R'?><a/>", std::nullopt}));

}  // namespace
