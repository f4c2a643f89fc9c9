// How long the operations behind every click take on a full file (500 posts,
// the most a data file holds): reading, writing and valuing the amounts.

#include <benchmark/benchmark.h>

#include "core/conversions.h"
#include "core/item_file.h"

namespace {

// Each post is two items, description then amount, so amounts sit at the odd indexes and the end
// marker at 1000. The \xF6 is one byte, not UTF-8.
std::string full_file() {
  std::string bytes;
  for (int post = 0; post < 500; ++post) {
    core::write_item(bytes, "ut03-15-2026Tovard N\xF6jen p nummer " + std::to_string(post));
    core::write_item(bytes, std::to_string(post * 7) + ",50 kr");
  }
  core::write_item(bytes, core::end_marker);
  return bytes;
}

void parse_full_file(benchmark::State& state) {
  const std::string bytes = full_file();
  core::ItemTable table;
  for (auto _ : state) {
    auto result = core::parse_items(bytes, table, "kronkass");
    benchmark::DoNotOptimize(result.end_index);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(parse_full_file);

// The table is filled before the loop, so only rendering is timed. The 999 is the index of the
// last item of 500 posts.
void render_full_file(benchmark::State& state) {
  core::ItemTable table;
  core::parse_items(full_file(), table, "kronkass");
  std::string out;
  for (auto _ : state) {
    auto error = core::render_items(table, {999, {}, {}}, "kronkass", out);
    benchmark::DoNotOptimize(error);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(render_full_file);

// The running sum is turned into text and read back at each of the 500 amounts, so both
// conversions are timed. The amounts run from 0,50 to 3493,50 and add up to 873500.
void sum_full_file(benchmark::State& state) {
  core::ItemTable table;
  core::parse_items(full_file(), table, "kronkass");
  for (auto _ : state) {
    std::string sum = "0";
    for (int i = 1; i < 1000; i += 2) {
      sum = core::number_text(core::leading_number(sum, ',') + core::leading_number(table.at(i), ','), ',');
    }
    benchmark::DoNotOptimize(sum.data());
  }
}
BENCHMARK(sum_full_file);

}  // namespace
