#pragma once
// Shared set-up for the cash book tests: a form in a fresh folder, a budget
// held in memory as the budget handlers leave it, a cash file on disk, and a
// log of every control shown or hidden.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/cp1252.h"
#include "tests/support/fake_platform.h"
#include "tests/support/posts.h"
#include "ui/data_files.h"
#include "ui/main_window.h"

namespace cash_testing {

using testing_support::read_bytes;
using testing_support::write_bytes;

using testing_support::cp;
using testing_support::num;
using testing_support::Post;

// What a budget year leaves in memory: the file's posts in budget_items with
// the end marker after them, budget_last at the last amount, the browser over
// every post with `selected` chosen.
inline void hold_budget(ui::MainWindow& form, const std::vector<Post>& posts, int selected = 0) {
  int slot = 0;
  for (const Post& post : posts) {
    form.budget_items.set(slot++, cp(post.description));
    form.budget_items.set(slot++, cp(post.amount));
  }
  form.budget_items.set(slot, "SLUT");
  form.budget_last = slot - 1;
  form.HScroll2.set_min(0);
  form.HScroll2.set_max(static_cast<int>(posts.size()) - 1);
  form.HScroll2.set_value(selected);
}

// The budget year's totals as the summary leaves them, kv_sum visible.
inline void hold_totals(ui::MainWindow& form, const std::string& in_sum, const std::string& to_sum,
                        const std::string& kv_sum, ui::Colour kv_colour) {
  form.in_sum.set_caption(in_sum);
  form.to_sum.set_caption(to_sum);
  form.kv_sum.set_caption(kv_sum);
  form.kv_sum.set_background(kv_colour);
  form.kv_sum.show();
}

inline std::string cash_bytes(const std::vector<Post>& posts) {
  return testing_support::post_file_bytes(posts);
}

inline void write_cash(const std::vector<Post>& posts) { write_bytes(ui::cash_file, cash_bytes(posts)); }

// Every change of a control's visibility, in order: "+Label14", "-Label26".
class VisibilityLog {
 public:
  explicit VisibilityLog(ui::MainWindow& form) {
    for (ui::Control* control : form.controls()) {
      seen_[control] = control->visible();
      control->set_observer([this, control] {
        if (control->visible() == seen_[control]) return;
        seen_[control] = control->visible();
        events.push_back((control->visible() ? "+" : "-") + control->name());
      });
    }
  }
  std::vector<std::string> events;

 private:
  std::map<const ui::Control*, bool> seen_;
};

// Names of the visible controls among these.
inline std::vector<std::string> visible_among(ui::MainWindow& form,
                                              const std::vector<std::string>& names) {
  std::vector<std::string> shown;
  for (const std::string& name : names) {
    if (form.find(name)->visible()) shown.push_back(name);
  }
  return shown;
}

// The fields of the period report and the overall result.
inline const std::vector<std::string> report_fields = {
    "Label21", "Label23", "Label14", "Label22", "Label17", "v_kin",   "Label24",
    "Label18", "Label16", "Label13", "Label25", "Label15", "Label26", "visa_totalen"};

inline void set_visible(ui::MainWindow& form, const std::vector<std::string>& names, bool visible) {
  for (const std::string& name : names) form.find(name)->set_visible(visible);
}

// A form in its own folder; the decimal separator is the test's parameter.
class CashTest : public ::testing::TestWithParam<char> {
 protected:
  char sep() const { return GetParam(); }
  std::string n(const std::string& text) const { return num(text, sep()); }

  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf{GetParam(), "03-15-1999"};
  ui::MainWindow& form = *tf;
};

inline std::string separator_name(const ::testing::TestParamInfo<char>& info) {
  return info.param == ',' ? "comma" : "point";
}

}  // namespace cash_testing
