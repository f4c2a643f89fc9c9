// The household's own names: the rules a set of names keeps, the rename of
// every description in both data files (all or nothing), "kronhush" at
// start, and a rename that a killed program left halfway (this version's,
// through the change journal, and an earlier version's note).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>

#include "app/wiring.h"
#include "core/backups.h"
#include "core/cp1252.h"
#include "core/file_calls.h"
#include "tests/support/fake_platform.h"
#include "tests/support/fault_injection.h"
#include "tests/support/killed_calls.h"
#include "ui/change_journal.h"
#include "ui/data_files.h"
#include "ui/household_names.h"
#include "ui/history.h"
#include "ui/household_rename.h"
#include "ui/startup.h"

namespace {

using testing_support::Call;
using testing_support::fixture;
using testing_support::InjectedFault;
using testing_support::item_file_bytes;
using testing_support::read_bytes;
using testing_support::TemporaryFolder;
using testing_support::TestForm;
using testing_support::write_bytes;
namespace fs = std::filesystem;

std::string cp(const std::string& utf8) { return core::w1252(utf8); }

ui::HouseholdNames cp_names(const std::string& a, const std::string& b, const std::string& c) {
  return {cp(a), cp(b), cp(c)};
}

// A window whose boxes hold captions of at most so many characters.
class CountingFit : public ui::CaptionFit {
 public:
  bool fits(std::string_view control, const std::string& caption) const override {
    const auto most = limits.find(std::string(control));
    return most != limits.end() && caption.size() <= most->second;
  }
  std::map<std::string, std::size_t> limits = {{"Label5", 12}, {"Label6", 11}, {"Label7", 12}, {"Label2", 45}};
};

// ---------------------------------------------------------------------------
// The rules.

struct NamesCase {
  const char* what;
  std::array<const char*, 3> names;  // UTF-8 as typed
  const char* refusal;               // UTF-8; empty: accepted
  std::array<const char*, 3> codes;  // when accepted
};

const NamesCase names_cases[] = {
    {"the standard names", {"Tovard", "Nelma", "Familj"}, "", {"Tov", "Nel", "Fam"}},
    {"an ordinary household", {"Anna", "Erik", "Hemmet"}, "", {"Ann", "Eri", "Hem"}},
    {"two-letter names", {"Bo", "Li", "Vi"}, "", {"Bo ", "Li ", "Vi "}},
    {"Å, Ä and Ö", {"Åsa", "Örjan", "Ängen"}, "", {"Åsa", "Örj", "Äng"}},
    {"a hyphen inside", {"Anna-Lena", "Per", "Hemmet"}, "", {"Ann", "Per", "Hem"}},
    {"codes differing only in case", {"Eva", "EVa", "Hus"}, "", {"Eva", "EVa", "Hus"}},
    {"clashing codes", {"Tovard", "Tove", "Familj"},
     "Andra personen: namnet ”Tove” ger samma kod (Tov) som Första personen ”Tovard”. Välj ett namn som "
     "börjar annorlunda.",
     {}},
    {"a shared name clashing with the first", {"Bo", "Eva", "Bo"},
     "Gemensamt: namnet ”Bo” ger samma kod (Bo) som Första personen ”Bo”. Välj ett namn som börjar "
     "annorlunda.",
     {}},
    {"too long for its box", {"Anna", "Christoffer", "Hemmet"},
     "Andra personen: namnet ”Christoffer” får inte plats i fönstrets ruta ”Christoffer ut”. Där ryms ett "
     "namn på högst 8 tecken som dessa. Välj ett kortare namn.",
     {}},
    {"together too long for the description's caption", {"Annabell", "Karolin", "Hemmeten"},
     "Namnen ”Annabell”, ”Karolin” och ”Hemmeten” får inte plats tillsammans i rubriken ovanför "
     "beskrivningsrutan (”in/utåååå/Annabell/Karolin/Hemmeten benämning p?”). Välj kortare namn.",
     {}},
    {"a blank", {"Anna Lena", "Erik", "Hemmet"},
     "Första personen: namnet ”Anna Lena” har ett mellanslag. Ett namn står i varje beskrivning följt av ett "
     "mellanslag och får därför inte själv ha något; skriv till exempel Anna-Lena.",
     {}},
    {"a quote", {"Anna", "Er\"ik", "Hemmet"},
     "Andra personen: namnet ”Er\"ik” har ett citattecken, som filerna inte kan lagra.", {}},
    {"one letter", {"Anna", "Erik", "B"},
     "Gemensamt: namnet ”B” är för kort. Ett namn behöver minst två bokstäver, som Bo eller Li.", {}},
    {"nothing", {"", "Erik", "Hemmet"},
     "Första personen: namnet saknas. Skriv ett namn på minst två bokstäver.", {}},
    {"a digit", {"Anna", "Erik2", "Hemmet"},
     "Andra personen: namnet ”Erik2” har tecknet ”2”. Ett namn får bara ha bokstäver, bindestreck, "
     "apostrof och punkt.",
     {}},
    {"a hyphen first", {"-Bo", "Erik", "Hemmet"}, "Första personen: namnet ”-Bo” ska börja med en bokstav.", {}},
    {"a character outside Windows-1252", {"Łukasz", "Erik", "Hemmet"},
     "Första personen: namnet ”?ukasz” har ett tecken som filerna inte kan lagra (de rymmer bara "
     "Windows-1252, som har å, ä, ö och de flesta europeiska bokstäver).",
     {}},
};

TEST(HouseholdNames, EachSetIsRefusedWithItsReasonOrGivesItsCodes) {
  const CountingFit fit;
  for (const NamesCase& c : names_cases) {
    SCOPED_TRACE(c.what);
    const ui::TypedNames typed = ui::household_names_from_utf8({c.names[0], c.names[1], c.names[2]});
    std::optional<std::string> refusal;
    if (!typed.names) {
      refusal = typed.fault;
    } else {
      refusal = ui::household_names_fault(*typed.names, &fit);
    }
    if (*c.refusal) {
      ASSERT_TRUE(refusal.has_value());
      EXPECT_EQ(*refusal, cp(c.refusal));
      continue;
    }
    ASSERT_FALSE(refusal.has_value()) << *refusal;
    const core::Holders holders = core::Holders::named(*typed.names);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(holders.at(i).code, cp(c.codes[i]));
      EXPECT_EQ(holders.at(i).name, cp(c.names[i]));
    }
  }
}

TEST(HouseholdNames, BytesTheFilesCannotCarryAreRefusedAndNoBoxIsAskedWithoutAWindow) {
  for (const std::string& bad : {std::string("An\tna"), std::string("An\x81na"), std::string("An\rna")}) {
    const auto refusal = ui::household_names_fault({bad, "Erik", "Hemmet"}, nullptr);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(*refusal, cp("Första personen: namnet har ett tecken som filerna inte kan lagra."));
  }
  // Without a window every length passes; the rules of the files still hold.
  EXPECT_FALSE(ui::household_names_fault(cp_names("Christoffersson", "Erik", "Hemmet"), nullptr));
}

TEST(HouseholdNames, CaptionsNameTheHousehold) {
  EXPECT_EQ(ui::holder_caption("Anna"), "Anna ut");
  EXPECT_EQ(ui::description_caption(cp_names("Anna", "Erik", "Hemmet")),
            cp("in/utåååå/Anna/Erik/Hemmet benämning p?"));
  // The standard names give exactly the window's own start captions.
  TestForm tf;
  const std::string label2 = tf->Label2.caption();
  const std::string label5 = tf->Label5.caption();
  ui::show_household_names(*tf);
  EXPECT_EQ(tf->Label2.caption(), label2);
  EXPECT_EQ(tf->Label5.caption(), label5);
  EXPECT_EQ(tf->Label6.caption(), "Nelma ut");
  EXPECT_EQ(tf->Label7.caption(), "Familj ut");
}

// ---------------------------------------------------------------------------
// The rewrite of one description.

struct RenameCase {
  const char* description;  // UTF-8
  std::size_t name_at;
  const char* renamed;
};

TEST(HouseholdRename, OnlyTheWholeOldNameAtItsPlaceIsRewritten) {
  const ui::HouseholdNames old_names = cp_names("Tovard", "Nelma", "Familj");
  const ui::HouseholdNames new_names = cp_names("Bo", "Örjan", "Hemmet");
  const RenameCase cases[] = {
      {"ut2026Tovard Nöjen p", 7, "ut2026Bo Nöjen p"},
      {"ut2026Nelma Kläder", 7, "ut2026Örjan Kläder"},
      {"ut2026Familj", 7, "ut2026Hemmet"},
      {"ut2026Tovardsson Bio", 7, "ut2026Tovardsson Bio"},
      {"ut2026Tov Mat", 7, "ut2026Tov Mat"},
      {"ut2026 Tovard Mat", 7, "ut2026 Tovard Mat"},
      {"ut2026tovard Mat", 7, "ut2026tovard Mat"},
      {"ut2026Familj Tovard", 7, "ut2026Hemmet Tovard"},
      {"ut2026", 7, "ut2026"},
      {"ut20", 7, "ut20"},
      {"", 7, ""},
      {"ut03-15-2026Tovard Mat", 13, "ut03-15-2026Bo Mat"},
      {"ut03-15-2026Familj", 13, "ut03-15-2026Hemmet"},
      {"ut2026Tovard Mat", 13, "ut2026Tovard Mat"},
      {"ut03-15-2026Tovard Mat", 7, "ut03-15-2026Tovard Mat"},
  };
  for (const RenameCase& c : cases) {
    EXPECT_EQ(ui::renamed_description(cp(c.description), c.name_at, old_names, new_names), cp(c.renamed))
        << c.description;
  }
  // Names that change places are each rewritten once, by where they stood.
  const ui::HouseholdNames swapped = cp_names("Nelma", "Tovard", "Familj");
  EXPECT_EQ(ui::renamed_description("ut2026Tovard Mat", 7, old_names, swapped), "ut2026Nelma Mat");
  EXPECT_EQ(ui::renamed_description("ut2026Nelma Mat", 7, old_names, swapped), "ut2026Tovard Mat");
}

// ---------------------------------------------------------------------------
// The rename of the files.

class HouseholdFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fixture("household_kronbudg"), ui::budget_file);
    fs::copy_file(fixture("household_kronkass"), ui::cash_file);
    old_budget = read_bytes(ui::budget_file);
    old_cash = read_bytes(ui::cash_file);
  }
  bool old_state() const {
    return read_bytes(ui::budget_file) == old_budget && read_bytes(ui::cash_file) == old_cash &&
           !fs::exists(ui::household_file);
  }
  bool renamed_state() const {
    return read_bytes(ui::budget_file) == read_bytes(fixture("household_kronbudg_renamed")) &&
           read_bytes(ui::cash_file) == read_bytes(fixture("household_kronkass_renamed")) &&
           fs::exists(ui::household_file) &&
           read_bytes(ui::household_file) == read_bytes(fixture("household_kronhush_anna"));
  }
  // No journal, and no note or copy of an earlier version's.
  static bool no_note_left() {
    for (const char* name : {ui::change_journal_file, ui::rename_note, ".kronvakt-namnbyte-kronbudg",
                             ".kronvakt-namnbyte-kronkass", ".kronvakt-namnbyte-kronhush"}) {
      if (fs::exists(fs::symlink_status(name))) return false;
    }
    return true;
  }
  TemporaryFolder folder;
  std::string old_budget, old_cash;
};

TEST_F(HouseholdFiles, ARenameRewritesEveryDescriptionOfBothFilesByteForByte) {
  TestForm tf(',', "03-15-2026");
  tf.dialogs.yes_no_answers = {true};
  ASSERT_TRUE(ui::rename_household(*tf, cp_names("Anna", "Erik", "Hemmet")));
  EXPECT_TRUE(renamed_state());
  EXPECT_TRUE(no_note_left());
  EXPECT_EQ(tf->holders.at(0).code, "Ann");
  EXPECT_EQ(tf->Label5.caption(), "Anna ut");
  EXPECT_EQ(tf->Label6.caption(), "Erik ut");
  EXPECT_EQ(tf->Label7.caption(), "Hemmet ut");
  EXPECT_EQ(tf->Label2.caption(), cp("in/utåååå/Anna/Erik/Hemmet benämning p?"));
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text,
            cp("Hushållets namn är nu Anna, Erik och Hemmet. 8 beskrivningar i kronbudg och 6 i kronkass har "
               "fått de nya namnen."));
  // Asked first about the two posts known by Tovard's code alone.
  ASSERT_EQ(tf.dialogs.questions.size(), 1u);
  EXPECT_EQ(tf.dialogs.questions[0].text,
            cp("2 budgetposter har bara de tre första tecknen av ett namn som byts, inte hela namnet (som "
               "”ut2026Tovardsson Bio”). De skrivs inte om och hör efter namnbytet inte längre till samma "
               "ägare. Vill du byta namnen ändå?"));
  // The day's backups hold what the files were before.
  EXPECT_EQ(read_bytes(fs::path("säkerhetskopior") / "kronbudg-2026-03-15"), old_budget);
  EXPECT_EQ(read_bytes(fs::path("säkerhetskopior") / "kronkass-2026-03-15"), old_cash);

  // And back again: the same rule the other way gives the first bytes.
  ASSERT_TRUE(ui::rename_household(*tf, cp_names("Tovard", "Nelma", "Familj")));
  EXPECT_EQ(read_bytes(ui::budget_file), old_budget);
  EXPECT_EQ(read_bytes(ui::cash_file), old_cash);
  EXPECT_EQ(read_bytes(ui::household_file), item_file_bytes({"Tovard", "Nelma", "Familj"}));
}

TEST_F(HouseholdFiles, NejToThePostsKnownByCodeAloneChangesNothing) {
  TestForm tf;
  tf.dialogs.yes_no_answers = {false};
  EXPECT_FALSE(ui::rename_household(*tf, cp_names("Anna", "Erik", "Hemmet")));
  EXPECT_TRUE(old_state());
  EXPECT_TRUE(no_note_left());
  EXPECT_EQ(tf->holders.at(0).name, "Tovard");
  EXPECT_EQ(tf.dialogs.questions.size(), 1u);
  // Keeping Tovard's code asks nothing: its posts stay Tovard's.
  EXPECT_TRUE(ui::rename_household(*tf, cp_names("Tove", "Erik", "Hemmet")));
  EXPECT_EQ(tf.dialogs.questions.size(), 1u);
}

TEST_F(HouseholdFiles, RefusedNamesChangeNothing) {
  TestForm tf;
  EXPECT_FALSE(ui::rename_household(*tf, cp_names("Tovard", "Tove", "Familj")));
  EXPECT_TRUE(old_state());
  EXPECT_TRUE(no_note_left());
  EXPECT_EQ(tf->holders.at(1).name, "Nelma");
  EXPECT_EQ(tf->Label6.caption(), "Nelma ut");
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].style, ui::MessageStyle::Warning);
}

// The rename is one step for undo: taking it back gives every file its
// bytes and the window its names; making it again renames once more.
TEST_F(HouseholdFiles, UndoTakesTheWholeRenameBackInOneStep) {
  TestForm tf(',', "03-15-2026");
  tf.dialogs.yes_no_answers = {true};
  ASSERT_TRUE(ui::rename_household(*tf, cp_names("Anna", "Erik", "Hemmet")));
  ASSERT_NE(tf->history.undo_step(), nullptr);
  EXPECT_EQ(tf->history.undo_step()->label, cp("Byt hushållets namn till Anna, Erik och Hemmet"));
  EXPECT_EQ(tf->history.undo_step()->files.size(), 3u);

  ASSERT_TRUE(ui::undo_change(*tf));
  EXPECT_TRUE(old_state());
  EXPECT_EQ(tf->holders.at(0).name, "Tovard");
  EXPECT_EQ(tf->Label5.caption(), "Tovard ut");
  EXPECT_EQ(tf->Label2.caption(), cp("in/utåååå/Tovard/Nelma/Familj benämning p?"));
  EXPECT_EQ(tf->history.undo_step(), nullptr);

  ASSERT_TRUE(ui::redo_change(*tf));
  EXPECT_TRUE(renamed_state());
  EXPECT_EQ(tf->holders.at(2).name, "Hemmet");
  EXPECT_EQ(tf->Label7.caption(), "Hemmet ut");
}

// What the window holds of the files follows them: the cash posts listed
// still match the posts they stand for, so removing one still works.
TEST_F(HouseholdFiles, TheListedCashPostsAndTheTablesFollowTheRename) {
  TestForm tf(',', "03-15-2026");
  app::wire_handlers(*tf);
  ui::form_load(*tf);
  tf->Command8.click();
  ASSERT_FALSE(tf->list2_posts.empty());
  tf.dialogs.yes_no_answers = {true};
  ASSERT_TRUE(ui::rename_household(*tf, cp_names("Anna", "Erik", "Hemmet")));
  EXPECT_EQ(tf->list2_posts[0].description, cp("in03-01-2026Anna Lön"));
  for (const ui::ListedCashPost& listed : tf->list2_posts) {
    EXPECT_EQ(tf->cash_items.at(listed.index), listed.description);
  }
  EXPECT_EQ(tf->cash_items.stamp().size, read_bytes(ui::cash_file).size());
}

// A file that names no holder by a changed name keeps its bytes and is no
// part of the step.
TEST_F(HouseholdFiles, AFileWithoutTheOldNamesIsNotWritten) {
  write_bytes(ui::cash_file, item_file_bytes({"ut03-15-2026Kalle Mat", "5"}));
  const auto cash_time = fs::last_write_time(ui::cash_file);
  TestForm tf(',', "03-15-2026");
  tf.dialogs.yes_no_answers = {true};
  ASSERT_TRUE(ui::rename_household(*tf, cp_names("Anna", "Erik", "Hemmet")));
  EXPECT_EQ(read_bytes(ui::cash_file), item_file_bytes({"ut03-15-2026Kalle Mat", "5"}));
  EXPECT_EQ(fs::last_write_time(ui::cash_file), cash_time);
  EXPECT_FALSE(fs::exists(fs::path("säkerhetskopior") / "kronkass-2026-03-15"));
  ASSERT_NE(tf->history.undo_step(), nullptr);
  std::vector<std::string> files;
  for (const ui::FileChange& f : tf->history.undo_step()->files) files.push_back(f.file);
  EXPECT_EQ(files, (std::vector<std::string>{"kronbudg", "kronhush"}));
}

// The archive's years are cash books too: their descriptions follow.
TEST_F(HouseholdFiles, TheArchivesYearsAreRenamedWithTheCashFile) {
  fs::create_directory("kassaarkiv");
  write_bytes("kassaarkiv/kronkass-2025",
              item_file_bytes({"ut12-01-2025Tovard Mat", "120", "ut12-02-2025Tovardsson Bio", "99"}));
  TestForm tf(',', "03-15-2026");
  tf.dialogs.yes_no_answers = {true};
  ASSERT_TRUE(ui::rename_household(*tf, cp_names("Anna", "Erik", "Hemmet")));
  EXPECT_TRUE(renamed_state());
  EXPECT_EQ(read_bytes("kassaarkiv/kronkass-2025"),
            item_file_bytes({"ut12-01-2025Anna Mat", "120", "ut12-02-2025Tovardsson Bio", "99"}));
  EXPECT_TRUE(no_note_left());
  EXPECT_EQ(tf.dialogs.messages.back().text,
            cp("Hushållets namn är nu Anna, Erik och Hemmet. 8 beskrivningar i kronbudg och 6 i kronkass och 1 "
               "i kassaarkivet har fått de nya namnen."));
  // Undo takes the archive back with the rest.
  ASSERT_TRUE(ui::undo_change(*tf));
  EXPECT_EQ(read_bytes("kassaarkiv/kronkass-2025"),
            item_file_bytes({"ut12-01-2025Tovard Mat", "120", "ut12-02-2025Tovardsson Bio", "99"}));
  EXPECT_TRUE(old_state());
}

// The four files of a rename with a year in the archive, before and after,
// and kronhush after (there is none before).
const std::string archive_year = "kassaarkiv/kronkass-2025";
const std::string archive_before =
    item_file_bytes({"ut12-01-2025Tovard Mat", "120", "ut12-02-2025Tovardsson Bio", "99"});
const std::string archive_after = item_file_bytes({"ut12-01-2025Anna Mat", "120", "ut12-02-2025Tovardsson Bio", "99"});

void files_before_a_rename() {
  fs::remove_all(ui::change_journal_file);
  fs::remove_all(ui::household_file);
  fs::copy_file(fixture("household_kronbudg"), ui::budget_file, fs::copy_options::overwrite_existing);
  fs::copy_file(fixture("household_kronkass"), ui::cash_file, fs::copy_options::overwrite_existing);
  fs::create_directories("kassaarkiv");
  write_bytes(archive_year, archive_before);
}

// What each file holds, by name; "-" for no file.
std::map<std::string, std::string> files_now() {
  std::map<std::string, std::string> files;
  const std::vector<std::string> names = {ui::budget_file, ui::cash_file, archive_year, ui::household_file};
  for (const std::string& name : names) {
    files[name] = fs::exists(name) ? read_bytes(name) : "-";
  }
  return files;
}

std::map<std::string, std::string> files_before() {
  return {{ui::budget_file, read_bytes(fixture("household_kronbudg"))},
          {ui::cash_file, read_bytes(fixture("household_kronkass"))},
          {archive_year, archive_before},
          {ui::household_file, "-"}};
}

std::map<std::string, std::string> files_renamed() {
  return {{ui::budget_file, read_bytes(fixture("household_kronbudg_renamed"))},
          {ui::cash_file, read_bytes(fixture("household_kronkass_renamed"))},
          {archive_year, archive_after},
          {ui::household_file, read_bytes(fixture("household_kronhush_anna"))}};
}

// Nothing a rename keeps while it runs: the journal, an earlier version's note.
void expect_nothing_of_the_rename_left() {
  for (const char* name : {ui::change_journal_file, ui::rename_note, ".kronvakt-namnbyte-kronbudg",
                           ".kronvakt-namnbyte-kronkass"}) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(name))) << name;
  }
}

// Every failing call of every kind a rename makes, one at a time: the files
// are either all renamed or all as they were, and nothing of the rename's
// own is left in the folder.
TEST(HouseholdRenameFaults, AFailedCallAnywhereLeavesEveryFileWithItsOldBytes) {
  bool second_save_failed = false;
  bool journal_failed = false;
  for (Call call : {Call::Rename, Call::Write, Call::FlushFile, Call::FlushFolder, Call::Open, Call::Fstat,
                    Call::Close, Call::Unlink, Call::Lstat, Call::Stat, Call::Mkdir, Call::Fchmod}) {
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE(testing_support::call_name(call) + " " + std::to_string(nth));
      TemporaryFolder folder;
      files_before_a_rename();
      TestForm tf(',', "03-15-2026");
      tf.dialogs.yes_no_answers = {true};
      bool renamed = false;
      bool hit = false;
      {
        InjectedFault fault(call, nth, ENOSPC);
        renamed = ui::rename_household(*tf, cp_names("Anna", "Erik", "Hemmet"));
        hit = fault.hit();
      }
      if (!hit) {
        EXPECT_TRUE(renamed);
        EXPECT_EQ(files_now(), files_renamed());
        break;
      }
      if (renamed) {
        // A failed backup does not stop a save.
        EXPECT_EQ(files_now(), files_renamed());
        EXPECT_EQ(tf->holders.at(0).name, "Anna");
      } else {
        EXPECT_EQ(files_now(), files_before());
        EXPECT_EQ(tf->holders.at(0).name, "Tovard");
        EXPECT_EQ(tf->Label5.caption(), "Tovard ut");
        EXPECT_EQ(tf->history.undo_step(), nullptr);
        ASSERT_FALSE(tf.dialogs.messages.empty());
        const std::string& told = tf.dialogs.messages.back().text;
        EXPECT_NE(told.find(cp("Namnen har inte bytts.")), std::string::npos) << told;
        if (told.starts_with("Filen kronkass kunde inte sparas")) second_save_failed = true;
        if (call == Call::Unlink && told.starts_with("Filen .kronvakt-journal")) journal_failed = true;
      }
      expect_nothing_of_the_rename_left();
      EXPECT_EQ(tf.program.ends, 0);
    }
  }
  // Among them the save of kronkass after kronbudg was written, and the
  // journal's removal after every file was.
  EXPECT_TRUE(second_save_failed);
  EXPECT_TRUE(journal_failed);
}

// The save of kronkass fails, so that the rename puts kronbudg back.
core::FileCalls counted_calls;
int kronkass_refused(const char* from, const char* to) {
  if (std::strcmp(to, "kronkass") == 0) {
    errno = ENOSPC;
    return -1;
  }
  return counted_calls.rename(from, to);
}

[[noreturn]] void rename_killed_after(int calls, bool kronkass_fails) {
  TestForm renaming(',', "03-15-2026");
  renaming.dialogs.yes_no_answers = {true};
  testing_support::kill_after_file_calls(calls);
  if (kronkass_fails) {
    counted_calls = core::file_calls();
    core::file_calls().rename = kronkass_refused;
  }
  const bool renamed = ui::rename_household(*renaming, cp_names("Anna", "Erik", "Hemmet"));
  core::file_calls() = core::system_file_calls();
  ::_exit(renamed ? 0 : 3);
}

// Killed after every file call of a rename of four files in turn, the next
// start leaves every file with the old names or every file with the new
// ones, byte for byte, kronhush with them, and shows the names the files
// have; so too when a save fails and the rename puts back what it wrote.
TEST(HouseholdRenameFaults, ARenameKilledAfterAnyCallIsWholeAfterTheNextStart) {
  for (const bool kronkass_fails : {false, true}) {
    SCOPED_TRACE(kronkass_fails ? "the save of kronkass fails" : "every save goes through");
    TemporaryFolder folder;
    int kills = 0;
    int finished = 0;
    bool ended = false;
    for (int calls = 0; !ended && calls < 2000; ++calls) {
      SCOPED_TRACE("killed after " + std::to_string(calls) + " file calls");
      files_before_a_rename();
      fs::remove_all(core::backup_folder_name);
      fs::remove_all(fs::path("kassaarkiv") / core::backup_folder_name);
      const std::optional<int> exited =
          testing_support::exit_status_in_child([&] { rename_killed_after(calls, kronkass_fails); });
      if (exited) {
        ASSERT_EQ(*exited, kronkass_fails ? 3 : 0);
        ended = true;
      } else {
        ++kills;
      }
      const bool journal = fs::exists(ui::change_journal_file);
      const bool written = files_now() != files_before();
      TestForm start(',', "03-15-2026");
      ui::form_load(*start);
      EXPECT_EQ(start.program.ends, 0);
      const std::map<std::string, std::string> files = files_now();
      const bool as_before = files == files_before();
      EXPECT_TRUE(as_before || files == files_renamed());
      if (ended) {
        EXPECT_EQ(as_before, kronkass_fails);
      }
      expect_nothing_of_the_rename_left();
      EXPECT_EQ(start->holders.at(0).name, as_before ? "Tovard" : "Anna");
      EXPECT_EQ(start->Label5.caption(), as_before ? "Tovard ut" : "Anna ut");
      if (journal) {
        // Forward, or taken back once the rename had turned its journal round.
        ASSERT_EQ(start.dialogs.messages.size(), 1u);
        EXPECT_EQ(start.dialogs.messages[0].text,
                  as_before ? ui::renamed_back_text()
                            : cp("Ett namnbyte som avbröts när Kronvakt stängdes har gjorts klart: filerna har "
                                 "fått hushållets nya namn."));
      }
      if (journal && written) ++finished;
    }
    EXPECT_TRUE(ended) << "the rename never ended";
    std::cout << "kills: " << kills << ", finished at the next start: " << finished << "\n";
    // Many kills fall between the first file written and the last (or the
    // last put back): without the journal these would be a mix.
    EXPECT_GT(finished, 20);
  }
}

// When the files cannot all get their old bytes back at once, the program
// ends, and the next start makes them whole as the user was told: back to
// the old names when the journal could be turned round, else forward.
int kronbudg_renames = 0;
int journal_renames = 0;
bool journal_stays = false;
int renames_failing(const char* from, const char* to) {
  const bool fails = std::strcmp(to, "kronkass") == 0 ||  // the second file
                     (std::strcmp(to, "kronbudg") == 0 && ++kronbudg_renames > 1) ||  // and putting back the first
                     (journal_stays && std::strcmp(to, ui::change_journal_file) == 0 && ++journal_renames > 1);
  if (fails) {
    errno = ENOSPC;
    return -1;
  }
  return core::system_file_calls().rename(from, to);
}

TEST(HouseholdRenameFaults, FilesThatCannotGetTheirOldBytesBackNowAreMadeWholeAtTheNextStart) {
  struct Case {
    bool journal_stays;
    const char* told;        // UTF-8, after the file's error
    const char* told_at_start;
    bool renamed_at_start;
  };
  const Case cases[] = {
      {false,
       " Namnen har inte bytts, men alla filer kunde inte få tillbaka sitt gamla innehåll nu. Programmet "
       "avslutas; när det startas nästa gång får filerna tillbaka sitt innehåll från före namnbytet.",
       "Ett namnbyte avbröts när programmet senast kördes. Filerna har fått tillbaka sitt innehåll från före "
       "namnbytet. Byt namnen på nytt under Redigera > Hushållets namn.",
       false},
      {true,
       " Namnbytet kunde inte göras klart, och alla filer kunde inte få tillbaka sitt gamla innehåll nu. "
       "Programmet avslutas; när det startas nästa gång görs namnbytet klart.",
       "Ett namnbyte som avbröts när Kronvakt stängdes har gjorts klart: filerna har fått hushållets nya namn.",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    TemporaryFolder folder;
    files_before_a_rename();
    kronbudg_renames = 0;
    journal_renames = 0;
    journal_stays = c.journal_stays;
    TestForm tf(',', "03-15-2026");
    tf.dialogs.yes_no_answers = {true};
    core::file_calls().rename = renames_failing;
    const bool renamed = ui::rename_household(*tf, cp_names("Anna", "Erik", "Hemmet"));
    core::file_calls() = core::system_file_calls();
    EXPECT_FALSE(renamed);
    EXPECT_EQ(tf.program.ends, 1);
    EXPECT_EQ(read_bytes(ui::budget_file), read_bytes(fixture("household_kronbudg_renamed")));
    ASSERT_FALSE(tf.dialogs.messages.empty());
    EXPECT_TRUE(tf.dialogs.messages.back().text.starts_with("Filen kronkass kunde inte sparas"))
        << tf.dialogs.messages.back().text;
    EXPECT_TRUE(tf.dialogs.messages.back().text.ends_with(cp(c.told))) << tf.dialogs.messages.back().text;
    EXPECT_EQ(tf->history.undo_step(), nullptr);

    TestForm start(',', "03-15-2026");
    ui::form_load(*start);
    EXPECT_EQ(files_now(), c.renamed_at_start ? files_renamed() : files_before());
    expect_nothing_of_the_rename_left();
    ASSERT_EQ(start.dialogs.messages.size(), 1u);
    EXPECT_EQ(start.dialogs.messages[0].text, cp(c.told_at_start));
    EXPECT_EQ(start->holders.at(0).name, c.renamed_at_start ? "Anna" : "Tovard");
  }
}

TEST_F(HouseholdFiles, AKronhushChangedOutsideSinceItWasReadIsNotOverwritten) {
  write_bytes(ui::household_file, item_file_bytes({"Anna", "Erik", "Hemmet"}));
  TestForm tf;
  ui::form_load(*tf);
  ASSERT_EQ(tf->holders.at(0).name, "Anna");
  ASSERT_TRUE(tf.dialogs.messages.empty());
  write_bytes(ui::household_file, item_file_bytes({"Anna", "Erika", "Hemmet"}));
  const std::string budget = read_bytes(ui::budget_file);
  EXPECT_FALSE(ui::rename_household(*tf, cp_names("Bo", "Erik", "Hemmet")));
  EXPECT_EQ(read_bytes(ui::budget_file), budget);
  EXPECT_EQ(read_bytes(ui::household_file), item_file_bytes({"Anna", "Erika", "Hemmet"}));
  ASSERT_FALSE(tf.dialogs.messages.empty());
  EXPECT_TRUE(tf.dialogs.messages.back().text.starts_with(cp("Filen kronhush har ändrats utanför Kronvakt")));
}

// A program killed between the files leaves its journal: the next start
// gives the new names to the files not yet written and leaves the others.
TEST_F(HouseholdFiles, ARenameKilledHalfwayIsFinishedAtTheNextStart) {
  const std::string new_budget = read_bytes(fixture("household_kronbudg_renamed"));
  const std::string new_cash = read_bytes(fixture("household_kronkass_renamed"));
  const std::string names = read_bytes(fixture("household_kronhush_anna"));
  ASSERT_FALSE(ui::begin_journal({{ui::budget_file, old_budget, new_budget},
                                  {ui::cash_file, old_cash, new_cash},
                                  {ui::household_file, std::nullopt, names}},
                                 ui::JournalStep::Rename));
  // kronbudg written, kronkass and kronhush not yet.
  write_bytes(ui::budget_file, new_budget);

  TestForm tf(',', "03-15-2026");
  ui::form_load(*tf);
  EXPECT_TRUE(renamed_state());
  EXPECT_TRUE(no_note_left());
  EXPECT_EQ(tf->holders.at(0).name, "Anna");
  EXPECT_EQ(tf->Label5.caption(), "Anna ut");
  EXPECT_EQ(tf.program.ends, 0);
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text,
            cp("Ett namnbyte som avbröts när Kronvakt stängdes har gjorts klart: filerna har fått hushållets nya "
               "namn."));
  // Each file written at the start took the day's backup first.
  EXPECT_EQ(read_bytes(fs::path("säkerhetskopior") / "kronkass-2026-03-15"), old_cash);
}

// A journal a start could not finish is finished first: a rename would
// write its own over it.
TEST_F(HouseholdFiles, ARenameWaitsForAStepOfSeveralFilesNotFinished) {
  write_bytes(ui::change_journal_file, "anything");
  TestForm tf(',', "03-15-2026");
  tf.dialogs.yes_no_answers = {true};
  EXPECT_FALSE(ui::rename_household(*tf, cp_names("Anna", "Erik", "Hemmet")));
  EXPECT_TRUE(old_state());
  EXPECT_EQ(read_bytes(ui::change_journal_file), "anything");
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text,
            cp("En ändring av flera filer är inte avslutad. Starta om Kronvakt, så avslutas den; byt sedan "
               "namnen. Namnen har inte bytts."));
}

// A version before the journal, killed between the files, left its note and
// copies: the next start (perhaps of this version) puts the old bytes back,
// whichever files it had written.
TEST_F(HouseholdFiles, ARenameKilledHalfwayByAnEarlierVersionIsTakenBackAtTheNextStart) {
  write_bytes(ui::rename_copy_of(ui::budget_file), old_budget);
  write_bytes(ui::rename_copy_of(ui::cash_file), old_cash);
  write_bytes(ui::rename_note, item_file_bytes({"kronbudg", "fanns", "kronkass", "fanns", "kronhush", "saknades"}));
  // kronbudg and kronhush written, kronkass not yet.
  fs::copy_file(fixture("household_kronbudg_renamed"), ui::budget_file, fs::copy_options::overwrite_existing);
  fs::copy_file(fixture("household_kronhush_anna"), ui::household_file);

  TestForm tf(',', "03-15-2026");
  ui::form_load(*tf);
  EXPECT_TRUE(old_state());
  EXPECT_TRUE(no_note_left());
  EXPECT_EQ(tf->holders.at(0).name, "Tovard");
  EXPECT_EQ(tf.program.ends, 0);
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_TRUE(tf.dialogs.messages[0].text.starts_with(cp("Ett namnbyte avbröts när programmet senast kördes.")));
}

TEST_F(HouseholdFiles, CopiesWithoutTheirNoteAreLeftoversAndChangeNothing) {
  write_bytes(ui::rename_copy_of(ui::budget_file), "anything");
  TestForm tf;
  ui::form_load(*tf);
  EXPECT_TRUE(old_state());
  EXPECT_TRUE(no_note_left());
  EXPECT_TRUE(tf.dialogs.messages.empty());
}

// ---------------------------------------------------------------------------
// kronhush at start.

TEST_F(HouseholdFiles, AStartWithAnnaErikAndHemmetSumsTheirPostsIntoTheirFields) {
  fs::copy_file(fixture("household_kronbudg_renamed"), ui::budget_file, fs::copy_options::overwrite_existing);
  fs::copy_file(fixture("household_kronhush_anna"), ui::household_file);
  for (char separator : {',', '.'}) {
    TestForm tf(separator, "03-15-2026");
    app::wire_handlers(*tf);
    ui::form_load(*tf);
    EXPECT_TRUE(tf.dialogs.messages.empty());
    EXPECT_EQ(tf->Label5.caption(), "Anna ut");
    EXPECT_EQ(tf->Label7.caption(), "Hemmet ut");
    tf->Command1.click();
    ASSERT_EQ(tf->byear.caption(), "2026");
    // Anna: Nöjen 600. Erik: Kläder 500, två mellanslag 3, Gympa's amount
    // "in2026Tovard 5" reads as 0. Hemmet: Hyra 8000, Tovard Nelma 4.
    EXPECT_EQ(tf->tv_sum.caption(), "600");
    EXPECT_EQ(tf->nm_sum.caption(), "503");
    EXPECT_EQ(tf->fa_sum.caption(), "8004");
    EXPECT_EQ(tf->antal.caption(), "11");
  }
}

TEST_F(HouseholdFiles, WithoutKronhushTheStandardNamesSumAsBefore) {
  TestForm tf(',', "03-15-2026");
  app::wire_handlers(*tf);
  ui::form_load(*tf);
  EXPECT_TRUE(tf.dialogs.messages.empty());
  EXPECT_FALSE(fs::exists(ui::household_file));
  EXPECT_EQ(tf->Label5.caption(), "Tovard ut");
  tf->Command1.click();
  // Tovard's own 600, and by his code Tovardsson's 99 and Tov's 100.
  EXPECT_EQ(tf->tv_sum.caption(), "799");
  EXPECT_EQ(tf->nm_sum.caption(), "503");
  EXPECT_EQ(tf->fa_sum.caption(), "8004");
}

struct OddHousehold {
  const char* what;
  std::string bytes;
  const char* told;  // UTF-8, the message's start
};

TEST(HouseholdAtStart, AnOddKronhushIsToldAndTheStandardNamesStay) {
  const OddHousehold cases[] = {
      {"no end marker", "\"Anna\"\r\n\"Erik\"\r\n\"Hemmet\"\r\n", "Filen kronhush är skadad"},
      {"two names", item_file_bytes({"Anna", "Erik"}),
       "Filen kronhush ska hålla hushållets tre namn, ett per rad före slutraden \"SLUT\", men håller 2."},
      {"four names", item_file_bytes({"Anna", "Erik", "Hemmet", "Hund"}), "Filen kronhush ska hålla"},
      {"clashing codes", item_file_bytes({"Anna", "Annika", "Hemmet"}),
       "Filen kronhush har namn som inte kan användas. Andra personen: namnet ”Annika” ger samma kod (Ann)"},
      {"a blank", item_file_bytes({"Anna", "Erik", "Hem met"}),
       "Filen kronhush har namn som inte kan användas. Gemensamt: namnet ”Hem met” har ett mellanslag."},
      {"an empty file", "", "Filen kronhush är skadad"},
  };
  for (const OddHousehold& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryFolder folder;
    write_bytes(ui::household_file, c.bytes);
    TestForm tf;
    ui::form_load(*tf);
    EXPECT_EQ(read_bytes(ui::household_file), c.bytes);
    EXPECT_EQ(tf->holders.at(0).name, "Tovard");
    EXPECT_EQ(tf->Label5.caption(), "Tovard ut");
    EXPECT_EQ(tf->Label2.caption(), cp("in/utåååå/Tovard/Nelma/Familj benämning p?"));
    // The start goes on: to the first start's questions, as without kronhush.
    ASSERT_GE(tf.dialogs.messages.size(), 1u);
    const std::string& told = tf.dialogs.messages[0].text;
    EXPECT_TRUE(told.starts_with(cp(c.told))) << told;
    EXPECT_NE(told.find(cp("Programmet använder namnen Tovard, Nelma och Familj och ändrar ingenting i filen "
                           "kronhush.")),
              std::string::npos);
    EXPECT_EQ(tf->holders.at(0).name, "Tovard");
  }
}

TEST(HouseholdAtStart, TheFirstStartAsksForTheHouseholdsNames) {
  TemporaryFolder folder;
  write_bytes(ui::household_file, item_file_bytes({"Bo", "Li", "Hemmet"}));
  TestForm tf(',', "03-15-2026");
  tf.dialogs.answers = {"ut", "2026", "Bo", "Hyra", "5000"};
  ui::form_load(*tf);
  ASSERT_GE(tf.dialogs.inputs.size(), 3u);
  EXPECT_EQ(tf.dialogs.inputs[2].prompt, "Ange Namn ex/ Bo Li eller Hemmet");
  EXPECT_EQ(read_bytes(ui::budget_file), item_file_bytes({"ut2026Bo Hyra", "5000"}));
}

// A year kept in two archive files: both are renamed, and undone.
TEST_F(HouseholdFiles, EveryFileOfAnArchivedYearIsRenamed) {
  fs::create_directory("kassaarkiv");
  const std::string first = item_file_bytes({"ut12-01-2025Tovard Mat", "120"});
  const std::string second = item_file_bytes({"ut12-02-2025Tovard Bio", "99"});
  write_bytes("kassaarkiv/kronkass-2025", first);
  write_bytes("kassaarkiv/kronkass-2025-2", second);
  TestForm tf(',', "03-15-2026");
  tf.dialogs.yes_no_answers = {true};
  ASSERT_TRUE(ui::rename_household(*tf, cp_names("Anna", "Erik", "Hemmet")));
  EXPECT_EQ(read_bytes("kassaarkiv/kronkass-2025"), item_file_bytes({"ut12-01-2025Anna Mat", "120"}));
  EXPECT_EQ(read_bytes("kassaarkiv/kronkass-2025-2"), item_file_bytes({"ut12-02-2025Anna Bio", "99"}));
  EXPECT_NE(tf.dialogs.messages.back().text.find(cp("och 2 i kassaarkivet")), std::string::npos)
      << tf.dialogs.messages.back().text;
  ASSERT_TRUE(ui::undo_change(*tf));
  EXPECT_EQ(read_bytes("kassaarkiv/kronkass-2025"), first);
  EXPECT_EQ(read_bytes("kassaarkiv/kronkass-2025-2"), second);
}

}  // namespace
