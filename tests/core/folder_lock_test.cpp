#include "core/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "tests/support/fake_platform.h"
#include "core/file_calls.h"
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
  char held = 0;
  ::close(ready[1]);
  (void)!::read(ready[0], &held, 1);
  ::close(ready[0]);
  return held == 'y' ? child : -1;
}

TEST(FolderLock, AnotherProcessIsRefusedUntilItDiesHoweverItDies) {
  TemporaryFolder folder;
  const pid_t other = holder_of(".");
  ASSERT_GT(other, 0);
  EXPECT_EQ(FolderLock(".").outcome(), LockOutcome::HeldElsewhere);
  EXPECT_EQ(core::lock_data_folder("."), LockOutcome::HeldElsewhere);
  ::kill(other, SIGKILL);
  ::waitpid(other, nullptr, 0);
  // The lock file is still there; the kernel let the lock go with the process.
  EXPECT_TRUE(std::filesystem::exists(core::lock_file_name));
  EXPECT_EQ(core::lock_data_folder("."), LockOutcome::Held);
  EXPECT_EQ(core::lock_data_folder("."), LockOutcome::Held);  // asking again is no second instance
  EXPECT_EQ(FolderLock(".").outcome(), LockOutcome::HeldElsewhere);
  core::unlock_data_folder();
  EXPECT_EQ(FolderLock(".").outcome(), LockOutcome::Held);
}

TEST(FolderLock, AFolderWithoutARoomForTheLockFileIsUsedUnlocked) {
  TemporaryFolder folder;
  // Both opens fail as in a read-only folder without a lock file (root is
  // not held back by the folder's mode, so the failure is injected).
  core::file_calls().open = [](const char*, int, mode_t) -> int {
    errno = EROFS;
    return -1;
  };
  const LockOutcome outcome = core::lock_data_folder(".");
  core::file_calls() = core::system_file_calls();
  EXPECT_EQ(outcome, LockOutcome::Unlockable);
  EXPECT_FALSE(std::filesystem::exists(core::lock_file_name));
}

TEST(FolderLock, AReadOnlyFolderWithALockFileStillLocks) {
  TemporaryFolder folder;
  { FolderLock first("."); }
  testing_support::InjectedFault fault(testing_support::Call::Open, 1, EROFS);  // the open for writing
  EXPECT_EQ(FolderLock(".").outcome(), LockOutcome::Held);
}

TEST(FolderLock, StaleTemporariesOfTheDataFilesAreRemoved) {
  TemporaryFolder folder;
  for (const char* file : {"kronbudg.tmp-abc123", "kronkass.tmp-XYZ789", "kronbudg.tmp-toolong1", "kronbudg",
                           "other.tmp-abc123"}) {
    testing_support::write_bytes(file, "x");
  }
  core::remove_stale_temporaries(".", {"kronbudg", "kronkass"});
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(".")) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"kronbudg", "kronbudg.tmp-toolong1", "other.tmp-abc123"}));
}

}  // namespace
