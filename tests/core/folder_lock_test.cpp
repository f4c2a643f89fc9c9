#include "core/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "tests/support/fake_platform.h"
#include "core/file_calls.h"
#include "core/safe_save.h"
#include "tests/support/fault_injection.h"

namespace {

using core::FolderLock;
using core::LockOutcome;
using testing_support::TemporaryFolder;

// A second process that holds the folder until it is killed.
pid_t holder_of(const std::string& folder) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    FolderLock lock(folder);
    const char held = lock.outcome() == LockOutcome::Held ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    for (;;) ::pause();
  }
  if (child < 0) return -1;
  char held = 0;
  ::close(ready[1]);
  (void)!::read(ready[0], &held, 1);
  ::close(ready[0]);
  if (held == 'y') return child;
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return -1;
}

TEST(FolderLock, AnotherProcessIsRefusedUntilItDiesHoweverItDies) {
  TemporaryFolder folder;
  const pid_t other = holder_of(".");
  ASSERT_GT(other, 0);
  EXPECT_EQ(FolderLock(".").outcome(), LockOutcome::HeldElsewhere);
  EXPECT_EQ(core::lock_data_folder("."), LockOutcome::HeldElsewhere);
  ::kill(other, SIGKILL);
  ::waitpid(other, nullptr, 0);
  // The kernel let the lock go with the process; nothing was left behind.
  EXPECT_TRUE(std::filesystem::is_empty("."));
  EXPECT_EQ(core::lock_data_folder("."), LockOutcome::Held);
  EXPECT_EQ(core::lock_data_folder("."), LockOutcome::Held);  // asking again is no second instance
  EXPECT_EQ(FolderLock(".").outcome(), LockOutcome::HeldElsewhere);
  core::unlock_data_folder();
  EXPECT_EQ(FolderLock(".").outcome(), LockOutcome::Held);
}

TEST(FolderLock, AFolderThatCannotBeOpenedIsUsedUnlocked) {
  TemporaryFolder folder;
  testing_support::InjectedFault fault(testing_support::Call::Open, 1, EACCES);
  EXPECT_EQ(core::lock_data_folder("."), LockOutcome::Unlockable);
  EXPECT_TRUE(fault.hit());
}

// A folder without write permission (mode 0500) is locked all the same: the
// lock writes nothing.
TEST(FolderLock, AReadOnlyFolderIsLockedAndNothingIsCreatedInIt) {
  TemporaryFolder folder;
  std::filesystem::create_directory("read_only");
  std::filesystem::permissions("read_only", std::filesystem::perms::owner_read |
                                                std::filesystem::perms::owner_exec);
  FolderLock first("read_only");
  EXPECT_EQ(first.outcome(), LockOutcome::Held);
  EXPECT_EQ(FolderLock("read_only").outcome(), LockOutcome::HeldElsewhere);
  EXPECT_TRUE(std::filesystem::is_empty("read_only"));
}

// Only the names the program gives its temporaries are removed; a user's
// file that merely looks like a temporary stays.
TEST(FolderLock, OnlyTheProgramsOwnTemporariesAreRemoved) {
  TemporaryFolder folder;
  const std::pair<const char*, bool> files[] = {
      {".kronvakt-kronbudg-abc123.tmp", true},
      {".kronvakt-kronkass-XYZ789.tmp", true},
      {".kronvakt-kassabok.csv-Q1w2E3.tmp", true},
      {".kronvakt-kronkass-2026-03-15-2-a1B2c3.tmp", true},
      {"kronbudg.tmp-gammal", false},
      {"kronkass.tmp-kopia1", false},
      {"kronbudg.tmp-abc123", false},
      {"kronbudg", false},
      {".kronvakt-kronbudg-abc12.tmp", false},     // five letters
      {".kronvakt-kronbudg-abc1234.tmp", false},   // seven, and no dash before six
      {".kronvakt-kronbudg-abc_23.tmp", false},    // not a letter the program uses
      {".kronvakt-kronbudg-abc123.tmp.bak", false},
      {".kronvakt--abc123.tmp", false},            // no file's name
      {"kronvakt-kronbudg-abc123.tmp", false},     // not hidden
      {".kronvakt-abc123.tmp", false},
  };
  for (const auto& [file, removed] : files) testing_support::write_bytes(file, "x");
  std::filesystem::create_directory(".kronvakt-kronkass-dir123.tmp");  // a folder is no temporary file
  core::remove_own_temporaries(".");
  for (const auto& [file, removed] : files) {
    EXPECT_EQ(!std::filesystem::exists(file), removed) << file;
    EXPECT_EQ(core::is_own_temporary(file), removed) << file;
  }
  EXPECT_TRUE(std::filesystem::is_directory(".kronvakt-kronkass-dir123.tmp"));
}

}  // namespace
