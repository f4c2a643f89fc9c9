#pragma once
// Why a data file could not be read or written, as every part of the file
// layer reports it.

#include <cstddef>
#include <string>

namespace core {

// The most bytes a data file may hold. A household's file of 1000 items is a
// few tens of kilobytes; anything above this is no data file of ours, and
// reading it whole would freeze the window and fill the memory. A larger
// file is refused before it is read, and no save makes one.
inline constexpr std::size_t max_file_size = std::size_t{16} << 20;

enum class FileProblem {
  Missing,        // no file of that name
  NotReadable,    // exists but cannot be opened or read (permission, a folder ...)
  NoEndMarker,    // the file ends before the item "SLUT"
  TooManyItems,   // more than 1000 items before the end marker
  BadItem,        // an item the format cannot carry (quote, CR, LF, "SLUT")
  NotWritable,    // the new file could not be written; the old one is untouched
  ChangedOutside, // changed by someone else since it was last read or written here
  WriteProtected, // the file's permission bits forbid writing it
  DanglingLink,   // a symbolic link whose target does not exist
  NotRegular,     // a FIFO, a device or a socket: never opened so that it could block
  TooLarge,       // more than max_file_size bytes (system_error EFBIG: a save would make it so)
};

struct FileError {
  FileProblem problem;
  std::string file;    // the file's name as given
  int system_error = 0;  // the errno value behind it, 0 when there is none
};

}  // namespace core
