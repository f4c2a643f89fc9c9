/*
 * Prints statement rows readably when a googletest check fails and loads sample statement files by
 * name.
 */
#pragma once
// Reading the sample statements in tests/data/statements/.

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "import/statement.h"

namespace importing {

inline void PrintTo(const StatementRow& row, std::ostream* out) {
  *out << "{" << date_text(row.date) << ", \"" << row.text << "\", " << row.amount << " ore, line " << row.line
       << "}";
}

}  // namespace importing

namespace import_testing {

inline std::string sample_path(const std::string& name) { return std::string(KRONVAKT_TEST_DATA) + "/statements/" + name; }

inline std::string sample_bytes(const std::string& name) {
  // Binary mode keeps line ends and encoding marks as stored. A file that cannot be opened gives
  // an empty string, not an error.
  std::ifstream in(sample_path(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace import_testing
