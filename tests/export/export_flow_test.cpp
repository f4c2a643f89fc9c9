// The window's export: the user picks a folder, and a file already there is
// replaced only on Ja.
#include <gtest/gtest.h>

#include "core/cp1252.h"
#include "export/folder_export.h"
#include "tests/support/fake_platform.h"
#include "ui/file_messages.h"

namespace {

using testing_support::fixture;
using testing_support::read_bytes;
using testing_support::ShownMessage;
using testing_support::write_bytes;

class ExportFlow : public ::testing::Test {
 protected:
  ExportFlow() {
    write_bytes("kronkass", read_bytes(fixture("export_kronkass")));
    write_bytes("kronbudg", read_bytes(fixture("export_kronbudg")));
    std::filesystem::create_directory("ut");
  }
  ShownMessage done() const {
    return {"Kassaboken och budgeten har sparats som kassabok.csv och budget.csv i mappen ut.",
            ui::MessageStyle::Plain, std::nullopt};
  }

  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf{','};
};

TEST_F(ExportFlow, WritesBothFilesIntoAnEmptyFolderWithoutAsking) {
  exporting::export_to_spreadsheet(*tf, "ut");
  EXPECT_TRUE(tf.dialogs.questions.empty());
  EXPECT_EQ(tf.dialogs.messages, std::vector{done()});
  EXPECT_EQ(read_bytes("ut/kassabok.csv"), read_bytes(fixture("kassabok_comma.csv")));
  EXPECT_EQ(read_bytes("ut/budget.csv"), read_bytes(fixture("budget_comma.csv")));
}

// An export killed halfway left its temporary file; the next export removes
// it, and nothing of the user's.
TEST_F(ExportFlow, WhatAKilledExportLeftGoesAndTheUsersFilesStay) {
  write_bytes("ut/.kronvakt-kassabok.csv-Ab12Cd.tmp", "half");
  write_bytes("ut/kassabok.csv.tmp-gammal", "mine");
  exporting::export_to_spreadsheet(*tf, "ut");
  EXPECT_EQ(tf.dialogs.messages, std::vector{done()});
  EXPECT_FALSE(std::filesystem::exists("ut/.kronvakt-kassabok.csv-Ab12Cd.tmp"));
  EXPECT_EQ(read_bytes("ut/kassabok.csv.tmp-gammal"), "mine");
}

TEST_F(ExportFlow, ExistingFilesAreReplacedOnlyOnJa) {
  const struct {
    std::vector<std::string> present;
    std::string question;
  } cases[] = {
      {{"budget.csv"}, "Filen budget.csv finns redan i mappen ut. Vill du ersätta den?"},
      {{"kassabok.csv", "budget.csv"},
       "Filerna kassabok.csv och budget.csv finns redan i mappen ut. Vill du ersätta dem?"},
  };
  for (const auto& c : cases) {
    for (bool yes : {false, true}) {
      SCOPED_TRACE(c.question + (yes ? " Ja" : " Nej"));
      std::filesystem::remove_all("ut");
      std::filesystem::create_directory("ut");
      for (const std::string& name : c.present) write_bytes("ut/" + name, "old " + name);
      testing_support::TestForm form{'.'};
      form.dialogs.yes_no_answers = {yes};

      exporting::export_to_spreadsheet(*form, "ut");

      ASSERT_EQ(form.dialogs.questions.size(), 1u);
      EXPECT_EQ(form.dialogs.questions[0].text, core::w1252(c.question));
      if (yes) {
        EXPECT_EQ(read_bytes("ut/kassabok.csv"), read_bytes(fixture("kassabok_point.csv")));
        EXPECT_EQ(read_bytes("ut/budget.csv"), read_bytes(fixture("budget_point.csv")));
        EXPECT_EQ(form.dialogs.messages, std::vector{done()});
      } else {
        for (const std::string& name : c.present) EXPECT_EQ(read_bytes("ut/" + name), "old " + name);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("ut"), {}),
                  static_cast<long>(c.present.size()));
        EXPECT_TRUE(form.dialogs.messages.empty());
      }
    }
  }
}

TEST_F(ExportFlow, AMissingFolderOrDataFileWritesNothing) {
  exporting::export_to_spreadsheet(*tf, "saknas");
  EXPECT_EQ(tf.dialogs.messages,
            (std::vector<ShownMessage>{{"Mappen saknas finns inte. Inget har exporterats.",
                                        ui::MessageStyle::Warning, std::nullopt}}));
  EXPECT_FALSE(std::filesystem::exists("saknas"));

  tf.dialogs.messages.clear();
  std::filesystem::remove("kronbudg");
  exporting::export_to_spreadsheet(*tf, "ut");
  EXPECT_EQ(tf.dialogs.messages,
            (std::vector<ShownMessage>{
                {ui::file_error_text({core::FileProblem::Missing, "kronbudg", 2}),
                 ui::MessageStyle::Warning, std::nullopt}}));
  EXPECT_TRUE(std::filesystem::is_empty("ut"));
}

TEST(FolderExport, CommandLineReportsWhatIsWrongAndFails) {
  testing_support::TemporaryFolder folder;
  std::filesystem::create_directory("out");
  std::ostringstream messages;
  EXPECT_EQ(exporting::export_to_folder("out", ".", ',', messages), 1);
  EXPECT_EQ(messages.str(), core::to_utf8(ui::file_error_text({core::FileProblem::Missing, "kronkass", 2})) + "\n");
  EXPECT_TRUE(std::filesystem::is_empty("out"));

  std::ostringstream no_folder;
  EXPECT_EQ(exporting::export_to_folder("nowhere", ".", ',', no_folder), 1);
  EXPECT_EQ(no_folder.str(), "Mappen nowhere finns inte. Inget har exporterats.\n");
}

}  // namespace
