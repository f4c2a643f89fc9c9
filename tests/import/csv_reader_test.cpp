/*
 * Checks that separated text and HTML tables both become a grid of rows, where each row holds its
 * cells and the source line it starts on. The helpers reduce a grid to plain vectors, so that cell
 * texts and line numbers are compared apart and a failure shows which of them is wrong.
 */
#include "import/csv_reader.h"

#include <gtest/gtest.h>

#include "import/html_table.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows texts(const importing::Grid& grid) {
  Rows out;
  for (const auto& row : grid.rows) {
    out.emplace_back();
    for (const auto& cell : row.cells) out.back().push_back(cell.text);
  }
  return out;
}

std::vector<int> lines(const importing::Grid& grid) {
  std::vector<int> out;
  for (const auto& row : grid.rows) out.push_back(row.line);
  return out;
}

struct CsvCase {
  const char* what;
  std::string text;
  char separator;
  Rows rows;
  // The line each kept row starts on, counted from 1 in the source, not the row's place in the
  // grid.
  std::vector<int> lines;
};

void PrintTo(const CsvCase& c, std::ostream* out) { *out << c.what; }

class SeparatedValues : public ::testing::TestWithParam<CsvCase> {};

TEST_P(SeparatedValues, SplitIntoRowsAndCells) {
  const importing::Grid grid = importing::read_separated(GetParam().text, GetParam().separator);
  EXPECT_EQ(texts(grid), GetParam().rows);
  EXPECT_EQ(lines(grid), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SeparatedValues,
    ::testing::Values(
        CsvCase{"line ends", "a;b\r\nc;d\ne;f\rg;h", ';', {{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g", "h"}}, {1, 2, 3, 4}},
        CsvCase{"blank lines left out", "a;b\r\n\r\n;\r\n  \r\nc;d\r\n", ';', {{"a", "b"}, {"c", "d"}}, {1, 5}},
        CsvCase{"quotes", "\"a;1\";\"b \"\"c\"\"\";\"\"\r\n", ';', {{"a;1", "b \"c\"", ""}}, {1}},
        CsvCase{"line break inside quotes", "\"rad ett\r\nrad tv\xE5\";x\r\nnästa;y\r\n", ';',
                {{"rad ett\r\nrad tv\xE5", "x"}, {"nästa", "y"}}, {1, 3}},
        CsvCase{"blanks before a quote", "a, \"b,c\" ,d\n", ',', {{"a", "b,c ", "d"}}, {1}},
        CsvCase{"quote inside a field stays", "12\"3;x\n", ';', {{"12\"3", "x"}}, {1}},
        CsvCase{"unclosed quote runs to the end", "a;\"b\nc", ';', {{"a", "b\nc"}}, {1}},
        CsvCase{"empty cells at the end kept", "a;b;;\n", ';', {{"a", "b", "", ""}}, {1}},
        CsvCase{"no line end at the end", "a;b", ';', {{"a", "b"}}, {1}}));

TEST(SeparatedValues, ARowHoldsAtMostTheColumnBound) {
  const importing::Grid grid = importing::read_separated(std::string(10000, ';') + "x\n", ';');
  ASSERT_EQ(grid.rows.size(), 0u);  // the x lies past the bound: nothing of the row is kept
  // This row has 10001 cells too, but its text comes first, so the row is kept and cut to the
  // bound.
  const importing::Grid wide = importing::read_separated("x" + std::string(10000, ';') + "\n", ';');
  ASSERT_EQ(wide.rows.size(), 1u);
  EXPECT_EQ(wide.rows[0].cells.size(), importing::max_columns);
}

TEST(HtmlTable, ScansRowsCellsAndReferences) {
  // Rows in scripts and comments are skipped, and a new cell or row closes one left open. A br and
  // a no-break space become blanks. References that are unknown, zero or beyond Unicode stay as
  // written.
  const importing::Grid grid = importing::read_html_table(
      "<html><script>var t = '<tr><td>no</td></tr>';</script><TABLE>\n"
      "<TR><TH>Datum<TD>Text &amp; mer&#160;h&auml;r<br>rad&#x32;\n"
      "<tr><td>&bogus; &#0; &#xFFFFFFFF; &</td><td></td><td><span>a</span>b</td></tr>\n"
      "<!-- <tr><td>bort</td></tr> --><tr>\n<td>sist</table>");
  EXPECT_EQ(texts(grid),
            (Rows{{"Datum", "Text & mer h\xE4r rad2"}, {"&bogus; &#0; &#xFFFFFFFF; &", "", "ab"}, {"sist"}}));
  EXPECT_EQ(lines(grid), (std::vector<int>{2, 3, 4}));
  EXPECT_TRUE(importing::looks_like_html_table("  <!DOCTYPE html><html><table>"));
  // Markup must come first and a table must follow; text before the tag, or markup without a
  // table, is not enough.
  EXPECT_FALSE(importing::looks_like_html_table("Datum;<table>"));
  EXPECT_FALSE(importing::looks_like_html_table("<p>text</p>"));
}

}  // namespace
