#pragma once
// The archive of closed years beside the cash file: the folder "kassaarkiv"
// in the data folder, one item file "kronkass-YYYY" per year, and the move of
// posts from "kronkass" into it.
//
// A move touches several files, so it goes in an order that a killed
// program can finish at its next start without doubling or losing a post:
// 1. the journal "kassaarkiv/flyttning" is written whole (a safe save): it
//    names the posts that move by their place in kronkass, and for each
//    year's file how many posts it held before;
// 2. each year's archive file gets its posts appended (a safe save each);
// 3. kronkass is rewritten without them;
// 4. the journal is removed.
// Finishing reads where things stand by counting: kronkass still holds as
// many posts as the journal says it held before, or as many as are left
// after the move; an archive file holds the posts it held before, or those
// and the moved ones. Posts are named by their place, never by what they
// read, so two equal posts (two coffees of 35 kr on one day) are never taken
// for a move half done.

#include <optional>
#include <string>
#include <vector>

#include "core/item_file.h"
#include "ui/main_window.h"

namespace ui {

inline constexpr const char* archive_folder = "kassaarkiv";
inline constexpr const char* archive_journal = "kassaarkiv/flyttning";
// Posts an archive file holds at most, as the cash file.
inline constexpr int archive_max_posts = core::max_items / 2;

// "kassaarkiv/kronkass-2025", relative to the data folder.
std::string archive_file(int year);
// A path inside a data folder ("." for the current one).
std::string in_data_folder(const std::string& data_dir, const std::string& name);

// The years that have an archive file in the data folder, oldest first.
std::vector<int> archived_years(const std::string& data_dir);

// Loads a year's archive file into `table`. A missing file is an empty
// archive (end index 0, nothing known of the file); any other failure is
// given as the load gives it.
core::LoadResult load_archive_year(const std::string& data_dir, int year, core::ItemTable& table);

// Which cash items a reader goes through: a table and its end index.
struct CashPart {
  const core::ItemTable* table = nullptr;
  int end_index = 0;
  bool archived = false;  // read from an archive file, not from kronkass
};

// What a move is to do, as the journal records it.
struct ArchiveMoveYear {
  int year = 0;
  int posts_before = 0;    // in the year's archive file before the move
  std::vector<int> posts;  // post numbers in kronkass (post k: items 2k, 2k+1), ascending
};
struct ArchiveJournal {
  int cash_posts_before = 0;  // in kronkass before the move
  std::vector<ArchiveMoveYear> years;
  int moved() const;
};

// The journal's bytes in the item format, and the journal read back; nothing
// when the bytes are not a journal this program writes.
std::string journal_bytes(const ArchiveJournal& journal);
std::optional<ArchiveJournal> parse_journal(const core::ItemTable& items, int end_index);

enum class MoveOutcome { Done, NothingPending, Failed };

// Writes the journal and carries the move out. Every file goes through
// save_data_file (backups, outside-change check); kronkass is saved from
// form.cash_items, which then holds what is left. On failure the user has
// been told why; the journal stays, and the next start or move finishes it.
MoveOutcome move_cash_posts(MainWindow& form, const ArchiveJournal& journal);

// At start and before a new move: finishes a move that was cut short. A
// journal that cannot be read or does not fit the files is reported and
// left as it is.
MoveOutcome finish_archive_move(MainWindow& form);

// The dialog's choice, for a window of its own: what moves without and with
// the closed months of this year (Windows-1252), and whether anything does.
struct ArchiveChoice {
  std::string years_text;
  bool years_movable = false;
  std::string months_text;
  bool months_movable = false;
  std::string months_caption;  // the check box: "Flytta även januari–mars 2026"
  bool months_possible = false;  // false in January: no month of this year is closed
};

}  // namespace ui
