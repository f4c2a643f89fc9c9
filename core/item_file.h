#pragma once
// The item file shared by both data files: one double-quoted text per line,
// CR LF after each, the item "SLUT" last. The table that holds a file's items
// in memory has 1001 slots and is never cleared: a load overwrites the slots
// up to the end marker and leaves the others as they were.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_error.h"
#include "core/safe_save.h"

namespace core {

inline constexpr std::string_view end_marker = "SLUT";
inline constexpr int table_last_slot = 1000;
inline constexpr int max_items = 1000;  // items a file holds before the end marker
class ItemTable {
 public:
  static constexpr int size = table_last_slot + 1;

  static bool in_range(int index) { return index >= 0 && index <= table_last_slot; }

  // Out-of-range reads give empty text, out-of-range writes are ignored: no
  // access ever leaves the table. Callers check the range where it matters.
  const std::string& at(int index) const;
  void set(int index, std::string text);
  // The same, copying into the slot's own room.
  void assign(int index, std::string_view text);

  // What the file held when it was last loaded into this table or saved
  // from it: a save from the table replaces the file only while it still
  // holds that. Set by load_items and by every save given the table.
  const FileStamp& stamp() const { return stamp_; }
  FileStamp& stamp() { return stamp_; }

 private:
  std::array<std::string, size> slots_{};
  FileStamp stamp_;
};

// Why an item cannot be stored, or nothing when it can. A data item may not
// hold a double quote, CR or LF, nor read exactly "SLUT".
enum class ItemFault { Quote, LineBreak, EndMarker };
std::optional<ItemFault> item_fault(std::string_view text);

struct LoadResult {
  int end_index = -1;               // slot of the end marker
  std::optional<FileError> error;   // set when the load failed; the table is untouched then
  bool ok() const { return !error.has_value(); }
};

// Reads the named file into `table` from slot 0. The table changes only when
// the whole file up to the end marker was read. A file that is not a regular
// one, or larger than max_file_size (by its size or by what a read gives), is
// refused without waiting and without reading it whole.
LoadResult load_items(const std::string& path, ItemTable& table);

// Reads items from bytes (the reader behind load_items).
LoadResult parse_items(std::string_view bytes, ItemTable& table, const std::string& name);

// One item in the file's line form: quote, text, quote, CR LF.
void write_item(std::string& out, std::string_view text);

// The pairs stop early at a slot holding the end marker: that is where the
// loaded file ended.
struct SaveRequest {
  int last_index = -1;                    // pairs j, j+1 for j = 0, 2, ... while j <= last_index
  std::optional<int> leave_out;           // an even slot whose pair is not written
  std::vector<std::string> extra_items;   // written after the pairs
};

// The exact bytes a save writes, or the reason it cannot be written.
std::optional<FileError> render_items(const ItemTable& table, const SaveRequest& request,
                                      const std::string& name, std::string& out);

// Replaces the named file: the bytes go to a temporary file in the same
// folder, are flushed to disk and renamed over the old file, so a failed save
// leaves the old file as it was. core/safe_save.h tells what else a save
// guards against (links, outside changes, write protection). The file must
// still be what the table's stamp says, and the stamp then tells the bytes
// saved.
SaveOutcome save_items(const std::string& path, ItemTable& table, const SaveRequest& request,
                       const SaveOptions& options);
std::optional<FileError> save_items(const std::string& path, ItemTable& table,
                                    const SaveRequest& request);

// Writes bytes to a file the same safe way, whatever the file holds now (no
// outside-change check: for files the program only writes, such as exports).
std::optional<FileError> replace_file(const std::string& path, std::string_view bytes);

// Whether the named file exists, for start-up. Missing: no file at all;
// NotReadable: something by that name that cannot be opened for reading (a
// folder among them); NotRegular and TooLarge as for a load. Never blocks.
std::optional<FileError> check_readable(const std::string& path);

// Opens a data file for reading without ever waiting: anything but a regular
// file of at most max_file_size bytes is refused before it is read. Gives the
// open descriptor, or the reason.
std::optional<FileError> open_data_file(const std::string& path, int& fd);

// Reads a data file whole, opened as above: its bytes, or the reason.
std::optional<FileError> read_data_file(const std::string& path, std::string& bytes);
// The same, where no file is an answer too: `bytes` is then nothing.
std::optional<FileError> read_data_file_or_none(const std::string& path, std::optional<std::string>& bytes);

}  // namespace core
