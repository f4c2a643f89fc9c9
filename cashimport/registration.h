#pragma once
// Registering a statement's rows in the cash book: one save of each cash
// file the rows go to, then the ledger and the rules, all through the data
// files' safe save. Shared by the import window and the command line.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "import/preview.h"
#include "import/statement.h"
#include "core/cp1252.h"
#include "ui/history.h"
#include "ui/main_window.h"

namespace cashimport {

// The preview of a statement against the files of the data folder: the
// budget's posts, the rules and the ledger as they are now. Nothing and the
// Swedish reason when one of them cannot be read.
struct OpenedPreview {
  std::unique_ptr<importing::ImportPreview> preview;
  std::string error;
};
OpenedPreview open_preview(importing::Statement statement);

struct ImportOutcome {
  enum class Kind {
    Registered,  // `rows` went into the cash book, the ledger and the rules are saved
    Nothing,     // no row was ticked with a post: nothing was done
    Refused,     // a cash file has no room for them: nothing was written
    Failed,      // a file could not be read or written; `message` names it
  };
  Kind kind = Kind::Nothing;
  std::vector<std::size_t> rows;  // the preview's rows registered
  std::string message;            // Swedish, for the user
};

// The cash file for a row of `year`: the last part of the year's archive
// when the year is closed (before `this_year`) and has been moved to the
// archive (`last_parts`: each archived year's last part), else the cash
// book. This year's rows stay in the cash book even when some of its months
// are archived: every reader of a month reads both. A last part that cannot
// take the rows refuses them, as a full kronkass does: the import stays one
// file a year, each saved whole, in one step of undo.
std::string destination_file(int year, int this_year, const std::map<int, int>& last_parts);

// Registers the preview's ticked rows that have a post and that the ledger
// (as the file holds it now) does not hold; marks them registered in the
// preview. A failure before the cash book is written writes nothing; one
// after it is told with what was saved.
ImportOutcome register_import(ui::MainWindow& form, importing::ImportPreview& preview);

// Runs the saves of one import (the cash files, the ledger, the rules) as
// one step of the undo history, so that "Ångra" takes the whole import back.
template <typename Saves>
auto as_one_undo_step(ui::MainWindow& form, std::size_t posts, Saves&& saves) {
  const ui::ChangeScope step(form.history, core::w1252("Importera ") + std::to_string(posts) +
                                               (posts == 1 ? " post" : " poster") +
                                               core::w1252(" från kontoutdraget"));
  return saves();
}

}  // namespace cashimport
