// The household's own names: the rules a set of names keeps, the rename of
// every description in both data files (all or nothing), "kronhush" at
// start, and a rename that a killed program left halfway.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>

#include "app/wiring.h"
#include "core/cp1252.h"
#include "tests/support/fake_platform.h"
#include "tests/support/fault_injection.h"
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
  static bool no_note_left() {
    for (const char* name : {ui::rename_note, ".kronvakt-namnbyte-kronbudg", ".kronvakt-namnbyte-kronkass",
                             ".kronvakt-namnbyte-kronhush"}) {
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

// Every failing call of every kind a rename makes, one at a time: the files
// are either all renamed or all as they were, and nothing of the rename's
// own is left in the folder.
TEST(HouseholdRenameFaults, AFailedCallAnywhereLeavesEveryFileWithItsOldBytes) {
  bool second_save_failed = false;
  for (Call call : {Call::Rename, Call::Write, Call::FlushFile, Call::Open, Call::Fstat, Call::Close}) {
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE(testing_support::call_name(call) + " " + std::to_string(nth));
      TemporaryFolder folder;
      fs::copy_file(fixture("household_kronbudg"), ui::budget_file);
      fs::copy_file(fixture("household_kronkass"), ui::cash_file);
      const std::string old_budget = read_bytes(ui::budget_file);
      const std::string old_cash = read_bytes(ui::cash_file);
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
        break;
      }
      if (renamed) {
        // A failed backup does not stop a save.
        EXPECT_EQ(read_bytes(ui::budget_file), read_bytes(fixture("household_kronbudg_renamed")));
        EXPECT_EQ(read_bytes(ui::cash_file), read_bytes(fixture("household_kronkass_renamed")));
        EXPECT_EQ(tf->holders.at(0).name, "Anna");
      } else {
        EXPECT_EQ(read_bytes(ui::budget_file), old_budget);
        EXPECT_EQ(read_bytes(ui::cash_file), old_cash);
        EXPECT_FALSE(fs::exists(ui::household_file));
        EXPECT_EQ(tf->holders.at(0).name, "Tovard");
        EXPECT_EQ(tf->Label5.caption(), "Tovard ut");
        ASSERT_FALSE(tf.dialogs.messages.empty());
        const std::string& told = tf.dialogs.messages.back().text;
        EXPECT_NE(told.find(cp("Namnen har inte bytts.")), std::string::npos) << told;
        if (told.starts_with("Filen kronkass kunde inte sparas")) second_save_failed = true;
      }
      for (const char* name : {ui::rename_note, ".kronvakt-namnbyte-kronbudg", ".kronvakt-namnbyte-kronkass"}) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(name))) << name;
      }
      EXPECT_EQ(tf.program.ends, 0);
    }
  }
  // Among them the save of kronkass after kronbudg was written.
  EXPECT_TRUE(second_save_failed);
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

// A program killed between the files finds its note at the next start and
// puts the old bytes back, whichever files it had written.
TEST_F(HouseholdFiles, ARenameKilledHalfwayIsTakenBackAtTheNextStart) {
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
