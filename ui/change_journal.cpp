/*
 * Lets a change to several data files be finished after the program was stopped halfway. A caller
 * saves the journal with begin_journal, writes the files, and then removes it with end_journal. At
 * the next start finish_journaled_change reads a journal still there, compares each file with its
 * bytes before and after, and writes what is left. render_journal and parse_journal must agree on
 * every byte, because a journal whose checksum or form does not match is taken as never acted on.
 */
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

// A take-back's journal has the first form, as earlier versions wrote it;
// another step's names the step in its first line, under the checksum.
constexpr std::string_view magic = "KRONVAKT JOURNAL 1\n";
constexpr std::string_view magic_with_step = "KRONVAKT JOURNAL 2\n";
// parse_journal cuts magic.size() bytes off the front for both forms, so the two heads must be
// equally long.
static_assert(magic.size() == magic_with_step.size());

// These words are stored in the journal, and parse_journal refuses one it does not know, so
// changing them makes a rename journal left on disk unreadable. A take-back has no word because
// its form has no line for the step.
const char* step_word(JournalStep step) {
  switch (step) {
    case JournalStep::TakeBack:
      break;
    case JournalStep::Rename:
      return "namnbyte";
    case JournalStep::RenameTakenBack:
      return "namnbyte tillbaka";
  }
  return "";
}

// FNV-1a over the journal's body: a journal cut short or changed is no journal.
std::uint64_t checksum(std::string_view bytes) {
  std::uint64_t hash = 1469598103934665603ull;
  // Going through unsigned char keeps bytes above 127 from turning negative, which would change
  // the upper bits of the hash.
  for (const unsigned char c : bytes) {
    hash ^= c;
    // Unsigned multiplication wraps around at 64 bits by the rules of the language, so long
    // journals are no special case.
    hash *= 1099511628211ull;
  }
  return hash;
}

// The length in front lets the bytes hold anything, line breaks too: tag B with "ab" gives "B 2",
// a line break, "ab" and a line break. No file is written as "-", which keeps it apart from an
// empty file with length 0.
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
  // On failure `at` may already have moved on, so the caller has to give up the whole journal.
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
    // The whole line must be a number, so "12x" and an empty length are refused. The size is
    // compared with what remains, not added to `at`, so a huge number cannot wrap past the check.
    if (error != std::errc() || end != length.data() + length.size() || size > bytes.size() - at) return false;
    part = std::string(bytes.substr(at, size));
    at += size;
  }
  // The closing line break must stand right after the counted bytes; a length that is off by a few
  // is normally caught here.
  if (at >= bytes.size() || bytes[at] != '\n') return false;
  ++at;
  return true;
}

}  // namespace

std::string render_journal(const std::vector<JournalEntry>& entries, JournalStep step) {
  std::string body;
  if (step != JournalStep::TakeBack) {
    body += step_word(step);
    body += '\n';
  }
  body += std::to_string(entries.size());
  body += '\n';
  for (const JournalEntry& entry : entries) {
    put_part(body, 'F', entry.file);
    put_part(body, 'B', entry.before);
    put_part(body, 'A', entry.after);
  }
  // The head says which form the body has: only the second form begins with a line for the step.
  const std::string_view head = step == JournalStep::TakeBack ? magic : magic_with_step;
  // The checksum covers the body, with the step's line, but neither the head nor the END line.
  return std::string(head) + body + "END " + std::to_string(checksum(body)) + "\n";
}

std::optional<Journal> parse_journal(std::string_view bytes) {
  const bool with_step = bytes.starts_with(magic_with_step);
  if (!with_step && !bytes.starts_with(magic)) return std::nullopt;
  // Searches from the back, because the data files' own bytes may contain the same mark; after the
  // real one come only digits and a line break.
  const std::size_t end_mark = bytes.rfind("END ");
  // A mark inside the head would make the subtraction below wrap around, so it is refused first.
  if (end_mark == std::string_view::npos || end_mark < magic.size() || bytes.back() != '\n') {
    return std::nullopt;
  }
  std::string_view body = bytes.substr(magic.size(), end_mark - magic.size());
  // Skips the four characters of the mark and drops the final line break: with the mark at 100 and
  // 110 bytes in all, the sum is the 5 characters from 104.
  const std::string_view sum = bytes.substr(end_mark + 4, bytes.size() - end_mark - 5);
  // Compared as text, so a sum with leading zeros or other characters beside the digits does not
  // match.
  if (sum != std::to_string(checksum(body))) return std::nullopt;

  Journal journal;
  if (with_step) {
    const std::size_t step_end = body.find('\n');
    if (step_end == std::string_view::npos) return std::nullopt;
    const std::string_view word = body.substr(0, step_end);
    if (word == step_word(JournalStep::Rename)) {
      journal.step = JournalStep::Rename;
    } else if (word == step_word(JournalStep::RenameTakenBack)) {
      journal.step = JournalStep::RenameTakenBack;
    } else {
      return std::nullopt;
    }
    // After this the body begins with the number of entries in both forms.
    body.remove_prefix(step_end + 1);
  }
  std::size_t at = 0;
  const std::size_t count_end = body.find('\n');
  if (count_end == std::string_view::npos) return std::nullopt;
  std::size_t count = 0;
  const auto [end, error] = std::from_chars(body.data(), body.data() + count_end, count);
  // Each entry takes more than one byte: a larger count is no journal's.
  if (error != std::errc() || end != body.data() + count_end || count > body.size()) return std::nullopt;
  at = count_end + 1;
  std::vector<JournalEntry>& entries = journal.entries;
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<std::string> file;
    JournalEntry entry;
    // A file name must be given: the "-" that means no file for the other two parts is refused
    // here, and so is an empty name.
    if (!take_part(body, at, 'F', file) || !file || file->empty()) return std::nullopt;
    entry.file = std::move(*file);
    // Only names inside the data folder: a journal never points elsewhere.
    if (entry.file.find("..") != std::string::npos || entry.file.front() == '/') return std::nullopt;
    if (!take_part(body, at, 'B', entry.before) || !take_part(body, at, 'A', entry.after)) return std::nullopt;
    entries.push_back(std::move(entry));
  }
  // Bytes after the last entry mean that the count is wrong, so nothing of the journal is used.
  if (at != body.size()) return std::nullopt;
  return journal;
}

// Must have succeeded before the first file is written; on an error the caller has no journal to
// fall back on and must not begin.
std::optional<core::FileError> begin_journal(const std::vector<JournalEntry>& entries, JournalStep step) {
  const std::string bytes = render_journal(entries, step);
  // A start reads it as it reads a data file.
  if (bytes.size() > core::max_file_size) {
    // Saved anyway, such a journal could not be read back, and finish_journaled_change would end
    // the program at each start.
    return core::FileError{core::FileProblem::TooLarge, change_journal_file, EFBIG};
  }
  core::SaveOptions options;
  options.guard_changes = false;
  return core::save_bytes(change_journal_file, bytes, options, nullptr).error;
}

std::optional<core::FileError> end_journal() {
  if (core::file_calls().unlink(change_journal_file) != 0) {
    // A journal already gone is what the caller wants, so this is no error.
    if (errno == ENOENT) return std::nullopt;
    return core::FileError{core::FileProblem::NotWritable, change_journal_file, errno};
  }
  // The removal lasts only once the folder is flushed.
  const int folder = core::file_calls().open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  // A folder that cannot be opened is not reported, since the journal is already removed. If it
  // came back after a power cut, files still holding their "after" bytes would be skipped by the
  // next start.
  if (folder >= 0) {
    core::file_calls().flush_folder(folder);
    core::file_calls().close(folder);
  }
  return std::nullopt;
}

bool finish_journaled_change(MainWindow& form) {
  std::optional<std::string> journal;
  if (const auto problem = core::read_data_file_or_none(change_journal_file, journal)) {
    // A step may stand half done: nothing is read or written before it is finished.
    form.dialogs().message_box(file_error_text(*problem) + core::w1252(" Programmet avslutas utan att ändra något."),
                               MessageStyle::Warning, std::nullopt);
    form.end_program();
    return true;
  }
  if (!journal) return false;
  const std::optional<Journal> parsed = parse_journal(*journal);
  if (!parsed) {
    // Cut short while it was written: no file was touched after it.
    (void)end_journal();
    return true;
  }
  std::vector<std::string> left_alone;
  // Each file is judged by its bytes alone, so the loop can be cut short and run again any number
  // of times: files written in an earlier run match `after` and are passed over.
  for (const JournalEntry& entry : parsed->entries) {
    std::optional<std::string> now;
    // Without the file's bytes there is no telling which side of the step it is on, so it is not
    // written.
    if (core::read_data_file_or_none(entry.file, now)) {
      left_alone.push_back(entry.file);
      continue;
    }
    // Two missing values are equal too: a file that was to be removed and is already gone counts
    // as done.
    if (now == entry.after) continue;  // written before the program stopped
    if (now != entry.before) {
      left_alone.push_back(entry.file);
      continue;
    }
    std::optional<core::FileError> error;
    if (!entry.after) {
      // A file that disappeared since it was read is as good as removed.
      if (core::file_calls().unlink(entry.file.c_str()) != 0 && errno != ENOENT) {
        error = core::FileError{core::FileProblem::NotWritable, entry.file, errno};
      }
    } else {
      // The stamp is made from the "before" bytes, which the file was just found to hold.
      core::FileStamp stamp = core::stamp_of(entry.file, entry.before.value_or(std::string()), true);
      // There was no file before, so everything the stamp says of one is cleared and only the
      // resolved name is kept.
      if (!entry.before) {
        const std::string resolved = stamp.file;
        stamp = core::FileStamp{};
        stamp.file = resolved;
      }
      error = write_data_bytes(form, entry.file, *entry.after, &stamp);
    }
    // The first failure stops the loop before end_journal, so later files stay as they are and the
    // journal still describes the whole step.
    if (error) {
      // Tried again at the next start; the journal stays. A rename half
      // done would show names that not every file holds: the program ends.
      if (parsed->step == JournalStep::TakeBack) {
        report_file_error(form, *error);
      } else {
        form.dialogs().message_box(
            core::w1252("Ett namnbyte avbröts när programmet senast kördes, och det kunde inte avslutas nu. ") +
                file_error_text(*error) +
                core::w1252(" Programmet avslutas utan att ändra mer; namnbytet avslutas när programmet "
                            "startas nästa gång."),
            MessageStyle::Warning, std::nullopt);
        form.end_program();
      }
      // Still true: there was a journal, even though it is not finished.
      return true;
    }
  }
  (void)end_journal();
  // Each entry is now written, found done or left alone. The journal is removed even when files
  // were left alone, so the same message does not come back at each start.
  std::string text;
  MessageStyle style = MessageStyle::Plain;
  switch (parsed->step) {
    case JournalStep::TakeBack:
      text = core::w1252("En ångring eller omgörning som avbröts när Kronvakt stängdes har gjorts klar.");
      break;
    case JournalStep::Rename:
      text = core::w1252("Ett namnbyte som avbröts när Kronvakt stängdes har gjorts klart: filerna har fått "
                         "hushållets nya namn.");
      break;
    case JournalStep::RenameTakenBack:
      text = renamed_back_text();
      style = MessageStyle::Warning;
      break;
  }
  for (const std::string& file : left_alone) {
    text += core::w1252(" Filen ") + file + core::w1252(" har ändrats sedan dess och har lämnats som den är.");
  }
  // A single file left alone turns the message into a warning, whatever the step was.
  form.dialogs().message_box(text, left_alone.empty() ? style : MessageStyle::Warning, std::nullopt);
  return true;
}

// Already converted to Windows-1252, so a caller must not convert it again.
std::string renamed_back_text() {
  return core::w1252("Ett namnbyte avbröts när programmet senast kördes. Filerna har fått tillbaka sitt "
                     "innehåll från före namnbytet. Byt namnen på nytt under Redigera > Hushållets namn.");
}

}  // namespace ui
