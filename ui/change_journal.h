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
// message. A journal that cannot be read was never acted on: nothing was
// written after it, so it is only removed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_error.h"

namespace ui {

class MainWindow;

inline constexpr const char* change_journal_file = ".kronvakt-journal";

struct JournalEntry {
  std::string file;                   // a data file, by its name in the data folder
  std::optional<std::string> before;  // nothing: there is no such file before
  std::optional<std::string> after;   // nothing: the file is removed
  friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

// The journal's bytes, and the entries of bytes that are a whole journal.
std::string render_journal(const std::vector<JournalEntry>& entries);
std::optional<std::vector<JournalEntry>> parse_journal(std::string_view bytes);

// Step 1 and step 3 above.
std::optional<core::FileError> begin_journal(const std::vector<JournalEntry>& entries);
void end_journal();

// What a start does with a journal left by a killed run; true when there was one.
bool finish_journaled_change(MainWindow& form);

}  // namespace ui
