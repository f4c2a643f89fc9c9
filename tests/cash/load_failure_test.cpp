// A cash file that cannot be loaded: every cash handler says why, naming the
// file, and changes nothing on screen, in memory or on disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "cash/all_cash_posts.h"
#include "cash/period_report.h"
#include "cash/registration.h"
#include "tests/cash/cash_test_support.h"

namespace {

using namespace cash_testing;
namespace fs = std::filesystem;

struct Handler {
  const char* name;
  void (*click)(ui::MainWindow&);
};

struct BadFile {
  const char* name;
  std::function<void()> make;  // puts the bad kronkass in place; nothing for a missing one
  std::string says;            // part of the message naming the problem (UTF-8)
};

// Each item is one quoted line, and two items make a post. The 1002 items asked for below are
// therefore 501 posts, one more than the 500 the message has to mention.
std::string items_then_end_marker(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += "\"1\"\r\n";
  return bytes + "\"SLUT\"\r\n";
}

const Handler handlers[] = {{"Registration", cash::command6_click},
                            {"PeriodReport", cash::command7_click},
                            {"AllCashPosts", cash::command8_click}};

const BadFile bad_files[] = {
    {"Missing", [] {}, "finns inte"},
    {"Folder", [] { fs::create_directory(ui::cash_file); }, "kan inte läsas"},
    {"NoEndMarker", [] { write_bytes(ui::cash_file, "\"ut03-02-1999Tovard Bio\"\r\n\"50\"\r\n"); },
     "SLUT"},
    {"TooManyItems", [] { write_bytes(ui::cash_file, items_then_end_marker(1002)); }, "500"},
};

// GoogleTest finds these overloads by argument type and prints the short name for a failing
// parameter instead of its raw bytes.
void PrintTo(const Handler& handler, std::ostream* out) { *out << handler.name; }
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

class CashLoadFailure : public ::testing::TestWithParam<std::tuple<Handler, BadFile>> {};

// A snapshot of what the handlers could touch.
struct Screen {
  std::vector<std::string> list;
  std::vector<std::string> captions;
  std::string first_cash_item;
  friend bool operator==(const Screen&, const Screen&) = default;
};

// Captions are gathered in a fixed order, so two snapshots compare position by position.
// Visibility is not part of the snapshot; the test follows it with a VisibilityLog.
Screen screen_of(ui::MainWindow& form) {
  Screen s{form.List2.lines(), {}, form.cash_items.at(0)};
  for (ui::Label* field : {&form.checker1, &form.Label13, &form.v_kin, &form.Label14, &form.Label15,
                           &form.Label18, &form.Label21, &form.visa_totalen}) {
    s.captions.push_back(field->caption());
  }
  return s;
}

TEST_P(CashLoadFailure, IsReportedAndChangesNothing) {
  const auto& [handler, bad] = GetParam();
  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf(',');
  ui::MainWindow& form = *tf;
  hold_budget(form, {{"ut1999Tovard Bio", "100"}}, 0);
  hold_totals(form, "20000", "5000", "15000", ui::green);
  form.cash_items.set(0, "kept");
  form.List2.add("earlier line");
  form.checker1.set_caption("7");
  form.Label15.set_caption("12");
  set_visible(form, report_fields, true);
  bad.make();
  // Taken after make() and before the click. A missing file gives false, so a handler that creates
  // one is caught. A folder exists but is not a regular file, so its bytes stay empty and are not
  // compared.
  const bool existed = fs::exists(ui::cash_file);
  const std::string bytes = fs::is_regular_file(ui::cash_file) ? read_bytes(ui::cash_file) : "";
  const Screen before = screen_of(form);
  // Created once the report fields are shown, so that only changes made by the handler are logged.
  VisibilityLog log(form);
  // An answer is ready in case a handler asks for input, but inputs must still be empty
  // afterwards: the load has to fail before any question is put.
  tf.dialogs.answers = {"250"};

  handler.click(form);

  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_NE(tf.dialogs.messages[0].text.find("kronkass"), std::string::npos);
  EXPECT_NE(tf.dialogs.messages[0].text.find(cp(bad.says)), std::string::npos)
      << tf.dialogs.messages[0].text;
  EXPECT_EQ(tf.dialogs.messages[0].style, ui::MessageStyle::Warning);
  EXPECT_TRUE(tf.dialogs.inputs.empty());
  EXPECT_TRUE(log.events.empty());
  EXPECT_TRUE(screen_of(form) == before);
  EXPECT_EQ(fs::exists(ui::cash_file), existed);
  if (fs::is_regular_file(ui::cash_file)) {
    EXPECT_EQ(read_bytes(ui::cash_file), bytes);
  }
}

// Three handlers times four bad files give twelve tests, with names such as Registration_Missing.
INSTANTIATE_TEST_SUITE_P(Cases, CashLoadFailure,
                         ::testing::Combine(::testing::ValuesIn(handlers), ::testing::ValuesIn(bad_files)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
