#pragma once
// A scripted stand-in for the window's surroundings: dialogs that record what
// they were asked and answer from a queue, a fixed date, a chosen decimal
// separator, and a program end that is only recorded. Each test runs in a
// fresh temporary folder, since the data files are opened by bare name.

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ui/main_window.h"

namespace testing_support {

struct ShownMessage {
  std::string text;
  ui::MessageStyle style;
  std::optional<std::string> title;
  friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
  friend void PrintTo(const ShownMessage& m, std::ostream* out) {
    *out << "{\"" << m.text << "\", style " << static_cast<int>(m.style) << ", title "
         << (m.title ? "\"" + *m.title + "\"" : std::string("none")) << "}";
  }
};

struct AskedInput {
  std::string prompt;
  std::string title;
  std::string default_text;
};

class ScriptedDialogs : public ui::Dialogs {
 public:
  void message_box(const std::string& text, ui::MessageStyle style,
                   const std::optional<std::string>& title) override {
    messages.push_back({text, style, title});
  }
  std::string input_box(const std::string& prompt, const std::string& title,
                        const std::string& default_text) override {
    return input_box_or_cancel(prompt, title, default_text).value_or(std::string());
  }
  std::optional<std::string> input_box_or_cancel(const std::string& prompt, const std::string& title,
                                                 const std::string& default_text) override {
    inputs.push_back({prompt, title, default_text});
    if (answers.empty()) return std::nullopt;  // no answer scripted: as Cancel
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
  }

  bool yes_no_box(const std::string& text, const std::optional<std::string>& title) override {
    questions.push_back({text, ui::MessageStyle::Plain, title});
    if (yes_no_answers.empty()) return false;  // no answer scripted: as a closed box
    const bool answer = yes_no_answers.front();
    yes_no_answers.pop_front();
    return answer;
  }

  // Answers in order; std::nullopt stands for Cancel.
  std::deque<std::optional<std::string>> answers;
  std::vector<ShownMessage> messages;
  std::vector<AskedInput> inputs;
  // Ja (true) or Nej (false) for each question, in turn; the questions asked.
  std::deque<bool> yes_no_answers;
  std::vector<ShownMessage> questions;
};

class FixedClock : public ui::Clock {
 public:
  explicit FixedClock(std::string date) : date(std::move(date)) {}
  std::string today() const override { return date; }
  std::string date;
};

class RecordedEnd : public ui::Program {
 public:
  void end() override { ++ends; }
  int ends = 0;
};

// A form with scripted surroundings.
struct TestForm {
  explicit TestForm(char decimal_separator = ',', std::string date = "03-15-1999")
      : clock(std::move(date)),
        form(std::make_unique<ui::MainWindow>(
            ui::Platform{dialogs, clock, program, decimal_separator})) {}

  ui::MainWindow& operator*() { return *form; }
  ui::MainWindow* operator->() { return form.get(); }

  ScriptedDialogs dialogs;
  FixedClock clock;
  RecordedEnd program;
  std::unique_ptr<ui::MainWindow> form;
};

// Moves into a new empty folder for the life of the object.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// Whole-file helpers for fixtures: bytes as they are on disk.
std::string read_bytes(const std::filesystem::path& file);
void write_bytes(const std::filesystem::path& file, const std::string& bytes);

// The bytes of an item file holding these items and the end marker.
std::string item_file_bytes(const std::vector<std::string>& items);

// A fixture of tests/data, by file name.
std::filesystem::path fixture(const std::string& name);

}  // namespace testing_support
