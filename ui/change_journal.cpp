#include "ui/change_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>

#include "core/cp1252.h"
#include "core/file_calls.h"
#include "core/safe_save.h"
#include "ui/data_safety.h"
#include "ui/file_messages.h"
#include "ui/main_window.h"

namespace ui {
namespace {

constexpr std::string_view magic = "KRONVAKT JOURNAL 1\n";

// FNV-1a over the journal's body: a journal cut short or changed is no journal.
std::uint64_t checksum(std::string_view bytes) {
  std::uint64_t hash = 1469598103934665603ull;
  for (const unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

void put_part(std::string& out, char tag, const std::optional<std::string>& bytes) {
  out += tag;
  out += ' ';
  out += bytes ? std::to_string(bytes->size()) : std::string("-");
  out += '\n';
  if (bytes) out += *bytes;
  out += '\n';
}

// Reads "T LEN\nBYTES\n" (or "T -\n\n") at `at`.
bool take_part(std::string_view bytes, std::size_t& at, char tag, std::optional<std::string>& part) {
  if (at + 2 > bytes.size() || bytes[at] != tag || bytes[at + 1] != ' ') return false;
  at += 2;
  const std::size_t line_end = bytes.find('\n', at);
  if (line_end == std::string_view::npos) return false;
  const std::string_view length = bytes.substr(at, line_end - at);
  at = line_end + 1;
  if (length == "-") {
    part.reset();
  } else {
    std::size_t size = 0;
    const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), size);
    if (error != std::errc() || end != length.data() + length.size() || size > bytes.size() - at) return false;
    part = std::string(bytes.substr(at, size));
    at += size;
  }
  if (at >= bytes.size() || bytes[at] != '\n') return false;
  ++at;
  return true;
}

}  // namespace

std::string render_journal(const std::vector<JournalEntry>& entries) {
  std::string body;
  body += std::to_string(entries.size());
  body += '\n';
  for (const JournalEntry& entry : entries) {
    put_part(body, 'F', entry.file);
    put_part(body, 'B', entry.before);
    put_part(body, 'A', entry.after);
  }
  return std::string(magic) + body + "END " + std::to_string(checksum(body)) + "\n";
}

std::optional<std::vector<JournalEntry>> parse_journal(std::string_view bytes) {
  if (bytes.substr(0, magic.size()) != magic) return std::nullopt;
  const std::size_t end_mark = bytes.rfind("END ");
  if (end_mark == std::string_view::npos || end_mark < magic.size() || bytes.empty() || bytes.back() != '\n') {
    return std::nullopt;
  }
  const std::string_view body = bytes.substr(magic.size(), end_mark - magic.size());
  const std::string_view sum = bytes.substr(end_mark + 4, bytes.size() - end_mark - 5);
  if (sum != std::to_string(checksum(body))) return std::nullopt;

  std::size_t at = 0;
  const std::size_t count_end = body.find('\n');
  if (count_end == std::string_view::npos) return std::nullopt;
  std::size_t count = 0;
  const auto [end, error] = std::from_chars(body.data(), body.data() + count_end, count);
  if (error != std::errc() || end != body.data() + count_end || count > 16) return std::nullopt;
  at = count_end + 1;
  std::vector<JournalEntry> entries;
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<std::string> file;
    JournalEntry entry;
    if (!take_part(body, at, 'F', file) || !file || file->empty()) return std::nullopt;
    entry.file = std::move(*file);
    // Only names inside the data folder: a journal never points elsewhere.
    if (entry.file.find("..") != std::string::npos || entry.file.front() == '/') return std::nullopt;
    if (!take_part(body, at, 'B', entry.before) || !take_part(body, at, 'A', entry.after)) return std::nullopt;
    entries.push_back(std::move(entry));
  }
  if (at != body.size()) return std::nullopt;
  return entries;
}

std::optional<core::FileError> begin_journal(const std::vector<JournalEntry>& entries) {
  core::SaveOptions options;
  options.guard_changes = false;
  return core::save_bytes(change_journal_file, render_journal(entries), options, nullptr).error;
}

void end_journal() {
  if (core::file_calls().unlink(change_journal_file) == 0) {
    // The removal lasts only once the folder is flushed.
    const int folder = core::file_calls().open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder >= 0) {
      core::file_calls().flush_folder(folder);
      core::file_calls().close(folder);
    }
  }
}

bool finish_journaled_change(MainWindow& form) {
  std::optional<std::string> journal;
  if (core::read_data_file_or_none(change_journal_file, journal) || !journal) return false;
  const std::optional<std::vector<JournalEntry>> entries = parse_journal(*journal);
  if (!entries) {
    // Cut short while it was written: no file was touched after it.
    end_journal();
    return true;
  }
  std::vector<std::string> left_alone;
  for (const JournalEntry& entry : *entries) {
    std::optional<std::string> now;
    if (core::read_data_file_or_none(entry.file, now)) {
      left_alone.push_back(entry.file);
      continue;
    }
    if (now == entry.after) continue;  // written before the program stopped
    if (now != entry.before) {
      left_alone.push_back(entry.file);
      continue;
    }
    std::optional<core::FileError> error;
    if (!entry.after) {
      if (core::file_calls().unlink(entry.file.c_str()) != 0 && errno != ENOENT) {
        error = core::FileError{core::FileProblem::NotWritable, entry.file, errno};
      }
    } else {
      core::FileStamp stamp = core::stamp_of(entry.file, entry.before.value_or(std::string()), true);
      if (!entry.before) {
        const std::string resolved = stamp.file;
        stamp = core::FileStamp{};
        stamp.file = resolved;
      }
      error = write_data_bytes(form, entry.file, *entry.after, &stamp);
    }
    if (error) {
      // Tried again at the next start; the journal stays.
      report_file_error(form, *error);
      return true;
    }
  }
  end_journal();
  std::string text = core::w1252("En ångring eller omgörning som avbröts när Kronvakt stängdes har gjorts klar.");
  for (const std::string& file : left_alone) {
    text += core::w1252(" Filen ") + file + core::w1252(" har ändrats sedan dess och har lämnats som den är.");
  }
  form.dialogs().message_box(text, left_alone.empty() ? MessageStyle::Plain : MessageStyle::Warning,
                             std::nullopt);
  return true;
}

}  // namespace ui
