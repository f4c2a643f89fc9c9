#pragma once
// The archive of closed years beside the cash file: the folder "kassaarkiv"
// in the data folder, and the move of posts from "kronkass" into it. A
// year's archive is one item file or several, each within 500 posts as
// kronkass is: "kronkass-YYYY" first, then "kronkass-YYYY-2", "-3", ...,
// read in that order. A move fills the year's last part and starts the next
// one for the rest.
//
// A move touches several files, so it goes in an order that a killed
// program can finish at its next start without doubling or losing a post:
// 1. the journal "kassaarkiv/flyttning" is written whole (a safe save): it
//    names the posts that move by their place in kronkass, and for each
//    part file that gets posts how many posts it held before;
// 2. each part file gets its posts appended (a safe save each);
// 3. kronkass is rewritten without them;
// 4. the journal is removed.
// Finishing reads where things stand by counting: kronkass still holds as
// many posts as the journal says it held before, or as many as are left
// after the move; a part file holds the posts it held before, or those and
// the moved ones. Posts are named by their place, never by what they read,
// so two equal posts (two coffees of 35 kr on one day) are never taken for
// a move half done.

#include <memory>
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

// A year's archive file of the given part, relative to the data folder:
// "kassaarkiv/kronkass-2025" for the first, "kassaarkiv/kronkass-2025-2" for
// the second. Only this names a part; every other place asks for it here.
std::string archive_file(int year, int part = 1);
// A path inside a data folder ("." for the current one).
std::string in_data_folder(const std::string& data_dir, const std::string& name);
// Parts a year's archive may have: a move never starts one past this.
inline constexpr int archive_max_parts = 999;

// The years that have an archive file in the data folder, oldest first.
std::vector<int> archived_years(const std::string& data_dir);
// The part numbers of a year's archive files there, in reading order; none
// when the year has none.
std::vector<int> archive_parts(const std::string& data_dir, int year);
// Every archive file there (names relative to the data folder): the years
// oldest first, each year's parts in order.
std::vector<std::string> archive_files(const std::string& data_dir);

// Loads one part file into `table`. A missing file is an empty part (end
// index 0, nothing known of the file); any other failure is given as the
// load gives it.
core::LoadResult load_archive_part(const std::string& data_dir, int year, int part, core::ItemTable& table);

// Which cash items a reader goes through: a table and its end index.
struct CashPart {
  const core::ItemTable* table = nullptr;
  int end_index = 0;
  bool archived = false;  // read from an archive file, not from kronkass
  int part = 0;           // the archive part's number, 0 for kronkass
};

// A year's archive, every part loaded, in reading order.
struct ArchiveYear {
  struct File {
    int part = 1;
    std::unique_ptr<core::ItemTable> table;
    int end_index = 0;
  };
  int year = 0;
  std::vector<File> files;
  // The parts as a reader goes through them, empty ones left out.
  std::vector<CashPart> cash_parts() const;
  // The table of the part numbered `part`, null when it was not loaded.
  const core::ItemTable* table_of(int part) const;
};
// Loads every part of a year's archive; none is an empty archive. The first
// part that cannot be read is the error, and `archive` holds nothing then.
std::optional<core::FileError> load_archive_year(const std::string& data_dir, int year, ArchiveYear& archive);

// Where a move or an import into a year's archive goes on: its last part
// and how many posts it holds (part 0 and 0 posts when the year has none),
// or why the last part cannot be read.
struct ArchiveEnd {
  int part = 0;
  int posts = 0;
};
std::optional<core::FileError> archive_end(const std::string& data_dir, int year, ArchiveEnd& end);

// What a move is to do, as the journal records it.
// One part file that gets posts. The parts of one year follow each other:
// each but the last is filled to archive_max_posts, and each after the first
// is new (held nothing before).
struct ArchiveMoveYear {
  int year = 0;
  int posts_before = 0;    // in the part file before the move
  std::vector<int> posts;  // post numbers in kronkass (post k: items 2k, 2k+1), ascending
  int part = 1;            // which of the year's files
};
struct ArchiveJournal {
  int cash_posts_before = 0;  // in kronkass before the move
  std::vector<ArchiveMoveYear> years;  // by year, then by part
  int moved() const;
};

// The journal's bytes in the item format, and the journal read back; nothing
// when the bytes are not a journal this program writes. A journal of the
// versions that wrote one file a year (tag "Kronvakt kassaflytt 1") is read
// too: its files are the years' first parts.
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
