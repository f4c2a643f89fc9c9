/*
 * Runs core::write_output_file and core::is_data_file against real files on disk, to pin down
 * which names may be overwritten, which are refused and what is left after a failure. Each test
 * makes a TemporaryFolder first and then calls lay_out, since the paths are relative and resolve
 * inside that folder. An empty result from write_output_file means the report was written;
 * otherwise the error tells a refused data file (data_file set) from a failed write (a problem and
 * a system error). After the call the tests compare bytes and the full list of names, so a
 * leftover temporary file shows up as an extra name.
 */
#include "core/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/backups.h"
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

// The two data files hold different bytes, so a mix-up between them fails the comparisons. The
// escape \xF6 ends before the j because j is no hex digit; a letter from a to f there would be
// taken into it.
const std::string budget_bytes = item_file_bytes({"ut1999Tovard N\xF6jen p", "750"});
const std::string cash_bytes = item_file_bytes({"ut03-02-1999Tovard N\xF6jen p", "250"});
// These constants are initialised in the order they stand, and backup_copy is built from backups,
// so this one must come first.
const std::string backups = std::string("data/") + core::backup_folder_name;
const std::string backup_copy = backups + "/kronbudg-1999-03-14";
const std::vector<std::string> data_files = {"data/kronbudg", "data/kronkass"};
const std::string report = "%PDF-1.4 the report %%EOF";

// A data folder with both files and a backup copy, and an empty folder "ut".
void lay_out() {
  // Makes data and the backup folder in it with one call; the files written below need both.
  fs::create_directories(backups);
  fs::create_directory("ut");
  write_bytes("data/kronbudg", budget_bytes);
  write_bytes("data/kronkass", cash_bytes);
  write_bytes(backup_copy, budget_bytes);
}

void expect_data_unchanged() {
  EXPECT_EQ(read_bytes("data/kronbudg"), budget_bytes);
  EXPECT_EQ(read_bytes("data/kronkass"), cash_bytes);
  EXPECT_EQ(read_bytes(backup_copy), budget_bytes);
  // Reading follows links, so equal bytes alone would not show that the file had been turned into
  // a link.
  EXPECT_FALSE(fs::is_symlink("data/kronbudg"));
}

// Every name below the folder, links and folders included.
std::vector<std::string> names_below(const fs::path& folder) {
  std::vector<std::string> names;
  // The iterator lists a link to a folder but does not go into it, so such a link counts as one
  // name. The order it gives is unspecified, hence the sort before lists are compared.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.push_back(entry.path().lexically_relative(folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool is_regular_file(const std::string& path) {
  // lstat looks at the name itself: a link to a regular file gives false here, where stat would
  // give true.
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// What stands at a name may be replaced by the new file, link or not; the
// link's target is never opened.
TEST(OutputFile, ALinkOrAFileAtTheNameIsReplacedAndWhatALinkLedToIsKept) {
  const struct {
    const char* what;
    std::function<void()> prepare;
  } cases[] = {
      {"nothing", [] {}},
      {"an old report", [] { write_bytes("ut/rapport.pdf", "old"); }},
      {"a link to a file elsewhere",
       [] {
         write_bytes("elsewhere", "kept");
         // A relative link target is resolved from the link's own folder, ut, so it needs the
         // "../" although elsewhere lies in the current folder.
         fs::create_symlink("../elsewhere", "ut/rapport.pdf");
       }},
      {"a link to kronkass", [] { fs::create_symlink("../data/kronkass", "ut/rapport.pdf"); }},
      {"a link to kronbudg by its full path",
       [] { fs::create_symlink(fs::absolute("data/kronbudg"), "ut/rapport.pdf"); }},
      {"a link to a backup copy",
       [] { fs::create_symlink(fs::absolute(backup_copy), "ut/rapport.pdf"); }},
      {"a link to nothing", [] { fs::create_symlink("../nowhere", "ut/rapport.pdf"); }},
      {"a link to a folder", [] { fs::create_symlink("../data", "ut/rapport.pdf"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryFolder folder;
    lay_out();
    c.prepare();
    // Noted before the write, so the check at the end still runs, and fails, if the write removes
    // the file.
    const bool elsewhere = fs::exists("elsewhere");

    EXPECT_FALSE(core::write_output_file("ut/rapport.pdf", report, data_files));

    // Shows that the link itself was replaced: had the report been written through it, the name
    // would still be a link.
    EXPECT_TRUE(is_regular_file("ut/rapport.pdf"));
    EXPECT_EQ(read_bytes("ut/rapport.pdf"), report);
    EXPECT_EQ(names_below("ut"), std::vector<std::string>{"rapport.pdf"});
    expect_data_unchanged();
    // names_below returns sorted names, so this list must be in sorted order too. It holds as long
    // as the backup folder's name sorts after "kronkass".
    EXPECT_EQ(names_below("data"),
              (std::vector<std::string>{"kronbudg", "kronkass", core::backup_folder_name,
                                        fs::path(backup_copy).lexically_relative("data").string()}));
    if (elsewhere) {
      EXPECT_EQ(read_bytes("elsewhere"), "kept");
    }
  }
}

// By whatever path or link, a data file or a backup is never replaced, and
// nothing is left beside it.
TEST(OutputFile, ADataFileOrABackupIsNeverReplaced) {
  const struct {
    const char* what;
    // Relative to the test's folder, except that a leading HERE becomes that folder's full path.
    // Only the four letters are cut, so "HERE/data/kronkass" keeps its slash and becomes the
    // folder followed by "/data/kronkass".
    std::string path;
    std::function<void()> prepare;
  } cases[] = {
      {"kronbudg itself", "data/kronbudg", [] {}},
      {"kronkass by its full path", "HERE/data/kronkass", [] {}},
      {"kronbudg by a winding path", "ut/../data/./kronbudg", [] {}},
      {"kronkass through a linked folder", "alias/kronkass", [] { fs::create_directory_symlink("data", "alias"); }},
      {"a backup copy", backup_copy, [] {}},
      {"a new name in the backup folder", backups + "/rapport.pdf", [] {}},
      {"the backup folder itself", backups, [] {}},
      {"a folder below the backups", backups + "/inne/rapport.pdf",
       [] { fs::create_directory(backups + "/inne"); }},
      {"a backup copy through a linked folder", "alias/" + fs::path(backup_copy).filename().string(),
       [] { fs::create_directory_symlink(fs::absolute(backups), "alias"); }},
      {"another name of kronbudg", "ut/budget.csv", [] { fs::create_hard_link("data/kronbudg", "ut/budget.csv"); }},
      {"another name of a backup copy", "ut/kopia", [] { fs::create_hard_link(backup_copy, "ut/kopia"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryFolder folder;
    lay_out();
    c.prepare();
    // Taken after prepare, so the links and folders a case adds are part of what must stay the
    // same.
    const auto before = names_below(".");
    // HERE stands for the test's own folder, known only once it is made.
    const std::string path = c.path.starts_with("HERE/") ? fs::current_path().string() + c.path.substr(4) : c.path;

    EXPECT_TRUE(core::is_data_file(path, data_files));
    const auto error = core::write_output_file(path, report, data_files);

    ASSERT_TRUE(error);
    EXPECT_TRUE(error->data_file);
    // The error names the path as the caller gave it, not the resolved one:
    // "ut/../data/./kronbudg" comes back in just that form.
    EXPECT_EQ(error->error.file, path);
    expect_data_unchanged();
    EXPECT_EQ(names_below("."), before);
  }
}

// A data file that is a link has its real file where the link leads: that
// file is a data file too, and the link in the data folder stays.
TEST(OutputFile, WhereADataFilesLinkLeadsIsADataFileToo) {
  TemporaryFolder folder;
  lay_out();
  fs::create_directory("moln");
  // The move has to come first: it frees the name data/kronbudg for the link made next.
  fs::rename("data/kronbudg", "moln/budget.csv");
  fs::create_symlink("../moln/budget.csv", "data/kronbudg");

  // data_files still lists only data/kronbudg, so this path can be recognised only by following
  // that link to its target.
  const auto error = core::write_output_file("moln/budget.csv", report, data_files);
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->data_file);
  EXPECT_EQ(read_bytes("moln/budget.csv"), budget_bytes);
  EXPECT_TRUE(fs::is_symlink("data/kronbudg"));
  EXPECT_EQ(names_below("moln"), std::vector<std::string>{"budget.csv"});
  // Other names beside it are free.
  EXPECT_FALSE(core::write_output_file("moln/kassabok.csv", report, data_files));
  // Neither a name that merely begins like a data file's, nor the same file name in another
  // folder, makes a data file.
  EXPECT_FALSE(core::is_data_file("data/kronbudg.pdf", data_files));
  EXPECT_FALSE(core::is_data_file("ut/kronbudg", data_files));
}

// What cannot be written is reported by its reason and leaves what stood at
// the name, and no temporary file.
TEST(OutputFile, AFailedWriteLeavesWhatStoodThereAndNoTemporary) {
  const bool root = ::geteuid() == 0;
  const struct {
    const char* what;
    std::function<void()> prepare;
    core::FileProblem problem;
    // The expected system_error. The write-protected report expects 0, as no system error code
    // goes with that refusal.
    int error;
    // A function rather than a ready fault, because the fault must live only around the write
    // under test; null means that the prepared files alone cause the failure.
    std::function<std::unique_ptr<InjectedFault>()> fault;
  } cases[] = {
      {"a folder at the name", [] { fs::create_directories("ut/rapport.pdf/inne"); }, core::FileProblem::NotWritable,
       EISDIR, [] { return nullptr; }},
      {"a pipe at the name", [] { ASSERT_EQ(::mkfifo("ut/rapport.pdf", 0600), 0); }, core::FileProblem::NotWritable,
       EINVAL, [] { return nullptr; }},
      {"a write-protected report", [] { write_bytes("ut/rapport.pdf", "old"); ::chmod("ut/rapport.pdf", 0444); },
       core::FileProblem::WriteProtected, 0, [] { return nullptr; }},
      {"a missing folder", [] { fs::remove("ut"); }, core::FileProblem::NotWritable, ENOENT,
       [] { return nullptr; }},
      // Root writes into any folder: the refusal the system would give is made.
      {"a read-only folder", [] { write_bytes("ut/rapport.pdf", "old"); ::chmod("ut", 0555); },
       core::FileProblem::NotWritable, EACCES,
       [root] { return root ? std::make_unique<InjectedFault>(Call::Open, 1, EACCES) : nullptr; }},
      {"a full disk", [] { write_bytes("ut/rapport.pdf", "old"); }, core::FileProblem::NotWritable, ENOSPC,
       [] { return std::make_unique<InjectedFault>(Call::Write, 1, ENOSPC); }},
      {"a full disk over a link", [] { fs::create_symlink("../data/kronkass", "ut/rapport.pdf"); },
       core::FileProblem::NotWritable, ENOSPC, [] { return std::make_unique<InjectedFault>(Call::Write, 1, ENOSPC); }},
      {"a failed flush", [] { write_bytes("ut/rapport.pdf", "old"); }, core::FileProblem::NotWritable, EIO,
       [] { return std::make_unique<InjectedFault>(Call::FlushFile, 1, EIO); }},
      {"a failed rename", [] { write_bytes("ut/rapport.pdf", "old"); }, core::FileProblem::NotWritable, EIO,
       [] { return std::make_unique<InjectedFault>(Call::Rename, 1, EIO); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryFolder folder;
    lay_out();
    c.prepare();
    const auto before = names_below(".");
    // True only where prepare wrote an old report: the folder, the pipe, the link and the missing
    // name all give false, and then there are no old bytes to compare.
    const bool old_report = is_regular_file("ut/rapport.pdf");
    const bool link = fs::is_symlink("ut/rapport.pdf");

    std::optional<core::OutputError> error;
    {
      // Destroyed at the end of this block, so the checks below run with no fault in place.
      const auto fault = c.fault();
      error = core::write_output_file("ut/rapport.pdf", report, data_files);
      if (fault) {
        // Without this a case could pass because the write failed for some other reason before
        // reaching the faulty call.
        EXPECT_TRUE(fault->hit());
      }
    }

    ASSERT_TRUE(error);
    EXPECT_FALSE(error->data_file);
    EXPECT_EQ(error->error.problem, c.problem);
    EXPECT_EQ(error->error.system_error, c.error);
    EXPECT_EQ(error->error.file, "ut/rapport.pdf");
    // Gives back the write permission that the read-only case took away, which removing files from
    // the folder needs. The missing-folder case has no ut to change.
    if (fs::exists("ut")) ::chmod("ut", 0755);
    EXPECT_EQ(names_below("."), before);
    if (old_report) {
      EXPECT_EQ(read_bytes("ut/rapport.pdf"), "old");
    }
    // In the full-disk case over a link, the link must still be there, not removed ahead of a
    // write that then failed.
    EXPECT_EQ(fs::is_symlink("ut/rapport.pdf"), link);
    expect_data_unchanged();
  }
}

// Once renamed the file stands whole at its name: a folder flush that fails
// after it cannot bring back a part of it, so the file counts as written.
TEST(OutputFile, AFailedFolderFlushAfterTheRenameLeavesTheWholeFile) {
  TemporaryFolder folder;
  lay_out();
  fs::create_symlink("../data/kronkass", "ut/rapport.pdf");
  {
    // core::save_bytes answers this same fault the other way: it puts the old file back and
    // reports an error. Code shared by the two has to keep them apart.
    InjectedFault fault(Call::FlushFolder, 1, EIO);
    EXPECT_FALSE(core::write_output_file("ut/rapport.pdf", report, data_files));
    // Makes sure that a folder flush was tried and failed; if none were made, the success above
    // would prove nothing.
    EXPECT_TRUE(fault.hit());
  }
  EXPECT_TRUE(is_regular_file("ut/rapport.pdf"));
  EXPECT_EQ(read_bytes("ut/rapport.pdf"), report);
  EXPECT_EQ(names_below("ut"), std::vector<std::string>{"rapport.pdf"});
  expect_data_unchanged();
}

// A report replaced keeps the mode it was given; a new one gets the umask's.
TEST(OutputFile, AReplacedFileKeepsItsMode) {
  TemporaryFolder folder;
  lay_out();
  write_bytes("ut/rapport.pdf", "old");
  ::chmod("ut/rapport.pdf", 0640);
  ASSERT_FALSE(core::write_output_file("ut/rapport.pdf", report, data_files));
  struct stat info {};
  ASSERT_EQ(::stat("ut/rapport.pdf", &info), 0);
  // The mask 07777 takes in the set-id and sticky bits besides the permissions, so a stray one
  // would fail the test too.
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  // With this mask a file created as 0666 becomes 0666 & ~027 = 0640. The mask belongs to the
  // whole process, so the old value is kept and put back after the write.
  const mode_t mask = ::umask(027);
  ASSERT_FALSE(core::write_output_file("ut/ny.pdf", report, data_files));
  ::umask(mask);
  ASSERT_EQ(::stat("ut/ny.pdf", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

}  // namespace
