#include "core/item_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "core/file_calls.h"
#include "core/safe_save.h"

namespace core {
namespace {

const std::string empty_text;

bool is_line_end(char c) { return c == '\r' || c == '\n'; }

// Where the first double quote, CR or LF at or after `from` stands, or the
// size of the bytes when there is none. Eight bytes at a time: a file is
// nearly all text between such bytes.
std::size_t find_stop(std::string_view bytes, std::size_t from) {
  std::size_t pos = from;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    // A high bit in each byte that equals b; the lowest one set is exact.
    const auto equal = [](std::uint64_t word, unsigned char b) {
      const std::uint64_t v = word ^ (ones * b);
      return (v - ones) & ~v & highs;
    };
    for (; pos + 8 <= bytes.size(); pos += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + pos, 8);
      const std::uint64_t found = equal(word, '"') | equal(word, '\r') | equal(word, '\n');
      if (found != 0) return pos + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    }
  }
  while (pos < bytes.size() && bytes[pos] != '"' && !is_line_end(bytes[pos])) ++pos;
  return pos;
}

// Skips past the delimiter that ends a field: a comma, or a line end (CR LF,
// a lone LF or a lone CR). Nothing is skipped at the end of the bytes.
void skip_delimiter(std::string_view bytes, std::size_t& pos) {
  if (pos >= bytes.size()) return;
  if (bytes[pos] == ',') {
    ++pos;
  } else if (bytes[pos] == '\r') {
    ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
  } else if (bytes[pos] == '\n') {
    ++pos;
  }
}

// Reads one item at `pos`, as a view into the bytes. Nothing when the bytes
// end before an item starts.
std::optional<std::string_view> read_item(std::string_view bytes, std::size_t& pos) {
  while (pos < bytes.size() && (bytes[pos] == ' ' || bytes[pos] == '\t')) ++pos;
  if (pos >= bytes.size()) return std::nullopt;

  if (bytes[pos] == '"') {
    // A quote that is never closed ends at its line end: the text never
    // takes in a line break, nor the items of the lines after it.
    std::size_t close = find_stop(bytes, pos + 1);
    if (close == bytes.size()) close = std::string_view::npos;
    if (close == std::string_view::npos || bytes[close] != '"') {
      const std::size_t end = close == std::string_view::npos ? bytes.size() : close;
      const std::string_view text = bytes.substr(pos + 1, end - pos - 1);
      pos = end;
      skip_delimiter(bytes, pos);
      return text;
    }
    const std::string_view text = bytes.substr(pos + 1, close - pos - 1);
    pos = close + 1;
    while (pos < bytes.size() && bytes[pos] != ',' && !is_line_end(bytes[pos])) ++pos;
    skip_delimiter(bytes, pos);
    return text;
  }

  // An unquoted item runs to the next comma or line end, trailing blanks cut.
  const std::size_t start = pos;
  while (pos < bytes.size() && bytes[pos] != ',' && !is_line_end(bytes[pos])) ++pos;
  std::size_t end = pos;
  while (end > start && (bytes[end - 1] == ' ' || bytes[end - 1] == '\t')) --end;
  const std::string_view text = bytes.substr(start, end - start);
  skip_delimiter(bytes, pos);
  return text;
}

// Whether the bytes are exactly what a save writes for the items just read
// from them: every item quoted, CR LF after each, nothing after the end
// marker. A file edited by hand into any other form would lose that form in
// a save. The texts need no comparing: an item read from a quote that stands
// where this one is expected and ends at the quote after its length is those
// very bytes.
bool written_as_saved(std::string_view bytes, const ItemTable& table, int end_index) {
  std::size_t pos = 0;
  for (int i = 0; i <= end_index; ++i) {
    const std::size_t end = pos + 1 + table.at(i).size();  // its closing quote
    if (end + 2 >= bytes.size() || bytes[pos] != '"' || bytes[end] != '"' || bytes[end + 1] != '\r' ||
        bytes[end + 2] != '\n') {
      return false;
    }
    pos = end + 3;
  }
  return pos == bytes.size();
}

}  // namespace

const std::string& ItemTable::at(int index) const {
  return in_range(index) ? slots_[static_cast<std::size_t>(index)] : empty_text;
}

void ItemTable::set(int index, std::string text) {
  if (in_range(index)) slots_[static_cast<std::size_t>(index)] = std::move(text);
}

void ItemTable::assign(int index, std::string_view text) {
  if (in_range(index)) slots_[static_cast<std::size_t>(index)].assign(text);
}

std::optional<ItemFault> item_fault(std::string_view text) {
  // find_first_of with a set calls memchr once per byte; this is one pass.
  bool line_break = false;
  for (std::size_t at = find_stop(text, 0); at < text.size(); at = find_stop(text, at + 1)) {
    if (text[at] == '"') return ItemFault::Quote;
    line_break = true;
  }
  if (line_break) return ItemFault::LineBreak;
  if (text == end_marker) return ItemFault::EndMarker;
  return std::nullopt;
}

LoadResult parse_items(std::string_view bytes, ItemTable& table, const std::string& name) {
  // The whole file is read as views first, so that a bad file changes
  // nothing; the slots then take their texts in place, reusing their room.
  std::array<std::string_view, ItemTable::size> items;
  std::size_t count = 0;
  std::size_t pos = 0;
  for (;;) {
    if (count >= items.size()) return {-1, FileError{FileProblem::TooManyItems, name, 0}};
    auto item = read_item(bytes, pos);
    if (!item) return {-1, FileError{FileProblem::NoEndMarker, name, 0}};
    items[count++] = *item;
    if (*item == end_marker) break;
  }
  for (std::size_t i = 0; i < count; ++i) table.assign(static_cast<int>(i), items[i]);
  return {static_cast<int>(count) - 1, std::nullopt};
}

namespace {

// What a file's status says against reading it as a data file.
std::optional<FileError> refusal(const std::string& path, const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return FileError{FileProblem::NotReadable, path, EISDIR};
  if (!S_ISREG(info.st_mode)) return FileError{FileProblem::NotRegular, path, 0};
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > max_file_size) {
    return FileError{FileProblem::TooLarge, path, 0};
  }
  return std::nullopt;
}

}  // namespace

std::optional<FileError> open_data_file(const std::string& path, int& fd) {
  fd = -1;
  // Looked at before it is opened, so that a device is never opened at all.
  struct stat info {};
  if (file_calls().stat(path.c_str(), &info) != 0) return open_failure(path, errno);
  if (auto refused = refusal(path, info)) return refused;
  // Without O_NONBLOCK a FIFO put there since would wait in open() for a
  // writer, for ever, with the data folder locked.
  const int opened = file_calls().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
  if (opened < 0) {
    const int error = errno;
    if (error == ENXIO) return FileError{FileProblem::NotRegular, path, 0};  // a socket
    return open_failure(path, error);
  }
  // What was opened is what counts: the name may have been replaced between.
  if (file_calls().fstat(opened, &info) != 0) {
    const int error = errno;
    file_calls().close(opened);
    return FileError{FileProblem::NotReadable, path, error};
  }
  if (auto refused = refusal(path, info)) {
    file_calls().close(opened);
    return refused;
  }
  const int flags = ::fcntl(opened, F_GETFL);
  if (flags >= 0) ::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK);
  fd = opened;
  return std::nullopt;
}

std::optional<FileError> check_readable(const std::string& path) {
  int fd = -1;
  if (auto problem = open_data_file(path, fd)) return problem;
  file_calls().close(fd);
  return std::nullopt;
}

std::optional<FileError> read_data_file(const std::string& path, std::string& bytes) {
  int fd = -1;
  if (auto problem = open_data_file(path, fd)) return problem;
  bytes.clear();
  // Its size may lie (a file that grows while it is read, a file system
  // that does not know): the read stops soon after passing the bound.
  const int error = read_rest(fd, bytes, max_file_size);
  file_calls().close(fd);
  if (error == EFBIG) return FileError{FileProblem::TooLarge, path, 0};
  if (error != 0) return FileError{FileProblem::NotReadable, path, error};
  return std::nullopt;
}

std::optional<FileError> read_data_file_or_none(const std::string& path, std::optional<std::string>& bytes) {
  std::string read;
  if (auto problem = read_data_file(path, read)) {
    if (problem->problem != FileProblem::Missing) return problem;
    bytes.reset();
    return std::nullopt;
  }
  bytes = std::move(read);
  return std::nullopt;
}

LoadResult load_items(const std::string& path, ItemTable& table) {
  std::string bytes;
  if (auto problem = read_data_file(path, bytes)) return {-1, problem};
  LoadResult result = parse_items(bytes, table, path);
  if (result.ok()) {
    // What a later save checks against, and whether it needs a copy first.
    table.stamp() = stamp_of(path, bytes, written_as_saved(bytes, table, result.end_index));
  }
  return result;
}

void write_item(std::string& out, std::string_view text) {
  out += '"';
  out += text;
  out += "\"\r\n";
}

std::optional<FileError> render_items(const ItemTable& table, const SaveRequest& request,
                                      const std::string& name, std::string& out) {
  std::vector<const std::string*> items;
  for (int j = 0; j <= request.last_index; j += 2) {
    if (request.leave_out && *request.leave_out == j) continue;
    if (!ItemTable::in_range(j + 1)) return FileError{FileProblem::TooManyItems, name, 0};
    // The end marker in a pair's slot is where the loaded file ended, not
    // data: a hand-made file whose last description has no amount ends with
    // that description alone, and slots above keep an older file's items.
    const std::string& description = table.at(j);
    const std::string& amount = table.at(j + 1);
    if (description == end_marker) break;
    items.push_back(&description);
    if (amount == end_marker) break;
    items.push_back(&amount);
  }
  for (const std::string& extra : request.extra_items) items.push_back(&extra);
  if (static_cast<int>(items.size()) > max_items) return FileError{FileProblem::TooManyItems, name, 0};
  for (const std::string* item : items) {
    if (item_fault(*item)) return FileError{FileProblem::BadItem, name, 0};
  }
  std::size_t size = end_marker.size() + 4;
  for (const std::string* item : items) size += item->size() + 4;
  // A file no load would take back is never written.
  if (size > max_file_size) return FileError{FileProblem::TooLarge, name, EFBIG};
  std::string bytes;
  bytes.reserve(size);
  for (const std::string* item : items) write_item(bytes, *item);
  write_item(bytes, end_marker);
  out = std::move(bytes);
  return std::nullopt;
}

std::optional<FileError> replace_file(const std::string& path, std::string_view bytes) {
  SaveOptions options;
  options.guard_changes = false;  // written, never read back: an export
  return save_bytes(path, bytes, options).error;
}

SaveOutcome save_items(const std::string& path, ItemTable& table, const SaveRequest& request,
                       const SaveOptions& options) {
  std::string bytes;
  if (auto problem = render_items(table, request, path, bytes)) return {problem, std::nullopt, std::nullopt};
  return save_bytes(path, bytes, options, &table.stamp());
}

std::optional<FileError> save_items(const std::string& path, ItemTable& table,
                                    const SaveRequest& request) {
  return save_items(path, table, request, SaveOptions{}).error;
}

}  // namespace core
