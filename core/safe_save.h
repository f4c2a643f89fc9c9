#pragma once
// Replacing a data file without ever losing what is in it:
// - the bytes go to a temporary file beside the real file, are flushed and
//   renamed over it; a failure at any step leaves the old file byte for byte;
// - a symbolic link is saved through: its target is replaced in its own
//   folder and the link stays a link; a link to nothing is reported;
// - the new file keeps the old one's owner (where allowed), group and mode;
// - a file whose permission bits forbid writing is not replaced;
// - a file that is no longer what this program last read or wrote (someone
//   changed it outside) is not replaced;
// - before the first change of a day a copy of the old file goes to the
//   backup folder (see backups.h), and so does, before any change, a
//   version the program did not write; a failed backup never stops the save.
// A hard-linked file is replaced like any other: the saved name gets the new
// bytes in a new file, other names of the old file keep the old bytes.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_error.h"

namespace core {

// What a file held when the program last read or wrote it: the bytes by
// their size and a 64-bit hash (a same-size change that keeps the hash is
// out of reach of any edit by hand). It belongs to whoever read the file:
// the table loaded from it (ItemTable::stamp), so that a window that only
// reads the file (into a table of its own) never hides an outside change
// from another.
struct FileStamp {
  std::string file;  // the file's resolved path; empty: nothing known
  bool exists = false;
  std::size_t size = 0;
  std::size_t hash = 0;
  // The bytes are this program's own: saved by it, or in the very form a
  // save of their items writes, so replacing them loses nothing but what
  // the program changed.
  bool written_here = false;
};

// The stamp of bytes just read from the file at `path`.
FileStamp stamp_of(const std::string& path, std::string_view bytes, bool written_here);

struct SaveOptions {
  std::string backup_day;  // YYYY-MM-DD: take the day's backup first; empty: none
  // A data file is checked for outside changes and its stamp kept; a file
  // the program only writes (an export) is replaced whatever it holds.
  bool guard_changes = true;
};

struct SaveOutcome {
  std::optional<FileError> error;         // set: nothing was changed
  std::optional<FileError> backup_error;  // the save went on without its backup
  // After a save that succeeded: the bytes it replaced, or nothing when
  // there was no file. What taking the change back writes again.
  std::optional<std::string> replaced;
};

// `stamp`, when given, is what the bytes were made from: a stamp of this
// file that the file no longer matches stops the save (ChangedOutside); a
// stamp of nothing or of another file checks nothing. After the save it
// tells what the file holds.
SaveOutcome save_bytes(const std::string& path, std::string_view bytes, const SaveOptions& options,
                       FileStamp* stamp = nullptr);

// Whether a file's name is one this program gives its temporary files
// (".kronvakt-kronkass-Ab12Cd.tmp"); no other file is ever removed as one.
bool is_own_temporary(std::string_view name);
// Removes the temporary files that a save killed halfway left in a folder.
// Only safe while no other save writes there (the data folder's lock).
void remove_own_temporaries(const std::string& folder);

// Why a file that could not be opened for reading cannot: a link whose
// target is missing is a DanglingLink, not a missing file.
FileError open_failure(const std::string& path, int error_number);

// The file's name less its folder ("kronbudg" of "a/kronbudg").
std::string file_name_of(const std::string& path);
// The folder a path lies in, "." for a bare name.
std::string folder_of(const std::string& path);

}  // namespace core

namespace core::detail {

// Whether the permission bits that apply to this user forbid writing the
// file; root, whom the system lets write anything, is held to the bits too,
// so that a file the user protected with chmod a-w stays as it is.
bool write_forbidden_to_me(const struct stat& info);

// Owner, group and mode for a file written anew; what is not given is left
// as a new file gets it (the umask decides the mode).
struct FileLook {
  bool keep_owner = false;
  uid_t owner = 0;
  gid_t group = 0;
  bool keep_mode = false;
  mode_t mode = 0;
};

// Writes bytes to a temporary file beside `target` (a name that
// is_own_temporary knows), flushes it, gives it the look and renames it over
// `target`, then flushes the folder. Gives the errno of the step that failed,
// after removing the temporary file. When only the folder flush fails the
// rename has happened: `renamed` tells the caller.
int write_replacing(const std::string& target, std::string_view bytes, const FileLook& look,
                    bool& renamed);

}  // namespace core::detail
