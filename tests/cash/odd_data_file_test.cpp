// Data files that are no data files: a FIFO, a folder, devices, a socket, a
// file far too large by its size, and one whose size says nothing while a
// read gives more than the bound. Start-up, every handler's load and the
// export refuse each with a message naming the file, never wait on it and
// never change it. A fault here is a wait for ever in open() or read(): the
// tests have a timeout of their own (see CMakeLists.txt).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "budget/post_browser.h"
#include "budget/year_summary.h"
#include "cash/all_cash_posts.h"
#include "cash/period_report.h"
#include "cash/registration.h"
#include "cash/take_back.h"
#include "core/cp1252.h"
#include "core/item_file.h"
#include "export/folder_export.h"
#include "tests/cash/cash_test_support.h"
#include "ui/data_safety.h"
#include "ui/file_messages.h"
#include "ui/startup.h"

namespace {

using namespace cash_testing;
namespace fs = std::filesystem;
using core::FileProblem;

// Puts the odd thing at `path`; empty when done, else why this system cannot.
using Maker = std::string (*)(const std::string& path);

std::string failed(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

std::string make_fifo(const std::string& path) {
  return ::mkfifo(path.c_str(), 0600) == 0 ? "" : failed("mkfifo");
}
std::string make_folder(const std::string& path) {
  return ::mkdir(path.c_str(), 0700) == 0 ? "" : failed("mkdir");
}
std::string link_to(const char* target, const std::string& path) {
  return ::symlink(target, path.c_str()) == 0 ? "" : failed("symlink");
}
std::string make_null_link(const std::string& path) { return link_to("/dev/null", path); }
std::string make_zero_link(const std::string& path) { return link_to("/dev/zero", path); }
std::string make_fifo_link(const std::string& path) {
  const std::string fifo = path + ".fifo";
  if (::mkfifo(fifo.c_str(), 0600) != 0) return failed("mkfifo");
  return link_to(fifo.c_str(), path);
}
// /dev/zero's own numbers: read, it never ends.
std::string make_char_device(const std::string& path) {
  return ::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, 5)) == 0 ? "" : failed("mknod");
}
std::string make_socket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return failed("socket");
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  const std::string why = bound ? "" : failed("bind");
  ::close(fd);  // the socket's name stays
  return why;
}
std::string make_sparse(const std::string& path, off_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return failed("open");
  const bool sized = ::ftruncate(fd, size) == 0;
  const std::string why = sized ? "" : failed("ftruncate");
  ::close(fd);
  return why;
}
std::string make_huge(const std::string& path) { return make_sparse(path, off_t{2} << 30); }
std::string make_just_over(const std::string& path) {
  return make_sparse(path, static_cast<off_t>(core::max_file_size) + 1);
}
// A regular file whose size is 0 and whose reading goes on far past the
// bound: the page map of the process reading it.
std::string make_endless(const std::string& path) {
  struct stat info {};
  if (::stat("/proc/self/pagemap", &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0) {
    return "no /proc/self/pagemap of size 0";
  }
  if (::access("/proc/self/pagemap", R_OK) != 0) return failed("access");
  return link_to("/proc/self/pagemap", path);
}

struct OddFile {
  const char* name;
  Maker make;
  core::FileError refused;                   // what every load says
  bool refused_at_start = true;         // false: only reading tells
};

core::FileError as(FileProblem problem, int system_error = 0) { return core::FileError{problem, "", system_error}; }

const OddFile odd_files[] = {
    {"Fifo", make_fifo, as(FileProblem::NotRegular)},
    {"LinkToFifo", make_fifo_link, as(FileProblem::NotRegular)},
    {"Folder", make_folder, as(FileProblem::NotReadable, EISDIR)},
    {"LinkToDevNull", make_null_link, as(FileProblem::NotRegular)},
    {"LinkToDevZero", make_zero_link, as(FileProblem::NotRegular)},
    {"CharacterDevice", make_char_device, as(FileProblem::NotRegular)},
    {"Socket", make_socket, as(FileProblem::NotRegular)},
    {"SparseTwoGigabytes", make_huge, as(FileProblem::TooLarge)},
    {"OneByteOverTheBound", make_just_over, as(FileProblem::TooLarge)},
    {"SizeSaysNothing", make_endless, as(FileProblem::TooLarge), false},
};

void PrintTo(const OddFile& odd, std::ostream* out) { *out << odd.name; }

// What the odd thing is on disk, to see that nothing replaced it.
struct Kind {
  mode_t type = 0;
  off_t size = 0;
  friend bool operator==(const Kind&, const Kind&) = default;
};
Kind kind_of(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return {};
  return {static_cast<mode_t>(info.st_mode & S_IFMT), info.st_size};
}

std::string expected_text(const OddFile& odd, const std::string& file) {
  core::FileError error = odd.refused;
  error.file = file;
  return ui::file_error_text(error);
}

class OddDataFile : public ::testing::TestWithParam<OddFile> {
 protected:
  // Puts the odd file in place of `name`; false (the test skipped) when this
  // system cannot make it.
  bool put(const std::string& name) {
    const std::string why = GetParam().make(name);
    if (!why.empty()) {
      skipped_ = why;
      return false;
    }
    before_ = kind_of(name);
    return true;
  }
  const std::string& skipped() const { return skipped_; }
  void expect_untouched(const std::string& name) const {
    EXPECT_TRUE(kind_of(name) == before_) << name << " was changed";
  }

  testing_support::TemporaryFolder folder;

 private:
  std::string skipped_;
  Kind before_;
};

INSTANTIATE_TEST_SUITE_P(Files, OddDataFile, ::testing::ValuesIn(odd_files),
                         [](const auto& info) { return std::string(info.param.name); });

const std::vector<Post> budget_posts = {{"ut1999Tovard Bio", "100"}};
const std::vector<Post> cash_posts = {{"ut03-02-1999Tovard Bio", "50"}};

TEST_P(OddDataFile, TheFileLayerRefusesItWithoutWaiting) {
  if (!put("data")) GTEST_SKIP() << skipped();
  const OddFile& odd = GetParam();
  const auto at_start = core::check_readable("data");
  if (odd.refused_at_start) {
    ASSERT_TRUE(at_start.has_value());
    EXPECT_EQ(at_start->problem, odd.refused.problem);
    EXPECT_EQ(at_start->system_error, odd.refused.system_error);
    EXPECT_EQ(at_start->file, "data");
  } else {
    EXPECT_FALSE(at_start.has_value());
  }

  core::ItemTable table;
  table.set(0, "kept");
  const core::LoadResult loaded = core::load_items("data", table);
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.error->problem, odd.refused.problem);
  EXPECT_EQ(loaded.error->system_error, odd.refused.system_error);
  EXPECT_EQ(loaded.error->file, "data");
  EXPECT_EQ(table.at(0), "kept");
  expect_untouched("data");
}

// Either data file odd: one warning naming it, the program ends, and nothing
// is created or replaced. The size that says nothing is only found reading.
TEST_P(OddDataFile, StartUpRefusesEitherFile) {
  for (const std::string odd_name : {ui::budget_file, ui::cash_file}) {
    SCOPED_TRACE(odd_name);
    testing_support::TemporaryFolder fresh;
    const std::string other = odd_name == ui::budget_file ? ui::cash_file : ui::budget_file;
    write_bytes(other, testing_support::post_file_bytes(other == ui::budget_file ? budget_posts : cash_posts));
    const std::string other_bytes = read_bytes(other);
    if (!put(odd_name)) GTEST_SKIP() << skipped();
    testing_support::TestForm tf(',', "03-15-1999");
    ui::form_load(*tf);
    if (GetParam().refused_at_start) {
      ASSERT_EQ(tf.dialogs.messages.size(), 1u);
      EXPECT_EQ(tf.dialogs.messages[0].text,
                expected_text(GetParam(), odd_name) + cp(" Programmet avslutas utan att ändra något."));
      EXPECT_EQ(tf.dialogs.messages[0].style, ui::MessageStyle::Warning);
      EXPECT_EQ(tf.program.ends, 1);
    } else {
      EXPECT_TRUE(tf.dialogs.messages.empty());
      EXPECT_EQ(tf.program.ends, 0);
    }
    EXPECT_TRUE(tf.dialogs.inputs.empty());
    expect_untouched(odd_name);
    EXPECT_EQ(read_bytes(other), other_bytes);
  }
}

struct Handler {
  const char* name;
  void (*click)(ui::MainWindow&);
  const char* file;  // the file it loads
};

const Handler handlers[] = {
    {"Command1", budget::command1_click, ui::budget_file},
    {"Command2", budget::command2_click, ui::budget_file},
    {"Command6", cash::command6_click, ui::cash_file},
    {"Command7", cash::command7_click, ui::cash_file},
    {"Command8", cash::command8_click, ui::cash_file},
};

// A window started on sound files whose file then became odd: each handler
// that loads it says why, once, and lists nothing.
TEST_P(OddDataFile, EveryLoadingHandlerRefusesIt) {
  for (const Handler& handler : handlers) {
    SCOPED_TRACE(handler.name);
    testing_support::TemporaryFolder fresh;
    write_bytes(ui::budget_file, testing_support::post_file_bytes(budget_posts));
    write_bytes(ui::cash_file, testing_support::post_file_bytes(cash_posts));
    testing_support::TestForm tf(',', "03-15-1999");
    ui::MainWindow& form = *tf;
    ui::form_load(form);
    ASSERT_TRUE(tf.dialogs.messages.empty());
    hold_budget(form, budget_posts, 0);
    fs::remove(handler.file);
    if (!put(handler.file)) GTEST_SKIP() << skipped();
    tf.dialogs.answers = {"250"};

    handler.click(form);

    ASSERT_EQ(tf.dialogs.messages.size(), 1u);
    EXPECT_EQ(tf.dialogs.messages[0].text, expected_text(GetParam(), handler.file));
    EXPECT_EQ(tf.dialogs.messages[0].style, ui::MessageStyle::Warning);
    EXPECT_TRUE(form.List1.lines().empty());
    EXPECT_TRUE(form.List2.lines().empty());
    expect_untouched(handler.file);
  }
}

TEST_P(OddDataFile, TheExportRefusesItAndWritesNothing) {
  for (const std::string odd_name : {ui::budget_file, ui::cash_file}) {
    SCOPED_TRACE(odd_name);
    testing_support::TemporaryFolder fresh;
    fs::create_directory("out");
    write_bytes(ui::budget_file, testing_support::post_file_bytes(budget_posts));
    write_bytes(ui::cash_file, testing_support::post_file_bytes(cash_posts));
    fs::remove(odd_name);
    if (!put(odd_name)) GTEST_SKIP() << skipped();
    std::ostringstream messages;
    EXPECT_EQ(exporting::export_to_folder("out", ".", ',', messages), 1);
    EXPECT_EQ(messages.str(), core::to_utf8(expected_text(GetParam(), odd_name)) + "\n");
    EXPECT_TRUE(fs::is_empty("out"));
    expect_untouched(odd_name);
  }
}

// An undo that finds an odd file where its change wrote kronkass tells why,
// writes nothing, and keeps the step.
TEST_P(OddDataFile, AnUndoRefusesItAndKeepsTheStep) {
  write_bytes(ui::budget_file, testing_support::post_file_bytes(budget_posts));
  write_bytes(ui::cash_file, testing_support::post_file_bytes(cash_posts));
  testing_support::TestForm tf(',', "03-15-1999");
  ui::MainWindow& form = *tf;
  ui::form_load(form);
  ASSERT_TRUE(core::load_items(ui::cash_file, form.cash_items).ok());
  core::SaveRequest request;
  request.last_index = 1;
  request.extra_items = {"ut03-03-1999Tovard Bio", "60"};
  ASSERT_FALSE(ui::save_data_file(form, ui::cash_file, form.cash_items, request));
  ASSERT_NE(form.history.undo_step(), nullptr);
  fs::remove(ui::cash_file);
  if (!put(ui::cash_file)) GTEST_SKIP() << skipped();

  cash::undo_click(form);

  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text, expected_text(GetParam(), ui::cash_file));
  expect_untouched(ui::cash_file);
  EXPECT_NE(form.history.undo_step(), nullptr);
  EXPECT_EQ(form.history.redo_step(), nullptr);
}

// A save never waits on, reads whole or replaces a file that became odd
// after it was loaded.
TEST_P(OddDataFile, ASaveOverItChangesNothing) {
  if (!put("other")) GTEST_SKIP() << skipped();
  write_bytes(ui::cash_file, testing_support::post_file_bytes(cash_posts));
  core::ItemTable table;
  ASSERT_TRUE(core::load_items(ui::cash_file, table).ok());
  fs::remove(ui::cash_file);
  ASSERT_EQ(::rename("other", ui::cash_file), 0);
  core::SaveRequest request;
  request.last_index = 1;
  const auto error = core::save_items(ui::cash_file, table, request);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->file, ui::cash_file);
  const mode_t type = kind_of(ui::cash_file).type;
  if (GetParam().refused.problem == FileProblem::TooLarge && type == S_IFREG) {
    EXPECT_EQ(error->problem, FileProblem::TooLarge);
  } else {
    EXPECT_NE(error->problem, FileProblem::TooLarge);
  }
  expect_untouched(ui::cash_file);
}

}  // namespace
