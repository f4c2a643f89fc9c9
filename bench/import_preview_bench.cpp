// The import window's preview of a year's statement (1 200 rows, 50 rules,
// half of the rows imported before): reading the file, matching the rows and
// marking them from the ledger (the preview's model), then that and the
// window built and painted once on the offscreen platform. Both together
// must stay well within 50 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>

#include "bench/import_statements.h"
#include "import/preview.h"
#include "import/statement.h"
#include "qt/import_windows.h"

namespace {

using namespace bench_statements;

importing::BudgetPosts year_budget() {
  std::vector<std::string> descriptions;
  for (const importing::Rule& rule : household_rules()) descriptions.push_back(importing::description_in_year(rule.post, 2026));
  return importing::BudgetPosts(descriptions);
}

importing::Ledger half_imported(const std::string& bytes) {
  const importing::ReadResult read = importing::read_statement(bytes);
  importing::Ledger ledger;
  const std::vector<importing::LedgerKey> keys = importing::row_keys(read.statement.rows);
  for (std::size_t i = 0; i < keys.size(); i += 2) ledger.insert(keys[i]);
  return ledger;
}

std::unique_ptr<importing::ImportPreview> preview_of(const std::string& bytes, const std::vector<importing::Rule>& rules,
                                                     const importing::Ledger& ledger,
                                                     const importing::BudgetPosts& budget) {
  importing::ReadResult read = importing::read_statement(bytes);
  return std::make_unique<importing::ImportPreview>(std::move(read.statement), rules, ledger, budget);
}

void preview_model_fill(benchmark::State& state) {
  const std::string bytes = nordea_csv();
  const auto rules = household_rules();
  const auto ledger = half_imported(bytes);
  const auto budget = year_budget();
  for (auto _ : state) {
    auto preview = preview_of(bytes, rules, ledger, budget);
    if (preview->rows().size() != statement_rows || preview->registering_count() == 0) {
      state.SkipWithError("the preview lacks rows or posts");
      break;
    }
    benchmark::DoNotOptimize(preview);
  }
}
BENCHMARK(preview_model_fill)->Unit(benchmark::kMillisecond);

void window_fill(benchmark::State& state, const std::string& bytes) {
  const auto rules = household_rules();
  const auto ledger = half_imported(bytes);
  const auto budget = year_budget();
  if (preview_of(bytes, rules, ledger, budget)->rows().size() != statement_rows) {
    state.SkipWithError("rows not read");
    return;
  }
  for (auto _ : state) {
    ui::qt::ImportPreviewWindow window(preview_of(bytes, rules, ledger, budget), QStringLiteral("utdrag.csv"), ',',
                                       [](importing::ImportPreview&) { return ui::qt::RegistrationReply{}; });
    window.show();
    // Painted once, as the user first sees it.
    benchmark::DoNotOptimize(window.grab());
  }
}

void preview_window_fill(benchmark::State& state) { window_fill(state, nordea_csv()); }
BENCHMARK(preview_window_fill)->Unit(benchmark::kMillisecond);

// The slowest kind of file: a workbook of the same rows.
void preview_window_fill_xlsx(benchmark::State& state) { window_fill(state, skandia_xlsx()); }
BENCHMARK(preview_window_fill_xlsx)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
