#pragma once
// Taking back (or making again) a step that changed several data files
// writes them one after the other, so a program killed halfway would leave
// some files before the step and some after it. It goes in an order that the
// next start can finish:
// 1. the journal, a hidden file in the data folder that names each file with
//    the bytes it holds before and the bytes it is to hold, is saved whole
//    (a safe save: it is there complete or not at all);
// 2. the files are written, in the journal's order;
// 3. the journal is removed.
// A start that finds the journal gives every file that still holds its
// "before" bytes its new ones and leaves the files already written; a file
// that holds neither was changed by hand since, and is left as it is, with a
// message. A journal that is not whole was never acted on: nothing was
// written after it, so it is only removed.
// The undo and redo of several files and the household's rename go this way;
// the journal names which of them it is, for the message of the start that
// finishes it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_error.h"

namespace ui {

class MainWindow;

inline constexpr const char* change_journal_file = ".kronvakt-journal";

// What a journal's step is. A rename whose files could not all get their old
// bytes back at once has a journal that takes it back.
enum class JournalStep { TakeBack, Rename, RenameTakenBack };

struct JournalEntry {
  std::string file;                   // a data file, by its name in the data folder
  std::optional<std::string> before;  // nothing: there is no such file before
  std::optional<std::string> after;   // nothing: the file is removed
  friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

struct Journal {
  JournalStep step = JournalStep::TakeBack;
  std::vector<JournalEntry> entries;
  friend bool operator==(const Journal&, const Journal&) = default;
};

// The journal's bytes, and the journal of bytes that are a whole one.
std::string render_journal(const std::vector<JournalEntry>& entries, JournalStep step = JournalStep::TakeBack);
std::optional<Journal> parse_journal(std::string_view bytes);

// Step 1 and step 3 above. A journal of a step is saved over one left of it
// before, whole: the folder holds the one or the other. One that a start
// could not read back (larger than a data file may be) is not saved.
std::optional<core::FileError> begin_journal(const std::vector<JournalEntry>& entries,
                                             JournalStep step = JournalStep::TakeBack);
// Set when the journal is still there.
std::optional<core::FileError> end_journal();

// What a start does with a journal left by a killed run; true when there was
// one. When it cannot be read, or a rename's cannot be finished, the user is
// told and the program ends.
bool finish_journaled_change(MainWindow& form);

// What a start tells when it has taken a rename back.
std::string renamed_back_text();

}  // namespace ui
