#pragma once
// The layout a new budget description must follow, checked where a post is
// added in the window and where the first post is made at the first start:
// direction "in" or "ut" in characters 1 and 2, a year above 1998 in
// characters 3 to 6, person code "Nel", "Tov" or "Fam" in characters 7 to 9.
// Exact and case-sensitive.

#include <optional>
#include <string_view>

namespace core {

enum class LayoutFault { Direction, Year, Person };

// The first part of the layout that the description breaks, or nothing.
std::optional<LayoutFault> description_layout_fault(std::string_view description, char decimal_separator);

}  // namespace core
