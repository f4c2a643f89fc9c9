// Every click handler on full files (500 budget and 500 cash posts), driven
// through the form model as the window drives it, with scripted dialogs and a
// fixed date. The handlers that save include the save's flush to disk; a raw
// flush of a file of the same size is timed beside each of them, and the
// counter beyond_flush_us is the handler's time less that one. The saves
// alone (save_budget_alone, save_cash_alone) are timed the same way.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/wiring.h"
#include "bench/bench_files.h"
#include "bench/fixed_platform.h"
#include "budget/budget_file.h"
#include "cash/archive.h"
#include "cash/cash_file.h"
#include "core/item_file.h"
#include "ui/cash_archive.h"
#include "ui/main_window.h"
#include "ui/startup.h"

namespace {

constexpr int year = 2026;
constexpr int full = 500;

class AnsweringDialogs : public ui::Dialogs {
 public:
  void message_box(const std::string&, ui::MessageStyle, const std::optional<std::string>&) override {
    ++messages;
  }
  std::string input_box(const std::string&, const std::string&, const std::string&) override {
    return answer;
  }
  bool yes_no_box(const std::string&, const std::optional<std::string>&) override { return false; }
  std::string answer = "125";
  int messages = 0;
};

// A started window with the budget year open and the post editor showing, as
// a user has it before registering: Command1, then Command2.
struct OpenWindow {
  explicit OpenWindow(int budget_posts = full, int cash_posts = full) {
    bench_files::write_file("kronbudg", bench_files::budget_bytes(budget_posts, year));
    bench_files::write_file("kronkass", bench_files::cash_bytes(cash_posts, year));
    app::wire_handlers(form);
    ui::form_load(form);
    form.Command1.click();
    form.Command2.click();
  }
  AnsweringDialogs dialogs;
  bench_files::FixedDate clock;
  bench_files::NoEnd program;
  ui::MainWindow form{ui::Platform{dialogs, clock, program, ','}};
};

// A benchmark that ended on a message box timed the wrong path.
void expect_no_message(benchmark::State& state, const OpenWindow& w) {
  if (w.dialogs.messages != 0) state.SkipWithError("a message box was shown");
}

void command1_click(benchmark::State& state) {
  OpenWindow w;
  for (auto _ : state) {
    state.PauseTiming();
    w.form.HScroll1.set_value(year - 1);  // a year without posts, so the click changes the year
    state.ResumeTiming();
    w.form.Command1.click();
  }
  if (w.form.antal.caption() != std::to_string(full)) state.SkipWithError("the year was not opened");
  expect_no_message(state, w);
}
BENCHMARK(command1_click)->Unit(benchmark::kMicrosecond);

void hscroll1_change(benchmark::State& state) {
  OpenWindow w;
  for (auto _ : state) {
    state.PauseTiming();
    w.form.HScroll1.set_value(year - 1);
    state.ResumeTiming();
    w.form.HScroll1.set_value(year);
  }
  expect_no_message(state, w);
}
BENCHMARK(hscroll1_change)->Unit(benchmark::kMicrosecond);

// With the last post selected, the click's new maximum and value 0 raise
// HScroll2's change inside it.
void command2_click(benchmark::State& state) {
  OpenWindow w;
  for (auto _ : state) {
    state.PauseTiming();
    w.form.HScroll2.set_value(full - 1);
    state.ResumeTiming();
    w.form.Command2.click();
  }
  if (w.form.HScroll2.value() != 0) state.SkipWithError("the browser did not go back to the first post");
  expect_no_message(state, w);
}
BENCHMARK(command2_click)->Unit(benchmark::kMicrosecond);

void hscroll2_change(benchmark::State& state) {
  OpenWindow w;
  int value = 0;
  for (auto _ : state) {
    value = value == 4 ? 5 : 4;  // one binder post, one plain
    w.form.HScroll2.set_value(value);
  }
  expect_no_message(state, w);
}
BENCHMARK(hscroll2_change)->Unit(benchmark::kMicrosecond);

void command3_click(benchmark::State& state) {
  OpenWindow w;
  w.form.HScroll2.set_value(250);
  bench_files::BeyondFlush timing(state, bench_files::budget_bytes(full, year));
  for (auto _ : state) {
    w.form.Text1.set_text(bench_files::budget_description(250, year));
    w.form.Text2.set_text("777");
    timing.time([&] { w.form.Command3.click(); });
  }
  timing.report();
  expect_no_message(state, w);
}
BENCHMARK(command3_click)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Deletes a middle post of the full file; the file is put back between runs.
void command4_click(benchmark::State& state) {
  OpenWindow w;
  w.form.HScroll2.set_value(250);
  const std::string bytes = bench_files::budget_bytes(full, year);
  bench_files::BeyondFlush timing(state, bench_files::budget_bytes(full - 1, year));
  for (auto _ : state) {
    bench_files::write_file("kronbudg", bytes);
    budget::load_budget(w.form);
    w.form.HScroll2.set_max(full - 1);
    timing.time([&] { w.form.Command4.click(); });
  }
  timing.report();
  if (w.form.HScroll2.max() != full - 2) state.SkipWithError("nothing was deleted");
  expect_no_message(state, w);
}
BENCHMARK(command4_click)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Adds the 500th post; the file of 499 is put back between runs.
void command5_click(benchmark::State& state) {
  OpenWindow w(full - 1);
  const std::string bytes = bench_files::budget_bytes(full - 1, year);
  bench_files::BeyondFlush timing(state, bench_files::budget_bytes(full, year));
  for (auto _ : state) {
    bench_files::write_file("kronbudg", bytes);
    w.form.Text1.set_text(bench_files::budget_description(full - 1, year));
    w.form.Text2.set_text("250");
    timing.time([&] { w.form.Command5.click(); });
  }
  timing.report();
  if (w.form.HScroll2.max() != full - 1) state.SkipWithError("nothing was added");
  expect_no_message(state, w);
}
BENCHMARK(command5_click)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Registers the 500th cash post against the selected budget post: the budget
// check over the cash file, the input box, the save.
void command6_click(benchmark::State& state) {
  OpenWindow w(full, full - 1);
  w.form.HScroll2.set_value(250);
  const std::string bytes = bench_files::cash_bytes(full - 1, year);
  bench_files::BeyondFlush timing(state, bench_files::cash_bytes(full, year));
  for (auto _ : state) {
    bench_files::write_file("kronkass", bytes);
    timing.time([&] { w.form.Command6.click(); });
  }
  timing.report();
  if (w.form.cash_items.at(2 * (full - 1) + 1) != w.dialogs.answer) {
    state.SkipWithError("nothing was registered");
  }
  expect_no_message(state, w);
}
BENCHMARK(command6_click)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The month report over 500 cash posts of the month; Arg(1) in single-post mode.
void command7_click(benchmark::State& state) {
  OpenWindow w;
  w.form.HScroll2.set_value(250);
  w.form.Check1.set_value(static_cast<int>(state.range(0)));
  for (auto _ : state) w.form.Command7.click();
  const std::string expected = state.range(0) == 0 ? std::to_string(full) : "1";
  if (w.form.checker1.caption() != expected) state.SkipWithError("the report listed other posts");
  expect_no_message(state, w);
}
BENCHMARK(command7_click)->Arg(0)->Arg(1)->ArgName("single")->Unit(benchmark::kMicrosecond);

// The month report of a closed year: its 500 posts read from the year's
// archive file beside a full kronkass of this year, against the same report
// from kronkass alone (command7_click).
void command7_click_archived_month(benchmark::State& state) {
  OpenWindow w;
  std::filesystem::create_directory(ui::archive_folder);
  bench_files::write_file(ui::archive_file(year - 1), bench_files::cash_bytes(full, year - 1));
  w.form.v_year.set_caption(std::to_string(year - 1));
  w.form.v_manad.set_caption("3");
  for (auto _ : state) w.form.Command7.click();
  if (w.form.checker1.caption() != std::to_string(full)) state.SkipWithError("the report listed other posts");
  expect_no_message(state, w);
  std::filesystem::remove_all(ui::archive_folder);
}
BENCHMARK(command7_click_archived_month)->Unit(benchmark::kMicrosecond);

// Arkiv > Flytta till arkivet… with 250 posts of last year and 250 of this
// year in kronkass: the journal, the new archive file, kronkass and the
// journal's removal, each save flushed to disk.
void archive_move(benchmark::State& state) {
  OpenWindow w;
  const std::string old_posts = bench_files::cash_bytes(full / 2, year - 1);
  const std::string new_posts = bench_files::cash_bytes(full / 2, year);
  // Last year's posts first, as they were registered; one end marker.
  const std::string both = old_posts.substr(0, old_posts.size() - 8) + new_posts;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(ui::archive_folder);
    bench_files::write_file("kronkass", both);
    w.dialogs.messages = 0;
    state.ResumeTiming();
    cash::move_to_archive(w.form, [](const ui::ArchiveChoice&) { return std::optional<bool>(false); });
  }
  if (w.dialogs.messages != 1 || !std::filesystem::exists(ui::archive_file(year - 1))) {
    state.SkipWithError("nothing was moved");
  }
  std::filesystem::remove_all(ui::archive_folder);
}
BENCHMARK(archive_move)->Unit(benchmark::kMicrosecond);

void command8_click(benchmark::State& state) {
  OpenWindow w;
  w.form.HScroll2.set_value(250);
  w.form.Check1.set_value(static_cast<int>(state.range(0)));
  for (auto _ : state) w.form.Command8.click();
  expect_no_message(state, w);
}
BENCHMARK(command8_click)->Arg(0)->Arg(1)->ArgName("single")->Unit(benchmark::kMicrosecond);

// The save that the saving handlers include: the outside-change check, the
// backup check, the whole file written to a new file, flushed to disk and
// renamed over the old one.
void save_budget_alone(benchmark::State& state) {
  OpenWindow w;
  bench_files::BeyondFlush timing(state, bench_files::budget_bytes(full, year));
  for (auto _ : state) {
    timing.time([&] {
      auto error = budget::save_budget(w.form, 2 * (full - 1));
      if (error) state.SkipWithError("the save failed");
    });
  }
  timing.report();
}
BENCHMARK(save_budget_alone)->UseManualTime()->Unit(benchmark::kMicrosecond);

void save_cash_alone(benchmark::State& state) {
  OpenWindow w;
  cash::load_cash(w.form);
  bench_files::BeyondFlush timing(state, bench_files::cash_bytes(full, year));
  for (auto _ : state) {
    timing.time([&] {
      auto error = cash::save_cash(w.form, 2 * full - 1);
      if (error) state.SkipWithError("the save failed");
    });
  }
  timing.report();
}
BENCHMARK(save_cash_alone)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_files::run_benchmarks(argc, argv); }
