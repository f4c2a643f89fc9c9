// A cash file within the size bound whose one post has a description of
// about 10 MB, as a damaged or hand-made file may: listing it in the real
// list widget, asking whether to remove it in the real question box, and the
// removal itself (load, save, listing again), on the offscreen platform.
// None of these may take more than a small part of a second. Beside them,
// the refusal of files beyond the bound: a 2 GB sparse one, and one whose
// size is 0 while it reads on (a link to /proc/self/pagemap).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "app/wiring.h"
#include "bench/bench_files.h"
#include "bench/fixed_platform.h"
#include "cash/all_cash_posts.h"
#include "cash/cash_file.h"
#include "cash/cash_views.h"
#include "cash/post_removal.h"
#include "core/item_file.h"
#include "ui/main_window.h"
#include "qt/main_view.h"
#include "qt/qt_platform.h"
#include "ui/startup.h"

namespace {

constexpr std::size_t long_size = 10'000'000;

std::string long_description() { return "ut03-02-2026Tovard " + std::string(long_size, 'x'); }

std::string cash_file_bytes() {
  std::string bytes;
  core::write_item(bytes, long_description());
  core::write_item(bytes, "250");
  core::write_item(bytes, "ut03-05-2026Nelma Kl\xE4" "der");
  core::write_item(bytes, "99");
  core::write_item(bytes, core::end_marker);
  return bytes;
}

class Answering : public ui::Dialogs {
 public:
  void message_box(const std::string&, ui::MessageStyle, const std::optional<std::string>&) override {
    ++messages;
  }
  std::string input_box(const std::string&, const std::string&, const std::string&) override { return {}; }
  bool yes_no_box(const std::string&, const std::optional<std::string>&) override { return true; }
  int messages = 0;
};

// A started window with its view shown, as the user has it.
struct ShownWindow {
  ShownWindow() {
    bench_files::write_file("kronbudg", bench_files::budget_bytes(10, 2026));
    bench_files::write_file("kronkass", cash_file_bytes());
    app::wire_handlers(form);
    ui::form_load(form);
    view.resize(1000, 500);
    view.show();
    QApplication::processEvents();
  }
  Answering dialogs;
  bench_files::FixedDate clock;
  bench_files::NoEnd program;
  ui::MainWindow form{ui::Platform{dialogs, clock, program, ','}};
  ui::qt::MainView view{form};
};

void fail_unless(benchmark::State& state, bool ok, const char* why) {
  if (!ok) state.SkipWithError(why);
}

// "Visa alla kassa poster": load, list, lay out and paint.
void list_long_item(benchmark::State& state) {
  ShownWindow w;
  for (auto _ : state) {
    w.form.Command8.click();
    w.view.repaint();
    QApplication::processEvents();
  }
  fail_unless(state, w.form.List2.lines().size() == 2 && w.dialogs.messages == 0, "not listed");
}
BENCHMARK(list_long_item)->Unit(benchmark::kMillisecond);

// The Ja/Nej question for the long post, until it is up and drawn.
void ask_long_item(benchmark::State& state) {
  ShownWindow w;
  w.form.Command8.click();
  ui::ListedCashPost post = w.form.list2_posts.at(0);
  ui::qt::QtDialogs dialogs;
  dialogs.set_parent(&w.view);
  bool shown = false;
  for (auto _ : state) {
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      shown = box != nullptr;
      if (box) {
        box->repaint();
        box->close();
      }
    });
    benchmark::DoNotOptimize(dialogs.yes_no_box(cash::removal_question(post), std::nullopt));
  }
  fail_unless(state, shown, "no box was shown");
}
BENCHMARK(ask_long_item)->Unit(benchmark::kMillisecond);

// Ja on the long post: the file is read, saved without it, and listed again.
void remove_long_item(benchmark::State& state) {
  ShownWindow w;
  bool removed = true;
  for (auto _ : state) {
    state.PauseTiming();
    bench_files::write_file("kronkass", cash_file_bytes());
    w.form.Command8.click();
    w.form.List2.select(0);
    QApplication::processEvents();
    state.ResumeTiming();
    cash::remove_selected_cash_post(w.form);
    w.view.repaint();
    QApplication::processEvents();
    removed = removed && w.form.List2.lines().size() == 1;
  }
  fail_unless(state, removed && w.dialogs.messages == 0, "the post was not removed");
}
BENCHMARK(remove_long_item)->Unit(benchmark::kMillisecond);

// The save alone, with the long post kept.
void save_long_item(benchmark::State& state) {
  ShownWindow w;
  const std::optional<int> end = cash::load_cash_or_report(w.form);
  bool saved = end.has_value();
  for (auto _ : state) {
    saved = saved && !cash::save_cash(w.form, *end - 1);
  }
  fail_unless(state, saved, "not saved");
}
BENCHMARK(save_long_item)->Unit(benchmark::kMillisecond);

void refuse_huge_sparse_file(benchmark::State& state) {
  const int fd = ::open("huge", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const bool made = fd >= 0 && ::ftruncate(fd, off_t{2} << 30) == 0;
  if (fd >= 0) ::close(fd);
  auto table = std::make_unique<core::ItemTable>();
  bool refused = made;
  for (auto _ : state) {
    const core::LoadResult loaded = core::load_items("huge", *table);
    refused = refused && !loaded.ok() && loaded.error->problem == core::FileProblem::TooLarge;
  }
  ::unlink("huge");
  fail_unless(state, refused, "not refused as too large");
}
BENCHMARK(refuse_huge_sparse_file)->Unit(benchmark::kMicrosecond);

void refuse_endless_file(benchmark::State& state) {
  const bool made = ::symlink("/proc/self/pagemap", "endless") == 0;
  auto table = std::make_unique<core::ItemTable>();
  bool refused = made;
  for (auto _ : state) {
    const core::LoadResult loaded = core::load_items("endless", *table);
    refused = refused && !loaded.ok() && loaded.error->problem == core::FileProblem::TooLarge;
  }
  ::unlink("endless");
  fail_unless(state, refused, "not refused as too large");
}
BENCHMARK(refuse_endless_file)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return bench_files::run_benchmarks(argc, argv);
}
