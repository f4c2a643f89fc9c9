// A cash file changed outside the program while the registration asks for
// the amount: nothing is written, the user is told, the outside change stays.

#include <gtest/gtest.h>

#include "cash/registration.h"
#include "tests/cash/cash_test_support.h"
#include "ui/file_messages.h"

namespace {

using namespace cash_testing;

const std::vector<Post> budget = {{"ut1999Tovard Nöjen p", "600"}, {"in1999Familj Lön", "20000"}};

// Dialogs whose input box lets another program write the cash file first.
class EditingWhileAsked : public testing_support::ScriptedDialogs {
 public:
  std::string input_box(const std::string& prompt, const std::string& title,
                        const std::string& default_text) override {
    if (!outside.empty()) write_bytes(ui::cash_file, outside);
    return ScriptedDialogs::input_box(prompt, title, default_text);
  }
  std::string outside;
};

TEST(RegistrationOutsideChange, IsNotOverwrittenAndTheCashFileIsReadAnew) {
  testing_support::TemporaryFolder folder;
  EditingWhileAsked dialogs;
  testing_support::FixedClock clock("03-15-1999");
  testing_support::RecordedEnd program;
  ui::MainWindow form(ui::Platform{dialogs, clock, program, ','});
  hold_budget(form, budget, 0);
  form.antal.set_caption("2");
  write_cash({{"ut03-02-1999Tovard Nöjen p", "750"}});
  dialogs.outside = cash_bytes({{"ut03-02-1999Tovard Nöjen p", "800"}});
  dialogs.answers = {"250"};

  cash::command6_click(form);

  EXPECT_EQ(read_bytes(ui::cash_file), dialogs.outside);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text,
            ui::file_error_text({core::FileProblem::ChangedOutside, ui::cash_file, 0}));
  EXPECT_EQ(form.cash_items.at(1), "800");

  // The next registration reads the file as it is and keeps the 800.
  dialogs.outside.clear();
  dialogs.answers = {"250"};
  cash::command6_click(form);
  EXPECT_EQ(read_bytes(ui::cash_file),
            cash_bytes({{"ut03-02-1999Tovard Nöjen p", "800"}, {"ut03-15-1999Tovard Nöjen p", "250"}}));
}

}  // namespace
