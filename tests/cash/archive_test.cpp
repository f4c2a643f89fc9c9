// Moving closed years out of kronkass into the archive: what moves, what the
// dialog says, the files it leaves, and a move cut short by a failing file
// call or a kill, which the next start finishes without doubling or losing
// a post.

#include "cash/archive.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>

#include "cash/period_report.h"
#include "cash/registration.h"
#include "core/backups.h"
#include "core/file_calls.h"
#include "core/folder_lock.h"
#include "core/safe_save.h"
#include "tests/cash/cash_test_support.h"
#include "tests/support/fault_injection.h"
#include "tests/support/killed_calls.h"
#include "ui/cash_archive.h"
#include "ui/history.h"
#include "ui/data_safety.h"
#include "ui/file_messages.h"
#include "ui/startup.h"

namespace {

using namespace cash_testing;
namespace fs = std::filesystem;

const std::string today = "03-15-2026";

// Two equal coffees of 2024, two posts of 2025, the closed months of 2026,
// this month, a later date and a post edited by hand whose date cannot be read.
const std::vector<Post> book = {
    {"ut12-30-2024Tovard Kaffe", "35"},  {"ut12-30-2024Tovard Kaffe", "35"},
    {"in01-25-2025Familj Lön", "20000"}, {"ut02-03-2025Nelma Mat", "410"},
    {"ut01-10-2026Familj Hyra", "8000"}, {"ut02-14-2026Tovard Bio", "120"},
    {"ut03-01-2026Nelma Mat", "300"},    {"ut04-01-2027Familj Hyra", "1"},
    {"ut1-1-2024xTovard Kaffe", "5"},
};

std::vector<Post> posts_at(const std::vector<int>& numbers) {
  std::vector<Post> posts;
  for (int k : numbers) posts.push_back(book[static_cast<std::size_t>(k)]);
  return posts;
}

std::string file_or_nothing(const fs::path& file) { return fs::exists(file) ? read_bytes(file) : std::string("-"); }

// Every file of the cash book, by name, as bytes.
std::map<std::string, std::string> cash_files() {
  std::map<std::string, std::string> files;
  files["kronkass"] = file_or_nothing("kronkass");
  for (int year : {2024, 2025, 2026}) {
    for (int part : {1, 2}) files[ui::archive_file(year, part)] = file_or_nothing(ui::archive_file(year, part));
  }
  files[ui::archive_journal] = file_or_nothing(ui::archive_journal);
  return files;
}

// How many posts the archive of 2024 holds before the move in the fixture:
// none (no file), or 499, so that the move fills it with the first of the
// two equal coffees and starts kronkass-2024-2 with the second.
int archived_2024 = 0;

const Post old_coffee = {"ut06-01-2024Tovard Kaffe", "35"};

// What the fixture's files hold before a move: the archive of 2025 already
// holds one post that reads exactly as one that is to move.
std::map<std::string, std::string> before_move() {
  return {{"kronkass", cash_bytes(book)},
          {ui::archive_file(2024), archived_2024 == 0 ? "-" : cash_bytes(std::vector<Post>(499, old_coffee))},
          {ui::archive_file(2024, 2), "-"},
          {ui::archive_file(2025), cash_bytes({{"in01-25-2025Familj Lön", "20000"}})},
          {ui::archive_file(2025, 2), "-"},
          {ui::archive_file(2026), "-"},
          {ui::archive_file(2026, 2), "-"},
          {ui::archive_journal, "-"}};
}

std::map<std::string, std::string> after_move(bool closed_months) {
  std::vector<Post> archive_2025 = {{"in01-25-2025Familj Lön", "20000"}};
  for (const Post& post : posts_at({2, 3})) archive_2025.push_back(post);
  std::vector<Post> archive_2024(static_cast<std::size_t>(archived_2024), old_coffee);
  archive_2024.push_back(book[0]);
  if (archived_2024 == 0) archive_2024.push_back(book[1]);
  return {{"kronkass", cash_bytes(closed_months ? posts_at({6, 7, 8}) : posts_at({4, 5, 6, 7, 8}))},
          {ui::archive_file(2024), cash_bytes(archive_2024)},
          {ui::archive_file(2024, 2), archived_2024 == 0 ? "-" : cash_bytes(posts_at({1}))},
          {ui::archive_file(2025), cash_bytes(archive_2025)},
          {ui::archive_file(2025, 2), "-"},
          {ui::archive_file(2026), closed_months ? cash_bytes(posts_at({4, 5})) : "-"},
          {ui::archive_file(2026, 2), "-"},
          {ui::archive_journal, "-"}};
}

void write_fixture() {
  write_cash(book);
  fs::create_directory(ui::archive_folder);
  for (const auto& [file, bytes] : before_move()) {
    if (file.starts_with(ui::archive_folder) && bytes != "-") write_bytes(file, bytes);
  }
  write_bytes(ui::budget_file, cash_bytes({{"ut2026Tovard Bio", "100"}}));
}

// The fixture with the archive of 2024 as given, for one test.
struct Archived2024 {
  explicit Archived2024(int posts) { archived_2024 = posts; }
  ~Archived2024() { archived_2024 = 0; }
  Archived2024(const Archived2024&) = delete;
  Archived2024& operator=(const Archived2024&) = delete;
};

class ArchiveMove : public ::testing::Test {
 protected:
  ~ArchiveMove() override { core::unlock_data_folder(); }
  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf{',', today};
  ui::MainWindow& form = *tf;
};

struct PlanCase {
  const char* name;
  bool closed_months;
  std::string today;
  std::vector<std::pair<int, std::vector<int>>> years;  // year, post numbers
};

void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }

class ArchivePlanning : public ::testing::TestWithParam<PlanCase> {};

TEST_P(ArchivePlanning, TakesTheClosedYearsAndOnRequestTheClosedMonths) {
  auto table = std::make_unique<core::ItemTable>();
  int slot = 0;
  for (const Post& post : book) {
    table->set(slot++, cp(post.description));
    table->set(slot++, cp(post.amount));
  }
  table->set(slot, "SLUT");
  const cash::ArchivePlan plan = cash::plan_archive_move(*table, slot, GetParam().today, GetParam().closed_months,
                                                         [](int) { return ui::ArchiveEnd{}; });
  std::vector<std::pair<int, std::vector<int>>> years;
  for (const auto& year : plan.years) years.emplace_back(year.year, year.posts);
  EXPECT_EQ(years, GetParam().years);
  EXPECT_EQ(plan.cash_posts, 9);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, ArchivePlanning,
    ::testing::Values(PlanCase{"YearsOnly", false, today, {{2024, {0, 1}}, {2025, {2, 3}}}},
                      PlanCase{"WithClosedMonths", true, today, {{2024, {0, 1}}, {2025, {2, 3}}, {2026, {4, 5}}}},
                      // In January no month of the year is closed yet.
                      PlanCase{"JanuaryMonths", true, "01-31-2026", {{2024, {0, 1}}, {2025, {2, 3}}}},
                      PlanCase{"EarlyClock", false, "06-01-2025", {{2024, {0, 1}}}},
                      // Years later: every readable date but none to come is closed.
                      PlanCase{"LaterYear", false, "01-01-2028",
                               {{2024, {0, 1}}, {2025, {2, 3}}, {2026, {4, 5, 6}}, {2027, {7}}}},
                      PlanCase{"UnreadableToday", true, "someday", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole move is one step of undo: the archive files and kronkass come
// back byte for byte (a year file the move made goes again), and a redo
// moves the same posts again.
TEST_F(ArchiveMove, IsOneStepThatUndoTakesBackAndRedoMakesAgain) {
  for (int held_2024 : {0, 499}) {
    SCOPED_TRACE("kronkass-2024 held " + std::to_string(held_2024) + " posts");
    const Archived2024 fixture(held_2024);
    fs::remove_all(ui::archive_folder);
    testing_support::TestForm tf{',', today};
    ui::MainWindow& form = *tf;
    write_fixture();
    cash::move_to_archive(form, [](const ui::ArchiveChoice&) { return std::optional<bool>(true); });
    ASSERT_EQ(cash_files(), after_move(true));
    ASSERT_NE(form.history.undo_step(), nullptr);
    EXPECT_EQ(form.history.undo_step()->label, cp("Flytta 6 poster till arkivet"));

    ASSERT_TRUE(ui::undo_change(form));
    EXPECT_EQ(cash_files(), before_move());
    EXPECT_EQ(form.history.undo_step(), nullptr);
    EXPECT_EQ(form.cash_items.at(0), cp("ut12-30-2024Tovard Kaffe"));

    ASSERT_TRUE(ui::redo_change(form));
    EXPECT_EQ(cash_files(), after_move(true));
  }
}

TEST_F(ArchiveMove, TheDialogIsToldWhatMovesAndTheFilesHoldExactlyThat) {
  write_fixture();
  std::optional<ui::ArchiveChoice> asked;
  cash::move_to_archive(form, [&](const ui::ArchiveChoice& choice) {
    asked = choice;
    return std::optional<bool>(true);
  });

  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->years_text, cp("Från kassafilen kronkass (9 poster) flyttas 4 poster till arkivet:\n"
                                  "  2024: 2 poster till kassaarkiv/kronkass-2024\n"
                                  "  2025: 2 poster till kassaarkiv/kronkass-2025\n"
                                  "Kvar i kronkass: 5 poster."));
  EXPECT_EQ(asked->months_text, cp("Från kassafilen kronkass (9 poster) flyttas 6 poster till arkivet:\n"
                                   "  2024: 2 poster till kassaarkiv/kronkass-2024\n"
                                   "  2025: 2 poster till kassaarkiv/kronkass-2025\n"
                                   "  januari 2026: 1 post till kassaarkiv/kronkass-2026\n"
                                   "  februari 2026: 1 post till kassaarkiv/kronkass-2026\n"
                                   "Kvar i kronkass: 3 poster."));
  EXPECT_TRUE(asked->years_movable);
  EXPECT_TRUE(asked->months_movable);
  EXPECT_TRUE(asked->months_possible);
  EXPECT_EQ(asked->months_caption, cp("Flytta även de avslutade månaderna i år (januari–februari 2026)"));

  EXPECT_EQ(cash_files(), after_move(true));
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text,
            cp("6 poster har flyttats till arkivet i mappen kassaarkiv. Kvar i kassafilen kronkass: 3 poster."));
  // The window's table holds what is left, ready for the next registration.
  EXPECT_EQ(form.cash_items.at(0), cp("ut03-01-2026Nelma Mat"));
  EXPECT_EQ(form.cash_items.at(6), "SLUT");
  // The archive file that stood there was copied first, beside itself.
  EXPECT_EQ(core::backups_of(std::string(ui::archive_folder) + "/" + core::backup_folder_name, "kronkass-2025"),
            std::vector<std::string>{"kronkass-2025-2026-03-15"});
}

// A copy of an archive file that could not be taken is named where it
// would have gone: beside the archive file, not in the data folder's copies.
TEST_F(ArchiveMove, AMissedBackupOfAnArchiveFileIsNamedInItsOwnFolder) {
  write_fixture();
  testing_support::TestForm undated{',', "soon"};
  auto table = std::make_unique<core::ItemTable>();
  const core::LoadResult loaded = ui::load_archive_part(".", 2025, 1, *table);
  ASSERT_TRUE(loaded.ok());
  core::SaveRequest request;
  request.last_index = loaded.end_index - 1;
  EXPECT_FALSE(ui::save_data_file(*undated, ui::archive_file(2025), *table, request));
  ASSERT_EQ(undated.dialogs.messages.size(), 1u);
  EXPECT_EQ(undated.dialogs.messages[0].text,
            ui::backup_error_text({core::FileProblem::NotWritable,
                                   "kassaarkiv/" + std::string(core::backup_folder_name) + "/kronkass-2025-soon",
                                   EINVAL}));
}

TEST_F(ArchiveMove, CancelOrNothingToMoveChangesNothing) {
  write_fixture();
  cash::move_to_archive(form, [](const ui::ArchiveChoice&) { return std::optional<bool>(); });
  EXPECT_EQ(cash_files(), before_move());
  EXPECT_TRUE(tf.dialogs.messages.empty());

  write_cash(posts_at({6, 7}));
  std::optional<ui::ArchiveChoice> asked;
  cash::move_to_archive(form, [&](const ui::ArchiveChoice& choice) {
    asked = choice;
    return std::optional<bool>(false);
  });
  ASSERT_TRUE(asked);
  EXPECT_FALSE(asked->years_movable);
  EXPECT_EQ(asked->years_text, cp("Kassafilen kronkass har inga poster från avslutade år att flytta."));
  EXPECT_EQ(read_bytes(ui::cash_file), cash_bytes(posts_at({6, 7})));
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text, cp("Ingen post har flyttats till arkivet."));
}

// An archive file holds 500 posts as kronkass does: a move fills the year's
// last file and goes on in a new one, named in the dialog, and every reader
// takes both.
TEST_F(ArchiveMove, AYearWhoseArchiveFileIsFullGoesOnInItsNextPart) {
  write_fixture();
  const std::vector<Post> first(499, {"ut06-01-2024Tovard Kaffe", "35"});
  write_bytes(ui::archive_file(2024), cash_bytes(first));
  std::optional<ui::ArchiveChoice> asked;
  cash::move_to_archive(form, [&](const ui::ArchiveChoice& choice) {
    asked = choice;
    return std::optional<bool>(false);
  });
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->years_text, cp("Från kassafilen kronkass (9 poster) flyttas 4 poster till arkivet:\n"
                                  "  2024: 1 post till kassaarkiv/kronkass-2024 och 1 post till "
                                  "kassaarkiv/kronkass-2024-2\n"
                                  "  2025: 2 poster till kassaarkiv/kronkass-2025\n"
                                  "Kvar i kronkass: 5 poster."));
  EXPECT_EQ(read_bytes(ui::cash_file), cash_bytes(posts_at({4, 5, 6, 7, 8})));
  std::vector<Post> filled = first;
  filled.push_back(book[0]);
  EXPECT_EQ(read_bytes(ui::archive_file(2024)), cash_bytes(filled));
  EXPECT_EQ(read_bytes("kassaarkiv/kronkass-2024-2"), cash_bytes(posts_at({1})));
  EXPECT_EQ(ui::archive_parts(".", 2024), (std::vector<int>{1, 2}));
  EXPECT_EQ(ui::archived_years("."), (std::vector<int>{2024, 2025}));

  // The next move goes on in the second file; a full one is started anew.
  write_cash({{"ut12-31-2024Nelma Mat", "77"}, {"ut03-01-2026Nelma Mat", "300"}});
  tf.dialogs.messages.clear();
  cash::move_to_archive(form, [&](const ui::ArchiveChoice& choice) {
    asked = choice;
    return std::optional<bool>(false);
  });
  EXPECT_EQ(asked->years_text, cp("Från kassafilen kronkass (2 poster) flyttas 1 post till arkivet:\n"
                                  "  2024: 1 post till kassaarkiv/kronkass-2024-2\n"
                                  "Kvar i kronkass: 1 post."));
  EXPECT_EQ(read_bytes("kassaarkiv/kronkass-2024-2"),
            cash_bytes({book[1], {"ut12-31-2024Nelma Mat", "77"}}));
  EXPECT_EQ(read_bytes(ui::archive_file(2024)), cash_bytes(filled));
}

// The names of a year's files, and the names that are no part of one.
TEST(ArchiveParts, AreListedInReadingOrderAndOnlyTheProgramsOwnNames) {
  testing_support::TemporaryFolder folder;
  fs::create_directory(ui::archive_folder);
  EXPECT_EQ(ui::archive_file(2025), "kassaarkiv/kronkass-2025");
  EXPECT_EQ(ui::archive_file(2025, 1), "kassaarkiv/kronkass-2025");
  EXPECT_EQ(ui::archive_file(2025, 12), "kassaarkiv/kronkass-2025-12");
  for (const char* name : {"kronkass-2025-10", "kronkass-2025", "kronkass-2025-2", "kronkass-2024-3",
                           "kronkass-2025-1", "kronkass-2025-02", "kronkass-2025-x", "kronkass-2025-2.bak",
                           "kronkass-0999", "kronkass-2023-2026-03-15"}) {
    write_bytes(std::string(ui::archive_folder) + "/" + name, cash_bytes({}));
  }
  fs::create_directory("kassaarkiv/kronkass-2026");  // a folder is no archive file
  EXPECT_EQ(ui::archive_parts(".", 2025), (std::vector<int>{1, 2, 10}));
  EXPECT_EQ(ui::archive_parts(".", 2024), (std::vector<int>{3}));
  EXPECT_EQ(ui::archived_years("."), (std::vector<int>{2024, 2025}));
  EXPECT_EQ(ui::archive_files("."), (std::vector<std::string>{"kassaarkiv/kronkass-2024-3", "kassaarkiv/kronkass-2025",
                                                              "kassaarkiv/kronkass-2025-2",
                                                              "kassaarkiv/kronkass-2025-10"}));
  ui::ArchiveEnd end;
  write_bytes("kassaarkiv/kronkass-2025-10", cash_bytes({{"ut01-01-2025Nelma Mat", "1"}}));
  EXPECT_FALSE(ui::archive_end(".", 2025, end));
  EXPECT_EQ(end.part, 10);
  EXPECT_EQ(end.posts, 1);
  EXPECT_FALSE(ui::archive_end(".", 2019, end));
  EXPECT_EQ(end.part, 0);
  // A part that cannot be read is the year's error, and nothing is kept.
  write_bytes("kassaarkiv/kronkass-2025-2", "\"ut01-01-2025Nelma Mat\"\r\n");
  ui::ArchiveYear year;
  EXPECT_TRUE(ui::load_archive_year(".", 2025, year));
  EXPECT_TRUE(year.files.empty());
}

TEST_F(ArchiveMove, AJournalThatDoesNotFitTheFilesIsReportedAndNothingChanges) {
  write_fixture();
  // Says kronkass held 12 posts: it holds 9, which is neither before nor after.
  ui::ArchiveJournal journal;
  journal.cash_posts_before = 12;
  journal.years = {{2024, 0, {0, 1}}};
  write_bytes(ui::archive_journal, ui::journal_bytes(journal));
  ui::form_load(form);
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_NE(tf.dialogs.messages[0].text.find(cp("stämmer inte med den. Inget har ändrats.")), std::string::npos);
  std::map<std::string, std::string> expected = before_move();
  expected[ui::archive_journal] = ui::journal_bytes(journal);
  EXPECT_EQ(cash_files(), expected);

  write_bytes(ui::archive_journal, "\"Kronvakt kassaflytt 1\"\r\n\"x\"\r\n\"SLUT\"\r\n");
  tf.dialogs.messages.clear();
  cash::move_to_archive(form, [](const ui::ArchiveChoice&) { return std::optional<bool>(true); });
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_NE(tf.dialogs.messages[0].text.find(cp("kan inte läsas som en flyttning")), std::string::npos);
  EXPECT_EQ(read_bytes(ui::cash_file), cash_bytes(book));
}

// Every file is checked before any is written: a journal whose second file
// does not fit leaves the first as it was too, or the coffees of 2024 would
// stand both in kronkass and in kronkass-2024.
TEST_F(ArchiveMove, AJournalThatDoesNotFitALaterFileWritesNoneOfThem) {
  write_fixture();
  const std::string other_2025 = cash_bytes({{"in01-25-2025Familj Lön", "20000"}, {"ut05-05-2025Nelma Mat", "1"}});
  write_bytes(ui::archive_file(2025), other_2025);  // the journal says it held 1 post
  ui::ArchiveJournal journal;
  journal.cash_posts_before = 9;
  journal.years = {{2024, 0, {0, 1}}, {2025, 1, {2, 3}}};
  write_bytes(ui::archive_journal, ui::journal_bytes(journal));
  ui::form_load(form);
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_NE(tf.dialogs.messages[0].text.find(cp("stämmer inte med den. Inget har ändrats.")), std::string::npos);
  std::map<std::string, std::string> expected = before_move();
  expected[ui::archive_file(2025)] = other_2025;
  expected[ui::archive_journal] = ui::journal_bytes(journal);
  EXPECT_EQ(cash_files(), expected);
}

// What the files may hold once a start has run after a move that failed or
// was killed at some point: as before, when the journal never came to stand
// whole, or as after the move, when it did.
void expect_whole_or_untouched(const std::map<std::string, std::string>& files, bool journal_written) {
  if (journal_written) {
    EXPECT_EQ(files, after_move(true));
  } else {
    EXPECT_EQ(files, before_move());
  }
}

void expect_no_temporaries() {
  for (const std::string& dir : {std::string("."), std::string(ui::archive_folder),
                                 std::string(ui::archive_folder) + "/" + core::backup_folder_name}) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(dir, ignored)) {
      EXPECT_FALSE(core::is_own_temporary(entry.path().filename().string())) << entry.path();
    }
  }
}

// A start after the move: finishes what the journal names, then checks.
void start_again_and_check(bool journal_written) {
  testing_support::TestForm next{',', today};
  ui::form_load(*next);
  core::unlock_data_folder();
  EXPECT_FALSE(next->ended());
  expect_whole_or_untouched(cash_files(), journal_written);
  expect_no_temporaries();
  const bool finished = !next.dialogs.messages.empty();
  EXPECT_EQ(finished, journal_written && next.dialogs.messages.size() == 1);
  if (finished) {
    EXPECT_EQ(next.dialogs.messages[0].text,
              cp("En flyttning till arkivet avbröts förra gången programmet var igång. Den är nu slutförd: 6 "
                 "poster ligger i arkivet och ingen finns kvar två gånger."));
  }
}

// With the archive of 2024 empty, and with it one post short of full, so
// that the move fills it and starts its second file.
TEST_F(ArchiveMove, AFailingFileCallAtAnyStepIsFinishedOrUndoneByTheNextStart) {
  using testing_support::Call;
  for (int held_2024 : {0, 499}) {
    SCOPED_TRACE("kronkass-2024 held " + std::to_string(held_2024) + " posts");
    const Archived2024 fixture(held_2024);
    int faults = 0;
    int finished_at_start = 0;
    for (Call call : {Call::Open, Call::Write, Call::FlushFile, Call::FlushFolder, Call::Close, Call::Rename,
                      Call::Fchmod, Call::Unlink, Call::Mkdir, Call::Lstat, Call::Stat, Call::Fstat,
                      Call::Realpath}) {
      for (int nth = 1; nth < 400; ++nth) {
        SCOPED_TRACE(testing_support::call_name(call) + " number " + std::to_string(nth) + " fails");
        fs::remove_all(ui::archive_folder);
        write_fixture();
        testing_support::TestForm moving{',', today};
        bool hit = false;
        {
          testing_support::InjectedFault fault(call, nth, EIO);
          cash::move_to_archive(*moving, [](const ui::ArchiveChoice&) { return std::optional<bool>(true); });
          hit = fault.hit();
        }
        if (!hit) {
          EXPECT_EQ(cash_files(), after_move(true));
          break;
        }
        ++faults;
        const bool told_done = std::any_of(moving.dialogs.messages.begin(), moving.dialogs.messages.end(),
                                           [](const auto& m) { return m.text.find(cp("har flyttats")) != std::string::npos; });
        const bool journal_written = fs::exists(ui::archive_journal) || cash_files() == after_move(true);
        // Told done only when it is; else the user was told why not.
        if (told_done) {
          EXPECT_EQ(cash_files(), after_move(true));
        } else {
          EXPECT_FALSE(moving.dialogs.messages.empty());
        }
        // Never a post lost or doubled in what the reports read, even before
        // the next start: kronkass is rewritten only after every archive file.
        if (read_bytes(ui::cash_file) != cash_bytes(book)) {
          EXPECT_EQ(read_bytes(ui::cash_file), after_move(true)["kronkass"]);
          for (int year : {2024, 2025, 2026}) {
            for (int part : {1, 2}) {
              EXPECT_EQ(file_or_nothing(ui::archive_file(year, part)), after_move(true)[ui::archive_file(year, part)]);
            }
          }
        }
        if (fs::exists(ui::archive_journal)) ++finished_at_start;
        start_again_and_check(journal_written);
      }
    }
    std::cout << "faults: " << faults << ", finished at the next start: " << finished_at_start << "\n";
    EXPECT_GT(finished_at_start, 10);
  }
}

[[noreturn]] void move_killed_after(int calls) {
  testing_support::TestForm moving{',', today};
  testing_support::kill_after_file_calls(calls, 512);
  cash::move_to_archive(*moving, [](const ui::ArchiveChoice&) { return std::optional<bool>(true); });
  core::file_calls() = core::system_file_calls();
  ::_exit(cash_files() == after_move(true) ? 0 : 3);
}

TEST_F(ArchiveMove, AKilledMoveIsFinishedByTheNextStartWithoutDoublingAPost) {
  for (int held_2024 : {0, 499}) {
    SCOPED_TRACE("kronkass-2024 held " + std::to_string(held_2024) + " posts");
    const Archived2024 fixture(held_2024);
    int kills = 0;
    int finished_at_start = 0;
    bool moved = false;
    for (int calls = 0; !moved && calls < 2000; ++calls) {
      SCOPED_TRACE("killed after " + std::to_string(calls) + " file calls of the move");
      fs::remove_all(ui::archive_folder);
      write_fixture();
      const std::optional<int> exited = testing_support::exit_status_in_child([&] { move_killed_after(calls); });
      if (exited) {
        ASSERT_EQ(*exited, 0) << "the move did not end with the files moved";
        moved = true;
      } else {
        ++kills;
      }
      const bool journal_written = fs::exists(ui::archive_journal) || cash_files() == after_move(true);
      if (fs::exists(ui::archive_journal)) ++finished_at_start;
      start_again_and_check(journal_written);
    }
    EXPECT_TRUE(moved) << "the move never ended";
    std::cout << "kills: " << kills << ", finished at the next start: " << finished_at_start << "\n";
    // Killed inside each of the four saves (five with a second file of
    // 2024), or the test proves little.
    EXPECT_GT(finished_at_start, held_2024 == 0 ? 20 : 25);
  }
}

}  // namespace

namespace {

using namespace cash_testing;

// Post k of a year: 25 a month, registered on days 1 to 25, each of its own
// amount.
Post post_of(int year, int k) {
  const int month = k / 25 + 1;
  const int day = k % 25 + 1;
  char date[11];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", month, day, year);
  return {std::string("ut") + date + "Familj Mat", std::to_string(k + 1)};
}

// Five years of 300 posts each, kept in a file of 500: each January the
// year gone by moves to the archive, and the cash book stays open for
// registration, its months reported as before.
TEST(ArchiveYearByYear, FiveYearsOf300PostsStayUsable) {
  testing_support::TemporaryFolder folder;
  std::vector<Post> in_kronkass;
  for (int year = 2021; year <= 2026; ++year) {
    // The year's first 20 posts, in January, before the old year moves.
    for (int k = 0; k < 20; ++k) in_kronkass.push_back(post_of(year, k));
    write_cash(in_kronkass);
    testing_support::TestForm january{'.', "01-21-" + std::to_string(year)};
    cash::move_to_archive(*january, [](const ui::ArchiveChoice&) { return std::optional<bool>(false); });
    if (year > 2021) {
      ASSERT_EQ(january.dialogs.messages.size(), 1u) << year;
      EXPECT_EQ(january.dialogs.messages[0].text,
                cp("300 poster har flyttats till arkivet i mappen kassaarkiv. Kvar i kassafilen kronkass: 20 "
                   "poster."));
    }
    in_kronkass.erase(in_kronkass.begin(), in_kronkass.end() - 20);
    ASSERT_EQ(read_bytes(ui::cash_file), cash_bytes(in_kronkass)) << year;
    if (year == 2026) break;
    for (int k = 20; k < 300; ++k) in_kronkass.push_back(post_of(year, k));
  }
  EXPECT_EQ(ui::archived_years("."), (std::vector<int>{2021, 2022, 2023, 2024, 2025}));
  for (int year = 2021; year <= 2025; ++year) {
    std::vector<Post> expected;
    for (int k = 0; k < 300; ++k) expected.push_back(post_of(year, k));
    EXPECT_EQ(read_bytes(ui::archive_file(year)), cash_bytes(expected)) << year;
  }

  // A registration goes in, without a word about room.
  testing_support::TestForm tf{',', "01-22-2026"};
  ui::MainWindow& form = *tf;
  hold_budget(form, {{"ut2026Familj Mat", "4000"}}, 0);
  form.antal.set_caption("1");
  tf.dialogs.answers = {"55"};
  cash::command6_click(form);
  EXPECT_TRUE(tf.dialogs.messages.empty());
  in_kronkass.push_back({"ut01-22-2026Familj Mat", "55"});
  EXPECT_EQ(read_bytes(ui::cash_file), cash_bytes(in_kronkass));

  // June 2023 from its archive: posts 125 to 149, amounts 126 to 150.
  form.v_year.set_caption("2023");
  form.v_manad.set_caption("6");
  cash::command7_click(form);
  EXPECT_EQ(form.checker1.caption(), "25");
  EXPECT_EQ(form.Label13.caption(), "3450");
  EXPECT_EQ(form.List2.lines().front(), "Familj Mat  126");
}

}  // namespace

namespace {

// A journal the program would never write is not acted on: the one year
// named twice would let the second entry take the first one's post (an
// equal coffee) for its own, and a post would be lost.
TEST(ArchiveJournal, IsReadBackAndOnlyAsWritten) {
  ui::ArchiveJournal journal;
  journal.cash_posts_before = 9;
  journal.years = {{2024, 3, {0, 1}}, {2025, 0, {2, 5}}};
  const auto parse = [](const std::string& bytes) {
    auto table = std::make_unique<core::ItemTable>();
    const core::LoadResult loaded = core::parse_items(bytes, *table, "flyttning");
    return loaded.ok() ? ui::parse_journal(*table, loaded.end_index) : std::nullopt;
  };
  const auto back = parse(ui::journal_bytes(journal));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->cash_posts_before, 9);
  ASSERT_EQ(back->years.size(), 2u);
  EXPECT_EQ(back->years[1].year, 2025);
  EXPECT_EQ(back->years[1].posts, (std::vector<int>{2, 5}));
  EXPECT_EQ(back->years[0].posts_before, 3);

  const std::vector<ui::ArchiveJournal> refused = {
      {9, {{2024, 0, {0}}, {2024, 0, {1}}}},  // a year twice
      {9, {{2024, 0, {0}}, {2025, 0, {0}}}},  // a post twice
      {9, {{2024, 0, {9}}}},                  // a post kronkass did not hold
      {9, {{2024, 0, {3, 1}}}},               // out of order
      {9, {{2024, 499, {0, 1}}}},             // more than an archive file holds
      {9, {{24, 0, {0}}}},                    // no year of four digits
      {9, {}},                                // nothing to move
  };
  for (const ui::ArchiveJournal& bad : refused) EXPECT_FALSE(parse(ui::journal_bytes(bad)));
  EXPECT_FALSE(parse("\"Kronvakt kassaflytt 2\"\r\n\"9\"\r\n\"0\"\r\n\"SLUT\"\r\n"));
}

// A year's posts that fill its last file and start the next: each file is
// named once, the filled one full, the next one new and with the later posts.
TEST(ArchiveJournal, NamesEachFileOfAYearOnceAndInOrder) {
  const auto parse = [](const std::string& bytes) {
    auto table = std::make_unique<core::ItemTable>();
    const core::LoadResult loaded = core::parse_items(bytes, *table, "flyttning");
    return loaded.ok() ? ui::parse_journal(*table, loaded.end_index) : std::nullopt;
  };
  const ui::ArchiveJournal journal = {9, {{2024, 498, {0, 1}, 3}, {2024, 0, {4, 5}, 4}, {2025, 0, {2}, 1}}};
  const std::string bytes = ui::journal_bytes(journal);
  EXPECT_TRUE(bytes.starts_with("\"Kronvakt kassaflytt 2\"\r\n\"9\"\r\n\"3\"\r\n\"2024\"\r\n\"3\"\r\n\"498\"\r\n"))
      << bytes;
  const auto back = parse(bytes);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->years.size(), 3u);
  EXPECT_EQ(back->years[0].part, 3);
  EXPECT_EQ(back->years[1].part, 4);
  EXPECT_EQ(back->years[1].posts, (std::vector<int>{4, 5}));
  EXPECT_EQ(back->years[2].part, 1);
  EXPECT_EQ(back->moved(), 5);

  const std::vector<ui::ArchiveJournal> refused = {
      {9, {{2024, 497, {0, 1}, 1}, {2024, 0, {4}, 2}}},  // the first file not filled
      {9, {{2024, 498, {0, 1}, 1}, {2024, 0, {4}, 3}}},  // a file skipped
      {9, {{2024, 498, {0, 1}, 2}, {2024, 0, {4}, 2}}},  // the same file twice
      {9, {{2024, 498, {0, 1}, 1}, {2024, 1, {4}, 2}}},  // a next file that held posts
      {9, {{2024, 498, {0, 4}, 1}, {2024, 0, {1}, 2}}},  // a next file of earlier posts
      {9, {{2025, 0, {2}, 1}, {2024, 0, {0}, 1}}},       // the years out of order
      {9, {{2024, 0, {0}, 0}}},                          // no file 0
      {9, {{2024, 0, {0}, 1000}}},                       // past the last file
  };
  for (const ui::ArchiveJournal& bad : refused) EXPECT_FALSE(parse(ui::journal_bytes(bad))) << ui::journal_bytes(bad);
  // The tag of one version with the entries of the other is no journal.
  std::string mixed = bytes;
  mixed.replace(mixed.find('2'), 1, "1");
  EXPECT_FALSE(parse(mixed));
}

// The journal of the versions that kept one file a year, as they wrote it
// for the fixture's move with the closed months: its files are the first
// parts. Whatever step it was cut short after, the start finishes it.
TEST_F(ArchiveMove, AJournalOfOneFileAYearIsFinishedAsBefore) {
  const std::string old_journal =
      "\"Kronvakt kassaflytt 1\"\r\n\"9\"\r\n\"3\"\r\n"
      "\"2024\"\r\n\"0\"\r\n\"2\"\r\n\"0\"\r\n\"1\"\r\n"
      "\"2025\"\r\n\"1\"\r\n\"2\"\r\n\"2\"\r\n\"3\"\r\n"
      "\"2026\"\r\n\"0\"\r\n\"2\"\r\n\"4\"\r\n\"5\"\r\n\"SLUT\"\r\n";
  // The files the old version had written when it stopped, in its order.
  const std::vector<std::string> written_in_order = {ui::archive_file(2024), ui::archive_file(2025),
                                                      ui::archive_file(2026), "kronkass"};
  for (std::size_t done = 0; done <= written_in_order.size(); ++done) {
    SCOPED_TRACE("stopped after " + std::to_string(done) + " files");
    fs::remove_all(ui::archive_folder);
    write_fixture();
    write_bytes(ui::archive_journal, old_journal);
    for (std::size_t k = 0; k < done; ++k) {
      write_bytes(written_in_order[k], after_move(true)[written_in_order[k]]);
    }
    testing_support::TestForm next{',', today};
    ui::form_load(*next);
    core::unlock_data_folder();
    EXPECT_EQ(cash_files(), after_move(true));
    ASSERT_EQ(next.dialogs.messages.size(), 1u);
    EXPECT_NE(next.dialogs.messages[0].text.find(cp("Den är nu slutförd: 6 poster")), std::string::npos);
  }
}

}  // namespace
