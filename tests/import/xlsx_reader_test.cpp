/*
 * Builds small workbooks in memory and checks what read_xlsx makes of them: a grid of numbered
 * rows and typed cells, or an error text. Where a test needs more than its own rows and strings,
 * it takes a map of part names to contents, changes parts in it, zips the map and reads the bytes
 * back. The first tests expect a grid from workbooks written in different ways; a parameterized
 * suite then breaks one part of a sound workbook at a time and expects the same refusal.
 */
#include "import/xlsx_reader.h"

#include <gtest/gtest.h>

#include "core/cp1252.h"
#include "tests/support/workbook_builder.h"

namespace {

using import_testing::workbook;
using import_testing::workbook_parts;
using import_testing::zip_parts;

// The expected error is converted to Windows-1252 before the comparison, as the UTF-8 bytes of ä
// and å would not match.
std::string damaged() { return core::w1252("Kalkylarket är skadat och kan inte läsas."); }

// Cells as "text" or "#number", row by row, for comparing.
std::vector<std::vector<std::string>> cells_of(const importing::Grid& grid) {
  std::vector<std::vector<std::string>> out;
  for (const auto& row : grid.rows) {
    out.emplace_back();
    // The # keeps a number apart from a text of the same digits: a boolean compares as "1", a
    // numeric cell of 1 as "#1".
    for (const auto& cell : row.cells) out.back().push_back((cell.number ? "#" : "") + cell.text);
  }
  return out;
}

TEST(Workbook, CellsOfEveryKind) {
  // B2 is missing and still takes up its column, as an empty text. A2 holds index 1, counted from
  // zero, so it picks the second string, whose two runs join while the phonetic text in rPh stays
  // out. H2 has no value and adds no eighth cell.
  const std::string bytes = workbook(
      "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"C2\" t=\"inlineStr\"><is><t>Bi</t><t>lj</t></is></c>"
      "<c r=\"D2\" t=\"str\"><f>A1&amp;B1</f><v>formel</v></c><c r=\"E2\"><v>-170.5</v></c>"
      "<c r=\"F2\" t=\"n\"><v>46053</v></c><c r=\"G2\" t=\"b\"><v>1</v></c><c r=\"H2\" t=\"s\"/></row>"
      "<row><c><v>1</v></c><c><v>2</v></c><c r=\"AA3\"><v>27</v></c></row>"
      "<row r=\"7\"><c r=\"B7\" t=\"inlineStr\"><is><t> </t></is></c></row>",
      "<si><t>Noll</t></si><si><r><t>H&#229;</t></r><r><t>rt &amp; mjukt</t></r><rPh><t>ignored</t></rPh></si>");
  const importing::SheetRead read = importing::read_xlsx(bytes, "Blad1");
  ASSERT_TRUE(read.grid) << read.error;
  // Rows without text are left out; a row without r follows the one before.
  ASSERT_EQ(read.grid->rows.size(), 2u);
  // This is the row's number in the sheet, not its place in the grid. The row without r is 2 + 1 =
  // 3; row 7 holds a single blank and is the one left out.
  EXPECT_EQ(read.grid->rows[0].line, 2);
  EXPECT_EQ(read.grid->rows[1].line, 3);
  // Cells without r take the next columns, here 0 and 1. AA is 1 * 26 + 1 = 27, index 26, so 24
  // empty cells lie in between.
  std::vector<std::string> third(27);
  third[0] = "#1";
  third[1] = "#2";
  third[26] = "#27";
  EXPECT_EQ(cells_of(*read.grid),
            (std::vector<std::vector<std::string>>{
                {core::w1252("Hårt & mjukt"), "", "Bilj", "formel", "#-170.5", "#46053", "1"}, third}));
}

// Writers differ in what XML allows alike: prefixes, quotes, attribute
// order, CDATA, character references and another encoding; the cells read
// the same.
TEST(Workbook, ThePartsReadAlikeHoweverTheirXmlIsWritten) {
  auto parts = workbook_parts("", "");
  parts["xl/sharedStrings.xml"] =
      "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\r\n<x:sst xmlns:x='" + import_testing::main_ns +
      "' count='1'><x:si><x:r><x:rPr><x:b/></x:rPr><x:t xml:space='preserve'>K&#xF6;p </x:t></x:r><x:r><x:t>"
      "<![CDATA[A&B <1>]]></x:t></x:r></x:si></x:sst>";
  std::string sheet = "<worksheet xmlns='" + import_testing::main_ns +
                      "'><sheetData><row spans='1:3' r='4'><c t='s' s='1' r='B4'><v>0</v></c>"
                      "<c t = \"inlineStr\" r = \"C4\"><is><t>\xC3\xA5r &quot;1&quot;</t></is></c>"
                      "<c r='D4'><!-- a number --><v>  -12.5</v></c></row></sheetData></worksheet>";
  // The sheet in UTF-16 with its mark.
  std::string utf16 = "\xFF\xFE";
  // Widens the sheet to UTF-16 LE by hand: an ASCII byte gets a zero byte after it, while the two
  // UTF-8 bytes of å become the one unit 0x00E5 and the extra step skips the second. Another
  // non-ASCII character would need its own branch.
  for (std::size_t i = 0; i < sheet.size(); ++i) {
    if (sheet.compare(i, 2, "\xC3\xA5") == 0) {
      utf16 += std::string("\xE5\0", 2);
      ++i;
    } else {
      utf16 += std::string(1, sheet[i]) + std::string(1, '\0');
    }
  }
  parts["xl/worksheets/sheet1.xml"] = utf16;
  const importing::SheetRead read = importing::read_xlsx(zip_parts(parts), "Blad1");
  ASSERT_TRUE(read.grid) << read.error;
  ASSERT_EQ(read.grid->rows.size(), 1u);
  EXPECT_EQ(read.grid->rows[0].line, 4);
  EXPECT_EQ(cells_of(*read.grid), (std::vector<std::vector<std::string>>{
                                      {"", core::w1252("Köp A&B <1>"), core::w1252("år \"1\""), "#  -12.5"}}));
}

TEST(Workbook, TheSheetIsChosenByNameElseTheFirst) {
  auto parts = workbook_parts("<row r=\"1\"><c t=\"inlineStr\"><is><t>ett</t></is></c></row>", "");
  parts["xl/workbook.xml"] = "<workbook xmlns=\"" + import_testing::main_ns + "\" xmlns:r=\"" +
                             import_testing::rel_ns +
                             "\"><sheets><sheet name=\"Blad1\" sheetId=\"1\" r:id=\"rId2\"/>"
                             "<sheet name=\"KONTOUTDRAG\" sheetId=\"2\" r:id=\"rId3\"/></sheets></workbook>";
  // The relationships stand in the opposite order to the sheets, so choosing by their order would
  // give the wrong text. One target starts with a slash and counts from the package root, the
  // other is relative to the xl folder.
  parts["xl/_rels/workbook.xml.rels"] =
      "<Relationships xmlns=\"" + import_testing::pkg_ns + "\"><Relationship Id=\"rId3\" Type=\"" +
      import_testing::rel_ns + "/worksheet\" Target=\"/xl/worksheets/annat.xml\"/><Relationship Id=\"rId2\" Type=\"" +
      import_testing::rel_ns + "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
  parts["xl/worksheets/annat.xml"] = "<worksheet xmlns=\"" + import_testing::main_ns +
                                     "\"><sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>två</t></is></c></row>"
                                     "</sheetData></worksheet>";
  const std::string bytes = zip_parts(parts);
  const auto by_name = importing::read_xlsx(bytes, "Kontoutdrag");
  ASSERT_TRUE(by_name.grid) << by_name.error;
  EXPECT_EQ(by_name.grid->rows.at(0).cells.at(0).text, core::w1252("två"));
  const auto first = importing::read_xlsx(bytes, "Saknas");
  ASSERT_TRUE(first.grid) << first.error;
  EXPECT_EQ(first.grid->rows.at(0).cells.at(0).text, "ett");
}

TEST(Workbook, ColumnsPastTheBoundAreDropped) {
  // XFD is column 24 * 676 + 6 * 26 + 4 = 16384. Its cell goes without an error and without
  // widening the row.
  const auto read = importing::read_xlsx(workbook("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"XFD1\"><v>2</v></c></row>"), "");
  ASSERT_TRUE(read.grid) << read.error;
  EXPECT_EQ(read.grid->rows.at(0).cells.size(), 1u);
}

TEST(Workbook, TheDateSystemIsTakenFromTheWorkbook) {
  auto parts = workbook_parts("<row r=\"1\"><c><v>1</v></c></row>", "");
  EXPECT_FALSE(importing::read_xlsx(zip_parts(parts), "").grid->date1904);
  parts["xl/workbook.xml"] = "<workbook xmlns=\"" + import_testing::main_ns + "\" xmlns:r=\"" + import_testing::rel_ns +
                             "\"><workbookPr date1904=\"true\"/><sheets><sheet name=\"Blad1\" sheetId=\"1\" "
                             "r:id=\"rId2\"/></sheets></workbook>";
  EXPECT_TRUE(importing::read_xlsx(zip_parts(parts), "").grid->date1904);
}

struct Broken {
  const char* what;
  std::string part;
  std::string bytes;  // the part's new content; empty: the part is left out
};

void PrintTo(const Broken& b, std::ostream* out) { *out << b.what; }

class BrokenWorkbook : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenWorkbook, IsRefusedAsDamaged) {
  // The one cell refers to string 0, the only one in the table, so the workbook is sound until a
  // part changes and index 1 is already past the end.
  auto parts = workbook_parts("<row r=\"1\"><c t=\"s\"><v>0</v></c></row>", "<si><t>a</t></si>");
  if (GetParam().bytes.empty()) {
    parts.erase(GetParam().part);
  } else {
    parts[GetParam().part] = GetParam().bytes;
  }
  const importing::SheetRead read = importing::read_xlsx(zip_parts(parts), "");
  EXPECT_FALSE(read.grid.has_value());
  EXPECT_EQ(read.error, damaged());
}

const std::string sheet_start = "<worksheet xmlns=\"" + import_testing::main_ns + "\"><sheetData>";

// The KOI8-R part holds plain ASCII, so it is the declared name that gets it refused, not a byte
// that cannot be decoded.
INSTANTIATE_TEST_SUITE_P(
    Parts, BrokenWorkbook,
    ::testing::Values(
        Broken{"no workbook", "xl/workbook.xml", ""},
        Broken{"no sheets", "xl/workbook.xml", "<workbook><sheets/></workbook>"},
        Broken{"no relationships", "xl/_rels/workbook.xml.rels", ""},
        Broken{"no sheet part", "xl/worksheets/sheet1.xml", ""},
        Broken{"no shared strings part", "xl/sharedStrings.xml", ""},
        Broken{"string index past the end", "xl/worksheets/sheet1.xml",
               sheet_start + "<row r=\"1\"><c t=\"s\"><v>1</v></c></row></sheetData></worksheet>"},
        Broken{"string index no number", "xl/worksheets/sheet1.xml",
               sheet_start + "<row r=\"1\"><c t=\"s\"><v>x</v></c></row></sheetData></worksheet>"},
        Broken{"bad reference", "xl/worksheets/sheet1.xml",
               sheet_start + "<row r=\"1\"><c r=\"1A\"><v>1</v></c></row></sheetData></worksheet>"},
        Broken{"cut XML", "xl/worksheets/sheet1.xml", sheet_start + "<row r=\"1\"><c><v>1</v>"},
        Broken{"an entity no workbook declares", "xl/sharedStrings.xml", "<sst><si><t>&nbsp;</t></si></sst>"},
        Broken{"an encoding no workbook is in", "xl/sharedStrings.xml",
               "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><sst><si><t>a</t></si></sst>"},
        // Entities declared in a document type could unpack a small part
        // into gigabytes; no workbook part has one.
        Broken{"document type", "xl/sharedStrings.xml",
               "<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
               "<sst><si><t>&b;</t></si></sst>"}));

}  // namespace
