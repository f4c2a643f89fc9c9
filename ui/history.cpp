#include "ui/history.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "core/cp1252.h"
#include "core/file_calls.h"
#include "core/safe_save.h"
#include "ui/change_journal.h"
#include "ui/data_files.h"
#include "ui/data_safety.h"
#include "ui/file_messages.h"
#include "ui/household_names.h"
#include "ui/main_window.h"

namespace ui {
namespace {

// Puts `wanted` in place of `expected`, which the file holds: written through
// the safe save and its backup, or the file removed when it is to be no file.
std::optional<core::FileError> put_back(MainWindow& form, const std::string& file,
                                        const std::optional<std::string>& expected,
                                        const std::optional<std::string>& wanted) {
  if (!wanted) {
    if (core::file_calls().unlink(file.c_str()) != 0 && errno != ENOENT) {
      return core::FileError{core::FileProblem::NotWritable, file, errno};
    }
    return std::nullopt;
  }
  // Checked again as it is written: the file must still hold what it held.
  core::FileStamp stamp = core::stamp_of(file, expected.value_or(std::string()), true);
  if (!expected) {
    const std::string resolved = stamp.file;
    stamp = core::FileStamp{};
    stamp.file = resolved;  // of no file
  }
  return write_data_bytes(form, file, *wanted, &stamp);
}

void read_table_anew(MainWindow& form, const std::string& file) {
  // The household's names are shown, not kept in a table.
  if (file == household_file) {
    reread_household_names(form);
    return;
  }
  core::ItemTable* table = file == budget_file ? &form.budget_items
                           : file == cash_file ? &form.cash_items
                                               : nullptr;
  if (!table) return;
  const core::LoadResult load = core::load_items(file, *table);
  if (!load.ok()) report_file_error(form, *load.error);
}

}  // namespace

std::string plain_change_label(const std::string& file) { return core::w1252("Ändring i ") + file; }

void History::record(const std::string& file, std::optional<std::string> before, const std::string& after) {
  if (depth_ == 0) {
    Change change{plain_change_label(file), {{file, std::move(before), after}}};
    if (change.files.front().before != after) push(std::move(change));
    return;
  }
  for (FileChange& known : open_.files) {
    if (known.file == file) {
      known.after = after;  // saved twice in one step: from the first before to the last after
      return;
    }
  }
  open_.files.push_back({file, std::move(before), after});
}

void History::open(std::string label) {
  if (depth_++ == 0) open_ = Change{std::move(label), {}};
}

void History::close() {
  if (--depth_ > 0) return;
  Change change = std::move(open_);
  open_ = Change{};
  std::erase_if(change.files, [](const FileChange& f) { return f.before == f.after; });
  if (!change.files.empty()) push(std::move(change));
}

namespace {

std::size_t bytes_of(const Change& change) {
  std::size_t bytes = change.label.size();
  for (const FileChange& file : change.files) {
    bytes += file.file.size() + file.after.size() + (file.before ? file.before->size() : 0);
  }
  return bytes;
}

}  // namespace

void History::push(Change change) {
  done_.push_back(std::move(change));
  undone_.clear();
  std::size_t kept = 0;
  for (const Change& step : done_) kept += bytes_of(step);
  std::size_t forgotten = 0;
  while (kept > bytes_kept_ && done_.size() - forgotten > 1) kept -= bytes_of(done_[forgotten++]);
  done_.erase(done_.begin(), done_.begin() + static_cast<std::ptrdiff_t>(forgotten));
  moved();
}

void History::moved() {
  for (const auto& observer : observers_) observer();
}

ChangeScope::ChangeScope(History& history, std::string label) : history_(history) {
  history_.open(std::move(label));
}

ChangeScope::~ChangeScope() { history_.close(); }

bool take_back(MainWindow& form, bool redo) {
  History& history = form.history;
  std::vector<Change>& from = redo ? history.undone_ : history.done_;
  std::vector<Change>& to = redo ? history.done_ : history.undone_;
  if (from.empty()) return false;
  const Change& step = from.back();
  const char* nothing_done = redo ? "Inget har gjorts om." : "Inget har ångrats.";

  const auto expected_of = [redo](const FileChange& f) {
    return redo ? f.before : std::optional<std::string>(f.after);
  };
  const auto wanted_of = [redo](const FileChange& f) {
    return redo ? std::optional<std::string>(f.after) : f.before;
  };

  for (const FileChange& f : step.files) {
    std::optional<std::string> now;
    if (const auto problem = core::read_data_file_or_none(f.file, now)) {
      report_file_error(form, *problem);
      return false;
    }
    if (now != expected_of(f)) {
      form.dialogs().message_box(core::w1252("Filen ") + f.file +
                                     core::w1252(" har ändrats utanför Kronvakt sedan ändringen. ") +
                                     core::w1252(nothing_done),
                                 MessageStyle::Warning, std::nullopt);
      return false;
    }
  }

  // An undo takes the files back in the reverse order of the change.
  std::vector<const FileChange*> order;
  for (const FileChange& f : step.files) order.push_back(&f);
  if (!redo) std::reverse(order.begin(), order.end());
  // Several files are written one after the other: a journal first, so that
  // a start after a kill halfway finishes what was begun.
  const bool journaled = order.size() > 1;
  if (journaled) {
    std::vector<JournalEntry> entries;
    for (const FileChange* f : order) entries.push_back({f->file, expected_of(*f), wanted_of(*f)});
    if (auto error = begin_journal(entries)) {
      form.dialogs().message_box(file_error_text(*error) + " " + core::w1252(nothing_done),
                                 MessageStyle::Warning, std::nullopt);
      return false;
    }
  }
  for (std::size_t i = 0; i < order.size(); ++i) {
    const FileChange& f = *order[i];
    if (auto error = put_back(form, f.file, expected_of(f), wanted_of(f))) {
      // The files already written get their bytes again: all or nothing.
      for (std::size_t j = i; j-- > 0;) {
        put_back(form, order[j]->file, wanted_of(*order[j]), expected_of(*order[j]));
        read_table_anew(form, order[j]->file);
      }
      if (journaled) (void)end_journal();
      form.dialogs().message_box(file_error_text(*error) + " " + core::w1252(nothing_done),
                                 MessageStyle::Warning, std::nullopt);
      return false;
    }
  }
  if (journaled) (void)end_journal();
  for (const FileChange& f : step.files) read_table_anew(form, f.file);

  to.push_back(std::move(from.back()));
  from.pop_back();
  history.moved();
  return true;
}

}  // namespace ui
