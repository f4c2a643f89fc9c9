/*
 * Claims the data folder at start and passes saves through one helper, save_with_backup, which
 * asks for the day's backup and words its failure. save_data_file renders a table, saves it and
 * records the change in the history, while write_data_bytes saves ready bytes and records nothing.
 * Both share the process-wide flag backup_failure_told, which silences further backup notices
 * until start_new_session clears it.
 */
#include "ui/data_safety.h"

#include <cerrno>

#include "core/backups.h"
#include "core/cp1252.h"
#include "core/folder_lock.h"
#include "core/safe_save.h"
#include "ui/cash_archive.h"
#include "ui/data_files.h"
#include "ui/file_messages.h"

namespace ui {
namespace {

bool backup_failure_told = false;

}  // namespace

bool take_data_folder(MainWindow& form) {
  // Leftover temporaries are removed only under the lock; without it they could belong to a save
  // another program has in progress. An Unlockable folder is therefore used uncleaned.
  switch (core::lock_data_folder(".")) {
    case core::LockOutcome::Held:
      // What a save killed halfway left, beside the files or their copies.
      core::remove_own_temporaries(".");
      core::remove_own_temporaries(core::backup_folder_name);
      core::remove_own_temporaries(archive_folder);
      core::remove_own_temporaries(std::string(archive_folder) + "/" + core::backup_folder_name);
      return true;
    case core::LockOutcome::Unlockable:
      return true;
    case core::LockOutcome::HeldElsewhere:
      break;
  }
  form.dialogs().message_box(
      core::w1252("Kronvakt är redan igång med filerna i den här mappen. Använd det fönstret, "
                  "eller avsluta det och starta sedan programmet igen. Det här programmet "
                  "avslutas utan att ändra något."),
      MessageStyle::Warning, std::nullopt);
  form.end_program();
  return false;
}

// The length test comes first, so the fixed positions exist. 03-15-2024 becomes 2024-03-15, and
// is_backup_day has the last word on whether that is a day.
std::string backup_day_of(const std::string& date) {
  if (date.size() != 10 || date[2] != '-' || date[5] != '-') return {};
  const std::string day = date.substr(6, 4) + "-" + date.substr(0, 2) + "-" + date.substr(3, 2);
  return core::is_backup_day(day) ? day : std::string();
}

namespace {

core::SaveOutcome save_with_backup(MainWindow& form, const std::string& name, std::string_view bytes,
                                   core::FileStamp* stamp) {
  core::SaveOptions options;
  options.backup_day = backup_day_of(form.today());
  const std::string day = options.backup_day.empty() ? form.today() : options.backup_day;
  core::SaveOutcome outcome = core::save_bytes(name, bytes, options, stamp);
  // Without a usable date the save was given no backup day, so the failure is put together here,
  // with the raw date text in the copy's name, for the notice below.
  if (!outcome.error && options.backup_day.empty()) {
    // Named where the copy would have gone: beside the file, so a file in a
    // folder of its own (the archive) has its copies in that folder.
    const std::string folder = core::folder_of(name);
    const std::string copies = (folder == "." ? std::string() : folder + "/") + core::backup_folder_name;
    outcome.backup_error = core::FileError{core::FileProblem::NotWritable,
                                           copies + "/" + core::file_name_of(name) + "-" + day, EINVAL};
  }
  // Told only with the change saved: its text says so, and a failed save
  // has its own message.
  if (!outcome.error && outcome.backup_error && !backup_failure_told) {
    // Set before the box opens, so a save made while it is showing cannot open a second.
    backup_failure_told = true;
    form.dialogs().message_box(backup_error_text(*outcome.backup_error), MessageStyle::Warning,
                               std::nullopt);
  }
  return outcome;
}

}  // namespace

std::optional<core::FileError> write_data_bytes(MainWindow& form, const std::string& name,
                                                std::string_view bytes, core::FileStamp* stamp) {
  return save_with_backup(form, name, bytes, stamp).error;
}

std::optional<core::FileError> save_data_file(MainWindow& form, const std::string& name,
                                              core::ItemTable& table,
                                              const core::SaveRequest& request,
                                              std::string* written) {
  std::string bytes;
  // Rendering comes before any write: a table that cannot be stored returns here with the file,
  // the history and `written` untouched.
  if (auto problem = core::render_items(table, request, name, bytes)) return problem;
  core::SaveOutcome outcome = save_with_backup(form, name, bytes, &table.stamp());
  if (outcome.error) return outcome.error;
  form.history.record(name, std::move(outcome.replaced), bytes);
  // Moved last, because history.record needs the bytes before this empties them.
  if (written != nullptr) *written = std::move(bytes);
  return std::nullopt;
}

void start_new_session() { backup_failure_told = false; }

}  // namespace ui
