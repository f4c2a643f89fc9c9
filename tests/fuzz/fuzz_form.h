#pragma once
// A form without Qt for the fuzz targets: scripted dialogs answering from
// the input, a fixed date, a chosen separator, all in a folder of its own
// that each input empties first. Flushes to disk are left out: they prove
// nothing here and would slow each run down.

#include <stdlib.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "app/wiring.h"
#include "core/file_calls.h"
#include "core/folder_lock.h"
#include "core/item_file.h"
#include "core/safe_save.h"
#include "tests/fuzz/fuzz_check.h"
#include "ui/data_safety.h"
#include "ui/main_window.h"

namespace fuzzing {

class Dialogs : public ui::Dialogs {
 public:
  void message_box(const std::string&, ui::MessageStyle, const std::optional<std::string>&) override {
    ++messages;
  }
  std::string input_box(const std::string&, const std::string&, const std::string& default_text) override {
    if (answers.empty()) return {};
    std::string answer = answers.front();
    answers.pop_front();
    return answer == "=" ? default_text : answer;  // "=" accepts the default text
  }
  // Ja for an answer that starts with J, Nej for anything else or none.
  bool yes_no_box(const std::string&, const std::optional<std::string>&) override {
    if (answers.empty()) return false;
    const bool yes = !answers.front().empty() && answers.front()[0] == 'J';
    answers.pop_front();
    return yes;
  }
  std::deque<std::string> answers;
  int messages = 0;
};

class Clock : public ui::Clock {
 public:
  std::string today() const override { return date; }
  std::string date = "03-15-1999";
};

class Program : public ui::Program {
 public:
  void end() override { ended = true; }
  bool ended = false;
};

// Moves into a fresh folder once, and empties it for every input.
inline void fresh_folder() {
  static const bool moved = [] {
    char pattern[] = "/tmp/kronvakt-fuzz-XXXXXX";
    FUZZ_CHECK(::mkdtemp(pattern) != nullptr);
    std::filesystem::current_path(pattern);
    core::file_calls().flush_file = [](int) { return 0; };
    core::file_calls().flush_folder = [](int) { return 0; };
    return true;
  }();
  (void)moved;
  for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path());
  core::unlock_data_folder();
  ui::start_new_session();
}

inline void write_file(const std::string& name, std::string_view bytes) {
  FILE* out = std::fopen(name.c_str(), "wb");
  FUZZ_CHECK(out != nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

inline std::string read_file(const std::string& name) {
  std::string bytes;
  FILE* in = std::fopen(name.c_str(), "rb");
  if (in == nullptr) return "<none>";
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, got);
  std::fclose(in);
  return bytes;
}

// A file that the program wrote must load.
inline void check_loads(const std::string& name) {
  core::ItemTable table;
  const core::LoadResult loaded = core::load_items(name, table);
  FUZZ_CHECK(loaded.ok());
}

struct Form {
  explicit Form(char separator)
      : form(std::make_unique<ui::MainWindow>(ui::Platform{dialogs, clock, program, separator})) {
    app::wire_handlers(*form);
  }
  Dialogs dialogs;
  Clock clock;
  Program program;
  std::unique_ptr<ui::MainWindow> form;
};

// Splits off the text up to the next byte 0 (or the end).
inline std::string_view take_part(std::string_view& rest) {
  const std::size_t cut = rest.find('\0');
  const std::string_view part = rest.substr(0, cut);
  rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  return part;
}

}  // namespace fuzzing
