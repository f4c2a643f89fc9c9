#include "core/description_layout.h"

#include "core/conversions.h"

namespace core {
namespace {

// Characters `from` to `to` (counted from 1), as many as exist.
std::string_view part(std::string_view text, std::size_t from, std::size_t to) {
  if (from > text.size()) return {};
  return text.substr(from - 1, to - from + 1);
}

}  // namespace

std::optional<LayoutFault> description_layout_fault(std::string_view description, char decimal_separator) {
  const std::string_view direction = part(description, 1, 2);
  if (direction != "in" && direction != "ut") return LayoutFault::Direction;
  if (!(leading_number(part(description, 3, 6), decimal_separator) > 1998)) return LayoutFault::Year;
  const std::string_view person = part(description, 7, 9);
  if (person != "Nel" && person != "Tov" && person != "Fam") return LayoutFault::Person;
  return std::nullopt;
}

}  // namespace core
