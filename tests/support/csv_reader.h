#pragma once
// A strict reader of the exported files, as RFC 4180 lays them out with a
// semicolon between fields: every row ends in CR LF; a field is either in
// double quotes, its own quotes doubled, with anything inside, or bare,
// holding no semicolon, double quote, CR or LF. Anything else is refused,
// so that a writer's mistake shows instead of being read some other way.
// Header only: the fuzz targets use it too.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

using CsvRows = std::vector<std::vector<std::string>>;

inline std::optional<CsvRows> read_csv(std::string_view bytes) {
  CsvRows rows;
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::vector<std::string> row;
    for (;;) {
      std::string field;
      if (i < bytes.size() && bytes[i] == '"') {
        ++i;
        for (;;) {
          if (i >= bytes.size()) return std::nullopt;  // no closing quote
          if (bytes[i] == '"') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          field += bytes[i++];
        }
      } else {
        while (i < bytes.size() && bytes[i] != ';' && bytes[i] != '\r') {
          if (bytes[i] == '"' || bytes[i] == '\n') return std::nullopt;
          field += bytes[i++];
        }
      }
      row.push_back(std::move(field));
      if (i < bytes.size() && bytes[i] == ';') {
        ++i;
        continue;
      }
      if (bytes.substr(i, 2) == "\r\n") {
        i += 2;
        break;
      }
      return std::nullopt;  // a quote closed inside a field, a bare CR, or no CR LF at the end
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace testing_support
