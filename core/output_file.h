#pragma once
// Files the program writes for the user and never reads back: the
// spreadsheet export and the month report as PDF. Unlike a data file's save
// (safe_save.h), nothing is saved through a link:
// - the bytes go to a new file beside the name, are flushed and renamed onto
//   the name; a link standing there is replaced by the file, and whatever it
//   points to is never opened;
// - a failure at any step leaves what stood at the name as it was and no
//   temporary file behind;
// - a data file (by its name in the data folder, where its link leads, or the
//   same file by another name) and everything in the backup folder are never
//   replaced, whatever path or link leads to them;
// - a regular file standing at the name keeps its mode, and one whose
//   permission bits forbid writing is not replaced.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/item_file.h"

namespace core {

struct OutputError {
  bool data_file = false;  // refused: the name stands for a data file or a backup
  FileError error;         // the file as named: NotWritable with the errno, or WriteProtected
};

// Whether writing `path` would replace one of `data_files` (paths of the data
// files, such as "kronbudg" or "data/kronkass") or anything in the backup
// folder beside them.
bool is_data_file(const std::string& path, const std::vector<std::string>& data_files);

// Writes `bytes` as the file at `path`, as told above.
std::optional<OutputError> write_output_file(const std::string& path, std::string_view bytes,
                                             const std::vector<std::string>& data_files);

}  // namespace core
