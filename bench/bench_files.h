#pragma once
// What the benchmarks share: full data files (500 posts each, the most a file
// holds) written into a fresh folder that the process works in, as the
// program works in its data folder.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <string_view>

namespace bench_files {

// Descriptions of the budget posts of the full files: every fifth one an
// income, the holders in turn, every fourth one in the binder; all in `year`.
std::string budget_description(int post, int year);

// The bytes of a budget file of `posts` posts, and of a cash file of `posts`
// posts registered in month 03 of `year` against the budget posts.
std::string budget_bytes(int posts, int year);
std::string cash_bytes(int posts, int year);

void write_file(const std::string& name, const std::string& bytes);

// The least a save that survives a power cut must do with `bytes`, as the
// yardstick of the save's flush: write them to a new file, flush it, rename
// it over the old one and flush the folder. Gives the seconds it took.
double raw_flush(std::string_view bytes);

// Times the saving handler of every iteration (as the benchmark's manual
// time) and, beside it, a raw flush of a file of the same size; report()
// adds the counters flush_us and beyond_flush_us, the handler's time less
// the flush: the handler's own work, the goal of which is under 1 ms.
class BeyondFlush {
 public:
  BeyondFlush(benchmark::State& state, std::string bytes) : state_(state), bytes_(std::move(bytes)) {}

  template <class Work>
  void time(Work&& work) {
    flush_seconds_ += raw_flush(bytes_);
    const auto start = std::chrono::steady_clock::now();
    work();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    handler_seconds_ += seconds;
    state_.SetIterationTime(seconds);
  }
  void report();

 private:
  benchmark::State& state_;
  std::string bytes_;
  double handler_seconds_ = 0;
  double flush_seconds_ = 0;
};

// Makes a new empty folder under $TMPDIR (or /tmp), moves into it and
// removes it again when the process ends.
void enter_scratch_folder();

// A benchmark program's main: in a scratch folder, every benchmark given on
// the command line (all by default).
int run_benchmarks(int argc, char** argv);

}  // namespace bench_files
