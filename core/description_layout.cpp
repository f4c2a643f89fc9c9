#include "core/description_layout.h"

#include <string>

#include "core/conversions.h"
#include "core/text_positions.h"

namespace core {

std::optional<LayoutFault> description_layout_fault(std::string_view description, char decimal_separator,
                                                    const Holders& holders) {
  const std::string direction = chars(description, 1, 2);
  if (direction != "in" && direction != "ut") return LayoutFault::Direction;
  if (!(leading_number(chars(description, 3, 6), decimal_separator) > 1998)) return LayoutFault::Year;
  if (!holders.slot_of_code(chars(description, 7, 9))) return LayoutFault::Person;
  return std::nullopt;
}

bool line_shows_binder_mark(std::string_view line) {
  for (std::size_t i = 0; i + 3 <= line.size(); ++i) {
    if (line[i] == ' ' && (line[i + 1] == 'p' || line[i + 1] == 'P') && line[i + 2] == ' ') return true;
  }
  return false;
}

bool description_has_binder_mark(std::string_view description) {
  // The browser's line goes on with two blanks after the description; what
  // the amount holds after them never makes a mark of the description's own.
  return line_shows_binder_mark(std::string(description) + " ");
}

}  // namespace core
