#pragma once
// Shared set-up for the budget tests: a form in a fresh folder with every
// handler wired to its control (so that the nested scroll-bar events run the
// real handlers), budget files written from posts or copied
// from fixtures, and a record of every HScroll2 change as it happened.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "budget/post_browser.h"
#include "budget/post_editing.h"
#include "budget/year_summary.h"
#include "core/cp1252.h"
#include "tests/support/fake_platform.h"
#include "tests/support/posts.h"
#include "ui/data_files.h"
#include "ui/main_window.h"

namespace budget_testing {

using testing_support::read_bytes;
using testing_support::write_bytes;

using testing_support::cp;
using testing_support::num;
using testing_support::Post;

inline std::vector<std::string> cp_all(const std::vector<std::string>& utf8) {
  std::vector<std::string> out;
  for (const auto& text : utf8) out.push_back(cp(text));
  return out;
}

inline std::string budget_bytes(const std::vector<Post>& posts) {
  return testing_support::post_file_bytes(posts);
}

inline void write_budget(const std::vector<Post>& posts) { write_bytes(ui::budget_file, budget_bytes(posts)); }

inline void copy_fixture(const std::string& name) {
  std::filesystem::copy_file(testing_support::fixture(name), ui::budget_file,
                             std::filesystem::copy_options::overwrite_existing);
}

inline std::string fixture_bytes(const std::string& name) {
  return read_bytes(testing_support::fixture(name));
}

inline std::string budget_on_disk() {
  return std::filesystem::exists(ui::budget_file) ? read_bytes(ui::budget_file) : std::string("<none>");
}

// One run of the HScroll2 change handler, seen right after it ran.
struct BrowserEvent {
  int value;
  std::string v_post;
  ui::Colour colour;
  std::string file;  // the budget file's bytes at that moment
};

// Runs the real change handler and records what it left.
class BrowserEvents {
 public:
  explicit BrowserEvents(ui::MainWindow& form) {
    ui::MainWindow* f = &form;
    form.HScroll2.on_change([this, f] {
      budget::hscroll2_change(*f);
      events.push_back({f->HScroll2.value(), f->v_post.caption(), f->v_post.background(), budget_on_disk()});
    });
  }
  std::vector<BrowserEvent> events;
};

// Names of the visible controls among these.
inline std::vector<std::string> visible_among(ui::MainWindow& form, const std::vector<std::string>& names) {
  std::vector<std::string> shown;
  for (const std::string& name : names) {
    if (form.find(name)->visible()) shown.push_back(name);
  }
  return shown;
}

// Every control of the form that is visible, by name.
inline std::vector<std::string> visible_controls(ui::MainWindow& form) {
  std::vector<std::string> shown;
  for (ui::Control* control : form.controls()) {
    if (control->visible()) shown.push_back(control->name());
  }
  return shown;
}

// The summary fields in one line, for comparing a whole state at once.
struct Summary {
  std::string antal, tv_sum, nm_sum, fa_sum, in_sum, to_sum, kv_sum;
  ui::Colour kv_colour;
  friend bool operator==(const Summary&, const Summary&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Summary& s) {
    return out << "antal=" << s.antal << " tv=" << s.tv_sum << " nm=" << s.nm_sum << " fa=" << s.fa_sum
               << " in=" << s.in_sum << " to=" << s.to_sum << " kv=" << s.kv_sum << " colour=("
               << int(s.kv_colour.r) << "," << int(s.kv_colour.g) << "," << int(s.kv_colour.b) << ")";
  }
};

inline Summary summary_of(const ui::MainWindow& form) {
  return {form.antal.caption(),  form.tv_sum.caption(), form.nm_sum.caption(), form.fa_sum.caption(),
          form.in_sum.caption(), form.to_sum.caption(), form.kv_sum.caption(), form.kv_sum.background()};
}

// A form in its own folder, dated in 2024; the decimal separator is the
// test's parameter.
class BudgetTest : public ::testing::TestWithParam<char> {
 protected:
  BudgetTest() { app::wire_handlers(form); }

  char sep() const { return GetParam(); }
  std::string n(const std::string& text) const { return num(text, sep()); }

  // Opens this year's budget and the post editor, as the user does.
  void open_editor() {
    form.Command1.click();
    form.Command2.click();
  }
  void type(const std::string& description, const std::string& amount) {
    form.Text1.set_text(cp(description));
    form.Text2.set_text(cp(amount));
  }
  std::vector<std::string> list1() const { return form.List1.lines(); }

  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf{GetParam(), "06-15-2024"};
  ui::MainWindow& form = *tf;
};

inline std::string separator_name(const ::testing::TestParamInfo<char>& info) {
  return info.param == ',' ? "comma" : "point";
}

#define BUDGET_SEPARATORS(suite) \
  INSTANTIATE_TEST_SUITE_P(Separators, suite, ::testing::Values(',', '.'), budget_testing::separator_name)

}  // namespace budget_testing
