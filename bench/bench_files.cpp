/*
 * Makes budget and cash files of any size for the benchmarks, gives them a temporary folder to
 * work in and measures what a bare flush to disk costs. The contents follow from the post number
 * and year alone, so runs can be compared. run_benchmarks enters the folder first, since the files
 * are named relative to it.
 */
#include "bench/bench_files.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/item_file.h"

namespace bench_files {
namespace {

const char* holders[] = {"Tovard", "Nelma", "Familj"};

// \xF6 is ö in cp1252. Every fourth post, counted from 0, ends in " p": post 4 gives " Nöjen
// nummer 4 p".
std::string designation(int post) {
  return " N\xF6jen nummer " + std::to_string(post) + (post % 4 == 0 ? " p" : "");
}

std::filesystem::path scratch;

void remove_scratch() {
  std::error_code ignored;
  // The folder is left before it is removed. Errors go into `ignored`, so nothing is thrown while
  // the process exits.
  std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
  std::filesystem::remove_all(scratch, ignored);
}

}  // namespace

// Post 5 of 2024 gives "in2024Familj Nöjen nummer 5": 5 % 5 is 0, so "in", and 5 % 3 is 2, the
// third holder.
std::string budget_description(int post, int year) {
  const char* direction = post % 5 == 0 ? "in" : "ut";
  return direction + std::to_string(year) + holders[post % 3] + designation(post);
}

// Two items for each post, description and amount, then the end marker; with 0 posts the marker
// stands alone.
std::string budget_bytes(int posts, int year) {
  std::string bytes;
  for (int post = 0; post < posts; ++post) {
    core::write_item(bytes, budget_description(post, year));
    core::write_item(bytes, std::to_string(100 + post * 7));
  }
  core::write_item(bytes, core::end_marker);
  return bytes;
}

std::string cash_bytes(int posts, int year) {
  std::string bytes;
  for (int post = 0; post < posts; ++post) {
    char date[16];
    // The day stays within 1 to 28: post 30 gives 30 % 28 + 1 = 3, so "03-03-2024".
    std::snprintf(date, sizeof date, "03-%02d-%d", post % 28 + 1, year);
    const char* direction = post % 5 == 0 ? "in" : "ut";
    core::write_item(bytes, direction + std::string(date) + holders[post % 3] + designation(post));
    core::write_item(bytes, std::to_string(10 + post * 3) + ",50");
  }
  core::write_item(bytes, core::end_marker);
  return bytes;
}

void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushed here because an error met first in the stream's destructor would go unseen.
  if (!out.flush()) throw std::runtime_error("cannot write " + name);
}

// Times a write, a sync, a rename and a sync of the folder, which makes the new name last too.
double raw_flush(std::string_view bytes) {
  const auto start = std::chrono::steady_clock::now();
  const int fd = ::open("raw-flush.tmp", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  benchmark::DoNotOptimize(written);
  ::fsync(fd);
  ::close(fd);
  std::rename("raw-flush.tmp", "raw-flush");
  const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(folder);
  ::close(folder);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Total seconds become microseconds per iteration: 0.8 s in handlers and 0.5 s in flushes over
// 1000 iterations give 500 and 300.
void BeyondFlush::report() {
  const auto per_run = [this](double seconds) {
    return benchmark::Counter(seconds * 1e6 / static_cast<double>(state_.iterations()));
  };
  state_.counters["flush_us"] = per_run(flush_seconds_);
  state_.counters["beyond_flush_us"] = per_run(handler_seconds_ - flush_seconds_);
}

void enter_scratch_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kronvakt-bench-XXXXXX").string();
  // mkdtemp writes the folder's real name over the X's, so `pattern` must be writable and is kept
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  scratch = pattern;
  std::filesystem::current_path(scratch);
  // Registered once the folder exists, and after `scratch` was constructed, so the handler runs
  // before `scratch` is destroyed.
  std::atexit(remove_scratch);
}

int run_benchmarks(int argc, char** argv) {
  enter_scratch_folder();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_files
