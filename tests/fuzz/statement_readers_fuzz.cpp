// The statement readers on any bytes. The first byte chooses what the rest
// is: a whole file (separated values, an HTML table or a workbook), or the
// sheet or the shared strings of an otherwise sound workbook, so that the
// workbook reader is tried beyond the zip's own checks. Promised: no crash;
// a failure says why; every row read has a real date and a text the
// program's files can hold, and its amount comes back through the text the
// cash book would get; the import ledger of the rows reads back as written.

#include <zip.h>

#include <cstdint>
#include <string>
#include <vector>

#include "import/ledger.h"
#include "import/statement.h"
#include "import/text_decoding.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

const std::string main_ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string rel_ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string pkg_ns = "http://schemas.openxmlformats.org/package/2006/relationships";

// Cell A1 has type s, so its value 0 is an index into the shared strings, not a number. It points
// at the first entry of sound_strings, Datum, which ties the two parts together.
const std::string sound_sheet = "<worksheet xmlns=\"" + main_ns +
                                "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row></sheetData></worksheet>";
const std::string sound_strings = "<sst xmlns=\"" + main_ns + "\"><si><t>Datum</t></si></sst>";

// Builds the zip in memory. The parts are found through relationships: _rels/.rels leads to
// xl/workbook.xml, whose sheet asks for rId2, which the workbook's own relationships map to
// worksheets/sheet1.xml, while rId1 there gives the shared strings. An id or target changed in one
// part must be changed in the other, or the fuzzed part is no longer reached.
std::string workbook(const std::string& sheet, const std::string& strings) {
  const std::vector<std::pair<std::string, std::string>> parts = {
      {"_rels/.rels", "<Relationships xmlns=\"" + pkg_ns + "\"><Relationship Id=\"rId1\" Type=\"" + rel_ns +
                          "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml", "<workbook xmlns=\"" + main_ns + "\" xmlns:r=\"" + rel_ns +
                              "\"><sheets><sheet name=\"Kontoutdrag\" sheetId=\"1\" r:id=\"rId2\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"" + pkg_ns + "\"><Relationship Id=\"rId1\" Type=\"" + rel_ns +
           "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel_ns +
           "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
      {"xl/sharedStrings.xml", strings},
      {"xl/worksheets/sheet1.xml", sheet},
  };
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // The archive takes over one reference to the source and drops it on close. This second
  // reference keeps the buffer alive past zip_close, so that the finished bytes can be read;
  // zip_source_free below gives it back.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  FUZZ_CHECK(archive != nullptr);
  // The 0 given to zip_source_buffer leaves the memory with the caller, and libzip reads it only
  // when zip_close writes the archive. The texts must stay in place until then, so the loop binds
  // to the parts by reference and not to copies.
  for (const auto& [name, text] : parts)
    zip_file_add(archive, name.c_str(), zip_source_buffer(archive, text.data(), text.size(), 0), 0);
  FUZZ_CHECK(zip_close(archive) == 0);
  FUZZ_CHECK(zip_source_open(buffer) == 0);
  zip_source_seek(buffer, 0, SEEK_END);
  std::string out(static_cast<std::size_t>(zip_source_tell(buffer)), '\0');
  zip_source_seek(buffer, 0, SEEK_SET);
  FUZZ_CHECK(zip_source_read(buffer, out.data(), out.size()) == static_cast<zip_int64_t>(out.size()));
  zip_source_close(buffer);
  zip_source_free(buffer);
  return out;
}

void check_rows(const importing::Statement& statement) {
  for (const importing::StatementRow& row : statement.rows) {
    FUZZ_CHECK(importing::valid_date(row.date));
    // A second cleaning must change nothing, which shows that the reader has already cleaned the
    // text.
    FUZZ_CHECK(importing::clean_text(row.text) == row.text);
    FUZZ_CHECK(row.text.find('"') == std::string::npos);
    for (char separator : {',', '.'}) {
      // The mark has to match the separator just written: -12050 öre goes out as -120,50 and is
      // read with Comma, or as -120.50 and is read with Point.
      const auto mark = separator == ',' ? importing::DecimalMark::Comma : importing::DecimalMark::Point;
      FUZZ_CHECK(importing::parse_amount(importing::amount_text(row.amount, separator), mark) == row.amount);
    }
  }
  importing::Ledger ledger;
  // All rows are marked as chosen and the count must equal their number, so two identical rows in
  // one statement have to count twice.
  const std::size_t added =
      importing::add_rows(ledger, statement.rows, std::vector<bool>(statement.rows.size(), true));
  FUZZ_CHECK(added == statement.rows.size());
  FUZZ_CHECK(importing::imported_rows(ledger, statement.rows) == std::vector<bool>(statement.rows.size(), true));
  // A ledger that cannot be rendered gives no bytes, and the round trip is then left out.
  if (const auto bytes = importing::render_ledger(ledger)) {
    const importing::LedgerRead back = importing::parse_ledger(*bytes);
    FUZZ_CHECK(back.ok());
    FUZZ_CHECK(back.ledger.keys() == ledger.keys());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string bytes;
  // A first byte of 7 gives 7 % 3 = 1: the rest becomes the sheet, beside sound strings.
  switch (data[0] % 3) {
    case 0: bytes = rest; break;
    case 1: bytes = workbook(rest, sound_strings); break;
    default: bytes = workbook(sound_sheet, rest); break;
  }
  const importing::ReadResult read = importing::read_statement(bytes);
  switch (read.kind) {
    case importing::ReadResult::Kind::Failed:
      FUZZ_CHECK(!read.error.empty());
      FUZZ_CHECK(read.statement.rows.empty());
      break;
    case importing::ReadResult::Kind::Read:
      check_rows(read.statement);
      break;
    case importing::ReadResult::Kind::NeedsColumns: {
      FUZZ_CHECK(!read.grid.rows.empty());
      for (const importing::GridRow& row : read.grid.rows) FUZZ_CHECK(row.cells.size() <= importing::max_columns);
      // The reader's own guess stands in for the user's choice of columns. This second reading
      // must settle the matter, as rows or as an error, and may not ask for columns again.
      const importing::ReadResult chosen = importing::read_with_columns(read.grid, read.guess);
      FUZZ_CHECK(chosen.kind != importing::ReadResult::Kind::NeedsColumns);
      if (chosen.kind == importing::ReadResult::Kind::Read) check_rows(chosen.statement);
      else FUZZ_CHECK(!chosen.error.empty());
      (void)importing::header_key(read.grid, read.guess.header_row.value_or(0));
      break;
    }
  }
  return 0;
}
