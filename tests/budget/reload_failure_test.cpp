// A change whose save succeeded but whose read-back fails: the table, the
// lines and the browser follow the file as written, so a later change cannot
// bring back a deleted post or lose an added one.
//
// The read-back is made to fail by standing in for the system's open() in
// this test program: once the budget file has been renamed into place, every
// opening of it for reading fails, as when a disk goes away.

#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "tests/budget/budget_test_support.h"

namespace {
bool fail_reads_after_save = false;  // armed by a test
bool reads_failing = false;           // set once the file was renamed into place
}  // namespace

extern "C" int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
  const int result = real(from, to);
  if (result == 0 && fail_reads_after_save && std::strcmp(to, "kronbudg") == 0) reads_failing = true;
  return result;
}

extern "C" int open(const char* path, int flags, ...) {
  using Open = int (*)(const char*, int, ...);
  static const auto real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open"));
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  if (reads_failing && (flags & O_ACCMODE) == O_RDONLY && std::strcmp(path, "kronbudg") == 0) {
    errno = EIO;
    return -1;
  }
  return real(path, flags, mode);
}

namespace budget_testing {
namespace {

const std::vector<Post> base = {{"ut2024Tovard Nöjen p", "600"},
                                {"in2024Familj Lön", "25000"},
                                {"ut2024Nelma Kläder", "450"},
                                {"ut2024Familj Mat", "3200"}};

class ReadBackFailure : public BudgetTest {
 protected:
  void open(int selected) {
    write_budget(base);
    open_editor();
    form.HScroll2.set_value(selected);
  }
  // Runs a click with the read-back failing, then lets reads work again.
  void click_with_failing_read_back(const ui::Button& button) {
    fail_reads_after_save = true;
    button.click();
    fail_reads_after_save = false;
    reads_failing = false;
  }
  void expect_one_read_message() {
    ASSERT_EQ(tf.dialogs.messages.size(), 1u);
    EXPECT_NE(tf.dialogs.messages[0].text.find(cp("kronbudg kan inte läsas")), std::string::npos)
        << tf.dialogs.messages[0].text;
    tf.dialogs.messages.clear();
  }
};

TEST_P(ReadBackFailure, DeletedPostStaysDeleted) {
  open(1);
  click_with_failing_read_back(form.Command4);
  expect_one_read_message();

  const std::vector<Post> left = {base[0], base[2], base[3]};
  EXPECT_EQ(budget_on_disk(), budget_bytes(left));
  EXPECT_EQ(form.budget_items.at(2), cp("ut2024Nelma Kläder"));
  EXPECT_EQ(form.budget_items.at(6), "SLUT");
  EXPECT_EQ(form.budget_last, 4);
  EXPECT_EQ(form.HScroll2.max(), 2);
  EXPECT_EQ(form.v_post.caption(), cp("ut2024Nelma Kläder  450"));
  EXPECT_EQ(form.antal.caption(), "3");

  // A later replace writes what the file holds, with the one post changed.
  form.HScroll2.set_value(0);
  type("ut2024Tovard Bio", "100");
  form.Command3.click();
  EXPECT_TRUE(tf.dialogs.messages.empty());
  EXPECT_EQ(budget_on_disk(), budget_bytes({{"ut2024Tovard Bio", "100"}, base[2], base[3]}));
}

TEST_P(ReadBackFailure, AddedPostStaysAndCanBeReached) {
  open(0);
  type("in2024Nelma Lön", "9000");
  click_with_failing_read_back(form.Command5);
  expect_one_read_message();

  std::vector<Post> added = base;
  added.push_back({"in2024Nelma Lön", "9000"});
  EXPECT_EQ(budget_on_disk(), budget_bytes(added));
  EXPECT_EQ(form.budget_items.at(8), cp("in2024Nelma Lön"));
  EXPECT_EQ(form.budget_last, 8);
  EXPECT_EQ(form.HScroll2.max(), 4);
  EXPECT_EQ(form.post_line(4), cp("in2024Nelma Lön  9000"));
  EXPECT_EQ(form.in_sum.caption(), "34000");

  form.HScroll2.set_value(4);
  type("in2024Nelma Lön", "9500");
  form.Command3.click();
  EXPECT_TRUE(tf.dialogs.messages.empty());
  added.back().amount = "9500";
  EXPECT_EQ(budget_on_disk(), budget_bytes(added));
}

BUDGET_SEPARATORS(ReadBackFailure);

}  // namespace
}  // namespace budget_testing
