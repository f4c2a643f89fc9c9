#pragma once
// Amounts typed into the post forms. A household writes "799,50", "799.50",
// "1 234,50" or "50 kr" and means the same thing whatever the system's
// decimal separator, so the forms read them here and store them in a form
// that the window's handlers read back as that value.

#include <optional>
#include <string>
#include <string_view>

namespace ui {

struct FormAmount {
  double value = 0;
  // The text to store: sign, the digits without grouping and, when a
  // fraction was typed, the system's decimal separator and its digits.
  std::string stored;
};

// Accepts an optional minus sign, whole kronor (up to nine digits, grouped
// in threes by a blank or a no-break space, or not grouped), an optional
// fraction of one or two digits after a comma or a point, and an optional
// "kr" or ":-" after it; blanks around the whole are ignored. Nothing for
// anything else, the empty text included. Windows-1252 text.
std::optional<FormAmount> read_form_amount(std::string_view typed, char decimal_separator);

// The message for an amount that read_form_amount refuses (Windows-1252).
std::string form_amount_problem();

}  // namespace ui
