// The import's registration on the project's sample statements: what goes
// into kronkass, kronimport and kronregler, byte for byte, and what is
// refused as a whole.

#include "cashimport/registration.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cash/archive.h"
#include "cashimport/import_files.h"
#include "import/registration_plan.h"
#include "tests/support/fake_platform.h"
#include "tests/support/posts.h"
#include "ui/data_files.h"
#include "ui/history.h"

namespace {

using testing_support::cp;
using testing_support::fixture;
using testing_support::Post;
using testing_support::post_file_bytes;
using testing_support::read_bytes;
using testing_support::write_bytes;

// One post already in the cash book: the import's posts follow it.
const std::vector<Post> cash_before = {{"ut01-02-2026Familj Mat", "100"}};

// Each test gets its own budget, rules and cash book, and no ledger: kronimport first appears when
// an import is registered. The files have relative names, so they belong to the folder the fixture
// sets up.
class Import : public ::testing::Test {
 protected:
  Import() {
    std::filesystem::copy_file(fixture("import/kronbudg"), ui::budget_file);
    std::filesystem::copy_file(fixture("import/kronregler"), "kronregler");
    write_bytes(ui::cash_file, post_file_bytes(cash_before));
  }

  // Returns null when the statement cannot be opened, so a caller checks the pointer before using
  // it. The checks here are EXPECT because ASSERT cannot be used in a function that returns a
  // value. Each call reads the ledger and the rules anew from disk, which is how the tests see
  // what an earlier import left there.
  std::unique_ptr<importing::ImportPreview> preview_of(const std::string& sample) {
    importing::ReadResult read = importing::read_statement_file(fixture("statements/" + sample).string());
    EXPECT_EQ(read.kind, importing::ReadResult::Kind::Read) << read.error;
    cashimport::OpenedPreview opened = cashimport::open_preview(std::move(read.statement));
    EXPECT_TRUE(opened.error.empty()) << opened.error;
    return std::move(opened.preview);
  }

  // Members are made in the order they are declared and before the constructor's body, so the
  // folder is there when the files are copied, and it outlives the form.
  testing_support::TemporaryFolder folder;
  // A decimal comma and 3 February 2026, month first. The backups put the same day as 2026-02-03
  // in their names.
  testing_support::TestForm tf{',', "02-03-2026"};
};

// The added posts stand in the order of the statement's rows, which is the order they are appended
// in.
struct SampleCase {
  std::string sample;
  std::vector<Post> added;  // what the import appends to kronkass
};

class EveryBank : public Import, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(EveryBank, AppendsTheRowsTheRulesGiveAPostOfTheirYearAndKeepsTheirKeys) {
  auto preview = preview_of(GetParam().sample);
  ASSERT_TRUE(preview);

  const cashimport::ImportOutcome outcome = cashimport::register_import(*tf, *preview);

  ASSERT_EQ(outcome.kind, cashimport::ImportOutcome::Kind::Registered) << outcome.message;
  std::vector<Post> expected = cash_before;
  expected.insert(expected.end(), GetParam().added.begin(), GetParam().added.end());
  EXPECT_EQ(read_bytes(ui::cash_file), post_file_bytes(expected));
  // The outcome lists the indexes of the statement's rows that were registered, one for each post
  // added. The loop further down uses them to tell which rows must be marked.
  EXPECT_EQ(outcome.rows.size(), GetParam().added.size());
  EXPECT_EQ(outcome.message, importing::registered_message(GetParam().added.size(), "kronkass"));
  // The day's backup holds the cash book as it was.
  EXPECT_EQ(read_bytes("säkerhetskopior/kronkass-2026-02-03"), post_file_bytes(cash_before));

  // Opened again, the rows registered are marked and unticked; the others are as before.
  auto again = preview_of(GetParam().sample);
  // The ledger is what links the two previews: the second one finds there the keys of the rows the
  // first import saved.
  ASSERT_TRUE(again);
  std::size_t marked = 0;
  for (std::size_t i = 0; i < again->rows().size(); ++i) {
    const bool registered = std::find(outcome.rows.begin(), outcome.rows.end(), i) != outcome.rows.end();
    EXPECT_EQ(again->row(i).imported, registered) << "row " << i;
    // A row left out for want of a post is still ticked. The tick is the user's choice and does
    // not mean that the row will be registered.
    EXPECT_EQ(again->row(i).ticked, !registered) << "row " << i;
    // The flag counts as 0 or 1, so the sum is the number of marked rows.
    marked += again->row(i).imported;
  }
  EXPECT_EQ(marked, GetParam().added.size());
  // The rows still ticked have no post and the others are already imported, so nothing is left to
  // register and the cash book keeps its bytes.
  EXPECT_EQ(cashimport::register_import(*tf, *again).kind, cashimport::ImportOutcome::Kind::Nothing);
  EXPECT_EQ(read_bytes(ui::cash_file), post_file_bytes(expected));
}

// Left out, each for its reason: Systembolaget's post is only in the 2025
// budget, Swish has no rule, and a "Lön januari" of money out finds only an
// "in" post.
INSTANTIATE_TEST_SUITE_P(
    Samples, EveryBank,
    ::testing::Values(
        SampleCase{"swedbank.csv",
                   {{"ut01-31-2026Familj Mat", "120.5"},
                    {"ut01-30-2026Tovard Fika", "35"},
                    {"in01-25-2026Tovard Lön", "25000"}}},
        SampleCase{"seb.csv", {{"ut01-27-2026Familj Boende", "253520"}, {"in01-25-2026Tovard Lön", "31250"}}},
        SampleCase{"nordea.csv",
                   {{"ut01-30-2026Familj Bil", "1234.5"},
                    {"in01-29-2026Nelma Lön", "25000"},
                    {"ut01-28-2026Tovard Fika", "35"}}},
        SampleCase{"ica_banken.csv",
                   {{"ut01-27-2026Familj Storhandel", "1000"}, {"in01-25-2026Tovard Lön", "25000"}}},
        SampleCase{"lansforsakringar.csv",
                   {{"ut01-26-2026Familj Mat", "170"},
                    {"in01-25-2026Familj Övrigt", "500"},
                    {"ut01-24-2026Nelma Fika", "35"}}},
        SampleCase{"handelsbanken.xls",
                   {{"ut01-30-2026Nelma Kläder", "499"},
                    {"in01-25-2026Tovard Lön", "12500"},
                    {"ut01-20-2026Tovard Lunch", "89.9"}}},
        SampleCase{"handelsbanken.xlsx", {{"in01-30-2026Tovard Lön", "12500"}, {"ut01-28-2026Familj Mat", "89.9"}}},
        SampleCase{"skandia.xlsx",
                   {{"ut01-31-2026Familj Sparande", "1234.5"},
                    {"ut01-30-2026Familj Hem", "250"},
                    {"in01-05-2026Familj Ränta", "12000"}}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so the point has to go:
      // ica_banken.csv becomes icaXbankenXcsv. The rest of the ending stays, which keeps the two
      // files from handelsbanken apart.
      std::string name = info.param.sample;
      for (char& c : name) {
        if (c == '.' || c == '_') c = 'X';
      }
      return name;
    });

TEST_F(Import, ReasonsForTheRowsLeftOut) {
  auto seb = preview_of("seb.csv");
  // The rule's post is looked up in the budget of the row's own year. This one exists for 2025,
  // but the row is of 2026.
  EXPECT_EQ(seb->left_reason(0), importing::LeftReason::NotInBudget);
  EXPECT_EQ(importing::left_reason_text(*seb, 0), cp("regeln ger posten utFamilj Dryck, som inte finns i budgeten för 2026"));
  auto ica = preview_of("ica_banken.csv");
  EXPECT_EQ(ica->left_reason(1), importing::LeftReason::NoRule);
  EXPECT_EQ(importing::left_reason_text(*ica, 1), "ingen regel passar texten");
  auto handelsbanken = preview_of("handelsbanken.xlsx");
  // The same reason covers a post of the wrong direction: the rule gives an income while the row
  // is money out. Only the text tells the two cases apart.
  EXPECT_EQ(handelsbanken->left_reason(2), importing::LeftReason::NotInBudget);
  EXPECT_EQ(importing::left_reason_text(*handelsbanken, 2), cp("regeln ger posten inTovard Lön, men raden är en utgift"));
}

TEST_F(Import, APostChosenForARowBecomesTheRuleOfItsTextAndIsSavedWithTheImport) {
  auto ica = preview_of("ica_banken.csv");
  // An empty post means that no rule matched the row's text.
  ASSERT_EQ(ica->row(1).post, "");
  // The row's choices: the 2026 posts of money out, in the budget's order.
  ASSERT_FALSE(ica->choices(1).empty());
  // A choice has two forms: post is the name without a year, as a rule stores it, and description
  // has the year put in, as the budget writes it.
  EXPECT_EQ(ica->choices(1).front().post, "utFamilj Mat");
  EXPECT_EQ(ica->choices(1).front().description, "ut2026Familj Mat");
  EXPECT_EQ(ica->choose_post(1, "inTovard Lön"), importing::RuleChange::Refused);  // not a post for money out
  EXPECT_EQ(ica->choose_post(1, "utNelma Fika"), importing::RuleChange::Added);
  // Read after the choice and before the import. Had the choice itself been written to disk, the
  // new rule would already be in these bytes and the comparison below would fail.
  const std::string rules_before = read_bytes("kronregler");

  ASSERT_EQ(cashimport::register_import(*tf, *ica).kind, cashimport::ImportOutcome::Kind::Registered);

  // The chosen post goes in at its row's place, between the posts of rows 0 and 2, and not after
  // them.
  EXPECT_EQ(read_bytes(ui::cash_file), post_file_bytes({cash_before[0],
                                                        {"ut01-27-2026Familj Storhandel", "1000"},
                                                        {"ut01-26-2026Nelma Fika", "150"},
                                                        {"in01-25-2026Tovard Lön", "25000"}}));
  const std::string rule_items = "\"Swish Anna\"\r\n\"utNelma Fika\"\r\n\"SLUT\"\r\n";
  // The last 8 bytes are the end marker: six for SLUT with its quotes and two for the line end.
  // They are cut off because a new rule goes in before the marker, and rule_items brings the
  // marker back.
  EXPECT_EQ(read_bytes("kronregler"), rules_before.substr(0, rules_before.size() - 8) + rule_items);
  EXPECT_EQ(read_bytes("säkerhetskopior/kronregler-2026-02-03"), rules_before);
}

TEST_F(Import, OneUndoTakesTheWholeImportBackAndOneRedoMakesItAgain) {
  auto ica = preview_of("ica_banken.csv");
  // The new rule makes the import change kronregler as well, so the step covers three files: cash
  // book, ledger and rules.
  ASSERT_EQ(ica->choose_post(1, "utNelma Fika"), importing::RuleChange::Added);
  const std::string rules_before = read_bytes("kronregler");
  ASSERT_EQ(cashimport::register_import(*tf, *ica).kind, cashimport::ImportOutcome::Kind::Registered);
  const std::string cash_after = read_bytes(ui::cash_file);
  const std::string ledger_after = read_bytes("kronimport");
  const std::string rules_after = read_bytes("kronregler");
  ASSERT_NE(tf->history.undo_step(), nullptr);
  EXPECT_EQ(tf->history.undo_step()->label, cp("Importera 3 poster från kontoutdraget"));
  EXPECT_EQ(tf->history.undo_step()->files.size(), 3u);

  ASSERT_TRUE(ui::undo_change(*tf));
  EXPECT_EQ(read_bytes(ui::cash_file), post_file_bytes(cash_before));
  EXPECT_EQ(read_bytes("kronregler"), rules_before);
  // With the ledger taken back too, the rows can be imported again. If only the cash book were
  // restored, they would stay marked as imported with no post to show for it.
  auto again = preview_of("ica_banken.csv");
  for (const importing::PreviewRow& row : again->rows()) EXPECT_FALSE(row.imported);

  ASSERT_TRUE(ui::redo_change(*tf));
  // The redo gives the same bytes as the import did, in all three files.
  EXPECT_EQ(read_bytes(ui::cash_file), cash_after);
  EXPECT_EQ(read_bytes("kronimport"), ledger_after);
  EXPECT_EQ(read_bytes("kronregler"), rules_after);
}

TEST_F(Import, ARowUntickedStaysOutAndAnImportedRowCannotBeTicked) {
  auto swedbank = preview_of("swedbank.csv");
  swedbank->set_ticked(1, false);
  ASSERT_EQ(cashimport::register_import(*tf, *swedbank).kind, cashimport::ImportOutcome::Kind::Registered);
  EXPECT_EQ(read_bytes(ui::cash_file), post_file_bytes({cash_before[0],
                                                        {"ut01-31-2026Familj Mat", "120.5"},
                                                        {"in01-25-2026Tovard Lön", "25000"}}));
  // The preview that was registered is updated in place, without being opened again.
  EXPECT_TRUE(swedbank->row(0).imported);
  // Ticking an imported row has no effect and gives no error, so a row cannot be registered twice
  // through its tick.
  swedbank->set_ticked(0, true);
  EXPECT_FALSE(swedbank->row(0).ticked);
  EXPECT_EQ(swedbank->left_reason(1), importing::LeftReason::Unticked);
}

TEST_F(Import, ALaterStatementThatOverlapsMarksOnlyTheRowsImportedBefore) {
  auto january = preview_of("swedbank.csv");
  ASSERT_EQ(cashimport::register_import(*tf, *january).kind, cashimport::ImportOutcome::Kind::Registered);

  // The next export repeats the last two days of January, where a second
  // coffee of the same price now stands beside the first.
  importing::Statement later;
  later.bank = importing::Bank::Swedbank;
  // Amounts are whole hundredths with a minus for money out: -3500 is registered as 35 and -12050
  // as 120.5.
  later.rows = {{{2026, 2, 2}, "Kaffe", -3500, 2},
                {{2026, 1, 31}, cp("ICA NÄRA ÅSEDA"), -12050, 3},
                {{2026, 1, 30}, "Kaffe, 'stor'", -3500, 4},
                {{2026, 1, 30}, "Kaffe, 'stor'", -3500, 5}};
  cashimport::OpenedPreview opened = cashimport::open_preview(later);
  ASSERT_TRUE(opened.preview) << opened.error;
  importing::ImportPreview& preview = *opened.preview;
  // Two rows are alike in date, text and amount, and the January import had one of them. The first
  // takes that mark and the second counts as new, so equal rows are told apart by how many there
  // are.
  const std::vector<bool> imported = {false, true, true, false};
  for (std::size_t i = 0; i < imported.size(); ++i) {
    EXPECT_EQ(preview.row(i).imported, imported[i]) << "row " << i;
    EXPECT_EQ(preview.row(i).ticked, !imported[i]) << "row " << i;
  }
  const std::string before = read_bytes(ui::cash_file);
  ASSERT_EQ(cashimport::register_import(*tf, preview).kind, cashimport::ImportOutcome::Kind::Registered);
  // The old end marker, 8 bytes, is cut off, and the bytes of the two new posts follow with a
  // marker of their own.
  EXPECT_EQ(read_bytes(ui::cash_file), before.substr(0, before.size() - 8) +
                                           post_file_bytes({{"ut02-02-2026Tovard Fika", "35"},
                                                            {"ut01-30-2026Tovard Fika", "35"}}));
}

TEST(ImportDestination, AClosedYearInTheArchiveGoesToItsFileEverythingElseToTheCashBook) {
  // Maps a year to the number of its last archive file. A 1 gives the name without a number, and 3
  // gives the ending -3.
  const std::map<int, int> archived = {{2024, 1}, {2025, 1}, {2026, 1}, {2022, 3}};
  EXPECT_EQ(cashimport::destination_file(2025, 2026, archived), "kassaarkiv/kronkass-2025");
  // A year of several files takes rows into its last one.
  EXPECT_EQ(cashimport::destination_file(2022, 2026, archived), "kassaarkiv/kronkass-2022-3");
  EXPECT_EQ(cashimport::destination_file(2024, 2026, archived), "kassaarkiv/kronkass-2024");
  // This year's closed months may be archived, but the year is open.
  EXPECT_EQ(cashimport::destination_file(2026, 2026, archived), "kronkass");
  EXPECT_EQ(cashimport::destination_file(2023, 2026, archived), "kronkass");  // never archived
  // A year after the current one also goes to the cash book.
  EXPECT_EQ(cashimport::destination_file(2027, 2026, archived), "kronkass");
}

TEST_F(Import, RowsOfAnArchivedYearGoIntoItsArchiveFileInTheSameSave) {
  std::filesystem::create_directory("kassaarkiv");
  const std::vector<Post> archive_before = {{"ut12-01-2025Familj Dryck", "200"}};
  // The archive file must be there before the preview is opened and registered, since it is what
  // makes 2025 an archived year.
  write_bytes("kassaarkiv/kronkass-2025", post_file_bytes(archive_before));
  importing::Statement statement;
  statement.bank = importing::Bank::Seb;
  // The two SYSTEMBOLAGET rows have the same text and so the same rule. Only their years decide
  // that one finds a post and the other does not.
  statement.rows = {{{2026, 1, 2}, "SYSTEMBOLAGET", -45650, 2}, {{2025, 12, 30}, "SYSTEMBOLAGET", -30000, 3},
                    {{2026, 1, 2}, "ICA", -10000, 4}};
  cashimport::OpenedPreview opened = cashimport::open_preview(statement);
  ASSERT_TRUE(opened.preview) << opened.error;
  // Dryck is a post of 2025 only: the 2026 row has none.
  EXPECT_EQ(opened.preview->registering_count(), 2u);

  const cashimport::ImportOutcome outcome = cashimport::register_import(*tf, *opened.preview);

  ASSERT_EQ(outcome.kind, cashimport::ImportOutcome::Kind::Registered) << outcome.message;
  EXPECT_EQ(read_bytes("kassaarkiv/kronkass-2025"),
            post_file_bytes({archive_before[0], {"ut12-30-2025Familj Dryck", "300"}}));
  EXPECT_EQ(read_bytes(ui::cash_file), post_file_bytes({cash_before[0], {"ut01-02-2026Familj Mat", "100"}}));
  // The message has one sentence for each file written, with the archive's before the cash book's.
  EXPECT_EQ(outcome.message, importing::registered_message(1, "kassaarkiv/kronkass-2025") + " " +
                                 importing::registered_message(1, "kronkass"));
  // Row 0 got no post, so the indexes are those of the statement and not a count from zero.
  EXPECT_EQ(outcome.rows, (std::vector<std::size_t>{1, 2}));
  // Backed up in the archive's own folder, as the archive's saves are.
  bool backed_up = false;
  // The search goes through the whole folder and looks at the file name alone, so the test does
  // not depend on where the archive keeps its backups.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
    backed_up |= entry.path().filename() == "kronkass-2025-2026-02-03";
  }
  EXPECT_TRUE(backed_up);
}

// A year in two archive files: its rows go to the last one, the full first
// one stays as it was; a full last one refuses them.
TEST_F(Import, RowsOfAYearInTwoArchiveFilesGoIntoItsLastOne) {
  std::filesystem::create_directory("kassaarkiv");
  // 500 posts is the most one file can hold, so the first archive file has no room left.
  const std::vector<Post> full(500, Post{"ut12-01-2025Familj Dryck", "1"});
  write_bytes("kassaarkiv/kronkass-2025", post_file_bytes(full));
  write_bytes("kassaarkiv/kronkass-2025-2", post_file_bytes({{"ut12-02-2025Familj Dryck", "2"}}));
  importing::Statement statement;
  statement.rows = {{{2025, 12, 30}, "SYSTEMBOLAGET", -30000, 3}};
  cashimport::OpenedPreview opened = cashimport::open_preview(statement);
  ASSERT_TRUE(opened.preview);
  const cashimport::ImportOutcome outcome = cashimport::register_import(*tf, *opened.preview);
  ASSERT_EQ(outcome.kind, cashimport::ImportOutcome::Kind::Registered) << outcome.message;
  EXPECT_EQ(outcome.message, importing::registered_message(1, "kassaarkiv/kronkass-2025-2"));
  EXPECT_EQ(read_bytes("kassaarkiv/kronkass-2025"), post_file_bytes(full));
  EXPECT_EQ(read_bytes("kassaarkiv/kronkass-2025-2"),
            post_file_bytes({{"ut12-02-2025Familj Dryck", "2"}, {"ut12-30-2025Familj Dryck", "300"}}));
  EXPECT_EQ(read_bytes(ui::cash_file), post_file_bytes(cash_before));

  // The new file is now the year's last one, and it is full. The second file still has room, so
  // the refusal shows that rows are not moved to an earlier file.
  write_bytes("kassaarkiv/kronkass-2025-3", post_file_bytes(full));
  statement.rows = {{{2025, 12, 31}, "SYSTEMBOLAGET", -100, 3}};
  cashimport::OpenedPreview again = cashimport::open_preview(statement);
  ASSERT_TRUE(again.preview);
  const cashimport::ImportOutcome refused = cashimport::register_import(*tf, *again.preview);
  EXPECT_EQ(refused.kind, cashimport::ImportOutcome::Kind::Refused);
  EXPECT_NE(refused.message.find("kassaarkiv/kronkass-2025-3"), std::string::npos) << refused.message;
  EXPECT_EQ(read_bytes("kassaarkiv/kronkass-2025-3"), post_file_bytes(full));
}

TEST_F(Import, WhenTheCashBookCannotBeWrittenTheLedgerHoldsOnlyTheRowsTheArchiveTook) {
  std::filesystem::create_directory("kassaarkiv");
  // An archive file with no posts, just the end marker. It is enough to make 2025 an archived year
  // with room for the row.
  write_bytes("kassaarkiv/kronkass-2025", post_file_bytes({}));
  // The cash book can still be read, so the import passes its checks and fails only when it
  // writes, after the archive file has been saved.
  std::filesystem::permissions(ui::cash_file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  importing::Statement statement;
  statement.rows = {{{2025, 12, 30}, "SYSTEMBOLAGET", -30000, 3}, {{2026, 1, 2}, "ICA", -10000, 4}};
  cashimport::OpenedPreview opened = cashimport::open_preview(statement);
  ASSERT_TRUE(opened.preview);

  const cashimport::ImportOutcome outcome = cashimport::register_import(*tf, *opened.preview);

  // Failed differs from Refused in that something may already have been written. The message
  // therefore says both that kronkass got nothing and that the archive got one post.
  EXPECT_EQ(outcome.kind, cashimport::ImportOutcome::Kind::Failed);
  EXPECT_NE(outcome.message.find(cp("Ingenting har registrerats i kronkass.")), std::string::npos) << outcome.message;
  EXPECT_NE(outcome.message.find(importing::registered_message(1, "kassaarkiv/kronkass-2025")), std::string::npos);
  EXPECT_EQ(outcome.rows, (std::vector<std::size_t>{0}));
  EXPECT_EQ(read_bytes(ui::cash_file), post_file_bytes(cash_before));
  // Opened from disk again, so the marks come from the ledger file and not from the first preview.
  // The 2025 row must be marked or a new try would add it twice; the 2026 row must stay free to be
  // tried again.
  cashimport::OpenedPreview again = cashimport::open_preview(statement);
  ASSERT_TRUE(again.preview);
  EXPECT_TRUE(again.preview->row(0).imported);
  EXPECT_FALSE(again.preview->row(1).imported);
}

TEST_F(Import, AFullArchiveFileTakesNoneOfTheRows) {
  std::filesystem::create_directory("kassaarkiv");
  const std::vector<Post> full(500, Post{"ut12-01-2025Familj Dryck", "1"});
  write_bytes("kassaarkiv/kronkass-2025", post_file_bytes(full));
  importing::Statement statement;
  statement.rows = {{{2025, 12, 30}, "SYSTEMBOLAGET", -30000, 3}, {{2026, 1, 2}, "ICA", -10000, 4}};
  cashimport::OpenedPreview opened = cashimport::open_preview(statement);
  ASSERT_TRUE(opened.preview);
  const cashimport::ImportOutcome outcome = cashimport::register_import(*tf, *opened.preview);
  EXPECT_EQ(outcome.kind, cashimport::ImportOutcome::Kind::Refused);
  EXPECT_EQ(outcome.message, cp("Arkivfilen kassaarkiv/kronkass-2025 rymmer högst 500 poster och den har inte "
                                "plats för någon fler, men importen har 1. Ingenting har registrerats. Välj bort "
                                "rader av det året och registrera sedan igen."));
  // The ICA row would have had room in the cash book, but one file that is too full stops the
  // import for all files before the first write.
  EXPECT_EQ(read_bytes(ui::cash_file), post_file_bytes(cash_before));
  EXPECT_EQ(read_bytes("kassaarkiv/kronkass-2025"), post_file_bytes(full));
}

TEST_F(Import, TwoPreviewsOfOneStatementRegisterItsRowsOnce) {
  auto first = preview_of("nordea.csv");
  auto second = preview_of("nordea.csv");
  ASSERT_EQ(cashimport::register_import(*tf, *first).kind, cashimport::ImportOutcome::Kind::Registered);
  const std::string after_first = read_bytes(ui::cash_file);
  // The second window was opened before the first registered: the ledger on
  // disk is what counts.
  EXPECT_EQ(cashimport::register_import(*tf, *second).kind, cashimport::ImportOutcome::Kind::Nothing);
  EXPECT_EQ(read_bytes(ui::cash_file), after_first);
}

TEST_F(Import, AFullCashBookTakesNoneOfTheRowsAndSaysHowManyFit) {
  // The limit is 500 posts, so 498 leave room for two, one less than the statement needs.
  std::vector<Post> posts(498, Post{"ut01-02-2026Familj Mat", "1"});
  write_bytes(ui::cash_file, post_file_bytes(posts));
  auto swedbank = preview_of("swedbank.csv");  // three rows with a post, room for two

  const cashimport::ImportOutcome outcome = cashimport::register_import(*tf, *swedbank);

  EXPECT_EQ(outcome.kind, cashimport::ImportOutcome::Kind::Refused);
  EXPECT_EQ(outcome.message,
            cp("Kassafilen kronkass rymmer högst 500 poster och den har plats för 2 till, men importen har 3. "
               "Ingenting har registrerats. Flytta gamla år till arkivet med \"Arkiv > Flytta till arkivet…\" "
               "eller välj bort rader, och registrera sedan igen."));
  EXPECT_EQ(read_bytes(ui::cash_file), post_file_bytes(posts));
  // A refusal leaves no trace: no ledger is made, and the rows stay unmarked so that the same
  // preview can be used again.
  EXPECT_FALSE(std::filesystem::exists(importing::ledger_file));
  EXPECT_FALSE(swedbank->row(0).imported);

  // With one row less it fits exactly: 500 posts, and the message says the file is full now.
  swedbank->set_ticked(1, false);
  // 498 posts and the two rows still ticked make exactly 500, so the limit itself is allowed.
  const cashimport::ImportOutcome fitted = cashimport::register_import(*tf, *swedbank);
  ASSERT_EQ(fitted.kind, cashimport::ImportOutcome::Kind::Registered);
  EXPECT_EQ(fitted.message, importing::registered_message(2, "kronkass") + " " + cash::room_notice(500));
  EXPECT_NE(fitted.message.find(cp("är nu full")), std::string::npos);
  core::ItemTable table;
  // 500 posts of two items each fill items 0 to 999, which puts the end marker at 1000.
  EXPECT_EQ(core::load_items(ui::cash_file, table).end_index, 1000);
}

TEST_F(Import, ADamagedLedgerStopsTheImportBeforeAnythingIsWritten) {
  // The second item is not a list of keys. The ledger is read when the preview is opened, so the
  // import stops there, with an error and no preview.
  write_bytes("kronimport", "\"2026-01\"\r\n\"inga nycklar\"\r\n\"SLUT\"\r\n");
  // The steps of preview_of are written out here, because that helper counts an error from
  // open_preview as a failed test.
  importing::ReadResult read = importing::read_statement_file(fixture("statements/swedbank.csv").string());
  cashimport::OpenedPreview opened = cashimport::open_preview(std::move(read.statement));
  EXPECT_FALSE(opened.preview);
  EXPECT_FALSE(opened.error.empty());
}

TEST_F(Import, ACashBookWhoseLastPostLacksItsAmountIsRefusedBeforeAnythingIsWritten) {
  // A name without its amount makes an odd number of items. Appended posts would then be read one
  // item out of step, with a name taken for the missing amount.
  write_bytes(ui::cash_file, "\"ut01-02-2026Familj Mat\"\r\n\"SLUT\"\r\n");
  // The preview opens all the same; it is the registration that reads the cash book's posts and
  // refuses them.
  auto swedbank = preview_of("swedbank.csv");
  const cashimport::ImportOutcome outcome = cashimport::register_import(*tf, *swedbank);
  EXPECT_EQ(outcome.kind, cashimport::ImportOutcome::Kind::Refused);
  EXPECT_EQ(read_bytes(ui::cash_file), "\"ut01-02-2026Familj Mat\"\r\n\"SLUT\"\r\n");
}

}  // namespace
