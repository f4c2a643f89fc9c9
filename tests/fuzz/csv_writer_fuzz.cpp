// The spreadsheet files on any texts. The input's first byte picks the
// decimal separator; the rest, cut at each zero byte, is both a row of
// fields and the items of a cash book and of a budget. What is written reads
// back through a strict RFC 4180 reader, every field as it was given (less
// the apostrophe put ahead of a text a spreadsheet would run), no field is
// one a spreadsheet would take for a formula, and an amount written as a
// number is one.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "core/item_file.h"
#include "export/csv.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/csv_reader.h"

namespace {

bool risky_start(std::string_view field) {
  return !field.empty() && field.front() != '\0' && std::strchr("=+-@\t\r", field.front()) != nullptr;
}

// A sign and what a number reader takes whole, with either decimal mark.
// Written apart from the writer's own test, so that the two check each other.
bool spreadsheet_number(std::string_view field) {
  std::string text(field);
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.erase(0, 1);
  if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.' || text[0] == ',')) return false;
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  double value = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  return (read.ec == std::errc() || read.ec == std::errc::result_out_of_range) &&
         read.ptr == text.data() + text.size();
}

bool formula(std::string_view field) { return risky_start(field) && !spreadsheet_number(field); }

// A field read back against the text it was written from.
void check_field(const std::string& read, std::string_view given) {
  FUZZ_CHECK(!formula(read));
  if (read == given) {
    FUZZ_CHECK(!formula(given));
  } else {
    FUZZ_CHECK(risky_start(given));
    FUZZ_CHECK(read.size() == given.size() + 1 && read[0] == '\'' && read.compare(1, std::string::npos, given) == 0);
  }
}

std::vector<std::string> pieces(std::string_view bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t zero = bytes.find('\0', start);
    out.emplace_back(bytes.substr(start, zero - start));
    if (zero == std::string_view::npos) return out;
    start = zero + 1;
  }
}

void check_file(const std::string& file, const core::ItemTable& items, int end_index, std::size_t columns,
                const char* first_heading) {
  constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
  FUZZ_CHECK(file.compare(0, byte_order_mark.size(), byte_order_mark) == 0);
  const auto rows = testing_support::read_csv(std::string_view(file).substr(byte_order_mark.size()));
  FUZZ_CHECK(rows.has_value());
  FUZZ_CHECK(rows->size() == 1 + static_cast<std::size_t>((end_index + 1) / 2));
  FUZZ_CHECK(rows->front().size() == columns && rows->front().front() == first_heading);
  for (std::size_t r = 1; r < rows->size(); ++r) {
    const std::vector<std::string>& row = (*rows)[r];
    FUZZ_CHECK(row.size() == columns);
    for (const std::string& field : row) FUZZ_CHECK(!formula(field));
    const int slot = 2 * static_cast<int>(r - 1) + 1;
    const std::string amount = slot < end_index ? items.at(slot) : std::string();
    const std::string& number = row[columns - 2];
    FUZZ_CHECK(number.empty() || spreadsheet_number(number));
    check_field(row[columns - 1], core::to_utf8(amount));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char separator = (data[0] & 1) != 0 ? ',' : '.';
  const std::vector<std::string> fields =
      pieces(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

  const auto row = testing_support::read_csv(exporting::csv_row(fields));
  FUZZ_CHECK(row.has_value() && row->size() == 1 && row->front().size() == fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) check_field(row->front()[i], fields[i]);

  core::ItemTable items;
  int end_index = 0;
  for (const std::string& item : fields) {
    if (end_index == core::table_last_slot) break;
    items.set(end_index++, item);
  }
  items.set(end_index, std::string(core::end_marker));
  check_file(exporting::cash_book_csv(items, end_index, separator), items, end_index, 6, "Datum");
  check_file(exporting::budget_csv(items, end_index, separator), items, end_index, 7, "År");
  return 0;
}
