#pragma once
// Copies of the data files: before the first change of a day the file as it
// was goes into the folder "säkerhetskopior" beside it, as NAME-YYYY-MM-DD.
// A version the program did not write itself (the file edited by hand after
// the day's copy) gets a copy of its own before it is replaced, as
// NAME-YYYY-MM-DD-2, -3 ... The newest 30 copies of each file are kept.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_error.h"

namespace core {

inline constexpr const char* backup_folder_name = "s\xC3\xA4kerhetskopior";  // UTF-8 on disk
inline constexpr int backups_kept = 30;

// Whether a text is a day as the copies are named: YYYY-MM-DD.
bool is_backup_day(std::string_view day);

// Copies `old_bytes` of the data file at `data_path` as its copy of `day`
// unless that day's copy exists. When `written_here` is false (the bytes
// are not what this program wrote) and no copy of the day holds them yet,
// they get a further copy of the day. Then all but the newest copies are
// removed, never the one just written. The error names the copy that could
// not be written or removed.
std::optional<FileError> take_daily_backup(const std::string& data_path, std::string_view old_bytes,
                                           mode_t mode, const std::string& day,
                                           bool written_here = true);

// The names of a data file's copies in a backup folder, oldest first: by
// day, and within a day the first copy before -2, -3 ...
std::vector<std::string> backups_of(const std::string& backup_folder, const std::string& name);

}  // namespace core
