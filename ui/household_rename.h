#pragma once
// Renaming the household's holders: each new name goes into every
// description that names its holder by the old full name, in "kronbudg" and
// "kronkass", and into "kronhush", all or nothing. Before the first file is
// written, the old bytes of every file are copied aside and a note of the
// files is written last; the note is removed once every file holds its new
// bytes. A program killed in between finds the note at the next start and
// puts the old bytes back, so the files never name a holder by two names.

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
// or written the user is told and every file holds its old bytes again.
bool rename_household(MainWindow& form, const HouseholdNames& names);

// At start, before the files are read: takes back a rename that a killed
// program left halfway. False when that failed; the user was told and the
// program ends.
bool take_back_interrupted_rename(MainWindow& form);

// The note of a rename under way, and the copy of a file's old bytes beside it.
inline constexpr const char* rename_note = ".kronvakt-namnbyte";
std::string rename_copy_of(const std::string& file);

}  // namespace ui
