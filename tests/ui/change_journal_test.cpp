#include "ui/change_journal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <iostream>

#include "core/backups.h"
#include "core/cp1252.h"
#include "core/file_error.h"
#include "core/file_calls.h"
#include "tests/support/fake_platform.h"
#include "tests/support/killed_calls.h"
#include "ui/history.h"
#include "ui/main_window.h"
#include "ui/startup.h"

namespace fs = std::filesystem;
using testing_support::read_bytes;
using testing_support::write_bytes;

namespace {

const std::vector<ui::JournalEntry> entries = {
    {"kronkass", std::string("\"SLUT\"\r\n"), std::string("\"ut03-15-2026Familj Mat\"\r\n\"35\"\r\n\"SLUT\"\r\n")},
    {"kassaarkiv/kronkass-2025", std::nullopt, std::string("END 17\n\n-\nB 3\n")},  // looks like the journal's own marks
    {"kronbudg", std::string(), std::nullopt},
};

const ui::JournalStep steps[] = {ui::JournalStep::TakeBack, ui::JournalStep::Rename,
                                 ui::JournalStep::RenameTakenBack};

TEST(ChangeJournal, ReadsBackWhatItWrote) {
  for (const ui::JournalStep step : steps) {
    SCOPED_TRACE(static_cast<int>(step));
    EXPECT_EQ(ui::parse_journal(ui::render_journal(entries, step)), (ui::Journal{step, entries}));
    EXPECT_EQ(ui::parse_journal(ui::render_journal({}, step)), (ui::Journal{step, {}}));
  }
  // A rename with many years in the archive names many files.
  std::vector<ui::JournalEntry> many;
  for (int year = 1990; year < 2030; ++year) {
    many.push_back({"kassaarkiv/kronkass-" + std::to_string(year), std::string("\"SLUT\"\r\n"), std::nullopt});
  }
  EXPECT_EQ(ui::parse_journal(ui::render_journal(many, ui::JournalStep::Rename)),
            (ui::Journal{ui::JournalStep::Rename, many}));
}

// An undo's journal keeps the form that earlier versions wrote, and one of
// theirs reads as an undo's.
TEST(ChangeJournal, AJournalOfAnEarlierVersionIsReadAsATakeBack) {
  const std::string earlier = read_bytes(testing_support::fixture("change_journal_earlier"));
  const std::vector<ui::JournalEntry> written = {
      {"kronbudg", std::string("\"ut2026Tovard Bio\"\r\n\"100\"\r\n\"SLUT\"\r\n"), std::string("\"SLUT\"\r\n")},
      {"kronhush", std::string("\"Anna\"\r\n\"Erik\"\r\n\"Hemmet\"\r\n\"SLUT\"\r\n"), std::nullopt},
  };
  EXPECT_EQ(ui::parse_journal(earlier), (ui::Journal{ui::JournalStep::TakeBack, written}));
  EXPECT_EQ(ui::render_journal(written), earlier);
}

// A journal cut short anywhere, or with any byte changed, is no journal: a
// start never acts on half of one, nor takes one step for another.
TEST(ChangeJournal, AJournalCutShortOrChangedIsRefused) {
  for (const ui::JournalStep step : steps) {
    SCOPED_TRACE(static_cast<int>(step));
    const std::string whole = ui::render_journal(entries, step);
    for (std::size_t size = 0; size < whole.size(); ++size) {
      EXPECT_FALSE(ui::parse_journal(whole.substr(0, size)).has_value()) << size;
    }
    for (std::size_t at = 0; at < whole.size(); ++at) {
      std::string changed = whole;
      changed[at] = static_cast<char>(changed[at] ^ 0x01);
      EXPECT_FALSE(ui::parse_journal(changed).has_value()) << at;
    }
  }
  for (const char* outside : {"../kronkass", "/etc/passwd"}) {
    EXPECT_FALSE(ui::parse_journal(ui::render_journal({{outside, std::nullopt, std::string("x")}})).has_value())
        << outside;
  }
}

// A journal larger than a start reads is never saved: the step is refused
// before any file is written.
TEST(ChangeJournal, AJournalTooLargeToReadBackIsNotSaved) {
  testing_support::TemporaryFolder folder;
  const std::string half(core::max_file_size / 2, 'x');
  const auto error = ui::begin_journal({{"kronkass", half, half}});
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->problem, core::FileProblem::TooLarge);
  EXPECT_FALSE(fs::exists(ui::change_journal_file));
}

const std::string budget_before = "\"ut2026Tovard Bio\"\r\n\"100\"\r\n\"SLUT\"\r\n";
const std::string budget_after = "\"ut2026Tovard Bio\"\r\n\"100\"\r\n\"ut2026Nelma Mat\"\r\n\"300\"\r\n\"SLUT\"\r\n";
const std::string cash_before = "\"SLUT\"\r\n";
const std::string cash_after = "\"ut03-15-2026Tovard Bio\"\r\n\"100\"\r\n\"SLUT\"\r\n";

// The files as a step of two files left them, and that step in the form's
// history.
void files_after_a_step(ui::MainWindow& form) {
  write_bytes("kronbudg", budget_after);
  write_bytes("kronkass", cash_after);
  const ui::ChangeScope step(form.history, "två filer");
  form.history.record("kronbudg", budget_before, budget_after);
  form.history.record("kronkass", cash_before, cash_after);
}

[[noreturn]] void undo_killed_after(int calls) {
  testing_support::TestForm undoing{',', "03-15-2026"};
  files_after_a_step(*undoing);
  testing_support::kill_after_file_calls(calls);
  const bool undone = ui::undo_change(*undoing);
  core::file_calls() = core::system_file_calls();
  ::_exit(undone ? 0 : 3);
}

// Killed after every file call of an undo of two files in turn, the next
// start leaves both files before the step or both after it, never one of
// each, and no journal.
TEST(ChangeJournal, AnUndoKilledHalfwayIsFinishedByTheNextStart) {
  testing_support::TemporaryFolder folder;
  int kills = 0;
  int finished = 0;
  bool undone = false;
  for (int calls = 0; !undone && calls < 500; ++calls) {
    SCOPED_TRACE("killed after " + std::to_string(calls) + " file calls");
    fs::remove_all(core::backup_folder_name);
    const std::optional<int> exited = testing_support::exit_status_in_child([&] { undo_killed_after(calls); });
    if (exited) {
      ASSERT_EQ(*exited, 0);
      undone = true;
    } else {
      ++kills;
    }
    const bool journal = fs::exists(ui::change_journal_file);
    testing_support::TestForm start{',', "03-15-2026"};
    const bool told = ui::finish_journaled_change(*start);
    EXPECT_EQ(told, journal);
    const std::pair<std::string, std::string> files{read_bytes("kronbudg"), read_bytes("kronkass")};
    const std::pair before{budget_before, cash_before};
    const std::pair after{budget_after, cash_after};
    EXPECT_TRUE(files == before || files == after) << files.first << " / " << files.second;
    EXPECT_FALSE(fs::exists(ui::change_journal_file));
    if (journal && files == before) ++finished;
  }
  EXPECT_TRUE(undone) << "the undo never ended";
  std::cout << "kills: " << kills << ", finished at the next start: " << finished << "\n";
  // Some kills must fall between the journal and the last file, or this
  // proves nothing.
  EXPECT_GT(finished, 5);
}

// A file changed by hand after the kill is left as it is, and the user told.
TEST(ChangeJournal, AFileChangedSinceIsLeftAloneAndTold) {
  testing_support::TemporaryFolder folder;
  write_bytes("kronbudg", budget_after);
  write_bytes("kronkass", "\"by hand\"\r\n\"SLUT\"\r\n");
  ASSERT_FALSE(ui::begin_journal({{"kronbudg", budget_after, budget_before}, {"kronkass", cash_after, cash_before}}));
  testing_support::TestForm start{',', "03-15-2026"};
  EXPECT_TRUE(ui::finish_journaled_change(*start));
  EXPECT_EQ(read_bytes("kronbudg"), budget_before);
  EXPECT_EQ(read_bytes("kronkass"), "\"by hand\"\r\n\"SLUT\"\r\n");
  ASSERT_EQ(start.dialogs.messages.size(), 1u);
  EXPECT_NE(start.dialogs.messages[0].text.find("Filen kronkass har "), std::string::npos);
  EXPECT_FALSE(fs::exists(ui::change_journal_file));
}

// The start tells what the step was: an undo made, a rename made or taken back.
TEST(ChangeJournal, TheStartTellsWhichStepItFinished) {
  struct Told {
    ui::JournalStep step;
    const char* text;  // UTF-8
    ui::MessageStyle style;
  };
  const Told cases[] = {
      {ui::JournalStep::TakeBack, "En ångring eller omgörning som avbröts när Kronvakt stängdes har gjorts klar.",
       ui::MessageStyle::Plain},
      {ui::JournalStep::Rename,
       "Ett namnbyte som avbröts när Kronvakt stängdes har gjorts klart: filerna har fått hushållets nya namn.",
       ui::MessageStyle::Plain},
      {ui::JournalStep::RenameTakenBack,
       "Ett namnbyte avbröts när programmet senast kördes. Filerna har fått tillbaka sitt innehåll från före "
       "namnbytet. Byt namnen på nytt under Redigera > Hushållets namn.",
       ui::MessageStyle::Warning},
  };
  for (const Told& c : cases) {
    SCOPED_TRACE(c.text);
    testing_support::TemporaryFolder folder;
    write_bytes("kronbudg", budget_before);
    ASSERT_FALSE(ui::begin_journal({{"kronbudg", budget_before, budget_after}, {"kronhush", std::nullopt, cash_after}},
                                   c.step));
    testing_support::TestForm start{',', "03-15-2026"};
    EXPECT_TRUE(ui::finish_journaled_change(*start));
    EXPECT_EQ(read_bytes("kronbudg"), budget_after);
    EXPECT_EQ(read_bytes("kronhush"), cash_after);
    EXPECT_FALSE(fs::exists(ui::change_journal_file));
    ASSERT_EQ(start.dialogs.messages.size(), 1u);
    EXPECT_EQ(start.dialogs.messages[0].text, core::w1252(c.text));
    EXPECT_EQ(start.dialogs.messages[0].style, c.style);
  }
}

// A journal that cannot be read may stand for a step half done: the start
// reads and writes nothing more.
TEST(ChangeJournal, AJournalThatCannotBeReadEndsTheStart) {
  testing_support::TemporaryFolder folder;
  fs::create_directory(ui::change_journal_file);
  testing_support::TestForm start{',', "03-15-2026"};
  ui::form_load(*start);
  EXPECT_EQ(start.program.ends, 1);
  ASSERT_EQ(start.dialogs.messages.size(), 1u);
  EXPECT_TRUE(start.dialogs.messages[0].text.starts_with("Filen .kronvakt-journal"))
      << start.dialogs.messages[0].text;
  EXPECT_TRUE(start.dialogs.messages[0].text.ends_with(core::w1252(" Programmet avslutas utan att ändra något.")));
  EXPECT_TRUE(start.dialogs.inputs.empty());  // no first start's questions
  EXPECT_FALSE(fs::exists("kronbudg"));
  EXPECT_TRUE(fs::is_directory(ui::change_journal_file));
}

// A file the start cannot write keeps the journal for the next start. An
// undo's start goes on as before; a rename's ends, since the window would
// show names that not every file holds.
TEST(ChangeJournal, AJournalThatCannotBeFinishedNowIsFinishedByTheStartAfter) {
  for (const ui::JournalStep step : steps) {
    SCOPED_TRACE(static_cast<int>(step));
    testing_support::TemporaryFolder folder;
    write_bytes("kronbudg", budget_before);
    write_bytes("kronkass", cash_before);
    ASSERT_FALSE(ui::begin_journal({{"kronbudg", budget_before, budget_after}, {"kronkass", cash_before, cash_after}},
                                   step));
    {
      testing_support::TestForm start{',', "03-15-2026"};
      core::file_calls().rename = [](const char* from, const char* to) {
        if (std::string_view(to) == "kronkass") {
          errno = ENOSPC;
          return -1;
        }
        return core::system_file_calls().rename(from, to);
      };
      EXPECT_TRUE(ui::finish_journaled_change(*start));
      core::file_calls() = core::system_file_calls();
      EXPECT_EQ(start.program.ends, step == ui::JournalStep::TakeBack ? 0 : 1);
      ASSERT_EQ(start.dialogs.messages.size(), 1u);
      EXPECT_NE(start.dialogs.messages[0].text.find("Filen kronkass"), std::string::npos);
    }
    EXPECT_EQ(read_bytes("kronbudg"), budget_after);
    EXPECT_EQ(read_bytes("kronkass"), cash_before);
    ASSERT_TRUE(fs::exists(ui::change_journal_file));
    testing_support::TestForm next{',', "03-15-2026"};
    EXPECT_TRUE(ui::finish_journaled_change(*next));
    EXPECT_EQ(read_bytes("kronbudg"), budget_after);
    EXPECT_EQ(read_bytes("kronkass"), cash_after);
    EXPECT_FALSE(fs::exists(ui::change_journal_file));
    EXPECT_EQ(next.program.ends, 0);
  }
}

}  // namespace
