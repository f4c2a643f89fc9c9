// Kills a process with SIGKILL again and again while it saves, at random
// moments, most of them inside the save (its writes are slowed down so that
// the save takes most of the process's time). After every kill the file
// must load and hold exactly the old or the new bytes.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <random>

#include "core/file_calls.h"
#include "core/folder_lock.h"
#include "core/safe_save.h"
#include "tests/support/fake_platform.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_bytes;
using testing_support::TemporaryFolder;
using testing_support::write_bytes;

std::string file_of(int posts, const std::string& amount) {
  std::vector<std::string> items;
  for (int k = 0; k < posts; ++k) {
    items.push_back("ut1999Tovard N\xF6jen p " + std::to_string(k));
    items.push_back(amount);
  }
  return testing_support::item_file_bytes(items);
}

// Small pieces with a pause after each: a torn write would be caught.
ssize_t slow_write(int fd, const void* data, std::size_t size) {
  const ssize_t put = core::system_file_calls().write(fd, data, std::min<std::size_t>(size, 256));
  ::usleep(30);
  return put;
}

[[noreturn]] void save_forever(const std::string& a, const std::string& b) {
  core::file_calls().write = slow_write;
  for (;;) {
    core::ItemTable table;
    if (!core::load_items("kronbudg", table).ok()) ::_exit(2);
    const std::string next = read_bytes("kronbudg") == a ? b : a;
    if (core::save_bytes("kronbudg", next, {}, &table.stamp()).error) ::_exit(3);
  }
}

TEST(SaveStorm, AKilledSaveLeavesTheOldOrTheNewBytes) {
  TemporaryFolder folder;
  const std::string a = file_of(150, "600");
  const std::string b = file_of(240, "1250 kr");
  write_bytes("kronbudg", a);

  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> delay_us(0, 15000);
  const int kills = 400;
  int inside_save = 0;  // a temporary file was left: the kill came between its creation and the rename
  int changes = 0;
  int lost = 0;
  std::string last = a;
  for (int kill = 0; kill < kills; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) save_forever(a, b);
    ::usleep(static_cast<useconds_t>(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself: " << WEXITSTATUS(status);

    const std::string now = read_bytes("kronbudg");
    core::ItemTable table;
    if ((now != a && now != b) || !core::load_items("kronbudg", table).ok()) ++lost;
    if (now != last) ++changes;
    last = now;
    bool temporary = false;
    for (const auto& entry : fs::directory_iterator(".")) {
      if (core::is_own_temporary(entry.path().filename().string())) temporary = true;
    }
    if (temporary) ++inside_save;
    // What the next start does with what a killed save left.
    core::remove_own_temporaries(".");
    ASSERT_EQ(std::distance(fs::directory_iterator("."), {}), 1);
  }
  std::cout << "kills: " << kills << ", inside the save: " << inside_save << ", saves completed between kills: "
            << changes << ", files lost: " << lost << "\n";
  EXPECT_EQ(lost, 0);
  // The storm must reach into the save, or it proves nothing.
  EXPECT_GT(inside_save, kills / 4);
  EXPECT_GT(changes, 0);
}

}  // namespace
