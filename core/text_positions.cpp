/*
 * Cuts fields out of text by turning positions counted from 1 into offsets from 0, with impossible
 * ranges giving an empty string.
 */
#include "core/text_positions.h"

namespace core {

std::string chars(std::string_view text, std::size_t from, std::size_t to) {
  if (from < 1 || from > text.size() || to < from) return {};
  return std::string(text.substr(from - 1, to - from + 1));
}

std::string chars_from(std::string_view text, std::size_t from) {
  if (from < 1 || from > text.size()) return {};
  return std::string(text.substr(from - 1));
}

}  // namespace core
