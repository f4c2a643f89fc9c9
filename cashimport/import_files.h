#pragma once
// The import's own files in the data folder, beside kronbudg and kronkass:
// the rules (kronregler), the ledger of imported rows (kronimport) and the
// remembered column choices (kronkolumner). Each is read whole into a table
// whose stamp the save checks, and saved like every data file: a temporary
// file and a rename, the outside-change check and the day's backup. A
// missing file is an empty one.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/item_file.h"
#include "import/column_memory.h"
#include "import/ledger.h"
#include "import/preview.h"
#include "import/rules.h"
#include "ui/main_window.h"

namespace cashimport {

// A file loaded into its table; `error` is the Swedish reason it could not
// be, naming the file.
template <typename T>
struct Loaded {
  T value{};
  core::ItemTable table;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Each allocates its table: a table is a thousand texts.
std::unique_ptr<Loaded<std::vector<importing::Rule>>> load_rules();
std::unique_ptr<Loaded<importing::Ledger>> load_ledger();
std::unique_ptr<Loaded<std::vector<importing::RememberedColumns>>> load_columns();
// The budget's posts by year, read from kronbudg (the window's own budget
// table is left as its handlers loaded it).
std::unique_ptr<Loaded<importing::BudgetPosts>> load_budget_posts();

// Saves the value into its loaded table's file; the Swedish reason when that
// failed (the file is then as it was).
std::optional<std::string> save_rules(ui::MainWindow& form, Loaded<std::vector<importing::Rule>>& rules);
std::optional<std::string> save_ledger(ui::MainWindow& form, Loaded<importing::Ledger>& ledger);
std::optional<std::string> save_columns(ui::MainWindow& form,
                                        Loaded<std::vector<importing::RememberedColumns>>& columns);

}  // namespace cashimport
