#pragma once
// Renaming the household's holders: each new name goes into every
// description that names its holder by the old full name, in "kronbudg" and
// "kronkass", and into "kronhush", all or nothing. The files are one step of
// ui/change_journal: a program killed between them has the rename finished
// at the next start, so the files never name a holder by two names.

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/household_names.h"

namespace ui {

class MainWindow;

// Where a holder's full name stands in a description, counted from 1: after
// direction and year in a budget description, after direction and date in a
// cash one.
inline constexpr std::size_t budget_name_at = 7;
inline constexpr std::size_t cash_name_at = 13;

// The description with the old full name of a holder, standing at `name_at`
// and followed by a blank or the end, replaced by the new name of that
// holder. Any other description comes back as it is.
std::string renamed_description(std::string_view description, std::size_t name_at,
                                const HouseholdNames& old_names, const HouseholdNames& new_names);

// Makes `names` the household's: checks them (told and refused when one
// breaks a rule), rewrites the files, then shows the names in the window.
// True when they are the household's names now. When a file cannot be read
// or written the user is told and every file holds its old bytes again (or,
// when they cannot all get them now, the program ends and the next start
// gives them back).
bool rename_household(MainWindow& form, const HouseholdNames& names);

// Versions before the journal copied the old bytes aside and wrote a note
// instead. At start, before the files are read: takes back a rename that
// such a version, killed, left halfway (the user may have upgraded since).
// False when that failed; the user was told and the program ends.
bool take_back_interrupted_rename(MainWindow& form);

// That note, and the copy of a file's old bytes beside it.
inline constexpr const char* rename_note = ".kronvakt-namnbyte";
std::string rename_copy_of(const std::string& file);

}  // namespace ui
