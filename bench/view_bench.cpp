// Building the window's widgets, after the toolkit's one-time set-up (fonts,
// style), on the offscreen platform: the part of a start that grows with the
// number of controls and their looks.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <optional>
#include <string>

#include "app/wiring.h"
#include "bench/fixed_platform.h"
#include "ui/main_window.h"
#include "qt/main_view.h"

namespace {

class NoDialogs : public ui::Dialogs {
 public:
  void message_box(const std::string&, ui::MessageStyle, const std::optional<std::string>&) override {}
  std::string input_box(const std::string&, const std::string&, const std::string&) override { return {}; }
  bool yes_no_box(const std::string&, const std::optional<std::string>&) override { return false; }
};
void build_view(benchmark::State& state) {
  NoDialogs dialogs;
  bench_files::FixedDate clock;
  bench_files::NoEnd program;
  ui::MainWindow form(ui::Platform{dialogs, clock, program, ','});
  app::wire_handlers(form);
  { ui::qt::MainView warm_up(form); }
  for (auto _ : state) {
    ui::qt::MainView view(form);
    benchmark::DoNotOptimize(&view);
  }
}
BENCHMARK(build_view)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
