// Kills a saving process with SIGKILL at every step of its save: before its
// first file call and after each one (the temporary file's creation, each
// piece of its bytes, the flush, the rename, the folder's flush). The kill
// comes from inside the process, once the chosen call has returned, so the
// point is the same however fast the machine is. After every kill the file
// must load and hold exactly the old or the new bytes (the new ones from the
// rename on), and what the next start does clears away whatever the killed
// save left beside it.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <utility>
#include <vector>

#include "core/file_calls.h"
#include "core/folder_lock.h"
#include "core/safe_save.h"
#include "tests/support/fake_platform.h"
#include "tests/support/killed_calls.h"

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

// Loads the file as a start does and saves `next` over it; killed after
// `calls` file calls of the save (0: before the save begins), or exits with
// 0 when the save needs fewer.
[[noreturn]] void save_killed_after(int calls, const std::string& next) {
  core::ItemTable table;
  if (!core::load_items("kronbudg", table).ok()) ::_exit(2);
  // Bytes in pieces of 256, so that a kill can fall between two pieces of
  // the temporary file.
  testing_support::kill_after_file_calls(calls, 256);
  if (core::save_bytes("kronbudg", next, {}, &table.stamp()).error) ::_exit(3);
  ::_exit(0);
}

// Whatever lies in the folder beside the data file, by any name.
std::vector<std::string> others_than_the_data_file() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name != "kronbudg") names.push_back(name);
  }
  return names;
}

TEST(SaveStorm, AKilledSaveLeavesTheOldOrTheNewBytes) {
  TemporaryFolder folder;
  const std::string a = file_of(150, "600");
  const std::string b = file_of(240, "1250 kr");

  int kills = 0;
  int with_temporary = 0;  // the kill came between the temporary file's creation and the rename
  for (const auto& [old_bytes, new_bytes] : {std::pair{a, b}, std::pair{b, a}}) {
    bool saved = false;
    bool new_seen = false;
    for (int calls = 0; !saved && calls < 10000; ++calls) {
      SCOPED_TRACE("killed after " + std::to_string(calls) + " file calls of a save of " +
                   std::to_string(new_bytes.size()) + " bytes");
      write_bytes("kronbudg", old_bytes);
      const std::optional<int> exited =
          testing_support::exit_status_in_child([&, &next = new_bytes] { save_killed_after(calls, next); });
      if (exited) {
        ASSERT_EQ(*exited, 0) << "the save failed or the file did not load";
        saved = true;
      } else {
        ++kills;
      }

      const std::string now = read_bytes("kronbudg");
      core::ItemTable table;
      EXPECT_TRUE(core::load_items("kronbudg", table).ok());
      ASSERT_TRUE(now == old_bytes || now == new_bytes) << "the file holds " << now.size() << " other bytes";
      if (now == new_bytes) {
        new_seen = true;
      } else {
        EXPECT_FALSE(new_seen) << "the old bytes are back after the new ones";
      }
      if (saved) {
        EXPECT_EQ(now, new_bytes);
      }

      const std::vector<std::string> left = others_than_the_data_file();
      EXPECT_LE(left.size(), 1U);
      if (!left.empty()) {
        ++with_temporary;
        EXPECT_EQ(now, old_bytes) << "a temporary file outlived the rename: " << left.front();
        EXPECT_TRUE(core::is_own_temporary(left.front())) << left.front();
      }
      // What the next start does with what a killed save left.
      core::remove_own_temporaries(".");
      ASSERT_EQ(others_than_the_data_file(), std::vector<std::string>{});
    }
    EXPECT_TRUE(saved) << "the save never ended";
    EXPECT_TRUE(new_seen);
  }
  std::cout << "kills: " << kills << ", inside the save: " << with_temporary << "\n";
  // Each piece of each temporary file was followed by a kill, or the test
  // proves nothing about a save cut short.
  EXPECT_GE(with_temporary, static_cast<int>(a.size() / 256 + b.size() / 256));
}

}  // namespace
