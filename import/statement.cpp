/*
 * Reads a bank's export, whatever its container, into dated rows with amounts in öre.
 * read_statement tells the format by its first bytes and turns workbook, HTML table or separated
 * text into a Grid. A grid whose header equals a known layout is read at once by read_known;
 * another comes back as NeedsColumns with a guess, and the caller passes that grid and the
 * corrected choice to read_with_columns. An unreadable amount on a dated row fails the whole
 * reading, so no statement comes out with such a row silently missing. Errors travel as
 * Windows-1252 text in the ReadResult.
 */
#include "import/statement.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "core/cp1252.h"
#include "import/csv_reader.h"
#include "import/html_table.h"
#include "import/text_decoding.h"
#include "import/xlsx_reader.h"

namespace importing {
namespace {

// How each bank lays out its export. Names are UTF-8 here and compared
// without regard to case, after trimming.
struct Layout {
  Bank bank;
  // The complete header in order. The column names below must each be one of these, or empty, for
  // the lookup to find them.
  std::vector<std::string_view> header;
  std::string_view date;
  std::string_view text;
  std::string_view fallback_text;  // used where the text column is empty
  std::string_view amount;
  // How the amounts are written when the cells are text; number cells from a workbook do not use
  // it.
  DecimalMark mark;
  std::string_view pending = {};  // a date cell saying the row is not yet booked
};

const std::vector<Layout>& layouts() {
  // Built once and kept for the whole run, which matters because Found holds a pointer to one of
  // these entries.
  static const std::vector<Layout> all = {
      {Bank::Swedbank,
       {"Radnummer", "Clearingnummer", "Kontonummer", "Produkt", "Valuta", "Bokföringsdag", "Transaktionsdag",
        "Valutadag", "Referens", "Beskrivning", "Belopp", "Bokfört saldo"},
       "Bokföringsdag", "Beskrivning", "Referens", "Belopp", DecimalMark::Point},
      {Bank::Seb,
       {"Bokföringsdatum", "Valutadatum", "Verifikationsnummer", "Text", "Belopp", "Saldo"},
       "Bokföringsdatum", "Text", "Verifikationsnummer", "Belopp", DecimalMark::Comma},
      {Bank::Nordea,
       {"Bokföringsdag", "Belopp", "Avsändare", "Mottagare", "Namn", "Rubrik", "Saldo", "Valuta"},
       "Bokföringsdag", "Rubrik", "Namn", "Belopp", DecimalMark::Comma, "Reserverat"},
      {Bank::IcaBanken,
       {"Datum", "Text", "Typ", "Budgetgrupp", "Belopp", "Saldo"},
       "Datum", "Text", "Typ", "Belopp", DecimalMark::Comma},
      {Bank::Lansforsakringar,
       {"Bokföringsdatum", "Transaktionsdatum", "Transaktionstyp", "Meddelande", "Belopp"},
       "Bokföringsdatum", "Meddelande", "Transaktionstyp", "Belopp", DecimalMark::Comma},
      {Bank::Handelsbanken,
       {"Reskontradatum", "Transaktionsdatum", "Text", "Belopp", "Saldo"},
       "Reskontradatum", "Text", "", "Belopp", DecimalMark::Comma},
      {Bank::Skandia,
       {"Bokf. datum", "Beskrivning", "Belopp", "Saldo"},
       "Bokf. datum", "Beskrivning", "", "Belopp", DecimalMark::Comma},
  };
  return all;
}

// Exports may carry account details above the header, so it is searched for, but only this far
// down; guess_columns uses the same bound to look for its first dated row.
constexpr std::size_t header_search_rows = 40;

// The grid's texts are compared as Windows-1252, so a layout's UTF-8 name must be converted before
// its case is folded.
std::string folded(std::string_view utf8) { return fold_case(core::w1252(utf8)); }

std::string message(std::string_view utf8) { return core::w1252(utf8); }

std::string not_a_statement() { return message("Filen känns inte igen som ett kontoutdrag."); }

ReadResult failed(std::string error) {
  ReadResult r;
  r.kind = ReadResult::Kind::Failed;
  r.error = std::move(error);
  return r;
}

// A missing column or a row too short for it gives one shared empty cell, so callers can treat
// "absent" and "blank" alike without checking bounds.
const Cell& cell_at(const GridRow& row, std::optional<std::size_t> column) {
  static const Cell empty;
  return column && *column < row.cells.size() ? row.cells[*column] : empty;
}

// The row's cells, trimmed and folded, without the empty ones at its end.
std::vector<std::string> header_cells(const GridRow& row) {
  std::vector<std::string> cells;
  for (const Cell& c : row.cells) cells.push_back(fold_case(trim(c.text)));
  while (!cells.empty() && cells.back().empty()) cells.pop_back();
  return cells;
}

// The columns are indices into the grid's cells. fallback_text stays empty for layouts without
// such a column, and cell_at then reads it as blank.
struct Found {
  const Layout* layout = nullptr;
  std::size_t header_row = 0;
  std::optional<std::size_t> date, text, fallback_text, amount;
};

std::optional<std::size_t> column_named(const std::vector<std::string>& cells, std::string_view name) {
  // An empty name means that the layout has no such column; searched for, it would match a blank
  // cell within the header.
  if (name.empty()) return std::nullopt;
  const std::string wanted = folded(name);
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (cells[i] == wanted) return i;
  return std::nullopt;
}

std::optional<Found> recognise(const Grid& grid) {
  const std::size_t rows = std::min(grid.rows.size(), header_search_rows);
  for (std::size_t r = 0; r < rows; ++r) {
    const std::vector<std::string> cells = header_cells(grid.rows[r]);
    // Blank cells are left out for the comparison only. The columns are looked up in cells, where
    // the blanks still count: for "Datum", "", "Text" the text column is 2, though it is the
    // second name.
    std::vector<std::string> named;
    for (const std::string& c : cells)
      if (!c.empty()) named.push_back(c);
    for (const Layout& layout : layouts()) {
      // The count and each name in its order must agree, so an export with one column more or
      // fewer is not taken for a known bank but goes on to the user's choice of columns.
      if (named.size() != layout.header.size()) continue;
      bool same = true;
      for (std::size_t i = 0; same && i < named.size(); ++i) same = named[i] == folded(layout.header[i]);
      if (!same) continue;
      Found found{&layout, r, column_named(cells, layout.date), column_named(cells, layout.text),
                  column_named(cells, layout.fallback_text), column_named(cells, layout.amount)};
      return found;
    }
  }
  return std::nullopt;
}

std::string in_quotes(std::string_view text) {
  std::string shown = clean_text(text);
  // Keeps a long cell from filling the message. In Windows-1252 every character is one byte, so
  // the cut cannot split a letter.
  if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
  return message("”") + shown + message("”");
}

std::string row_error(int line, std::string_view what, std::string_view cell) {
  // Only the fixed words are converted from UTF-8; the cell is Windows-1252 already, and
  // converting it again would garble å, ä and ö.
  return "Rad " + std::to_string(line) + ": " + message(what) + " " + in_quotes(cell) + message(" går inte att läsa.");
}

std::optional<Date> cell_date(const Cell& cell, bool date1904) {
  // A workbook keeps a date as a count of days, and date1904 says which of its two starting points
  // the count uses. Read with the wrong one, each date would be about four years off.
  if (cell.number) return serial_date(cell.text, date1904);
  return parse_date(cell.text);
}

std::optional<std::int64_t> cell_amount(const Cell& cell, DecimalMark mark) {
  // A number cell holds the sheet's own notation, whatever decimal mark the bank uses in its text
  // exports.
  if (cell.number) return parse_sheet_number(cell.text);
  return parse_amount(cell.text, mark);
}

ReadResult read_known(const Grid& grid, const Found& found) {
  ReadResult result;
  result.kind = ReadResult::Kind::Read;
  result.statement.bank = found.layout->bank;
  // Folded once before the loop. Left empty when the layout has no such word, which turns the test
  // below off so that blank dates are not counted as pending.
  const std::string pending = found.layout->pending.empty() ? std::string() : folded(found.layout->pending);
  const std::vector<std::string> header = header_cells(grid.rows[found.header_row]);
  for (std::size_t r = found.header_row + 1; r < grid.rows.size(); ++r) {
    const GridRow& row = grid.rows[r];
    if (header_cells(row) == header) continue;  // the header again, as a printed page repeats it
    const Cell& date_cell = cell_at(row, found.date);
    const Cell& amount_cell = cell_at(row, found.amount);
    const std::string_view date_text = trim(date_cell.text);
    // Must come before the date is read: the word is no date, and the whole file would fail on it.
    if (!pending.empty() && fold_case(date_text) == pending) {
      ++result.statement.skipped_pending;
      continue;
    }
    if (date_text.empty()) continue;  // a note or a sum below the rows, no transaction
    const auto date = cell_date(date_cell, grid.date1904);
    // From here the row counts as a transaction, so an unreadable cell stops the reading with the
    // row's line in the message and does not skip the row.
    if (!date) return failed(row_error(row.line, "datumet", date_cell.text));
    const auto amount = cell_amount(amount_cell, found.layout->mark);
    if (!amount) return failed(row_error(row.line, "beloppet", amount_cell.text));
    std::string text = clean_text(cell_at(row, found.text).text);
    // Tested after cleaning, so a text cell of nothing but blanks uses the fallback as well.
    if (text.empty()) text = clean_text(cell_at(row, found.fallback_text).text);
    result.statement.rows.push_back({*date, std::move(text), *amount, row.line});
  }
  return result;
}

// A first choice of columns for a table of unknown layout, for the user to
// correct: the header is the first row of names above a row with a date; the
// date column is the one that reads as dates most often, the amount column
// the one that reads as amounts most often among the others (of equals, one
// not named as a balance, "saldo"), the text column the one with the most
// text that is neither date nor amount.
ColumnChoice guess_columns(const Grid& grid) {
  ColumnChoice choice;
  const std::size_t rows = std::min(grid.rows.size(), header_search_rows);
  auto has_date = [&](const GridRow& row) {
    return std::any_of(row.cells.begin(), row.cells.end(),
                       [&](const Cell& c) { return cell_date(c, grid.date1904).has_value(); });
  };
  // Stays 0 both when the first row has a date and when no row within the bound has one. In either
  // case no header is set.
  std::size_t first_data = 0;
  for (std::size_t r = 0; r < rows; ++r) {
    if (has_date(grid.rows[r])) {
      first_data = r;
      break;
    }
  }
  if (first_data > 0) choice.header_row = first_data - 1;
  // At most twenty rows are counted, starting with the first dated one, which leaves headings and
  // account details out of the scores.
  const std::size_t sample_end = std::min(grid.rows.size(), first_data + 20);
  std::size_t width = 0;
  // The widest sampled row sets the size of the counters, so the index c below is always within
  // them.
  for (std::size_t r = first_data; r < sample_end; ++r) width = std::max(width, grid.rows[r].cells.size());
  std::vector<int> dates(width), amounts(width);
  std::vector<std::size_t> lengths(width);
  for (std::size_t r = first_data; r < sample_end; ++r) {
    const GridRow& row = grid.rows[r];
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      // A cell may count as both date and amount; which one its column becomes is settled by the
      // scores, with the date chosen first.
      const bool is_date = cell_date(row.cells[c], grid.date1904).has_value();
      const bool is_amount = cell_amount(row.cells[c], DecimalMark::Either).has_value();
      dates[c] += is_date;
      amounts[c] += is_amount;
      if (!is_date && !is_amount) lengths[c] += trim(row.cells[c].text).size();
    }
  }
  const std::vector<std::string> names =
      choice.header_row ? header_cells(grid.rows[*choice.header_row]) : std::vector<std::string>();
  auto balance = [&](std::size_t c) { return c < names.size() && names[c].find("saldo") != std::string::npos; };
  // Gives the allowed column with the highest score. The strict comparison keeps the leftmost of
  // equals, and nothing is returned when no column is allowed.
  auto best = [&](auto score, auto allowed) {
    std::optional<std::size_t> chosen;
    for (std::size_t c = 0; c < width; ++c)
      if (allowed(c) && (!chosen || score(c) > score(*chosen))) chosen = c;
    return chosen;
  };
  const auto date = best([&](std::size_t c) { return dates[c]; }, [](std::size_t) { return true; });
  choice.date_column = date.value_or(0);
  // Doubling the count makes the balance a tie-breaker only. With 20 amounts each, "Belopp" scores
  // 41 and "Saldo" 40; with 19 against 20 it is 39 against 40, and the count decides.
  const auto amount = best([&](std::size_t c) { return amounts[c] * 2 + (balance(c) ? 0 : 1); },
                           [&](std::size_t c) { return c != choice.date_column && amounts[c] > 0; });
  // With no other column of amounts the date column stands in, so the index is usable for the user
  // to correct.
  choice.amount_column = amount.value_or(choice.date_column);
  // Runs last, since it leaves out the two columns already taken. Length is the measure, so a
  // column of long descriptions wins over one of short codes.
  const auto text = best([&](std::size_t c) { return lengths[c]; },
                         [&](std::size_t c) { return c != choice.date_column && c != choice.amount_column; });
  choice.text_column = text.value_or(choice.date_column);
  return choice;
}

bool worth_a_choice(const Grid& grid) {
  std::size_t wide = 0;
  // One row with two cells is enough to offer a choice; with a single column there is nothing to
  // choose between.
  for (const GridRow& row : grid.rows) wide += row.cells.size() >= 2;
  return wide >= 1;
}

ReadResult from_grid(Grid grid) {
  if (const auto found = recognise(grid)) return read_known(grid, *found);
  if (!worth_a_choice(grid)) return failed(not_a_statement());
  ReadResult result;
  result.kind = ReadResult::Kind::NeedsColumns;
  // The guess must be made before the grid is moved into the result on the next line.
  result.guess = guess_columns(grid);
  result.grid = std::move(grid);
  return result;
}

// How well a separator splits the text: the number of lines among the first
// that have the most common count of fields, when that count is two or more.
std::size_t separator_score(const Grid& grid) {
  std::vector<std::size_t> counts;
  for (std::size_t r = 0; r < std::min<std::size_t>(grid.rows.size(), 50); ++r) {
    std::size_t n = grid.rows[r].cells.size();
    while (n > 0 && trim(grid.rows[r].cells[n - 1].text).empty()) --n;
    counts.push_back(n);
  }
  std::size_t best = 0;
  for (std::size_t n : counts) {
    // A separator that is not in the text gives one field per line, which would otherwise look
    // perfectly even. Field counts of 1, 5, 5, 5 and 4 score 3.
    if (n < 2) continue;
    best = std::max(best, static_cast<std::size_t>(std::count(counts.begin(), counts.end(), n)));
  }
  return best;
}

ReadResult read_text_table(std::string_view bytes) {
  const DecodedText decoded = decode_text(bytes);
  // A NUL character left after decoding means binary data, which the separators would only cut
  // into nonsense.
  if (decoded.text.find('\0') != std::string::npos) return failed(not_a_statement());
  if (looks_like_html_table(decoded.text)) return from_grid(read_html_table(decoded.text));

  std::optional<Grid> best;
  std::size_t best_score = 0;
  for (char separator : {';', ',', '\t'}) {
    Grid grid = read_separated(decoded.text, separator);
    // A known header settles the matter at once, before the scores are compared, so a bank's file
    // is not lost to a separator that happens to split more evenly.
    if (const auto found = recognise(grid)) return read_known(grid, *found);
    const std::size_t score = separator_score(grid);
    // On equal scores the earlier separator stays. That favours the semicolon where decimal commas
    // make the comma split the lines just as evenly. A score of 0 never replaces best, so text
    // without columns is refused below.
    if (score > best_score) {
      best_score = score;
      best = std::move(grid);
    }
  }
  if (!best) return failed(not_a_statement());
  return from_grid(std::move(*best));
}

}  // namespace

std::string bank_name(Bank bank) {
  // Other leaves the switch and shares the last line with any value outside the enum.
  switch (bank) {
    case Bank::Swedbank: return "Swedbank";
    case Bank::Seb: return "SEB";
    case Bank::Nordea: return "Nordea";
    case Bank::IcaBanken: return "ICA Banken";
    case Bank::Lansforsakringar: return message("Länsförsäkringar");
    case Bank::Handelsbanken: return "Handelsbanken";
    case Bank::Skandia: return "Skandia";
    case Bank::Other: break;
  }
  return message("Annan bank");
}

ReadResult read_statement(std::string_view bytes) {
  // The bound is checked before any parsing, and it also catches a file that read_statement_file
  // stopped reading because it had grown too large.
  if (bytes.size() > max_file_bytes)
    return failed(message("Filen är större än 20 MiB: så stort är inget kontoutdrag."));
  if (trim(bytes).empty()) return failed(message("Filen är tom."));
  // The signature of a ZIP archive, which is what an .xlsx file is. Another archive gets this far
  // too, and then fails with the error from read_xlsx.
  if (bytes.starts_with("PK\x03\x04")) {
    SheetRead sheet = read_xlsx(bytes, "Kontoutdrag");
    if (!sheet.grid) return failed(sheet.error);
    return from_grid(std::move(*sheet.grid));
  }
  // The older Excel format is recognised only to give advice; without this test the file would be
  // handled as text.
  if (bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
    return failed(message(
        "Filen är i Excels äldre format och kan inte läsas. Spara den som .xlsx eller CSV och försök igen."));
  return read_text_table(bytes);
}

ReadResult read_statement_file(const std::string& path) {
  const std::string name = core::w1252(std::filesystem::path(path).filename().string());
  std::error_code error;
  // The overload with an error code does not throw, so a path that cannot be examined ends in one
  // of the messages below.
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status))
    return failed(message("Filen ") + in_quotes(name) + message(" finns inte."));
  if (!std::filesystem::is_regular_file(status))
    return failed(message("Filen ") + in_quotes(name) + message(" går inte att läsa."));
  const auto size = std::filesystem::file_size(path, error);
  // A size that cannot be found out is no failure, since the loop below keeps to the bound by
  // itself.
  if (!error && size > max_file_bytes)
    return failed(message("Filen är större än 20 MiB: så stort är inget kontoutdrag."));
  std::ifstream in(path, std::ios::binary);
  if (!in) return failed(message("Filen ") + in_quotes(name) + message(" går inte att läsa."));
  // Read in pieces up to one byte past the bound, which tells that the file
  // grew since its size was asked (or that it has none, as a pipe).
  std::string bytes;
  char buffer[1 << 16];
  // The count is tested and not the stream, because the last, short piece sets the fail state
  // though its bytes are valid.
  while (bytes.size() <= max_file_bytes && in.read(buffer, sizeof buffer).gcount() > 0)
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
  // Reaching the end also sets the fail bit, so only bad() tells a real reading error from a
  // finished file.
  if (in.bad()) return failed(message("Filen ") + in_quotes(name) + message(" går inte att läsa."));
  return read_statement(bytes);
}

ReadResult read_with_columns(const Grid& grid, const ColumnChoice& choice) {
  // Compared with the number of rows before the loop adds one to it. A header on the very last row
  // passes and gives a statement without rows.
  if (choice.header_row && *choice.header_row >= grid.rows.size())
    return failed(message("Filen har inga rader under rubrikraden."));
  ReadResult result;
  result.kind = ReadResult::Kind::Read;
  result.statement.bank = Bank::Other;
  for (std::size_t r = choice.header_row ? *choice.header_row + 1 : 0; r < grid.rows.size(); ++r) {
    const GridRow& row = grid.rows[r];
    const auto date = cell_date(cell_at(row, choice.date_column), grid.date1904);
    // Milder than read_known: in an unknown layout a row without a readable date may be a heading,
    // a note or a sum, so it is passed over. Once the date is readable, a bad amount still fails
    // the file.
    if (!date) continue;
    const Cell& amount_cell = cell_at(row, choice.amount_column);
    const auto amount = cell_amount(amount_cell, choice.mark);
    if (!amount) return failed(row_error(row.line, "beloppet", amount_cell.text));
    result.statement.rows.push_back({*date, clean_text(cell_at(row, choice.text_column).text), *amount, row.line});
  }
  return result;
}

// Gives one text for a header, so that tables with the same columns can be recognised as alike.
// Blank cells at the end are dropped but those between names are kept: "Datum", "", "Belopp" and a
// blank give "Datum;;Belopp". Case is not folded, so headers that differ in case give different
// keys, and a row outside the grid gives an empty one.
std::string header_key(const Grid& grid, std::size_t header_row) {
  if (header_row >= grid.rows.size()) return {};
  std::string key;
  const GridRow& row = grid.rows[header_row];
  std::size_t end = row.cells.size();
  while (end > 0 && trim(row.cells[end - 1].text).empty()) --end;
  for (std::size_t c = 0; c < end; ++c) {
    if (c > 0) key += ';';
    key += clean_text(row.cells[c].text);
  }
  return key;
}

}  // namespace importing
