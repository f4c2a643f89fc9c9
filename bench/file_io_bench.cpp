// A full load and a full save (1000 items and the end marker) against the
// least any program could do with the same bytes in the same binary: a raw
// read() and split into lines, and a raw write(), fsync(), rename() and
// fsync() of the folder (bench_files::raw_flush). Both
// run interleaved in every iteration; the counter x_raw is the load's (or the
// save's) time over the raw one's.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "bench/bench_files.h"
#include "core/item_file.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* file_name = "kronkass";

// Reads the file with one read() and cuts it at every CR LF, dropping the
// quotes, into a table of strings: the raw work of a load.
int raw_read_and_split(std::array<std::string, core::ItemTable::size>& slots) {
  const int fd = open(file_name, O_RDONLY);
  struct stat info {};
  fstat(fd, &info);
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  const ssize_t got = read(fd, bytes.data(), bytes.size());
  close(fd);
  std::string_view rest(bytes.data(), got < 0 ? 0 : static_cast<std::size_t>(got));
  int slot = 0;
  while (!rest.empty() && slot < core::ItemTable::size) {
    const std::size_t end = rest.find("\r\n");
    const std::string_view line = rest.substr(0, end);
    slots[static_cast<std::size_t>(slot++)].assign(line.substr(1, line.size() - 2));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 2);
  }
  return slot;
}

double since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void load_full_file(benchmark::State& state) {
  bench_files::write_file(file_name, bench_files::cash_bytes(500, 2026));
  core::ItemTable table;
  std::array<std::string, core::ItemTable::size> slots;
  double load_seconds = 0;
  double raw_seconds = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    benchmark::DoNotOptimize(raw_read_and_split(slots));
    raw_seconds += since(start);

    start = Clock::now();
    auto result = core::load_items(file_name, table);
    benchmark::DoNotOptimize(result.end_index);
    const double seconds = since(start);
    load_seconds += seconds;
    state.SetIterationTime(seconds);
    if (!result.ok() || result.end_index != 1000) state.SkipWithError("the load failed");
  }
  state.counters["x_raw"] = load_seconds / raw_seconds;
  state.counters["raw_us"] = benchmark::Counter(raw_seconds * 1e6 / static_cast<double>(state.iterations()));
}
BENCHMARK(load_full_file)->UseManualTime()->Unit(benchmark::kMicrosecond);

void save_full_file(benchmark::State& state) {
  bench_files::write_file(file_name, bench_files::cash_bytes(500, 2026));
  core::ItemTable table;
  core::load_items(file_name, table);
  const std::string bytes = bench_files::cash_bytes(500, 2026);
  const core::SaveRequest request{999, {}, {}};
  double save_seconds = 0;
  double raw_seconds = 0;
  for (auto _ : state) {
    raw_seconds += bench_files::raw_flush(bytes);

    const auto start = Clock::now();
    auto error = core::save_items(file_name, table, request);
    const double seconds = since(start);
    save_seconds += seconds;
    state.SetIterationTime(seconds);
    if (error) state.SkipWithError("the save failed");
  }
  state.counters["x_raw"] = save_seconds / raw_seconds;
  state.counters["raw_us"] = benchmark::Counter(raw_seconds * 1e6 / static_cast<double>(state.iterations()));
}
BENCHMARK(save_full_file)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_files::run_benchmarks(argc, argv); }
