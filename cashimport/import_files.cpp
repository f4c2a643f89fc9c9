/*
 * Turns the import's data files into typed values and back. A load reads the items into the table
 * of a Loaded on the heap, then a reader from importing builds the value from that table and its
 * end index. A save lays the value out in the same table and hands it to the data files' save, so
 * the caller must keep the Loaded from load to save. Errors travel as text: in Loaded::error from
 * a load, as the returned string from a save.
 */
#include "cashimport/import_files.h"

#include <type_traits>

#include "core/cp1252.h"
#include "ui/data_files.h"
#include "ui/data_safety.h"
#include "ui/file_messages.h"

namespace cashimport {
namespace {

// Loads a file into the table; the end marker's index, or nothing with the
// reason set. A missing file reads as an empty one.
std::optional<int> load_table(const std::string& name, core::ItemTable& table, std::string& error) {
  const core::LoadResult result = core::load_items(name, table);
  if (result.ok()) return result.end_index;
  if (result.error->problem == core::FileProblem::Missing) {
    // With the end marker at index 0 the reader meets a table without items, and a later save can
    // start from it.
    table.set(0, std::string(core::end_marker));
    return 0;
  }
  error = ui::file_error_text(*result.error);
  return std::nullopt;
}

// On failure the result still comes back, with its error set and its value left default, so
// callers must check ok() before using the value.
template <typename T, typename Read>
std::unique_ptr<Loaded<T>> load(std::string_view name, Read read) {
  auto loaded = std::make_unique<Loaded<T>>();
  const auto end_index = load_table(std::string(name), loaded->table, loaded->error);
  if (!end_index) return loaded;
  auto result = read(loaded->table, *end_index);
  if (!result.error.empty()) {
    loaded->error = std::move(result.error);
    return loaded;
  }
  // The readers name their result's value differently, and if constexpr compiles only the branch
  // that fits T. A new T that is neither a ledger nor rules falls to the last branch and needs a
  // member called memory.
  if constexpr (std::is_same_v<T, importing::Ledger>) {
    loaded->value = std::move(result.ledger);
  } else if constexpr (std::is_same_v<T, std::vector<importing::Rule>>) {
    loaded->value = std::move(result.rules);
  } else {
    loaded->value = std::move(result.memory);
  }
  return loaded;
}

std::optional<std::string> save_table(ui::MainWindow& form, std::string_view name, core::ItemTable& table,
                                      int last_index) {
  core::SaveRequest request;
  request.last_index = last_index;
  if (auto error = ui::save_data_file(form, std::string(name), table, request)) return ui::file_error_text(*error);
  return std::nullopt;
}

}  // namespace

std::unique_ptr<Loaded<std::vector<importing::Rule>>> load_rules() {
  return load<std::vector<importing::Rule>>(importing::rules_file, importing::rules_from_items);
}

std::unique_ptr<Loaded<importing::Ledger>> load_ledger() {
  return load<importing::Ledger>(importing::ledger_file, importing::ledger_from_items);
}

std::unique_ptr<Loaded<std::vector<importing::RememberedColumns>>> load_columns() {
  return load<std::vector<importing::RememberedColumns>>(importing::columns_file, importing::columns_from_items);
}

std::unique_ptr<Loaded<importing::BudgetPosts>> load_budget_posts() {
  auto loaded = std::make_unique<Loaded<importing::BudgetPosts>>();
  // This does not go through load_table: a missing budget file is an error here, not an empty
  // budget.
  const core::LoadResult result = core::load_items(ui::budget_file, loaded->table);
  if (!result.ok()) {
    loaded->error = ui::file_error_text(*result.error);
    return loaded;
  }
  loaded->value = importing::BudgetPosts::from_items(loaded->table, result.end_index);
  return loaded;
}

std::optional<std::string> save_rules(ui::MainWindow& form, Loaded<std::vector<importing::Rule>>& rules) {
  const int last = importing::rules_to_items(rules.value, rules.table);
  return save_table(form, importing::rules_file, rules.table, last);
}

std::optional<std::string> save_ledger(ui::MainWindow& form, Loaded<importing::Ledger>& ledger) {
  const std::optional<int> last = importing::ledger_to_items(ledger.value, ledger.table);
  // No last index means the ledger does not fit its table, so this returns before the file is
  // touched.
  if (!last) return importing::ledger_full_message();
  return save_table(form, importing::ledger_file, ledger.table, *last);
}

std::optional<std::string> save_columns(ui::MainWindow& form,
                                        Loaded<std::vector<importing::RememberedColumns>>& columns) {
  const int last = importing::columns_to_items(columns.value, columns.table);
  return save_table(form, importing::columns_file, columns.table, last);
}

}  // namespace cashimport
