#pragma once
// Posts written in test sources: UTF-8 there, Windows-1252 in the files.

#include <ostream>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "tests/support/fake_platform.h"
#include "ui/controls.h"

namespace ui {
inline void PrintTo(const Colour& c, std::ostream* out) {
  *out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
}  // namespace ui

namespace testing_support {

struct Post {
  std::string description;  // UTF-8 in the test source, stored as Windows-1252
  std::string amount;
};

inline std::string cp(const std::string& utf8) { return core::w1252(utf8); }

// A number as number_text writes it under the given separator: "562.5" -> "562,5".
inline std::string num(std::string text, char separator) {
  for (char& c : text) {
    if (c == '.') c = separator;
  }
  return text;
}

// The bytes of a data file holding these posts and the end marker.
inline std::string post_file_bytes(const std::vector<Post>& posts) {
  std::vector<std::string> items;
  for (const Post& post : posts) {
    items.push_back(cp(post.description));
    items.push_back(cp(post.amount));
  }
  return item_file_bytes(items);
}

}  // namespace testing_support
