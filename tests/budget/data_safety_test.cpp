// The budget handlers on a file that changed outside the program, on saves
// that fail halfway, and with the day's backups.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "core/backups.h"
#include "tests/budget/budget_test_support.h"
#include "tests/support/fault_injection.h"
#include "ui/file_messages.h"

namespace budget_testing {
namespace {

namespace fs = std::filesystem;
using testing_support::Call;
using testing_support::InjectedFault;

const std::vector<Post> base = {{"ut2024Tovard Nöjen p", "750"},
                                {"in2024Familj Lön", "25000"},
                                {"ut2024Familj Mat", "3200"}};
const std::string backups = core::backup_folder_name;

std::string message_for(core::FileProblem problem, int error = 0) {
  return ui::file_error_text(core::FileError{problem, ui::budget_file, error});
}

class BudgetDataSafety : public BudgetTest {
 protected:
  void open(const std::vector<Post>& posts, int selected) {
    write_budget(posts);
    open_editor();
    form.HScroll2.set_value(selected);
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& m : tf.dialogs.messages) texts.push_back(m.text);
    return texts;
  }
};

// A hand edit 750 -> 800 and a post added by another program, made while
// the window was open: a replace or a delete is refused, the file keeps the
// outside change, and the window shows the file as it is now.
TEST_P(BudgetDataSafety, AReplaceOrDeleteAfterAnOutsideChangeIsRefusedAndShowsTheFileAnew) {
  const std::vector<Post> outside = {{"ut2024Tovard Nöjen p", "800"},
                                     {"in2024Familj Lön", "25000"},
                                     {"ut2024Familj Mat", "3200"},
                                     {"ut2024Nelma Kläder", "450"}};
  struct Case {
    const char* what;
    void (*act)(ui::MainWindow&);
    bool typed;
  };
  const Case cases[] = {
      {"replace", [](ui::MainWindow& f) { f.Command3.click(); }, true},
      {"delete", [](ui::MainWindow& f) { f.Command4.click(); }, false},
  };
  for (const Case& c : cases) {
    tf.dialogs.messages.clear();
    open(base, 1);
    write_budget(outside);
    if (c.typed) type("in2024Familj Lön", "26000");
    c.act(form);

    EXPECT_EQ(budget_on_disk(), budget_bytes(outside)) << c.what;
    EXPECT_EQ(messages(), std::vector<std::string>{message_for(core::FileProblem::ChangedOutside)}) << c.what;
    EXPECT_EQ(list1(), cp_all({"Tovard Nöjen p  800", "Familj Lön  25000", "Familj Mat  3200",
                               "Nelma Kläder  450"}))
        << c.what;
    EXPECT_EQ(summary_of(form), (Summary{"4", "800", "450", "3200", "25000", "4450", "20550", ui::green}))
        << c.what;
    EXPECT_EQ(form.HScroll2.max(), 3) << c.what;
    EXPECT_EQ(form.HScroll2.value(), 1) << c.what;
    EXPECT_EQ(form.v_post.caption(), cp("in2024Familj Lön  25000")) << c.what;
    EXPECT_EQ(form.post_line(3), cp("ut2024Nelma Kläder  450")) << c.what;
    EXPECT_EQ(form.budget_last, 6) << c.what;
    // What was typed stays, so the change can be made again on the new file.
    if (c.typed) {
      EXPECT_EQ(form.Text1.text(), cp("in2024Familj Lön")) << c.what;
      EXPECT_EQ(form.Text2.text(), "26000") << c.what;
    }
    // Made again, it now goes through and keeps the outside change.
    c.act(form);
    EXPECT_EQ(budget_on_disk(),
              budget_bytes(c.typed ? std::vector<Post>{outside[0], {"in2024Familj Lön", "26000"}, outside[2],
                                                       outside[3]}
                                   : std::vector<Post>{outside[0], outside[2], outside[3]}))
        << c.what;
  }
}

// Another program removes the first post while the browser is open; the
// user then moves to another year and back. The browser follows the file, so
// the delete removes the post on the screen and nothing else.
TEST_P(BudgetDataSafety, TheBrowserFollowsTheFileWhenTheYearIsReadAnew) {
  // A post of 2023 keeps the browser open while the year moves.
  const Post other_year{"ut2023Nelma Kläder", "450"};
  open({base[0], base[1], base[2], other_year}, 1);
  ASSERT_EQ(form.v_post.caption(), cp("in2024Familj Lön  25000"));
  write_budget({base[1], base[2], other_year});
  form.HScroll1.set_value(2023);
  EXPECT_EQ(form.HScroll2.max(), 2);
  EXPECT_EQ(form.v_post.caption(), cp("ut2024Familj Mat  3200"));
  EXPECT_EQ(form.post_line(0), cp("in2024Familj Lön  25000"));
  form.Command4.click();
  EXPECT_EQ(budget_on_disk(), budget_bytes({base[1], other_year}));
  EXPECT_TRUE(tf.dialogs.messages.empty());

  // With the file as the browser shows it, moving the year changes nothing there.
  const std::string shown = form.v_post.caption();
  const ui::Colour colour = form.v_post.background();
  form.HScroll1.set_value(2024);
  EXPECT_EQ(form.v_post.caption(), shown);
  EXPECT_EQ(form.v_post.background(), colour);
  EXPECT_EQ(form.HScroll2.max(), 1);
}

TEST_P(BudgetDataSafety, AnAddReadsTheFileFirstAndKeepsAnOutsideChange) {
  open(base, 0);
  const std::vector<Post> outside = {{"ut2024Tovard Nöjen p", "800"}, base[1], base[2]};
  write_budget(outside);
  type("ut2024Nelma Kläder", "450");
  form.Command5.click();
  EXPECT_TRUE(tf.dialogs.messages.empty());
  EXPECT_EQ(budget_on_disk(), budget_bytes({outside[0], outside[1], outside[2], {"ut2024Nelma Kläder", "450"}}));
}

// Every call of the save failing in turn under the add: the old file stays
// byte for byte, the user reads why in Swedish, the window keeps what it
// showed, and the same add goes through once the fault is gone.
TEST_P(BudgetDataSafety, AFailingSaveIsReportedAndTheProgramGoesOn) {
  const struct {
    Call call;
    int nth;  // the data file's own step, past the day's backup
    int error;
    const char* reason;
  } faults[] = {
      {Call::Open, 5, EACCES, "behörighet saknas"},  {Call::Write, 2, EIO, "disken kunde inte läsas eller skrivas"},
      {Call::Write, 2, ENOSPC, "disken är full"},    {Call::FlushFile, 2, EIO, "disken kunde inte läsas eller skrivas"},
      {Call::Rename, 2, EXDEV, "systemfel 18"},      {Call::FlushFolder, 2, EIO, "disken kunde inte läsas eller skrivas"},
  };
  for (const auto& fault : faults) {
    fs::remove_all(backups);
    open(base, 2);
    tf.dialogs.messages.clear();
    const Summary before = summary_of(form);
    type("ut2024Nelma Kläder", "450");
    {
      InjectedFault injected(fault.call, fault.nth, fault.error);
      form.Command5.click();
      EXPECT_TRUE(injected.hit()) << call_name(fault.call);
    }
    const std::string what = call_name(fault.call) + " " + fault.reason;
    EXPECT_EQ(budget_on_disk(), budget_bytes(base)) << what;
    EXPECT_EQ(messages(), std::vector<std::string>{message_for(core::FileProblem::NotWritable, fault.error)})
        << what;
    EXPECT_NE(messages().at(0).find(cp(fault.reason)), std::string::npos) << what;
    EXPECT_EQ(summary_of(form), before) << what;
    EXPECT_EQ(form.HScroll2.max(), 2) << what;

    type("ut2024Nelma Kläder", "450");
    form.Command5.click();
    EXPECT_EQ(budget_on_disk(), budget_bytes({base[0], base[1], base[2], {"ut2024Nelma Kläder", "450"}})) << what;
    EXPECT_EQ(form.HScroll2.max(), 3) << what;
  }
}

TEST_P(BudgetDataSafety, AWriteProtectedFileIsNotReplaced) {
  open(base, 1);
  fs::permissions(ui::budget_file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  type("in2024Familj Lön", "26000");
  form.Command3.click();
  EXPECT_EQ(budget_on_disk(), budget_bytes(base));
  EXPECT_EQ(messages(), std::vector<std::string>{message_for(core::FileProblem::WriteProtected)});
  EXPECT_NE(messages().at(0).find(cp("är skrivskyddad")), std::string::npos);
  EXPECT_EQ(form.budget_items.at(3), "25000");
}

// A wrong delete can be taken back from the day's copy.
TEST_P(BudgetDataSafety, TheDaysFirstChangeCopiesTheFileAsItWas) {
  open(base, 1);
  form.Command4.click();
  form.Command4.click();
  const std::string copy = backups + "/kronbudg-2024-06-15";
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_EQ(read_bytes(copy), budget_bytes(base));
  EXPECT_EQ(budget_on_disk(), budget_bytes({base[0]}));
  // Taken back as the README says: copy it over the file.
  fs::copy_file(copy, ui::budget_file, fs::copy_options::overwrite_existing);
  open_editor();
  EXPECT_EQ(form.HScroll2.max(), 2);
}

TEST_P(BudgetDataSafety, AFailedBackupIsToldOnceAndNeverStopsASave) {
  write_bytes(backups, "a file where the folder should be");
  open(base, 0);
  for (const char* amount : {"450", "500", "550"}) {
    type("ut2024Nelma Kläder", amount);
    form.Command5.click();
  }
  EXPECT_EQ(budget_on_disk(), budget_bytes({base[0], base[1], base[2], {"ut2024Nelma Kläder", "450"},
                                            {"ut2024Nelma Kläder", "500"}, {"ut2024Nelma Kläder", "550"}}));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0],
            ui::backup_error_text({core::FileProblem::NotWritable, backups + "/kronbudg-2024-06-15", ENOTDIR}));
  EXPECT_NE(messages()[0].find(cp("Ändringen har ändå sparats")), std::string::npos);
}

BUDGET_SEPARATORS(BudgetDataSafety);

}  // namespace
}  // namespace budget_testing
