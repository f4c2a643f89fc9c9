/*
 * Checks the texts and limits used when imported rows are registered, and the memory of which
 * columns a user chose for an unknown statement layout. The first tests turn öre into amount text,
 * build a dated description from a post and word the refusal when a file lacks room. The column
 * tests store a choice under the text of its header line, carry it through an item table and its
 * bytes, and look it up in another grid with the same header.
 */
#include "import/registration_plan.h"

#include <gtest/gtest.h>

#include "core/conversions.h"
#include "import/column_memory.h"

namespace {

using importing::cash_amount_text;

struct AmountCase {
  std::int64_t ore;
  std::string text;
};

// The parameter is the decimal separator handed to leading_number.
class CashAmount : public ::testing::TestWithParam<char> {};

// The window reads an amount with leading_number, which takes only a point:
// every amount reads back as its kronor under either separator.
TEST_P(CashAmount, IsPositiveWithAPointAndReadsBackExactly) {
  const std::vector<AmountCase> cases = {
      {-12050, "120.5"}, {-3500, "35"},   {2500000, "25000"}, {-25352000, "253520"},
      {5, "0.05"},       {-99, "0.99"},   {10, "0.1"},        {0, "0"},
      {-123456789012, "1234567890.12"},
  };
  for (const AmountCase& c : cases) {
    EXPECT_EQ(cash_amount_text(c.ore), c.text) << c.ore;
    const double back = core::leading_number(c.text, GetParam());
    EXPECT_DOUBLE_EQ(back, static_cast<double>(c.ore < 0 ? -c.ore : c.ore) / 100.0) << c.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Separators, CashAmount, ::testing::Values(',', '.'));

// The two letters of direction move in front of the date, which is written month-day-year, and the
// rest of the post follows unchanged.
TEST(CashDescription, DirectionDateAndTheTailOfThePost) {
  EXPECT_EQ(importing::cash_description({2026, 1, 5}, "inFamilj Ränta"), "in01-05-2026Familj Ränta");
  EXPECT_EQ(importing::cash_description({1999, 12, 31}, "utTovard Nöjen p"), "ut12-31-1999Tovard Nöjen p");
}

// The numbers fit a file of 1000 items with two to an entry: 500 entries fill an empty one, 998
// used items leave room for one entry, and 3 used items cannot be whole entries, so the file is
// called damaged.
TEST(RoomRefusal, CountsTheRoomLeft) {
  EXPECT_EQ(importing::room_refusal("kronkass", 0, 500), "");
  EXPECT_EQ(importing::room_refusal("kronkass", 998, 1), "");
  EXPECT_NE(importing::room_refusal("kronkass", 998, 2).find("plats f\xF6r 1 till, men importen har 2."),
            std::string::npos);
  EXPECT_NE(importing::room_refusal("kronkass", 1000, 1).find("inte plats f\xF6r n\xE5gon fler"), std::string::npos);
  EXPECT_NE(importing::room_refusal("kronkass", 3, 1).find("skadad"), std::string::npos);
}

// Lines count from 1 as in a file, while header_row and the columns of a choice are indexes from
// 0.
importing::Grid grid_of(const std::vector<std::vector<std::string>>& rows) {
  importing::Grid grid;
  int line = 1;
  for (const auto& cells : rows) {
    importing::GridRow row{line++, {}};
    for (const auto& text : cells) row.cells.push_back({text, false});
    grid.rows.push_back(row);
  }
  return grid;
}

TEST(ColumnMemory, AChoiceIsFoundByItsHeaderLineWhereverItStandsAndSurvivesTheFile) {
  const importing::Grid first = grid_of({{"Kontoutdrag"}, {"Datum", "Beskrivning", "Saldo", "Belopp"}, {"2026-01-05"}});
  importing::ColumnChoice choice;
  choice.header_row = 1;
  choice.date_column = 0;
  choice.text_column = 1;
  choice.amount_column = 3;
  choice.mark = importing::DecimalMark::Comma;
  std::vector<importing::RememberedColumns> memory;
  ASSERT_TRUE(importing::remember_choice(memory, first, choice));

  core::ItemTable table;
  // The result is the index of the last item used, which the save request needs to know where the
  // items end.
  const int last = importing::columns_to_items(memory, table);
  std::string bytes;
  // render_items returns something that tests false on success; the text itself comes back through
  // bytes.
  ASSERT_FALSE(core::render_items(table, core::SaveRequest{last, {}, {}}, "kronkolumner", bytes));
  // Columns are stored counting from 1, so 0, 1 and 3 are written as 1, 2 and 4. Each choice takes
  // two items, the header line and then the columns with the decimal mark.
  EXPECT_EQ(bytes, "\"Datum;Beskrivning;Saldo;Belopp\"\r\n\"1;2;4;komma\"\r\n\"SLUT\"\r\n");
  core::ItemTable loaded;
  const core::LoadResult read = core::parse_items(bytes, loaded, "kronkolumner");
  const importing::ColumnsRead back = importing::columns_from_items(loaded, read.end_index);
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.memory, memory);

  // The next statement has two lines above its header.
  const importing::Grid next =
      grid_of({{"Kontoutdrag"}, {"Period 2026-02"}, {"Datum", "Beskrivning", "Saldo", "Belopp"}, {"2026-02-01"}});
  const auto found = importing::remembered_choice(back.memory, next);
  ASSERT_TRUE(found);
  // The header row is where the header stands in this grid, not the 1 that was chosen in the
  // first.
  EXPECT_EQ(found->header_row, 2u);
  EXPECT_EQ(found->amount_column, 3u);
  EXPECT_EQ(found->mark, importing::DecimalMark::Comma);
  // The whole header line has to agree; sharing some of the column names is not enough.
  EXPECT_FALSE(importing::remembered_choice(back.memory, grid_of({{"Datum", "Text", "Belopp"}})));

  // Chosen again for the same header: replaced, not added.
  choice.amount_column = 2;
  ASSERT_TRUE(importing::remember_choice(memory, first, choice));
  ASSERT_EQ(memory.size(), 1u);
  EXPECT_EQ(memory[0].amount_column, 2u);
  // Without a header row there is nothing to know the table by.
  choice.header_row.reset();
  EXPECT_FALSE(importing::remember_choice(memory, first, choice));
}

TEST(ColumnMemory, AFileThatHoldsNoChoicesIsSaidToBeDamaged) {
  // In turn: a choice without its third column and mark, a column 0 where counting starts at 1, a
  // header with no choice after it, and columns 2 and 3 for a header of a single column.
  for (const std::string bytes : {"\"Datum;Text\"\r\n\"1;2\"\r\n\"SLUT\"\r\n", "\"Datum;Text\"\r\n\"1;0;2;komma\"\r\n\"SLUT\"\r\n",
                                  "\"Datum;Text\"\r\n\"SLUT\"\r\n", "\"Datum\"\r\n\"1;2;3;tecken\"\r\n\"SLUT\"\r\n"}) {
    core::ItemTable table;
    const core::LoadResult read = core::parse_items(bytes, table, "kronkolumner");
    const importing::ColumnsRead back = importing::columns_from_items(table, read.end_index);
    EXPECT_FALSE(back.ok()) << bytes;
    EXPECT_TRUE(back.memory.empty());
  }
}

}  // namespace
