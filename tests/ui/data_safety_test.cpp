// Start-up with the data folder's lock, a dangling link and a folder where no
// lock can be made.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <map>

#include "core/backups.h"
#include "core/file_calls.h"
#include "core/folder_lock.h"
#include "tests/support/fake_platform.h"
#include "ui/data_safety.h"
#include "ui/file_messages.h"
#include "ui/startup.h"

namespace {

namespace fs = std::filesystem;
using testing_support::item_file_bytes;
using testing_support::read_bytes;
using testing_support::TemporaryFolder;
using testing_support::TestForm;
using testing_support::write_bytes;

// Every file of the folder with its bytes.
std::map<std::string, std::string> folder_contents() {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename();
    contents[name] = entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string()
                                        : read_bytes(entry.path());
  }
  return contents;
}

// Kills a process of the test's own when the test leaves, however it leaves.
struct KilledAtEnd {
  pid_t pid;
  ~KilledAtEnd() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

class DataSafetyStart : public ::testing::TestWithParam<char> {
 protected:
  TemporaryFolder folder;
};
INSTANTIATE_TEST_SUITE_P(Separators, DataSafetyStart, ::testing::Values(',', '.'));

// A second Kronvakt in the folder, whatever the first one's state: files
// present, only the budget file, or none (a first run would ask and write).
TEST_P(DataSafetyStart, ASecondProgramInTheFolderIsRefusedAndTouchesNothing) {
  const std::vector<std::vector<std::string>> setups = {{"kronbudg", "kronkass"}, {"kronbudg"}, {}};
  for (const auto& files : setups) {
    for (const std::string& file : files) write_bytes(file, item_file_bytes({"in2026Familj L\xF6n", "1"}));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t first = ::fork();
    ASSERT_GT(first, -1);  // never kill(-1, ...) below
    KilledAtEnd first_ends{first};
    if (first == 0) {  // the first program: takes the folder and stays
      TestForm tf(GetParam(), "03-09-2026");
      ui::take_data_folder(*tf);
      (void)!::write(ready[1], "y", 1);
      for (;;) ::pause();
    }
    char byte = 0;
    (void)!::read(ready[0], &byte, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    const auto before = folder_contents();

    TestForm second(GetParam(), "03-09-2026");
    second.dialogs.answers = {"ut", "2026", "Familj", "Mat", "100"};
    ui::form_load(*second);
    EXPECT_EQ(second.program.ends, 1);
    ASSERT_EQ(second.dialogs.messages.size(), 1u);
    EXPECT_NE(second.dialogs.messages[0].text.find(core::w1252("redan igång")), std::string::npos);
    EXPECT_TRUE(second.dialogs.inputs.empty());
    EXPECT_EQ(folder_contents(), before);

    // Once the first one is gone, killed or not, the folder opens.
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    first_ends.pid = 0;
    TestForm third(GetParam(), "03-09-2026");
    third.dialogs.answers = second.dialogs.answers;
    ui::form_load(*third);
    EXPECT_TRUE(fs::exists("kronbudg"));
    EXPECT_TRUE(third.dialogs.messages.empty() || third.dialogs.messages[0].text.find(core::w1252("redan igång")) ==
                                                      std::string::npos);
    core::unlock_data_folder();
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
  }
}

// What a killed save left beside the data files and among their copies goes
// at the next start; the user's own files, however named, stay.
TEST_P(DataSafetyStart, AStartRemovesOnlyWhatAKilledSaveLeft) {
  const std::string copies = core::backup_folder_name;
  fs::create_directory(copies);
  for (const char* file : {"kronbudg", "kronkass"}) write_bytes(file, item_file_bytes({"in2026Familj L\xF6n", "1"}));
  const std::vector<std::string> left = {".kronvakt-kronbudg-Ab12Cd.tmp",
                                         copies + "/.kronvakt-kronkass-2026-03-09-x9Y8z7.tmp"};
  const std::vector<std::string> users = {"kronbudg.tmp-gammal", "kronkass.tmp-kopia1",
                                          copies + "/kronkass-2026-03-08", copies + "/kronkass.tmp-abc123"};
  for (const std::string& file : left) write_bytes(file, "half");
  for (const std::string& file : users) write_bytes(file, "mine");
  TestForm tf(GetParam(), "03-09-2026");
  ASSERT_TRUE(ui::take_data_folder(*tf));
  for (const std::string& file : left) EXPECT_FALSE(fs::exists(file)) << file;
  for (const std::string& file : users) EXPECT_EQ(read_bytes(file), "mine") << file;
}

TEST_P(DataSafetyStart, ADanglingLinkIsReportedByNameAndNoFirstRunStarts) {
  const std::pair<const char*, bool> links[] = {{"kronbudg", true}, {"kronkass", false}};
  for (const auto& [name, budget] : links) {
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    if (!budget) write_bytes("kronbudg", item_file_bytes({}));
    fs::create_symlink("/nonexistent/synced/kronvakt/" + std::string(name), name);
    const auto before = folder_contents();
    TestForm tf(GetParam(), "03-09-2026");
    ui::form_load(*tf);
    EXPECT_TRUE(tf.dialogs.inputs.empty()) << name;
    ASSERT_EQ(tf.dialogs.messages.size(), 1u) << name;
    EXPECT_EQ(tf.dialogs.messages[0].text.rfind(ui::file_error_text({core::FileProblem::DanglingLink, name, ENOENT}), 0),
              0u)
        << name;
    EXPECT_EQ(tf.program.ends, 1) << name;
    EXPECT_EQ(folder_contents(), before) << name;
    EXPECT_TRUE(fs::is_symlink(name)) << name;
  }
}

// The folder cannot be opened for its lock: the program opens all the same.
TEST_P(DataSafetyStart, AFolderWhereNoLockCanBeTakenStillOpens) {
  write_bytes("kronbudg", item_file_bytes({}));
  write_bytes("kronkass", item_file_bytes({}));
  core::file_calls().open = [](const char* path, int flags, mode_t mode) -> int {
    if ((flags & O_DIRECTORY) != 0 && std::string(path) == ".") {
      errno = EACCES;
      return -1;
    }
    return core::system_file_calls().open(path, flags, mode);
  };
  TestForm tf(GetParam(), "03-09-2026");
  ui::form_load(*tf);
  core::file_calls() = core::system_file_calls();
  EXPECT_TRUE(tf.dialogs.messages.empty());
  EXPECT_EQ(tf.program.ends, 0);
  EXPECT_EQ(tf->v_manad.caption(), "3");
}

TEST(BackupDay, IsTheDateTurnedYearFirst) {
  const std::pair<const char*, const char*> cases[] = {
      {"03-09-2026", "2026-03-09"}, {"12-31-1999", "1999-12-31"}, {"3-9-2026", ""}, {"03/09/2026", ""}, {"", ""}};
  for (const auto& [date, day] : cases) EXPECT_EQ(ui::backup_day_of(date), day) << date;
}

}  // namespace
