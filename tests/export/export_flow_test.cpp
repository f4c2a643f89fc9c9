// The window's export: the user picks a folder, and a file already there is
// replaced only on Ja.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/backups.h"
#include "core/cp1252.h"
#include "export/folder_export.h"
#include "tests/support/csv_reader.h"
#include "tests/support/fake_platform.h"
#include "tests/support/fault_injection.h"
#include "ui/file_messages.h"

namespace {

using testing_support::fixture;
using testing_support::read_bytes;
using testing_support::ShownMessage;
using testing_support::write_bytes;

// Each test starts from both data files holding the fixtures' posts and an empty folder ut, all
// under relative names. The members are built before the constructor's body runs, so folder
// already stands when those names are written.
class ExportFlow : public ::testing::Test {
 protected:
  ExportFlow() {
    write_bytes("kronkass", read_bytes(fixture("export_kronkass")));
    write_bytes("kronbudg", read_bytes(fixture("export_kronbudg")));
    std::filesystem::create_directory("ut");
  }
  // The message of an export that ended well, compared whole: text, style and the empty third
  // field. It names ut, so it fits only exports into that folder.
  ShownMessage done() const {
    return {"Kassaboken och budgeten har sparats som kassabok.csv och budget.csv i mappen ut.",
            ui::MessageStyle::Plain, std::nullopt};
  }

  // Declared ahead of the form, so it is built first and destroyed last; the form never outlives
  // the folder its files lie in.
  testing_support::TemporaryFolder folder;
  // The decimal comma given here is why these tests compare with the fixtures ending in _comma;
  // the tests that build a form with a point use those ending in _point.
  testing_support::TestForm tf{','};
};

TEST_F(ExportFlow, WritesBothFilesIntoAnEmptyFolderWithoutAsking) {
  exporting::export_to_spreadsheet(*tf, "ut");
  EXPECT_TRUE(tf.dialogs.questions.empty());
  EXPECT_EQ(tf.dialogs.messages, std::vector{done()});
  EXPECT_EQ(read_bytes("ut/kassabok.csv"), read_bytes(fixture("kassabok_comma.csv")));
  EXPECT_EQ(read_bytes("ut/budget.csv"), read_bytes(fixture("budget_comma.csv")));
}

// After a move to the archive the same cash book is exported: the closed
// year's posts from its archive file first, then those of kronkass, under
// one heading. An archive file is a data file no export may replace.
TEST_F(ExportFlow, TheArchiveIsExportedBeforeKronkassAsOneCashBook) {
  const std::string whole = read_bytes("kronkass");
  std::size_t cut = 0;
  // Each round moves cut just past the next line end, so after four rounds it stands at the start
  // of the fifth line. A post is two lines, text and amount, so two whole posts go to the archive.
  // The fixture must have four line ends: a failed find plus 2 would wrap round to 1.
  for (int line = 0; line < 4; ++line) cut = whole.find("\r\n", cut) + 2;
  std::filesystem::create_directory("kassaarkiv");
  // The cut-off part needs an end marker of its own; what stays in kronkass keeps the one that
  // ended the whole file.
  write_bytes("kassaarkiv/kronkass-1999", whole.substr(0, cut) + "\"SLUT\"\r\n");
  write_bytes("kronkass", whole.substr(cut));
  exporting::export_to_spreadsheet(*tf, "ut");
  EXPECT_EQ(tf.dialogs.messages, std::vector{done()});
  // The expected bytes are those of the undivided cash book, so a wrong order, a lost post or a
  // second heading would show.
  EXPECT_EQ(read_bytes("ut/kassabok.csv"), read_bytes(fixture("kassabok_comma.csv")));

  const std::vector<std::string> data = exporting::data_files_in(".");
  EXPECT_NE(std::find(data.begin(), data.end(), "kassaarkiv/kronkass-1999"), data.end());
  // The test never creates this file: the list must name it whether or not it stands there.
  EXPECT_NE(std::find(data.begin(), data.end(), "kassaarkiv/flyttning"), data.end());
  // Exported into the archive folder with a link standing at the CSV's name
  // that leads to the archive file: the archive file keeps its bytes.
  const std::string archived = read_bytes("kassaarkiv/kronkass-1999");
  // A relative link target is resolved from the link's own folder, so this leads to
  // kassaarkiv/kronkass-1999.
  std::filesystem::create_symlink("kronkass-1999", "kassaarkiv/kassabok.csv");
  tf.dialogs.yes_no_answers = {true, true};
  // Neither the message nor the new CSV is checked here, only that the archive file is unchanged.
  exporting::export_to_spreadsheet(*tf, "kassaarkiv");
  EXPECT_EQ(read_bytes("kassaarkiv/kronkass-1999"), archived);
}

// A year kept in two archive files is exported from both, in order, and
// neither may be replaced by an export.
TEST_F(ExportFlow, AYearInTwoArchiveFilesIsExportedFromBothInOrder) {
  const std::string whole = read_bytes("kronkass");
  std::size_t first = 0;
  for (int line = 0; line < 2; ++line) first = whole.find("\r\n", first) + 2;
  std::size_t second = first;
  for (int line = 0; line < 2; ++line) second = whole.find("\r\n", second) + 2;
  std::filesystem::create_directory("kassaarkiv");
  write_bytes("kassaarkiv/kronkass-1999", whole.substr(0, first) + "\"SLUT\"\r\n");
  // The second argument of substr is a length, not an end position, hence the subtraction.
  write_bytes("kassaarkiv/kronkass-1999-2", whole.substr(first, second - first) + "\"SLUT\"\r\n");
  write_bytes("kronkass", whole.substr(second));
  exporting::export_to_spreadsheet(*tf, "ut");
  EXPECT_EQ(tf.dialogs.messages, std::vector{done()});
  EXPECT_EQ(read_bytes("ut/kassabok.csv"), read_bytes(fixture("kassabok_comma.csv")));
  const std::vector<std::string> data = exporting::data_files_in(".");
  for (const char* file : {"kassaarkiv/kronkass-1999", "kassaarkiv/kronkass-1999-2"}) {
    EXPECT_NE(std::find(data.begin(), data.end(), file), data.end()) << file;
  }
}

// An export killed halfway left its temporary file; the next export removes
// it, and nothing of the user's.
TEST_F(ExportFlow, WhatAKilledExportLeftGoesAndTheUsersFilesStay) {
  write_bytes("ut/.kronvakt-kassabok.csv-Ab12Cd.tmp", "half");
  // This name also holds the CSV's name and .tmp, but lacks the leading .kronvakt-, so a clean-up
  // that matched too widely would delete it.
  write_bytes("ut/kassabok.csv.tmp-gammal", "mine");
  exporting::export_to_spreadsheet(*tf, "ut");
  EXPECT_EQ(tf.dialogs.messages, std::vector{done()});
  EXPECT_FALSE(std::filesystem::exists("ut/.kronvakt-kassabok.csv-Ab12Cd.tmp"));
  EXPECT_EQ(read_bytes("ut/kassabok.csv.tmp-gammal"), "mine");
}

// The window's export names the holders of the form's table.
TEST_F(ExportFlow, NamesTheFormsHolders) {
  // Only the form's table is changed, not the data files, so the names checked below can have come
  // only from the form.
  tf->holders = core::Holders::named({"Tovard", "Nelson", "Familj"});
  exporting::export_to_spreadsheet(*tf, "ut");
  // The file opens with a three-byte UTF-8 mark, which must go before the reader sees the first
  // heading.
  const auto rows = testing_support::read_csv(read_bytes("ut/budget.csv").substr(3));
  ASSERT_TRUE(rows.has_value());
  // Row 0 is the heading and row 4 the fourth post, so five rows are needed before the indexing
  // below is valid.
  ASSERT_GE(rows->size(), 5u);
  EXPECT_EQ((*rows)[1][2], "Tovard");
  EXPECT_EQ((*rows)[4][2], "Nelson");  // "Nel", the code, stands in the file
  // The semicolon belongs to the text and must not split the field.
  EXPECT_EQ((*rows)[4][3], "Skor; kängor p");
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
    // Both answers are tried on each set of files, which makes four exports.
    for (bool yes : {false, true}) {
      SCOPED_TRACE(c.question + (yes ? " Ja" : " Nej"));
      // A round answered Ja leaves both CSV files behind; without a fresh folder the next round
      // would find more files than its case lists.
      std::filesystem::remove_all("ut");
      std::filesystem::create_directory("ut");
      for (const std::string& name : c.present) write_bytes("ut/" + name, "old " + name);
      // A new form each round starts with no questions or messages, so the counts below concern
      // this export alone.
      testing_support::TestForm form{'.'};
      form.dialogs.yes_no_answers = {yes};

      exporting::export_to_spreadsheet(*form, "ut");

      // Two files in the way still give one question. The assertion also guards the index on the
      // next line.
      ASSERT_EQ(form.dialogs.questions.size(), 1u);
      // Dialog texts are Windows-1252 while the literals here are UTF-8, so a question with ä must
      // be converted first. The text of done() is plain ASCII and needs no conversion.
      EXPECT_EQ(form.dialogs.questions[0].text, core::w1252(c.question));
      if (yes) {
        EXPECT_EQ(read_bytes("ut/kassabok.csv"), read_bytes(fixture("kassabok_point.csv")));
        EXPECT_EQ(read_bytes("ut/budget.csv"), read_bytes(fixture("budget_point.csv")));
        EXPECT_EQ(form.dialogs.messages, std::vector{done()});
      } else {
        for (const std::string& name : c.present) EXPECT_EQ(read_bytes("ut/" + name), "old " + name);
        // Nej must add nothing either: with only budget.csv present the count has to stay 1, so
        // neither a new kassabok.csv nor a temporary file may be left.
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
  // A missing folder is told, not created.
  EXPECT_FALSE(std::filesystem::exists("saknas"));

  // The next comparison takes the whole list, so the first export's message has to go.
  tf.dialogs.messages.clear();
  std::filesystem::remove("kronbudg");
  exporting::export_to_spreadsheet(*tf, "ut");
  EXPECT_EQ(tf.dialogs.messages,
            (std::vector<ShownMessage>{
                {ui::file_error_text({core::FileProblem::Missing, "kronbudg", 2}),
                 ui::MessageStyle::Warning, std::nullopt}}));
  // kronkass was readable, yet no kassabok.csv stands: both data files must be read before the
  // first output is written.
  EXPECT_TRUE(std::filesystem::is_empty("ut"));
}

// Uses lstat, which looks at the link itself: a link to a regular file gives false, as does a
// missing path. A check that followed links could not tell a replaced link from one still
// standing.
bool is_regular_file(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The refusal as the window shows it, in Windows-1252; the command line's test turns it back to
// UTF-8. The path is the refused output as the export builds it, such as ut/budget.csv.
std::string data_file_text(const std::string& path) {
  return core::w1252("Filen " + path +
                     " är en av Kronvakts datafiler eller säkerhetskopior och skrivs aldrig över. "
                     "Inget har exporterats.");
}

// Whatever stands at the export's names, the data files keep their bytes: a
// link there is replaced by the file, a name that stands for a data file or
// a backup is refused before anything is asked or written, and a failure
// is told by the file's name and reason.
TEST_F(ExportFlow, OddOutputsNeverReachTheDataFiles) {
  using testing_support::Call;
  using testing_support::InjectedFault;
  const std::string backups = core::backup_folder_name;
  // Taken once, before any case runs. kronkass is not restored between cases, so damage done by
  // one case would also fail those after it.
  const std::string kronkass = read_bytes("kronkass");
  const std::string kronbudg = read_bytes("kronbudg");
  const bool root = ::geteuid() == 0;
  // Written means both CSV files stand complete. Refused and Failed both end in a warning, but
  // only Refused requires that no question came first.
  enum class End { Written, Refused, Failed };
  const struct {
    const char* what;
    std::string out;
    std::function<void()> prepare;
    End end;
    std::string message;  // what is told when the export does not end in its files
    // A factory rather than a fault, so that nothing is injected while the table is built or a
    // case is prepared. Cases that leave it out run with no fault.
    std::function<std::unique_ptr<InjectedFault>()> fault = [] { return nullptr; };
  } cases[] = {
      {"kassabok.csv a link to kronkass", "ut", [] { std::filesystem::create_symlink("../kronkass", "ut/kassabok.csv"); },
       End::Written, ""},
      {"both links to the data files", "ut",
       [] {
         // The target is relative to ut, where the link stands, hence the step up; the next link
         // uses an absolute path, so both kinds are covered.
         std::filesystem::create_symlink("../kronkass", "ut/kassabok.csv");
         std::filesystem::create_symlink(std::filesystem::absolute("kronbudg"), "ut/budget.csv");
       },
       End::Written, ""},
      {"into the data folder, budget.csv a link to kronbudg", ".",
       [] { std::filesystem::create_symlink("kronbudg", "budget.csv"); }, End::Written, ""},
      {"into the data folder, kassabok.csv a link to kronbudg", ".",
       [] { std::filesystem::create_symlink("kronbudg", "kassabok.csv"); }, End::Written, ""},
      {"kronbudg kept in the output folder", "ut",
       [] {
         // The real bytes now lie at the export's own name and kronbudg is only a link to them.
         // Replacing ut/budget.csv would therefore destroy the data file.
         std::filesystem::rename("kronbudg", "ut/budget.csv");
         std::filesystem::create_symlink("ut/budget.csv", "kronbudg");
       },
       End::Refused, data_file_text("ut/budget.csv")},
      {"kassabok.csv another name of kronkass", "ut",
       [] { std::filesystem::create_hard_link("kronkass", "ut/kassabok.csv"); }, End::Refused,
       data_file_text("ut/kassabok.csv")},
      {"into the backup folder", backups, [backups] { std::filesystem::create_directory(backups); }, End::Refused,
       data_file_text(backups + "/kassabok.csv")},
      {"a folder at kassabok.csv", "ut", [] { std::filesystem::create_directory("ut/kassabok.csv"); }, End::Failed,
       ui::file_error_text({core::FileProblem::NotWritable, "ut/kassabok.csv", EISDIR})},
      {"a full disk", "ut", [] {}, End::Failed,
       ui::file_error_text({core::FileProblem::NotWritable, "ut/kassabok.csv", ENOSPC}),
       [] { return std::make_unique<InjectedFault>(Call::Write, 1, ENOSPC); }},
      {"a full disk over a link to kronkass", "ut",
       [] { std::filesystem::create_symlink("../kronkass", "ut/kassabok.csv"); }, End::Failed,
       ui::file_error_text({core::FileProblem::NotWritable, "ut/kassabok.csv", ENOSPC}),
       [] { return std::make_unique<InjectedFault>(Call::Write, 1, ENOSPC); }},
      // Root writes into any folder: the refusal the system would give is made,
      // at the first open after the reads of kronkass and kronbudg.
      {"a read-only folder", "ut", [] { ::chmod("ut", 0555); }, End::Failed,
       ui::file_error_text({core::FileProblem::NotWritable, "ut/kassabok.csv", EACCES}),
       [root] { return root ? std::make_unique<InjectedFault>(Call::Open, 3, EACCES) : nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Links in the folder are deleted, not followed, so kronkass survives the cases that link to
    // it.
    std::filesystem::remove_all("ut");
    std::filesystem::remove_all(backups);
    // kronbudg may be a link left by an earlier case; it must be removed before it is written, or
    // the bytes would go to wherever the link leads. Removing a name that is not there is no
    // error.
    for (const char* name : {"kassabok.csv", "budget.csv", "kronbudg"}) std::filesystem::remove(name);
    write_bytes("kronbudg", kronbudg);
    std::filesystem::create_directory("ut");
    c.prepare();
    testing_support::TestForm form{','};
    // One Ja is enough, since one question covers both files.
    form.dialogs.yes_no_answers = {true};
    {
      // The fault lives only inside this block, so the checks after it read the files undisturbed.
      const auto fault = c.fault();
      exporting::export_to_spreadsheet(*form, c.out);
      if (fault) {
        // Without this, a case could pass although the failing call was never reached.
        EXPECT_TRUE(fault->hit());
      }
    }
    ::chmod("ut", 0755);

    EXPECT_EQ(read_bytes("kronkass"), kronkass);
    // Where kronbudg was made a link, this reads through it and so checks the moved file.
    EXPECT_EQ(read_bytes("kronbudg"), kronbudg);
    const std::string cash_book = c.out == "." ? "kassabok.csv" : c.out + "/kassabok.csv";
    const std::string budget = c.out == "." ? "budget.csv" : c.out + "/budget.csv";
    if (c.end == End::Written) {
      // The bytes alone do not show that the link was replaced by a file; this does.
      EXPECT_TRUE(is_regular_file(cash_book));
      EXPECT_TRUE(is_regular_file(budget));
      EXPECT_EQ(read_bytes(cash_book), read_bytes(fixture("kassabok_comma.csv")));
      EXPECT_EQ(read_bytes(budget), read_bytes(fixture("budget_comma.csv")));
      // Only the count and style are compared, because some of these exports go to the data folder
      // and done() names ut.
      ASSERT_EQ(form.dialogs.messages.size(), 1u);
      EXPECT_EQ(form.dialogs.messages[0].style, ui::MessageStyle::Plain);
    } else {
      EXPECT_EQ(form.dialogs.messages,
                (std::vector<ShownMessage>{{c.message, ui::MessageStyle::Warning, std::nullopt}}));
      // The type is tested first, so a folder or a link at this name is never read as a CSV. Old
      // bytes may stand here, but not a finished export.
      EXPECT_FALSE(is_regular_file(cash_book) && read_bytes(cash_book) == read_bytes(fixture("kassabok_comma.csv")));
      // The budget is held to the same rule, though the failures name kassabok.csv: one finished
      // file without the other would also be wrong.
      EXPECT_FALSE(is_regular_file(budget) && read_bytes(budget) == read_bytes(fixture("budget_comma.csv")));
      // A refusal asks nothing first.
      if (c.end == End::Refused) {
        EXPECT_TRUE(form.dialogs.questions.empty());
      }
    }
  }
}

// This way in takes the output folder, the data folder and the decimal mark, and has no form to
// ask through. It returns 0 or 1 and writes what it has to tell to the stream.
TEST(FolderExport, CommandLineReplacesALinkAtItsNameAndNeverADataFile) {
  testing_support::TemporaryFolder folder;
  std::filesystem::create_directories("data");
  std::filesystem::create_directories("out");
  write_bytes("data/kronkass", read_bytes(fixture("export_kronkass")));
  write_bytes("data/kronbudg", read_bytes(fixture("export_kronbudg")));
  std::filesystem::create_symlink("../data/kronkass", "out/kassabok.csv");

  std::ostringstream messages;
  EXPECT_EQ(exporting::export_to_folder("out", "data", '.', messages), 0) << messages.str();
  EXPECT_EQ(read_bytes("data/kronkass"), read_bytes(fixture("export_kronkass")));
  EXPECT_TRUE(is_regular_file("out/kassabok.csv"));
  EXPECT_EQ(read_bytes("out/kassabok.csv"), read_bytes(fixture("kassabok_point.csv")));
  EXPECT_EQ(read_bytes("out/budget.csv"), read_bytes(fixture("budget_point.csv")));

  // The data folder's own backups are no place for an export.
  const std::string backups = std::string("data/") + core::backup_folder_name;
  std::filesystem::create_directory(backups);
  // A fresh stream, so the comparison below sees this export's text alone.
  std::ostringstream refused;
  EXPECT_EQ(exporting::export_to_folder(backups, "data", '.', refused), 1);
  // The stream gets UTF-8 and a closing line feed, unlike the dialogs. The path keeps the data/
  // prefix of the folder as it was given.
  EXPECT_EQ(refused.str(), core::to_utf8(data_file_text(backups + "/kassabok.csv")) + "\n");
  // The refusal must come before any file is made, temporary ones included.
  EXPECT_TRUE(std::filesystem::is_empty(backups));
}

// Without a window, the export names the holders of the data folder's
// kronhush; an odd one is told and the standard names are used.
TEST(FolderExport, CommandLineNamesTheHouseholdOfTheDataFolder) {
  testing_support::TemporaryFolder folder;
  std::filesystem::create_directories("data");
  std::filesystem::create_directories("out");
  write_bytes("data/kronkass", read_bytes(fixture("export_kronkass")));
  write_bytes("data/kronbudg", read_bytes(fixture("export_kronbudg")));
  write_bytes("data/kronhush", testing_support::item_file_bytes({"Tovard", "Nelson", "Familj"}));
  std::ostringstream messages;
  ASSERT_EQ(exporting::export_to_folder("out", "data", '.', messages), 0) << messages.str();
  auto rows = testing_support::read_csv(read_bytes("out/budget.csv").substr(3));
  ASSERT_TRUE(rows.has_value());
  ASSERT_GE(rows->size(), 5u);
  EXPECT_EQ((*rows)[4][2], "Nelson");  // "Nel", the code, stands in the file

  // Nelson's code Nel is its first three letters; Tovard and Tove both begin with Tov, so such
  // codes could not tell them apart.
  write_bytes("data/kronhush", testing_support::item_file_bytes({"Tovard", "Tove", "Familj"}));
  std::ostringstream odd;
  // Names that cannot be used are told but do not fail the export: it still returns 0 and replaces
  // the files of the first run.
  ASSERT_EQ(exporting::export_to_folder("out", "data", '.', odd), 0) << odd.str();
  EXPECT_TRUE(odd.str().starts_with("Filen kronhush har namn som inte kan användas.")) << odd.str();
  rows = testing_support::read_csv(read_bytes("out/budget.csv").substr(3));
  ASSERT_TRUE(rows.has_value());
  // The same post said Nelson a moment ago, so this also shows that the file was written anew.
  EXPECT_EQ((*rows)[4][2], "Nelma");
}

TEST(FolderExport, CommandLineReportsWhatIsWrongAndFails) {
  testing_support::TemporaryFolder folder;
  std::filesystem::create_directory("out");
  std::ostringstream messages;
  // Both data files are missing, but only kronkass is told: the export stops at the first one.
  EXPECT_EQ(exporting::export_to_folder("out", ".", ',', messages), 1);
  EXPECT_EQ(messages.str(), core::to_utf8(ui::file_error_text({core::FileProblem::Missing, "kronkass", 2})) + "\n");
  EXPECT_TRUE(std::filesystem::is_empty("out"));

  std::ostringstream no_folder;
  // The data files are missing here too, yet only the folder is told, so the output folder is
  // checked before any data is read.
  EXPECT_EQ(exporting::export_to_folder("nowhere", ".", ',', no_folder), 1);
  EXPECT_EQ(no_folder.str(), "Mappen nowhere finns inte. Inget har exporterats.\n");
}

}  // namespace
