#include "ui/household_rename.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/cp1252.h"
#include "core/file_calls.h"
#include "core/item_file.h"
#include "core/safe_save.h"
#include "core/text_positions.h"
#include "ui/cash_archive.h"
#include "ui/change_journal.h"
#include "ui/data_files.h"
#include "ui/history.h"
#include "ui/data_safety.h"
#include "ui/file_messages.h"
#include "ui/main_window.h"

namespace ui {
namespace {

// The note of a rename under way as versions before the change journal
// wrote it: a file, then whether it was there.
const char* const missing_mark = "saknades";

// One file of a rename: what it held, and the table it is written from.
struct Target {
  std::string name;
  std::size_t name_at = 0;  // where descriptions hold a name; 0 for kronhush
  bool existed = true;
  std::string before;
  std::string after;
  core::ItemTable table;
  int end_index = 0;
  int renamed = 0;  // descriptions that got a new name
  int stranded = 0;  // left as they were with a code that changes
  std::string first_stranded;
  bool writes = false;   // part of the rename: its bytes change
  bool written = false;  // holds the new bytes
};

core::SaveRequest whole_table(int end_index) {
  core::SaveRequest request;
  request.last_index = end_index - 1;
  return request;
}

// Reads a data file into its target's table, with the stamp a load gives.
std::optional<core::FileError> read_target(Target& target) {
  if (auto problem = core::read_data_file(target.name, target.before)) return problem;
  const core::LoadResult parsed = core::parse_items(target.before, target.table, target.name);
  if (!parsed.ok()) return parsed.error;
  target.end_index = parsed.end_index;
  std::string rendered;
  const bool as_saved = !core::render_items(target.table, whole_table(target.end_index), target.name, rendered) &&
                        rendered == target.before;
  target.table.stamp() = core::stamp_of(target.name, target.before, as_saved);
  return std::nullopt;
}

// A save that failed after its rename, and could not put the old bytes
// back itself, leaves the new ones; its table's stamp then tells them.
bool holds_new_bytes(Target& target, const core::SaveRequest& request) {
  std::string after;
  if (core::render_items(target.table, request, target.name, after)) return false;
  const core::FileStamp expected = core::stamp_of(target.name, after, true);
  const core::FileStamp& known = target.table.stamp();
  return known.exists && known.size == expected.size && known.hash == expected.hash;
}

std::optional<core::FileError> remove_file(const std::string& name) {
  if (core::file_calls().unlink(name.c_str()) != 0 && errno != ENOENT) {
    return core::FileError{core::FileProblem::NotWritable, name, errno};
  }
  return std::nullopt;
}

bool present(const std::string& name) {
  std::error_code error;
  return std::filesystem::symlink_status(name, error).type() != std::filesystem::file_type::not_found;
}

const char* const copy_prefix = ".kronvakt-namnbyte-";

// Removes an old version's note first: copies without a note are
// leftovers, never used.
std::optional<core::FileError> remove_note() {
  if (present(rename_note)) {
    if (auto problem = remove_file(rename_note)) return problem;
  }
  std::vector<std::string> copies;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(copy_prefix)) copies.push_back(name);
  }
  for (const std::string& copy : copies) (void)remove_file(copy);
  return std::nullopt;
}

// The files an old version's rename wrote: the data files and the archive's years.
bool renamable_file(const std::string& file) {
  if (file == budget_file || file == cash_file || file == household_file) return true;
  const std::vector<std::string> archive = archive_files(".");
  return std::find(archive.begin(), archive.end(), file) != archive.end();
}

// Puts the old bytes back into every file already written, newest first,
// each only while it still holds what the rename wrote. True when all are.
bool put_back(std::vector<Target>& targets) {
  bool all = true;
  for (auto target = targets.rbegin(); target != targets.rend(); ++target) {
    if (!target->written) continue;
    std::optional<core::FileError> problem;
    if (target->existed) {
      problem = core::save_bytes(target->name, target->before, core::SaveOptions{}, &target->table.stamp()).error;
    } else {
      problem = remove_file(target->name);
    }
    if (problem) {
      all = false;
    } else {
      target->written = false;
    }
  }
  return all;
}

// The form's own table of a file, renamed as the file was when it held what
// the rename read: a later save from it then writes the new names, and its
// stamp knows the file.
void follow_in_form(core::ItemTable& form_table, const core::FileStamp& read, const Target& target) {
  const core::FileStamp& known = form_table.stamp();
  if (known.file != read.file || known.size != read.size || known.hash != read.hash) return;
  for (int j = 0; j < target.end_index; j += 2) form_table.set(j, target.table.at(j));
  form_table.stamp() = target.table.stamp();
}

// Whether a description, not renamed, names by code alone a holder whose
// code the rename changes.
bool stranded_by_code(std::string_view description, std::size_t name_at, const HouseholdNames& old_names,
                      const HouseholdNames& new_names) {
  const std::string code = core::chars(description, name_at, name_at + 2);
  for (std::size_t i = 0; i < old_names.size(); ++i) {
    const std::string old_code = core::holder_code(old_names[i]);
    if (code == old_code && old_code != core::holder_code(new_names[i])) return true;
  }
  return false;
}

// ", och 3 i kassaarkivet" when the archive has posts renamed.
std::string archive_count(const std::vector<Target>& targets) {
  int renamed = 0;
  for (std::size_t k = 2; k + 1 < targets.size(); ++k) renamed += targets[k].renamed;
  return renamed > 0 ? " och " + std::to_string(renamed) + " i kassaarkivet" : std::string();
}

std::string names_listed(const HouseholdNames& names) {
  return names[0] + ", " + names[1] + " och " + names[2];
}

}  // namespace

std::string rename_copy_of(const std::string& file) {
  std::string flat = file;
  std::replace(flat.begin(), flat.end(), '/', '-');
  return std::string(rename_note) + "-" + flat;
}

std::string renamed_description(std::string_view description, std::size_t name_at,
                                const HouseholdNames& old_names, const HouseholdNames& new_names) {
  const std::size_t start = name_at - 1;
  if (description.size() < start) return std::string(description);
  const std::string_view rest = description.substr(start);
  for (std::size_t i = 0; i < old_names.size(); ++i) {
    const std::string& old_name = old_names[i];
    if (!rest.starts_with(old_name)) continue;
    if (rest.size() > old_name.size() && rest[old_name.size()] != ' ') continue;
    std::string renamed(description.substr(0, start));
    renamed += new_names[i];
    renamed += rest.substr(old_name.size());
    return renamed;
  }
  return std::string(description);
}

bool rename_household(MainWindow& form, const HouseholdNames& names) {
  Dialogs& dialogs = form.dialogs();
  if (auto fault = household_names_fault(names, form.caption_fit)) {
    dialogs.message_box(*fault, MessageStyle::Warning, std::nullopt);
    return false;
  }
  const HouseholdNames old_names = names_of(form.holders);
  if (names == old_names) return true;

  const auto refuse = [&](const core::FileError& error) {
    dialogs.message_box(file_error_text(error) + core::w1252(" Namnen har inte bytts."), MessageStyle::Warning,
                        std::nullopt);
    return false;
  };

  // A move into the archive that is not finished names posts by their
  // place, and a step of several files that a start could not finish has
  // the journal a rename writes: each is finished first, at the next start.
  if (present(archive_journal)) {
    dialogs.message_box(core::w1252("En flytt till kassaarkivet är inte avslutad. Starta om Kronvakt, så "
                                    "avslutas den; byt sedan namnen. Namnen har inte bytts."),
                        MessageStyle::Warning, std::nullopt);
    return false;
  }
  if (present(change_journal_file)) {
    dialogs.message_box(core::w1252("En ändring av flera filer är inte avslutad. Starta om Kronvakt, så "
                                    "avslutas den; byt sedan namnen. Namnen har inte bytts."),
                        MessageStyle::Warning, std::nullopt);
    return false;
  }
  // kronbudg, kronkass, the archive's years, and kronhush last.
  const std::vector<std::string> archive = archive_files(".");
  std::vector<Target> targets(3 + archive.size());
  targets[0].name = budget_file;
  targets[0].name_at = budget_name_at;
  targets[1].name = cash_file;
  targets[1].name_at = cash_name_at;
  for (std::size_t k = 0; k < archive.size(); ++k) {
    targets[2 + k].name = archive[k];
    targets[2 + k].name_at = cash_name_at;
  }
  Target& household = targets.back();
  household.name = household_file;
  for (Target& target : targets) {
    if (&target == &household) continue;
    if (auto problem = read_target(target)) return refuse(*problem);
  }
  std::vector<core::FileStamp> read_stamps = {targets[0].table.stamp(), targets[1].table.stamp()};

  if (auto problem = core::check_readable(household_file)) {
    if (problem->problem != core::FileProblem::Missing) return refuse(*problem);
    household.existed = false;
  } else if (auto unread = core::read_data_file(household_file, household.before)) {
    return refuse(*unread);
  }
  // The names in use are those the file held when it was read; a file
  // changed since then is not overwritten.
  household.table.stamp() = form.household_stamp;
  if (!form.household_stamp.file.empty()) {
    const core::FileStamp now = core::stamp_of(household_file, household.before, true);
    if (!household.existed || now.size != form.household_stamp.size || now.hash != form.household_stamp.hash) {
      return refuse({core::FileProblem::ChangedOutside, household_file, 0});
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) household.table.set(static_cast<int>(i), names[i]);
  household.table.set(static_cast<int>(names.size()), std::string(core::end_marker));
  household.end_index = static_cast<int>(names.size());

  for (Target& each : targets) {
    if (&each == &household) continue;
    Target* target = &each;
    for (int j = 0; j < target->end_index; j += 2) {
      std::string renamed = renamed_description(target->table.at(j), target->name_at, old_names, names);
      if (renamed == target->table.at(j)) {
        if (stranded_by_code(renamed, target->name_at, old_names, names) && target->stranded++ == 0) {
          target->first_stranded = renamed;
        }
        continue;
      }
      target->table.set(j, std::move(renamed));
      ++target->renamed;
    }
  }

  // A budget post whose holder the window knows by its code alone keeps its
  // description, and with a new code it belongs to its holder no more.
  if (const int stranded = targets[0].stranded; stranded > 0) {
    const std::string question =
        std::to_string(stranded) +
        core::w1252(" budgetposter har bara de tre första tecknen av ett namn som byts, inte hela namnet "
                    "(som ") +
        core::w1252("”") + core::shortened(targets[0].first_stranded, 60) +
        core::w1252("”). De skrivs inte om och hör efter namnbytet inte längre till samma ägare. Vill du "
                    "byta namnen ändå?");
    if (!dialogs.yes_no_box(question, core::w1252("Hushållets namn"))) return false;
  }

  // The bytes every file is to hold, first: a file that names no holder by
  // a changed name keeps its bytes and is no part of the rename.
  std::vector<JournalEntry> entries;
  for (Target& target : targets) {
    if (auto problem = core::render_items(target.table, whole_table(target.end_index), target.name, target.after)) {
      return refuse(*problem);
    }
    target.writes = !target.existed || target.after != target.before;
    if (target.writes) {
      entries.push_back({target.name, target.existed ? std::optional<std::string>(target.before) : std::nullopt,
                         target.after});
    }
  }
  // The journal first: a program killed between the files has the rename
  // finished at the next start. Each file with its backup and outside-change
  // check; the history hears of the rename as one step once every file
  // holds its new bytes.
  if (auto problem = begin_journal(entries, JournalStep::Rename)) return refuse(*problem);
  std::optional<core::FileError> failure;
  for (Target& target : targets) {
    if (!target.writes) continue;
    failure = write_data_bytes(form, target.name, target.after, &target.table.stamp());
    target.written = !failure || holds_new_bytes(target, whole_table(target.end_index));
    if (failure) break;
  }
  if (!failure) failure = end_journal();
  if (failure) {
    // The journal turns round before any file gets its old bytes back, so
    // that a program killed meanwhile has the rest taken back at the next
    // start, as the user is told here.
    std::vector<JournalEntry> back;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
      back.push_back({entry->file, entry->after, entry->before});
    }
    const bool turned = !begin_journal(back, JournalStep::RenameTakenBack);
    if (put_back(targets) && !end_journal()) return refuse(*failure);
    dialogs.message_box(
        file_error_text(*failure) +
            (turned ? core::w1252(" Namnen har inte bytts, men alla filer kunde inte få tillbaka sitt gamla "
                                  "innehåll nu. Programmet avslutas; när det startas nästa gång får filerna "
                                  "tillbaka sitt innehåll från före namnbytet.")
                    : core::w1252(" Namnbytet kunde inte göras klart, och alla filer kunde inte få tillbaka "
                                  "sitt gamla innehåll nu. Programmet avslutas; när det startas nästa gång "
                                  "görs namnbytet klart.")),
        MessageStyle::Warning, std::nullopt);
    form.end_program();
    return false;
  }

  {
    const ChangeScope step(form.history, core::w1252("Byt hushållets namn till ") + names_listed(names));
    for (const Target& target : targets) {
      if (!target.written) continue;
      form.history.record(target.name, target.existed ? std::optional<std::string>(target.before) : std::nullopt,
                          target.after);
    }
  }
  follow_in_form(form.budget_items, read_stamps[0], targets[0]);
  follow_in_form(form.cash_items, read_stamps[1], targets[1]);
  // The listed cash posts are those posts still, now by their new names.
  for (ListedCashPost& listed : form.list2_posts) {
    listed.description = renamed_description(listed.description, cash_name_at, old_names, names);
  }
  form.holders = core::Holders::named(names);
  form.household_stamp = household.table.stamp();
  show_household_names(form);
  dialogs.message_box(core::w1252("Hushållets namn är nu ") + names_listed(names) + ". " +
                          std::to_string(targets[0].renamed) + core::w1252(" beskrivningar i kronbudg och ") +
                          std::to_string(targets[1].renamed) +
                          core::w1252(" i kronkass") + archive_count(targets) +
                          core::w1252(" har fått de nya namnen."),
                      MessageStyle::Plain, std::string("Information"));
  return true;
}

bool take_back_interrupted_rename(MainWindow& form) {
  if (!present(rename_note)) {
    // Copies without their note are from a rename that never began.
    (void)remove_note();
    return true;
  }
  const auto fail = [&](const core::FileError& error) {
    form.dialogs().message_box(
        core::w1252("Ett namnbyte avbröts när programmet senast kördes, och filerna kunde inte få tillbaka "
                    "sitt innehåll från före det. ") +
            file_error_text(error) +
            core::w1252(" Programmet avslutas utan att ändra mer; kopiorna ligger kvar i mappen som ") +
            rename_note + core::w1252("-kronbudg och så vidare."),
        MessageStyle::Warning, std::nullopt);
    form.end_program();
    return false;
  };
  core::ItemTable note;
  const core::LoadResult load = core::load_items(rename_note, note);
  if (!load.ok()) return fail(*load.error);
  core::SaveOptions options;
  options.backup_day = backup_day_of(form.today());
  options.guard_changes = false;
  for (int j = 0; j + 1 < load.end_index; j += 2) {
    const std::string& file = note.at(j);
    if (!renamable_file(file) && file != household_file) continue;
    if (note.at(j + 1) == missing_mark) {
      if (auto problem = remove_file(file)) return fail(*problem);
      continue;
    }
    std::string before;
    if (auto problem = core::read_data_file(rename_copy_of(file), before)) return fail(*problem);
    std::string now;
    if (!core::read_data_file(file, now) && now == before) continue;
    if (auto problem = core::save_bytes(file, before, options).error) return fail(*problem);
  }
  if (auto problem = remove_note()) return fail(*problem);
  form.dialogs().message_box(renamed_back_text(), MessageStyle::Warning, std::nullopt);
  return true;
}

}  // namespace ui
