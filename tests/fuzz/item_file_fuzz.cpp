// The item-file reader on any bytes: it never reads outside the table, a
// failed load changes nothing, and what it read comes back unchanged through
// the writer wherever the writer accepts it.

#include <cstdint>
#include <string>

#include "core/item_file.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  core::ItemTable table;
  table.set(0, "before");
  const core::LoadResult loaded = core::parse_items(bytes, table, "f");
  if (!loaded.ok()) {
    FUZZ_CHECK(table.at(0) == "before");
    return 0;
  }
  const int end = loaded.end_index;
  FUZZ_CHECK(end >= 0 && end <= core::table_last_slot);
  FUZZ_CHECK(table.at(end) == core::end_marker);
  bool writable = true;
  for (int i = 0; i < end; ++i) {
    FUZZ_CHECK(table.at(i) != core::end_marker);
    if (core::item_fault(table.at(i))) writable = false;
  }
  if (!writable) return 0;

  std::string written;
  for (int i = 0; i < end; ++i) core::write_item(written, table.at(i));
  core::write_item(written, core::end_marker);
  // The save of the same table writes the same bytes.
  std::string saved;
  FUZZ_CHECK(!core::render_items(table, core::SaveRequest{end - 1, {}, {}}, "f", saved));
  FUZZ_CHECK(saved == written);

  core::ItemTable back;
  const core::LoadResult again = core::parse_items(written, back, "f");
  FUZZ_CHECK(again.ok() && again.end_index == end);
  for (int i = 0; i <= end; ++i) FUZZ_CHECK(back.at(i) == table.at(i));
  return 0;
}
