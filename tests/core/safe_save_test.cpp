#include "core/safe_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iostream>

#include "core/backups.h"
#include "core/item_file.h"
#include "tests/support/fake_platform.h"
#include "tests/support/fault_injection.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Call;
using testing_support::InjectedFault;
using testing_support::item_file_bytes;
using testing_support::read_bytes;
using testing_support::TemporaryFolder;
using testing_support::write_bytes;

const std::string old_bytes = item_file_bytes({"ut1999Tovard N\xF6jen p", "750"});
const std::string new_bytes = item_file_bytes({"ut1999Tovard N\xF6jen p", "750", "in1999Familj L\xF6n", "18000"});
const std::string day = "1999-03-15";
const std::string backups = core::backup_folder_name;

// A data file as the program knows it: written here, then loaded; the stamp
// the load gave its table.
core::FileStamp known_file(const std::string& name, const std::string& bytes) {
  write_bytes(name, bytes);
  core::ItemTable table;
  EXPECT_TRUE(core::load_items(name, table).ok()) << name;
  return table.stamp();
}

// Every file in a folder and below it, by path.
std::vector<std::string> files_below(const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_directory()) files.push_back(entry.path().lexically_relative(folder).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

mode_t mode_of(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Each call of a save, the day's backup included, fails once in turn at its
// first, second, ... use, until the save no longer reaches that use. A
// failed save leaves the old file byte for byte and no temporary file; a
// failure of the backup alone lets the save through. Either way the next
// save succeeds.
TEST(SafeSave, EveryFailingCallLeavesTheOldFileOrOnlyLosesTheBackup) {
  const std::pair<Call, int> faults[] = {
      {Call::Open, EACCES},       {Call::Write, EIO},  {Call::Write, ENOSPC},
      {Call::FlushFile, EIO},     {Call::Close, EIO},  {Call::Rename, EXDEV},
      {Call::FlushFolder, EIO},   {Call::Fchmod, EPERM}, {Call::Mkdir, EACCES},
      {Call::Unlink, EACCES},     {Call::Lstat, EIO},  {Call::Fstat, EIO},
      {Call::Realpath, EACCES},
  };
  int injected = 0;
  int saves_refused = 0;
  int lost = 0;  // saves after which the file held neither what it held nor what was saved
  for (const auto& [call, error] : faults) {
    int refused_for_call = 0;
    for (int nth = 1;; ++nth) {
      TemporaryFolder folder;
      // 31 copies already: taking the day's copy also removes the oldest.
      fs::create_directory(backups);
      for (int d = 1; d <= 30; ++d) {
        write_bytes(backups + "/kronbudg-1999-01-" + (d < 10 ? "0" : "") + std::to_string(d), "x");
      }
      core::FileStamp stamp = known_file("kronbudg", old_bytes);
      const auto before = files_below(".");
      core::SaveOutcome outcome;
      bool hit = false;
      {
        InjectedFault fault(call, nth, error);
        outcome = core::save_bytes("kronbudg", new_bytes, {day}, &stamp);
        hit = fault.hit();
      }
      if (!hit) {
        ASSERT_FALSE(outcome.error) << call_name(call) << " " << nth;
        break;
      }
      ++injected;
      const std::string what = call_name(call) + " #" + std::to_string(nth);
      const std::string now = read_bytes("kronbudg");
      if (now != (outcome.error ? old_bytes : new_bytes)) ++lost;
      if (outcome.error) {
        ++refused_for_call;
        EXPECT_EQ(read_bytes("kronbudg"), old_bytes) << what;
        EXPECT_EQ(outcome.error->system_error, error) << what;
        EXPECT_EQ(outcome.error->file, "kronbudg") << what;
        for (const std::string& file : files_below(".")) {
          EXPECT_FALSE(core::is_own_temporary(fs::path(file).filename().string())) << what << ": " << file;
          EXPECT_EQ(file.find(".tmp"), std::string::npos) << what << ": " << file;
        }
      } else {
        // Closing a file that was only read, or a folder after its flush,
        // may fail without harm, and so may the fstat that only sizes the
        // first read; anything else that lets the save through belongs to
        // the backup.
        if (call != Call::Close && call != Call::Fstat) {
          EXPECT_TRUE(outcome.backup_error) << what;
        }
        EXPECT_EQ(read_bytes("kronbudg"), new_bytes) << what;
        continue;
      }
      // The program goes on: the same save now succeeds.
      const auto again = core::save_bytes("kronbudg", new_bytes, {day}, &stamp);
      EXPECT_FALSE(again.error) << what;
      EXPECT_EQ(read_bytes("kronbudg"), new_bytes) << what;
    }
    if (call != Call::Mkdir && call != Call::Unlink) {
      EXPECT_GT(refused_for_call, 0) << call_name(call) << " never made the save fail";
    }
    saves_refused += refused_for_call;
  }
  std::cout << "faults injected: " << injected << ", saves refused: " << saves_refused
            << ", files lost: " << lost << "\n";
}

TEST(SafeSave, AFolderFlushThatFailsPutsTheOldFileBack) {
  TemporaryFolder folder;
  core::FileStamp stamp = known_file("kronbudg", old_bytes);
  {
    InjectedFault fault(Call::FlushFolder, 1, EIO);
    const auto outcome = core::save_bytes("kronbudg", new_bytes, {}, &stamp);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->problem, core::FileProblem::NotWritable);
  }
  EXPECT_EQ(read_bytes("kronbudg"), old_bytes);
  // What is there now is what the program knows: the next save goes through.
  EXPECT_FALSE(core::save_bytes("kronbudg", new_bytes, {}, &stamp).error);
  EXPECT_EQ(read_bytes("kronbudg"), new_bytes);
}

TEST(SafeSave, SavesThroughALinkAndKeepsTheLink) {
  TemporaryFolder folder;
  fs::create_directory("synced");
  write_bytes("synced/kronbudg", old_bytes);
  const std::pair<std::string, std::string> links[] = {
      {"kronbudg", "synced/kronbudg"},                        // relative
      {"absolute", (folder.path() / "synced/kronbudg").string()},
  };
  for (const auto& [link, target] : links) {
    fs::create_symlink(target, link);
    core::ItemTable table;
    ASSERT_TRUE(core::load_items(link, table).ok());
    const std::string bytes = item_file_bytes({"via " + link, "1"});
    ASSERT_FALSE(core::save_bytes(link, bytes, {day}, &table.stamp()).error) << link;
    EXPECT_TRUE(fs::is_symlink(link)) << link;
    EXPECT_EQ(fs::read_symlink(link), target);
    EXPECT_EQ(read_bytes("synced/kronbudg"), bytes);
  }
  // No temporary file anywhere; the day's copy lies beside the link.
  EXPECT_EQ(files_below("."), (std::vector<std::string>{"absolute", "kronbudg", "synced/kronbudg",
                                                         backups + "/absolute-" + day,
                                                         backups + "/kronbudg-" + day}));
}

// Whatever step of finding a link's target fails, the save is refused with
// the system's reason and the target keeps its bytes.
TEST(SafeSave, ALinkWhoseTargetCannotBeFoundIsNotReplaced) {
  const std::pair<Call, int> faults[] = {
      {Call::Lstat, EIO}, {Call::Realpath, EACCES}, {Call::Stat, EIO}};
  for (const auto& [call, error] : faults) {
    TemporaryFolder folder;
    fs::create_directory("synced");
    write_bytes("synced/kronbudg", old_bytes);
    fs::create_symlink("synced/kronbudg", "kronbudg");
    core::ItemTable table;
    ASSERT_TRUE(core::load_items("kronbudg", table).ok());
    core::SaveOutcome outcome;
    {
      InjectedFault fault(call, 1, error);
      outcome = core::save_bytes("kronbudg", new_bytes, {day}, &table.stamp());
      EXPECT_TRUE(fault.hit()) << call_name(call);
    }
    ASSERT_TRUE(outcome.error) << call_name(call);
    EXPECT_EQ(outcome.error->problem, core::FileProblem::NotWritable) << call_name(call);
    EXPECT_EQ(outcome.error->system_error, error) << call_name(call);
    EXPECT_EQ(read_bytes("synced/kronbudg"), old_bytes) << call_name(call);
    EXPECT_TRUE(fs::is_symlink("kronbudg")) << call_name(call);
    EXPECT_FALSE(fs::exists(backups)) << call_name(call);
  }
}

TEST(SafeSave, ADanglingLinkIsReportedNeverReplaced) {
  TemporaryFolder folder;
  fs::create_symlink("unmounted/kronbudg", "kronbudg");
  const auto saved = core::save_bytes("kronbudg", new_bytes, {day});
  ASSERT_TRUE(saved.error);
  EXPECT_EQ(saved.error->problem, core::FileProblem::DanglingLink);
  EXPECT_EQ(core::check_readable("kronbudg")->problem, core::FileProblem::DanglingLink);
  core::ItemTable table;
  EXPECT_EQ(core::load_items("kronbudg", table).error->problem, core::FileProblem::DanglingLink);
  EXPECT_TRUE(fs::is_symlink("kronbudg"));
  EXPECT_EQ(files_below("."), std::vector<std::string>{"kronbudg"});
  // A plain missing file stays missing, not a link.
  EXPECT_EQ(core::check_readable("kronkass")->problem, core::FileProblem::Missing);
}

TEST(SafeSave, KeepsOwnerGroupAndMode) {
  TemporaryFolder folder;
  for (const mode_t mode : {0600, 0640, 0660, 0664, 02664}) {
    core::FileStamp stamp = known_file("kronbudg", old_bytes);
    ::chmod("kronbudg", mode);
    const bool root = ::geteuid() == 0;
    if (root) {
      ASSERT_EQ(::chown("kronbudg", 4321, 8765), 0);
    }
    ASSERT_FALSE(core::save_bytes("kronbudg", new_bytes, {}, &stamp).error);
    struct stat info {};
    ASSERT_EQ(::stat("kronbudg", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
    if (root) {
      EXPECT_EQ(info.st_uid, 4321u);
      EXPECT_EQ(info.st_gid, 8765u);
      ::chown("kronbudg", 0, 0);
    }
    fs::remove("kronbudg");
  }
}

TEST(SafeSave, ThePermissionBitsDecideWhetherAFileMayBeReplaced) {
  TemporaryFolder folder;
  const std::pair<mode_t, bool> cases[] = {
      {0444, false}, {0400, false}, {0555, false}, {0044, false},
      {0644, true},  {0600, true},  {0200, true},
  };
  for (const auto& [mode, replaced] : cases) {
    core::FileStamp stamp = known_file("kronbudg", old_bytes);
    ::chmod("kronbudg", mode);
    const auto outcome = core::save_bytes("kronbudg", new_bytes, {day}, &stamp);
    EXPECT_EQ(!outcome.error, replaced) << std::oct << mode;
    if (!replaced) {
      EXPECT_EQ(outcome.error->problem, core::FileProblem::WriteProtected);
      EXPECT_EQ(read_bytes("kronbudg"), old_bytes);
      EXPECT_EQ(mode_of("kronbudg"), mode);
      EXPECT_FALSE(fs::exists(backups));  // nothing changes, not even a copy
    }
    ::chmod("kronbudg", 0644);
    fs::remove("kronbudg");
    fs::remove_all(backups);
  }
}

TEST(SafeSave, AHardLinkedFileIsReplacedUnderItsNameAndTheOtherNameKeepsTheOldBytes) {
  TemporaryFolder folder;
  core::FileStamp stamp = known_file("kronbudg", old_bytes);
  fs::create_hard_link("kronbudg", "other_name");
  ASSERT_FALSE(core::save_bytes("kronbudg", new_bytes, {}, &stamp).error);
  EXPECT_EQ(read_bytes("kronbudg"), new_bytes);
  EXPECT_EQ(read_bytes("other_name"), old_bytes);
  core::ItemTable table;
  EXPECT_TRUE(core::load_items("other_name", table).ok());
  EXPECT_EQ(fs::hard_link_count("kronbudg"), 1u);
}

TEST(SafeSave, AFileChangedSinceItWasReadIsNotReplaced) {
  struct Case {
    const char* what;
    void (*change)();
  };
  const Case cases[] = {
      {"750 edited to 800, same size",
       [] { write_bytes("kronbudg", item_file_bytes({"ut1999Tovard N\xF6jen p", "800"})); }},
      {"a post added", [] { write_bytes("kronbudg", new_bytes + ""); }},
      {"removed", [] { fs::remove("kronbudg"); }},
      {"replaced by another file", [] {
         write_bytes("elsewhere", item_file_bytes({"x", "1"}));
         fs::rename("elsewhere", "kronbudg");
       }},
  };
  for (const Case& c : cases) {
    TemporaryFolder folder;
    core::FileStamp stamp = known_file("kronbudg", old_bytes);
    c.change();
    const bool existed = fs::exists("kronbudg");
    const std::string outside = existed ? read_bytes("kronbudg") : "";
    const auto outcome = core::save_bytes("kronbudg", item_file_bytes({"mine", "1"}), {day}, &stamp);
    ASSERT_TRUE(outcome.error) << c.what;
    EXPECT_EQ(outcome.error->problem, core::FileProblem::ChangedOutside) << c.what;
    EXPECT_EQ(fs::exists("kronbudg"), existed) << c.what;
    if (existed) {
      EXPECT_EQ(read_bytes("kronbudg"), outside) << c.what;
    }
    EXPECT_FALSE(fs::exists(backups)) << c.what;
  }
}

TEST(SafeSave, WhatWasReadOrWrittenHereMayBeReplaced) {
  TemporaryFolder folder;
  write_bytes("kronbudg", old_bytes);
  core::ItemTable table;
  ASSERT_TRUE(core::load_items("kronbudg", table).ok());
  // Changed outside and changed back: the bytes are what the program read.
  write_bytes("kronbudg", new_bytes);
  write_bytes("kronbudg", old_bytes);
  ASSERT_FALSE(core::save_bytes("kronbudg", new_bytes, {}, &table.stamp()).error);
  // Its own save is what it knows now.
  ASSERT_FALSE(core::save_bytes("kronbudg", old_bytes, {}, &table.stamp()).error);
  // After a refusal a new load makes the file known again.
  write_bytes("kronbudg", new_bytes);
  ASSERT_TRUE(core::save_bytes("kronbudg", old_bytes, {}, &table.stamp()).error);
  ASSERT_TRUE(core::load_items("kronbudg", table).ok());
  EXPECT_FALSE(core::save_bytes("kronbudg", old_bytes, {}, &table.stamp()).error);
  EXPECT_EQ(read_bytes("kronbudg"), old_bytes);
}

// A window that only reads the file (into a table of its own) sees the
// outside change; the table that still holds the older content may not
// overwrite it, the one that read it anew may.
TEST(SafeSave, EachTableIsCheckedAgainstWhatItLoaded) {
  TemporaryFolder folder;
  write_bytes("kronbudg", old_bytes);
  core::ItemTable window;
  ASSERT_TRUE(core::load_items("kronbudg", window).ok());
  write_bytes("kronbudg", new_bytes);
  core::ItemTable reader;
  ASSERT_TRUE(core::load_items("kronbudg", reader).ok());

  const core::SaveRequest all{1, {}, {}};
  const auto from_window = core::save_items("kronbudg", window, all, {});
  ASSERT_TRUE(from_window.error);
  EXPECT_EQ(from_window.error->problem, core::FileProblem::ChangedOutside);
  EXPECT_EQ(read_bytes("kronbudg"), new_bytes);

  EXPECT_FALSE(core::save_items("kronbudg", reader, {1, {}, {"added", "1"}}, {}).error);
  // Now the window's table is behind its own program's save as well.
  EXPECT_TRUE(core::save_items("kronbudg", window, all, {}).error);
  ASSERT_TRUE(core::load_items("kronbudg", window).ok());
  EXPECT_FALSE(core::save_items("kronbudg", window, all, {}).error);
}

// An export is written again over whatever the user made of the last one.
TEST(SafeSave, AFileOnlyWrittenIsReplacedWhateverItHolds) {
  TemporaryFolder folder;
  ASSERT_FALSE(core::replace_file("export.csv", "first"));
  write_bytes("export.csv", "edited in a spreadsheet");
  ASSERT_FALSE(core::replace_file("export.csv", "second"));
  EXPECT_EQ(read_bytes("export.csv"), "second");
  // Its writes leave no stamp that a data file's save would meet.
  core::FileStamp stamp = known_file("kronbudg", old_bytes);
  ASSERT_FALSE(core::replace_file("kronbudg", new_bytes));
  const auto outcome = core::save_bytes("kronbudg", old_bytes, {}, &stamp);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->problem, core::FileProblem::ChangedOutside);
}

TEST(Backups, TheFirstChangeOfEachDayKeepsTheFileAsItWasAndThirtyDaysAreKept) {
  TemporaryFolder folder;
  core::FileStamp stamp = known_file("kronkass", item_file_bytes({}));
  std::vector<std::string> days;
  for (int d = 0; d < 35; ++d) {
    // 35 days from 1999-12-20 on, across the year's end.
    const int day_of_month = d < 12 ? 20 + d : d - 11;
    const std::string date = d < 12 ? "1999-12-" + std::to_string(day_of_month)
                                    : "2000-01-" + std::string(day_of_month < 10 ? "0" : "") +
                                          std::to_string(day_of_month);
    days.push_back(date);
    const std::string before = read_bytes("kronkass");
    ASSERT_FALSE(core::save_bytes("kronkass", item_file_bytes({date, "first"}), {date}, &stamp).error);
    ASSERT_FALSE(core::save_bytes("kronkass", item_file_bytes({date, "second"}), {date}, &stamp).error);
    EXPECT_EQ(read_bytes(backups + "/kronkass-" + date), before) << date;
  }
  std::vector<std::string> expected;
  for (std::size_t d = days.size() - 30; d < days.size(); ++d) expected.push_back("kronkass-" + days[d]);
  EXPECT_EQ(core::backups_of(backups, "kronkass"), expected);
  // The day before the newest copy holds what its second save wrote.
  EXPECT_EQ(read_bytes(backups + "/kronkass-" + days[34]), item_file_bytes({days[33], "second"}));
}

TEST(Backups, RotationLeavesOtherFilesAlone) {
  TemporaryFolder folder;
  fs::create_directory(backups);
  for (const char* other : {"kronbudg-1990-01-01", "kronkass-1990-01-01", "notes.txt", "kronkass-1990-1-1"}) {
    write_bytes(backups + "/" + other, "keep");
  }
  for (int d = 1; d <= 31; ++d) {
    core::FileStamp stamp = known_file("kronkass", item_file_bytes({std::to_string(d)}));
    const std::string date = "2001-01-" + std::string(d < 10 ? "0" : "") + std::to_string(d);
    ASSERT_FALSE(core::save_bytes("kronkass", item_file_bytes({}), {date}, &stamp).error);
  }
  EXPECT_EQ(core::backups_of(backups, "kronkass").size(), 30u);
  EXPECT_EQ(core::backups_of(backups, "kronkass").front(), "kronkass-2001-01-02");
  for (const char* other : {"kronbudg-1990-01-01", "notes.txt", "kronkass-1990-1-1"}) {
    EXPECT_TRUE(fs::exists(backups + "/" + other)) << other;
  }
}

TEST(Backups, ABackupThatCannotBeWrittenNeverStopsTheSave) {
  TemporaryFolder folder;
  write_bytes(backups, "a file where the folder should be");
  core::FileStamp stamp = known_file("kronbudg", old_bytes);
  const auto outcome = core::save_bytes("kronbudg", new_bytes, {day}, &stamp);
  EXPECT_FALSE(outcome.error);
  ASSERT_TRUE(outcome.backup_error);
  EXPECT_EQ(outcome.backup_error->file, backups + "/kronbudg-" + day);
  EXPECT_EQ(read_bytes("kronbudg"), new_bytes);
}

// The day's copy was taken this morning; the file was then edited by hand
// (an unquoted line with a comma reads as two items) and loaded again. The
// program's next save rewrites it in its own form, so the version on disk
// is copied first, once; a version in the very form the program writes
// loses nothing in a save and needs no copy of its own.
TEST(Backups, AVersionThisProgramDidNotWriteIsCopiedBeforeItIsReplaced) {
  const std::string morning = item_file_bytes({"ut03-15-2026Tovard Bio", "120", "in03-15-2026Familj L\xF6n", "18000"});
  const struct {
    const char* what;
    std::string edited;
    bool copied;
  } cases[] = {
      {"an unquoted line with a comma",
       "\"ut03-15-2026Tovard Bio\"\r\n\"120\"\r\nut03-15-2026Tovard Mat, Ica\r\n\"85\"\r\n\"SLUT\"\r\n", true},
      {"lone LF line ends", "\"ut03-15-2026Tovard Bio\"\n\"150\"\n\"SLUT\"\n", true},
      {"text after the end marker", item_file_bytes({"ut03-15-2026Tovard Bio", "150"}) + "notes\r\n", true},
      {"a blank before a quote", "\"ut03-15-2026Tovard Bio\"\r\n \"150\"\r\n\"SLUT\"\r\n", true},
      {"a quote left open", "\"ut03-15-2026Tovard Bio\"\r\n\"150\r\n\"SLUT\"\r\n", true},
      {"in the program's own form", item_file_bytes({"ut03-15-2026Tovard Bio", "150"}), false},
  };
  const std::string today = "2026-03-15";
  const std::string first = backups + "/kronkass-" + today;
  const std::string second = first + "-2";
  for (const auto& c : cases) {
    TemporaryFolder folder;
    write_bytes("kronkass", morning);
    core::ItemTable table;
    ASSERT_TRUE(core::load_items("kronkass", table).ok());
    ASSERT_FALSE(core::save_items("kronkass", table, {1, {}, {}}, {today}).error) << c.what;
    ASSERT_EQ(read_bytes(first), morning);

    write_bytes("kronkass", c.edited);
    const core::LoadResult loaded = core::load_items("kronkass", table);
    ASSERT_TRUE(loaded.ok()) << c.what;
    // A removal of the first pair.
    ASSERT_FALSE(core::save_items("kronkass", table, {loaded.end_index - 1, 0, {}}, {today}).error) << c.what;
    EXPECT_EQ(read_bytes(first), morning) << c.what;
    if (c.copied) {
      EXPECT_EQ(read_bytes(second), c.edited) << c.what;
    } else {
      EXPECT_FALSE(fs::exists(second)) << c.what;
    }
    // What the program wrote now is its own: the next save adds no copy.
    const auto before = core::backups_of(backups, "kronkass");
    ASSERT_FALSE(core::save_items("kronkass", table, {-1, {}, {}}, {today}).error) << c.what;
    EXPECT_EQ(core::backups_of(backups, "kronkass"), before) << c.what;
  }
}

// Each version edited by hand gets the next number; the same bytes twice
// (a save that failed after its copy, then again) are copied once.
TEST(Backups, FurtherCopiesOfADayAreNumberedAndSortAfterItsFirst) {
  TemporaryFolder folder;
  fs::create_directory(backups);
  for (const char* taken : {"kronkass-2026-03-15", "kronkass-2026-03-15-9", "kronkass-2026-03-14",
                            "kronkass-2026-03-16", "kronkass-2026-03-15-1", "kronkass-2026-03-15-02",
                            "kronkass-2026-03-15-x", "kronkass-2026-03-15-", "kronbudg-2026-03-15-3"}) {
    write_bytes(backups + "/" + taken, "taken");
  }
  const std::string edited = "in03-15-2026Familj L\xF6n\r\n18000\r\nSLUT\r\n";
  for (int save = 0; save < 2; ++save) {
    write_bytes("kronkass", edited);
    core::ItemTable table;
    ASSERT_TRUE(core::load_items("kronkass", table).ok());
    ASSERT_FALSE(core::save_bytes("kronkass", item_file_bytes({}), {"2026-03-15"}, &table.stamp()).error);
  }
  EXPECT_EQ(read_bytes(backups + "/kronkass-2026-03-15-10"), edited);
  EXPECT_EQ(core::backups_of(backups, "kronkass"),
            (std::vector<std::string>{"kronkass-2026-03-14", "kronkass-2026-03-15", "kronkass-2026-03-15-9",
                                      "kronkass-2026-03-15-10", "kronkass-2026-03-16"}));
  EXPECT_FALSE(fs::exists(backups + "/kronkass-2026-03-15-11"));
}

// With the clock set back the day's copy is older than those already kept:
// it stays, and the oldest of the others goes.
TEST(Backups, TheCopyJustWrittenIsKeptWhenTheClockIsSetBack) {
  TemporaryFolder folder;
  fs::create_directory(backups);
  for (int d = 1; d <= 30; ++d) {
    write_bytes(backups + "/kronkass-2030-01-" + (d < 10 ? "0" : "") + std::to_string(d), "later");
  }
  write_bytes(backups + "/kronkass-2030-01-01-2", "later");
  core::FileStamp stamp = known_file("kronkass", old_bytes);
  const auto outcome = core::save_bytes("kronkass", new_bytes, {"2026-03-15"}, &stamp);
  ASSERT_FALSE(outcome.error);
  EXPECT_FALSE(outcome.backup_error);
  EXPECT_EQ(read_bytes(backups + "/kronkass-2026-03-15"), old_bytes);
  const auto kept = core::backups_of(backups, "kronkass");
  ASSERT_EQ(kept.size(), 30u);
  EXPECT_EQ(kept.front(), "kronkass-2026-03-15");
  EXPECT_EQ(kept[1], "kronkass-2030-01-02");
  EXPECT_FALSE(fs::exists(backups + "/kronkass-2030-01-01-2"));
  EXPECT_EQ(kept.back(), "kronkass-2030-01-30");
}

TEST(Backups, DaysAreNamedYearMonthDay) {
  const std::pair<const char*, bool> cases[] = {
      {"1999-03-15", true}, {"1999-3-15", false}, {"03-15-1999", false}, {"1999-03-1x", false}, {"", false}};
  for (const auto& [text, valid] : cases) EXPECT_EQ(core::is_backup_day(text), valid) << text;
}

}  // namespace

namespace {

// What a save replaced is handed back, for taking the change back later.
TEST(SafeSave, TellsTheBytesItReplaced) {
  TemporaryFolder folder;
  core::FileStamp stamp;
  const auto made = core::save_bytes("kronbudg", old_bytes, {}, &stamp);
  ASSERT_FALSE(made.error);
  EXPECT_EQ(made.replaced, std::nullopt);  // there was no file
  const auto saved = core::save_bytes("kronbudg", new_bytes, {day}, &stamp);
  ASSERT_FALSE(saved.error);
  EXPECT_EQ(saved.replaced, old_bytes);
  // Through a link: the target's bytes.
  fs::create_directory("synced");
  write_bytes("synced/kronkass", "kept");
  fs::create_symlink("synced/kronkass", "kronkass");
  const auto linked = core::save_bytes("kronkass", new_bytes, {});
  ASSERT_FALSE(linked.error);
  EXPECT_EQ(linked.replaced, std::string("kept"));
  // A refused save replaced nothing.
  write_bytes("kronbudg", "outside");
  const auto refused = core::save_bytes("kronbudg", old_bytes, {}, &stamp);
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.replaced, std::nullopt);
}

}  // namespace
