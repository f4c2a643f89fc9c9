/*
 * Moves posts from kronkass into the yearly archive files, finishes a move that was cut short, and
 * finds and loads the archive files for readers. move_cash_posts saves the journal and hands over
 * to carry_out; finish_archive_move reads a journal left on disk and hands it to the same
 * carry_out, so both take one path. carry_out works out from post counts which files are already
 * written, then writes the rest in the order part files, kronkass, removal of the journal. The
 * reading side rests on all_parts, which turns file names into sorted (year, part) pairs.
 */
#include "ui/cash_archive.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <set>

#include "core/cp1252.h"
#include "core/file_calls.h"
#include "core/safe_save.h"
#include "ui/data_files.h"
#include "ui/data_safety.h"
#include "ui/file_messages.h"

namespace ui {
namespace {

// Version 2 names a part for each file; version 1, written while a year
// was one file, is read as naming the first parts.
constexpr std::string_view journal_tag = "Kronvakt kassaflytt 2";
constexpr std::string_view journal_tag_one_file_a_year = "Kronvakt kassaflytt 1";
constexpr std::string_view file_prefix = "kronkass-";

// The limit of six digits keeps std::stoi from overflowing: the largest value is 999999, and two
// such numbers can still be added in an int.
bool all_digits(std::string_view text) {
  return !text.empty() && text.size() <= 6 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Nothing for an empty item, a sign, a space or more than six digits, so a damaged journal item is
// refused and never throws.
std::optional<int> count_of(const std::string& text) {
  if (!all_digits(text)) return std::nullopt;
  return std::stoi(text);
}

// Takes UTF-8 and converts it here, so callers pass their text unconverted.
void warn(MainWindow& form, const std::string& utf8_text) {
  form.dialogs().message_box(core::w1252(utf8_text), MessageStyle::Warning, std::nullopt);
}

// The text promises that nothing has been changed, so carry_out may return this only before its
// first write.
MoveOutcome does_not_fit(MainWindow& form) {
  warn(form,
       "En flyttning till arkivet blev inte klar (filen kassaarkiv/flyttning finns kvar), men "
       "kassafilen kronkass och arkivfilerna stämmer inte med den. Inget har ändrats. I hjälpen "
       "står hur du kontrollerar filerna och tar bort kassaarkiv/flyttning för hand.");
  return MoveOutcome::Failed;
}

// Reports and gives the outcome in one step; a caller that returns this must not show the error
// again.
MoveOutcome failed(MainWindow& form, const core::FileError& error) {
  report_file_error(form, error);
  return MoveOutcome::Failed;
}

// A folder that is already there counts as success, so this can be called before each save.
std::optional<core::FileError> make_archive_folder() {
  if (core::file_calls().mkdir(archive_folder, 0777) == 0 || errno == EEXIST) return std::nullopt;
  return core::FileError{core::FileProblem::NotWritable, archive_folder, errno};
}

// Compares both items of a post: post 3 is items 6 and 7.
bool same_post(const core::ItemTable& a, int post_a, const core::ItemTable& b, int post_b) {
  return a.at(2 * post_a) == b.at(2 * post_b) && a.at(2 * post_a + 1) == b.at(2 * post_b + 1);
}

// Steps 2 to 4 of a move whose journal is on disk, from wherever a killed
// run left them.
MoveOutcome carry_out(MainWindow& form, const ArchiveJournal& journal) {
  // kronkass is read afresh into form.cash_items, because the journal names posts by their place
  // in the file, and the rewritten file is later saved from this same table.
  const core::LoadResult cash = core::load_items(cash_file, form.cash_items);
  if (!cash.ok()) return failed(form, *cash.error);
  // A post is two items, so an odd end index means half a post, and places can no longer be
  // trusted to match the journal.
  if (cash.end_index % 2 != 0) return does_not_fit(form);
  const int posts = cash.end_index / 2;
  // With 10 posts before and 3 moving, 10 means kronkass is still to be rewritten, 7 means it has
  // been, and 8 fits neither. parse_journal demands at least one post for each entry, so the two
  // counts differ for a journal read back.
  const bool cash_rewritten = posts == journal.cash_posts_before - journal.moved();
  if (!cash_rewritten && posts != journal.cash_posts_before) return does_not_fit(form);

  // Every file is read and checked before any is written: a file that
  // does not fit the journal leaves all of them as they are, so a post is
  // never left both in kronkass and in an archive file the move went on to.
  struct Unwritten {
    // Points into journal.years, which the caller keeps unchanged for the whole of carry_out.
    const ArchiveMoveYear* year;
    std::unique_ptr<core::ItemTable> table;
    int end_index;
  };
  std::vector<Unwritten> to_write;
  for (const ArchiveMoveYear& year : journal.years) {
    auto table = std::make_unique<core::ItemTable>();
    const core::LoadResult archive = load_archive_part(".", year.year, year.part, *table);
    if (!archive.ok()) return failed(form, *archive.error);
    if (archive.end_index % 2 != 0) return does_not_fit(form);
    const int held = archive.end_index / 2;
    const int moving = static_cast<int>(year.posts.size());
    // With 40 posts before and 3 moving, 43 means this part is already written and 40 that it is
    // still to be written; any other count is a misfit.
    if (held == year.posts_before + moving) {
      // Written before the kill: it must hold the very posts kronkass holds.
      if (!cash_rewritten) {
        // Appended post k stands at posts_before + k and came from place posts[k] in kronkass.
        // Once kronkass is rewritten those places mean other posts, so the comparison is made only
        // before that.
        for (int k = 0; k < moving; ++k) {
          if (!same_post(*table, year.posts_before + k, form.cash_items, year.posts[k])) {
            return does_not_fit(form);
          }
        }
      }
      continue;
    }
    // If kronkass is already rewritten while this part lacks its posts, they can no longer be
    // fetched from kronkass, so the move stops here instead of going on to remove the journal.
    if (cash_rewritten || held != year.posts_before || held + moving > archive_max_posts) {
      return does_not_fit(form);
    }
    // The loaded table and its end index are kept together, so the second pass appends to exactly
    // what was checked.
    to_write.push_back({&year, std::move(table), archive.end_index});
  }

  for (Unwritten& file : to_write) {
    // Appending starts on the slot of the old end marker. A part with 40 posts has end index 80;
    // three more posts fill items 80 to 85, the new marker goes to 86 and last_index is 85.
    int slot = file.end_index;
    for (int post : file.year->posts) {
      file.table->set(slot++, form.cash_items.at(2 * post));
      file.table->set(slot++, form.cash_items.at(2 * post + 1));
    }
    file.table->set(slot, std::string(core::end_marker));
    if (auto error = make_archive_folder()) return failed(form, *error);
    core::SaveRequest request;
    request.last_index = slot - 1;
    // A failure leaves the journal in place. Parts saved before this one are recognised by their
    // count in the next run and not appended to twice.
    if (auto error = save_data_file(form, archive_file(file.year->year, file.year->part), *file.table, request)) {
      return failed(form, *error);
    }
  }

  // Runs only once every part file is saved: a stop in between leaves posts in both places, which
  // the journal can sort out, but never in neither.
  if (!cash_rewritten) {
    // Gathers the places from all entries, since one pass over kronkass removes the posts of every
    // year at once.
    std::set<int> moved;
    for (const ArchiveMoveYear& year : journal.years) moved.insert(year.posts.begin(), year.posts.end());
    int kept = 0;
    // Closes the gaps in place. kept never exceeds k, so no post is overwritten before it has been
    // read. With 5 posts and places 1 and 3 moving, post 2 goes to place 1 and post 4 to place 2;
    // kept ends at 3.
    for (int k = 0; k < posts; ++k) {
      if (moved.count(k) != 0) continue;
      if (kept != k) {
        form.cash_items.set(2 * kept, form.cash_items.at(2 * k));
        form.cash_items.set(2 * kept + 1, form.cash_items.at(2 * k + 1));
      }
      ++kept;
    }
    // With 3 posts kept the end marker goes to item 6 and last_index is 5; when every post moves,
    // the marker goes to item 0 and last_index is -1.
    form.cash_items.set(2 * kept, std::string(core::end_marker));
    core::SaveRequest request;
    request.last_index = 2 * kept - 1;
    if (auto error = save_data_file(form, cash_file, form.cash_items, request)) {
      // The table holds what the file holds again.
      core::load_items(cash_file, form.cash_items);
      return failed(form, *error);
    }
  }

  // The journal goes last, because until kronkass is saved it is the only record of which posts
  // are moving. One already gone is fine. If the removal fails, the next run finds all files
  // written and only has this step left.
  if (core::file_calls().unlink(archive_journal) != 0 && errno != ENOENT) {
    return failed(form, core::FileError{core::FileProblem::NotWritable, archive_journal, errno});
  }
  return MoveOutcome::Done;
}

}  // namespace

// The number of posts kronkass shrinks by, which carry_out uses to tell whether it has been
// rewritten.
int ArchiveJournal::moved() const {
  int count = 0;
  for (const ArchiveMoveYear& year : years) count += static_cast<int>(year.posts.size());
  return count;
}

// part_of_name reads these names back, so the two must change together.
std::string archive_file(int year, int part) {
  std::string name = std::string(archive_folder) + "/" + std::string(file_prefix) + std::to_string(year);
  if (part > 1) name += "-" + std::to_string(part);
  return name;
}

std::string in_data_folder(const std::string& data_dir, const std::string& name) {
  return data_dir.empty() || data_dir == "." ? name : data_dir + "/" + name;
}

namespace {

// The year and part an archive file's name stands for: "kronkass-2025" is
// the first part, "kronkass-2025-2" the second; nothing for any other name
// ("kronkass-2025-1", "kronkass-2025-02" and the like are none of ours).
std::optional<std::pair<int, int>> part_of_name(const std::string& name) {
  if (!name.starts_with(file_prefix)) return std::nullopt;
  const std::string rest = name.substr(file_prefix.size());
  const std::string year = rest.substr(0, 4);
  // A first digit of 0 is refused, so years run from 1000 to 9999, the same range parse_journal
  // accepts. A shorter rest gives a shorter year and fails on its size.
  if (year.size() != 4 || !all_digits(year) || year[0] == '0') return std::nullopt;
  if (rest.size() == 4) return std::pair{std::stoi(year), 1};
  if (rest[4] != '-') return std::nullopt;
  // The rest has at least five characters here, so the cut is within bounds. A name ending in the
  // dash gives an empty part, which all_digits refuses.
  const std::string part = rest.substr(5);
  // Three digits reach 999, which is archive_max_parts.
  if (!all_digits(part) || part.size() > 3 || part[0] == '0') return std::nullopt;
  const int number = std::stoi(part);
  if (number < 2) return std::nullopt;
  return std::pair{std::stoi(year), number};
}

// Every archive file of the folder as (year, part), in reading order.
std::vector<std::pair<int, int>> all_parts(const std::string& data_dir) {
  std::vector<std::pair<int, int>> parts;
  // Passing an error code makes a folder that cannot be opened give an empty list and no
  // exception, so a data folder without an archive needs no special case.
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(in_data_folder(data_dir, archive_folder), error)) {
    const auto part = part_of_name(entry.path().filename().string());
    if (!part || !entry.is_regular_file(error)) continue;
    parts.push_back(*part);
  }
  // The pairs are compared as numbers, year first, so part 10 comes after part 2; sorting the
  // names as text would put it before.
  std::sort(parts.begin(), parts.end());
  return parts;
}

}  // namespace

std::vector<int> archived_years(const std::string& data_dir) {
  std::vector<int> years;
  for (const auto& [year, part] : all_parts(data_dir)) {
    // Comparing with the last year is enough because all_parts is sorted and the parts of a year
    // stand together: 2024, 2025, 2025 gives 2024, 2025.
    if (years.empty() || years.back() != year) years.push_back(year);
  }
  return years;
}

std::vector<int> archive_parts(const std::string& data_dir, int year) {
  std::vector<int> parts;
  for (const auto& [y, part] : all_parts(data_dir)) {
    if (y == year) parts.push_back(part);
  }
  return parts;
}

std::vector<std::string> archive_files(const std::string& data_dir) {
  std::vector<std::string> files;
  for (const auto& [year, part] : all_parts(data_dir)) files.push_back(archive_file(year, part));
  return files;
}

core::LoadResult load_archive_part(const std::string& data_dir, int year, int part, core::ItemTable& table) {
  core::LoadResult loaded = core::load_items(in_data_folder(data_dir, archive_file(year, part)), table);
  if (!loaded.ok() && loaded.error->problem == core::FileProblem::Missing) {
    // The end marker in the first slot makes the table itself read as empty, whatever it held, and
    // carry_out can append to it like any other part.
    table.set(0, std::string(core::end_marker));
    table.stamp() = core::FileStamp{};
    return core::LoadResult{0, std::nullopt};
  }
  return loaded;
}

// The pointers lead into tables this ArchiveYear owns, so the result must not be used after
// `files` is cleared or the object is gone.
std::vector<CashPart> ArchiveYear::cash_parts() const {
  std::vector<CashPart> parts;
  for (const File& file : files) {
    if (file.end_index > 0) parts.push_back({file.table.get(), file.end_index, true, file.part});
  }
  return parts;
}

// Looks for the number and does not use it as an index: the list holds just the files that were
// found, and numbers may be missing between them.
const core::ItemTable* ArchiveYear::table_of(int part) const {
  for (const File& file : files) {
    if (file.part == part) return file.table.get();
  }
  return nullptr;
}

std::optional<core::FileError> load_archive_year(const std::string& data_dir, int year, ArchiveYear& archive) {
  archive.year = year;
  archive.files.clear();
  for (int part : archive_parts(data_dir, year)) {
    ArchiveYear::File file;
    file.part = part;
    file.table = std::make_unique<core::ItemTable>();
    const core::LoadResult loaded = load_archive_part(data_dir, year, part, *file.table);
    if (!loaded.ok()) {
      // Parts already read are dropped, so a caller never shows part of a year as the whole.
      archive.files.clear();
      return loaded.error;
    }
    file.end_index = loaded.end_index;
    // The table lies on the heap, so its address stays the same when the list grows and its
    // entries are moved.
    archive.files.push_back(std::move(file));
  }
  return std::nullopt;
}

// Only the last part is loaded, as posts are added nowhere else. `end` is reset first and filled
// in only after a good load, so on an error it reads part 0 with 0 posts.
std::optional<core::FileError> archive_end(const std::string& data_dir, int year, ArchiveEnd& end) {
  end = ArchiveEnd{};
  const std::vector<int> parts = archive_parts(data_dir, year);
  if (parts.empty()) return std::nullopt;
  auto table = std::make_unique<core::ItemTable>();
  const core::LoadResult loaded = load_archive_part(data_dir, year, parts.back(), *table);
  if (!loaded.ok()) return loaded.error;
  end.part = parts.back();
  end.posts = loaded.end_index / 2;
  return std::nullopt;
}

// The order here is the one parse_journal reads. With 10 posts in kronkass, of which 2 and 5 go to
// the first part of 2025 that held 40, the items are the tag, 10, 1, 2025, 1, 40, 2, 2, 5 and the
// end marker.
std::string journal_bytes(const ArchiveJournal& journal) {
  std::string out;
  core::write_item(out, journal_tag);
  core::write_item(out, std::to_string(journal.cash_posts_before));
  core::write_item(out, std::to_string(journal.years.size()));
  for (const ArchiveMoveYear& year : journal.years) {
    core::write_item(out, std::to_string(year.year));
    core::write_item(out, std::to_string(year.part));
    core::write_item(out, std::to_string(year.posts_before));
    core::write_item(out, std::to_string(year.posts.size()));
    for (int post : year.posts) core::write_item(out, std::to_string(post));
  }
  core::write_item(out, core::end_marker);
  return out;
}

std::optional<ArchiveJournal> parse_journal(const core::ItemTable& items, int end_index) {
  int slot = 0;
  // Each call uses up one item, so the calls below must stand in the order journal_bytes writes.
  // Running out of items and an item that is no number both give nothing.
  const auto next = [&]() -> std::optional<int> {
    if (slot >= end_index) return std::nullopt;
    return count_of(items.at(slot++));
  };
  if (end_index < 3) return std::nullopt;
  const std::string& tag = items.at(slot++);
  const bool with_parts = tag == journal_tag;
  if (!with_parts && tag != journal_tag_one_file_a_year) return std::nullopt;
  ArchiveJournal journal;
  const auto before = next();
  const auto entries = next();
  if (!before || !entries || *before > archive_max_posts) return std::nullopt;
  journal.cash_posts_before = *before;
  std::set<int> named;
  for (int e = 0; e < *entries; ++e) {
    ArchiveMoveYear year;
    const auto number = next();
    // The older form has no item for the part, so nothing is read for it and the next item is the
    // count of posts held.
    const auto part = with_parts ? next() : std::optional<int>(1);
    const auto held = next();
    const auto count = next();
    if (!number || !part || !held || !count || *number < 1000 || *number > 9999 || *part < 1 ||
        *part > archive_max_parts || *count < 1 || *held + *count > archive_max_posts) {
      return std::nullopt;
    }
    year.year = *number;
    year.part = *part;
    year.posts_before = *held;
    // A file once only, so that no entry counts another's posts as its
    // own: the years ascending, and a year's further parts each the next
    // one, new, after a part the move filled, with later posts.
    const ArchiveMoveYear* previous = journal.years.empty() ? nullptr : &journal.years.back();
    // The same year passes here; the next check decides whether it may come again.
    if (previous && previous->year > year.year) return std::nullopt;
    // With a limit of 500, part 1 that held 480 and gets 20 is full, so part 2 may follow if it
    // held nothing. In the older form each part is 1, so a year named twice is refused.
    if (previous && previous->year == year.year &&
        (year.part != previous->part + 1 || year.posts_before != 0 ||
         previous->posts_before + static_cast<int>(previous->posts.size()) != archive_max_posts)) {
      return std::nullopt;
    }
    const bool same_year = previous && previous->year == year.year;
    for (int k = 0; k < *count; ++k) {
      const auto post = next();
      // `named` spans all entries, so no post can go to two files, and a place below
      // cash_posts_before lies within kronkass as it was before the move.
      if (!post || *post >= journal.cash_posts_before || !named.insert(*post).second) return std::nullopt;
      if (!year.posts.empty() && *post < year.posts.back()) return std::nullopt;
      // When part 1 ends with post 30, part 2 must begin later than 30, which keeps the posts of a
      // year in order across its files.
      if (year.posts.empty() && same_year && *post < previous->posts.back()) return std::nullopt;
      year.posts.push_back(*post);
    }
    journal.years.push_back(std::move(year));
  }
  // Items left over mean that the counts do not describe the whole journal, so it is refused.
  if (slot != end_index || journal.years.empty()) return std::nullopt;
  return journal;
}

// A move left unfinished must be finished with finish_archive_move first, since this saves its
// journal under the same name.
MoveOutcome move_cash_posts(MainWindow& form, const ArchiveJournal& journal) {
  if (journal.years.empty()) return MoveOutcome::NothingPending;
  // The journal lies inside the archive folder, so the folder has to exist before the journal can
  // be saved.
  if (auto error = make_archive_folder()) return failed(form, *error);
  core::SaveOptions options;
  options.guard_changes = false;  // the program's own note, never a data file
  const core::SaveOutcome written = core::save_bytes(archive_journal, journal_bytes(journal), options);
  // No data file has been touched yet, so a journal that could not be saved ends the move with
  // nothing to finish.
  if (written.error) return failed(form, *written.error);
  return carry_out(form, journal);
}

MoveOutcome finish_archive_move(MainWindow& form) {
  struct stat info {};
  // lstat looks at the name itself and follows no link, so a link that leads nowhere still counts
  // as a journal and is reported below.
  if (core::file_calls().lstat(archive_journal, &info) != 0) return MoveOutcome::NothingPending;
  auto items = std::make_unique<core::ItemTable>();
  const core::LoadResult loaded = core::load_items(archive_journal, *items);
  const std::optional<ArchiveJournal> journal =
      loaded.ok() ? parse_journal(*items, loaded.end_index) : std::nullopt;
  // A failed load and a journal that breaks a rule end the same way: the file is left in place, as
  // it may be the only record of a move half done.
  if (!journal) {
    warn(form,
         "Filen kassaarkiv/flyttning kan inte läsas som en flyttning till arkivet. Inget har "
         "ändrats. I hjälpen står hur du kontrollerar filerna och tar bort den för hand.");
    return MoveOutcome::Failed;
  }
  const MoveOutcome outcome = carry_out(form, *journal);
  // Only success is told here, since carry_out has already told the user why it failed.
  if (outcome == MoveOutcome::Done) {
    form.dialogs().message_box(
        core::w1252("En flyttning till arkivet avbröts förra gången programmet var igång. Den är nu "
                    "slutförd: " +
                    std::to_string(journal->moved()) + " poster ligger i arkivet och ingen finns kvar två gånger."),
        MessageStyle::Plain, std::nullopt);
  }
  return outcome;
}

}  // namespace ui
