#pragma once
// What the program changed in the data files while it runs, step by step, so
// that a household can take a change back and make it again. A step is a set
// of files with their bytes before and after; every save of a data file is
// recorded here (ui::save_data_file), so taking a step back needs no
// knowledge of what the change was.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class MainWindow;

struct FileChange {
  std::string file;
  std::optional<std::string> before;  // nothing: the change made the file
  std::string after;
};

struct Change {
  std::string label;  // what the menu names, Windows-1252: "Ta bort budgetposten ..."
  std::vector<FileChange> files;
};

class History {
 public:
  // The bytes the steps that can be taken back may hold together: past it,
  // the oldest steps are forgotten, but never the newest one. A step of a
  // household's files is some tens of kilobytes, so this keeps well over a
  // thousand; a day of work never comes near it.
  static constexpr std::size_t default_bytes_kept = std::size_t{64} << 20;

  explicit History(std::size_t bytes_kept = default_bytes_kept) : bytes_kept_(bytes_kept) {}

  // A save of a data file that succeeded. Bytes that did not change make no
  // step; a new step clears what was taken back.
  void record(const std::string& file, std::optional<std::string> before, const std::string& after);

  // The step an undo takes back, and the one a redo makes again; null for none.
  const Change* undo_step() const { return done_.empty() ? nullptr : &done_.back(); }
  const Change* redo_step() const { return undone_.empty() ? nullptr : &undone_.back(); }
  // How many steps can be taken back.
  std::size_t undo_steps() const { return done_.size(); }

  // Each is called whenever either side changes: the menu follows the steps,
  // and an open overview reads the files anew.
  void add_observer(std::function<void()> observer) { observers_.push_back(std::move(observer)); }

 private:
  friend class ChangeScope;
  friend bool take_back(MainWindow& form, bool redo);
  void open(std::string label);
  void close();
  void push(Change change);
  void moved();

  std::size_t bytes_kept_;
  std::vector<Change> done_;
  std::vector<Change> undone_;
  int depth_ = 0;
  Change open_;
  std::vector<std::function<void()>> observers_;
};

// While it lives, every save is part of one step named `label`: a handler
// that saves several files opens one at its start. A save outside any scope
// is a step of its own.
class ChangeScope {
 public:
  ChangeScope(History& history, std::string label);
  ~ChangeScope();
  ChangeScope(const ChangeScope&) = delete;
  ChangeScope& operator=(const ChangeScope&) = delete;

 private:
  History& history_;
};

// The label of a save made outside any scope.
std::string plain_change_label(const std::string& file);

// Takes the newest step back (redo: makes the newest step taken back again),
// writing each file through the safe save with its backup, and reads the
// data files of the step into the form's tables anew. Only while every file
// still holds the bytes the step left; otherwise, or when a file cannot be
// written, the user is told, nothing stays written and false is given.
bool take_back(MainWindow& form, bool redo);
inline bool undo_change(MainWindow& form) { return take_back(form, false); }
inline bool redo_change(MainWindow& form) { return take_back(form, true); }

}  // namespace ui
