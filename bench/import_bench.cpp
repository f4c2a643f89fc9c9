// Reading a bank's statement of 1 200 rows (about a year of a household's
// card) and finding each row's rule among 50: what the import window does
// once when a file is opened. Both a semicolon file and a workbook.

#include <benchmark/benchmark.h>
#include <zip.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "import/rules.h"
#include "import/statement.h"
#include "bench/import_statements.h"

namespace {

using namespace bench_statements;

void read_and_match(benchmark::State& state, const std::string& bytes) {
  const std::vector<importing::Rule> rules = household_rules();
  for (auto _ : state) {
    const importing::ReadResult read = importing::read_statement(bytes);
    if (read.statement.rows.size() != statement_rows) {
      state.SkipWithError(("rows not read: " + read.error).c_str());
      break;
    }
    const importing::RuleMatcher matcher(rules);
    std::size_t matched = 0;
    for (const importing::StatementRow& row : read.statement.rows) matched += matcher.match(row.text).has_value();
    benchmark::DoNotOptimize(matched);
  }
  state.counters["rows"] = statement_rows;
}

void csv_statement_read_and_match(benchmark::State& state) { read_and_match(state, nordea_csv()); }
BENCHMARK(csv_statement_read_and_match)->Unit(benchmark::kMillisecond);

void xlsx_statement_read_and_match(benchmark::State& state) { read_and_match(state, skandia_xlsx()); }
BENCHMARK(xlsx_statement_read_and_match)->Unit(benchmark::kMillisecond);

void match_only(benchmark::State& state) {
  const importing::ReadResult read = importing::read_statement(nordea_csv());
  const std::vector<importing::Rule> rules = household_rules();
  const importing::RuleMatcher matcher(rules);
  for (auto _ : state) {
    std::size_t matched = 0;
    for (const importing::StatementRow& row : read.statement.rows) matched += matcher.match(row.text).has_value();
    benchmark::DoNotOptimize(matched);
  }
}
BENCHMARK(match_only)->Unit(benchmark::kMillisecond);

}  // namespace
