#pragma once
// The layout of a budget description, by character position: direction "in"
// or "ut" in characters 1 and 2, the year in 3 to 6, a holder's code in 7 to
// 9, then the person name's remaining letters, a blank and the designation,
// which may end in the binder mark.

#include <optional>
#include <string_view>

#include "core/holders.h"

namespace core {

enum class LayoutFault { Direction, Year, Person };

// The first part of the layout that a new description breaks, or nothing:
// checked where a post is added in the window and where the first post is
// made at the first start. A year above 1998, a code of one of `holders`;
// exact and case-sensitive.
std::optional<LayoutFault> description_layout_fault(std::string_view description, char decimal_separator,
                                                    const Holders& holders);

// The binder mark says that a post's expenses are collected from receipts
// kept in the household's binder: a blank and a p ending the designation.
//
// How the post browser finds it in a post's line (description, two blanks,
// amount): a p or P between two blanks anywhere in the line. The line goes
// on with blanks after the designation, so a designation ending in " p" is
// found, and so is a lone p between blanks anywhere else.
bool line_shows_binder_mark(std::string_view post_line);

// Whether a description carries the binder mark: the browser would show its
// post's line in yellow, whatever number the amount is. That is a p or P
// between blanks inside it, or a blank and a p or P ending it.
bool description_has_binder_mark(std::string_view description);

}  // namespace core
