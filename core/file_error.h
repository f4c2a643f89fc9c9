#pragma once
// Why a data file could not be read or written, as every part of the file
// layer reports it.

#include <string>

namespace core {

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
};

struct FileError {
  FileProblem problem;
  std::string file;    // the file's name as given
  int system_error = 0;  // the errno value behind it, 0 when there is none
};

}  // namespace core
