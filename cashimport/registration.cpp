/*
 * Plans an import against freshly read files, makes its checks, and only then writes.
 * register_import groups the planned posts by cash file, then loads each destination and checks
 * its room before the first save, so a refusal there leaves the files as they were. Inside one
 * undo step it saves the cash files one after another, then the ledger, then the rules if they
 * changed. A failure partway keeps what was already saved, and the outcome tells both.
 */
#include "cashimport/registration.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "cash/archive.h"
#include "cashimport/import_files.h"
#include "core/cp1252.h"
#include "import/registration_plan.h"
#include "ui/cash_archive.h"
#include "ui/data_files.h"
#include "ui/data_safety.h"
#include "ui/file_messages.h"

namespace cashimport {
namespace {

ImportOutcome failed(std::string message) {
  return ImportOutcome{ImportOutcome::Kind::Failed, {}, std::move(message)};
}

// A cash file loaded with the posts that go into it.
struct Destination {
  std::unique_ptr<core::ItemTable> table = std::make_unique<core::ItemTable>();
  int end_index = 0;
  // These point into the plan's posts, so the plan must outlive the destinations and its posts
  // must not be moved or resized meanwhile.
  std::vector<const importing::PlannedPost*> posts;
};

// Loads a cash file; an archive file that is not there yet is an empty one.
core::LoadResult load_destination(const std::string& file, core::ItemTable& table) {
  core::LoadResult result = core::load_items(file, table);
  // Only an archive file may be missing; a missing cash book stays an error.
  if (!result.ok() && result.error->problem == core::FileProblem::Missing && file != ui::cash_file) {
    table.set(0, std::string(core::end_marker));
    return core::LoadResult{0, std::nullopt};
  }
  return result;
}

}  // namespace

std::string destination_file(int year, int this_year, const std::map<int, int>& last_parts) {
  // With this_year 2025 and last_parts holding only 2023 with part 2, a 2023 row goes to part 2 of
  // that year's archive, while rows of 2024 and 2025 go to the cash book.
  const auto found = year < this_year ? last_parts.find(year) : last_parts.end();
  return found != last_parts.end() ? ui::archive_file(year, found->second) : std::string(ui::cash_file);
}

OpenedPreview open_preview(importing::Statement statement) {
  OpenedPreview opened;
  auto budget = load_budget_posts();
  if (!budget->ok()) {
    opened.error = budget->error;
    return opened;
  }
  auto rules = load_rules();
  if (!rules->ok()) {
    opened.error = rules->error;
    return opened;
  }
  auto ledger = load_ledger();
  if (!ledger->ok()) {
    opened.error = ledger->error;
    return opened;
  }
  opened.preview = std::make_unique<importing::ImportPreview>(std::move(statement), std::move(rules->value),
                                                              std::move(ledger->value), std::move(budget->value));
  return opened;
}

ImportOutcome register_import(ui::MainWindow& form, importing::ImportPreview& preview) {
  if (preview.registering_count() == 0) {
    return {ImportOutcome::Kind::Nothing, {},
            core::w1252("Ingen rad är vald med en budgetpost. Ingenting har registrerats.")};
  }
  // The ledger and the rules as the files hold them now: another import
  // since the preview was opened may have taken some of its rows already.
  auto ledger = load_ledger();
  if (!ledger->ok()) return failed(ledger->error + core::w1252(" Ingenting har registrerats."));
  auto rules = load_rules();
  if (!rules->ok()) return failed(rules->error + core::w1252(" Ingenting har registrerats."));
  std::map<int, int> archived;
  // The map keeps each archived year's last part; back() relies on every listed year having at
  // least one.
  for (int year : ui::archived_years(".")) archived[year] = ui::archive_parts(".", year).back();
  const std::string today = form.today();
  // The year is read from offset 6 of a ten-character date. Any other length gives 0, and since no
  // statement year is below that, destination_file then picks the cash book.
  const int this_year = today.size() == 10 ? std::atoi(today.c_str() + 6) : 0;
  importing::RegistrationPlan plan = importing::plan_registration(
      preview, ledger->value, rules->value,
      [&](int year) { return destination_file(year, this_year, archived); });
  if (plan.posts.empty()) {
    return {ImportOutcome::Kind::Nothing, {},
            core::w1252("De valda raderna är redan importerade. Ingenting har registrerats.")};
  }
  // The ledger must fit its file before any cash post is written.
  {
    // The trial runs on a throwaway table, so the loaded ledger's own table stays as read for the
    // real save.
    core::ItemTable probe;
    if (!importing::ledger_to_items(plan.ledger, probe)) {
      return failed(importing::ledger_full_message() + core::w1252(" Ingenting har registrerats."));
    }
  }

  std::map<std::string, Destination> destinations;
  for (const importing::PlannedPost& post : plan.posts) destinations[post.file].posts.push_back(&post);
  for (auto& [file, destination] : destinations) {
    const core::LoadResult loaded = load_destination(file, *destination.table);
    if (!loaded.ok()) return failed(ui::file_error_text(*loaded.error) + core::w1252(" Ingenting har registrerats."));
    destination.end_index = loaded.end_index;
    const std::string refusal = importing::room_refusal(file, loaded.end_index, destination.posts.size());
    if (!refusal.empty()) return {ImportOutcome::Kind::Refused, {}, refusal};
  }

  return as_one_undo_step(form, plan.posts.size(), [&]() -> ImportOutcome {
    ImportOutcome outcome{ImportOutcome::Kind::Registered, {}, {}};
    std::string failure;
    for (auto& [file, destination] : destinations) {
      // Writing starts on the old end marker, and each post takes two items. With end_index 10 and
      // three posts, items 10 to 15 are filled and last_index is 15.
      int index = destination.end_index;
      for (const importing::PlannedPost* post : destination.posts) {
        destination.table->set(index++, post->description);
        destination.table->set(index++, post->amount);
      }
      core::SaveRequest request;
      request.last_index = index - 1;
      if (auto error = ui::save_data_file(form, file, *destination.table, request)) {
        failure = ui::file_error_text(*error) + core::w1252(" Ingenting har registrerats i ") + file + ".";
        // Files earlier in the map's order stay saved, and the later ones are not tried.
        break;
      }
      if (!outcome.message.empty()) outcome.message += ' ';
      outcome.message += importing::registered_message(destination.posts.size(), file);
      // As after a registration with the button: how much room is left.
      if (file == ui::cash_file) {
        // Two items make one post, so an index of 16 means 8 posts.
        const std::string notice = cash::room_notice(index / 2);
        if (!notice.empty()) outcome.message += ' ' + notice;
      }
      for (const importing::PlannedPost* post : destination.posts) outcome.rows.push_back(post->row);
    }
    // No rows means the very first save failed, so the ledger and the rules are left untouched.
    if (outcome.rows.empty()) return failed(failure);
    // The rows were gathered file by file; sorting puts them back in the preview's order.
    std::sort(outcome.rows.begin(), outcome.rows.end());
    // The ledger gets the keys of exactly the rows now in a cash file, also
    // when a later file could not be written.
    for (std::size_t row : outcome.rows) ledger->value.insert(preview.row(row).key);
    preview.mark_registered(outcome.rows);
    // The outcome is Failed although its rows are not empty: a caller that wants to know what was
    // registered must look at the rows, not at the kind.
    if (!failure.empty()) {
      outcome.kind = ImportOutcome::Kind::Failed;
      outcome.message = failure + ' ' + outcome.message;
    }
    // The ledger is saved after the cash files because the other order could list rows as imported
    // that never reached a cash file. If this save fails, the rules are not saved either.
    if (auto error = save_ledger(form, *ledger)) {
      outcome.kind = ImportOutcome::Kind::Failed;
      outcome.message += core::w1252(" Men listan över importerade rader, kronimport, kunde inte sparas: ") + *error +
                         core::w1252(" Samma rader kan därför visas som nya vid nästa import.");
      return outcome;
    }
    if (preview.rule_changes().empty()) return outcome;
    // The new rules go into the Loaded read at the start, so they are saved through the table that
    // was loaded with them.
    rules->value = std::move(plan.rules);
    if (auto error = save_rules(form, *rules)) {
      outcome.kind = ImportOutcome::Kind::Failed;
      outcome.message += core::w1252(" Men reglerna, kronregler, kunde inte sparas: ") + *error;
    }
    return outcome;
  });
}

}  // namespace cashimport
