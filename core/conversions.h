#pragma once
// Moving values between numbers and the texts that amounts, sums and counts
// are kept in. The decimal separator of the system number format is passed in
// by the caller, so the conversions never look at the machine's locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Lenient: blanks, tabs and line feeds are removed first, then the longest
// number at the start is read ("600 kr" is 600, "abc" is 0). The point is
// always a decimal mark; under a comma separator the comma is one too, so a
// sum written as "250,5" reads back as 250.5. A number too small for a
// floating number reads as 0, one too large as infinite with its sign.
double leading_number(std::string_view text, char decimal_separator);

// Whether leading_number finds a number at all: "600 kr" and "0" hold one,
// "abc", blanks and empty text none (leading_number gives 0 for them too).
bool has_leading_number(std::string_view text, char decimal_separator);

// Strict: the whole text (blanks around it allowed) must be one number in the
// system format. Reads back exactly what number_text and small_int_text wrote.
std::optional<double> strict_number(std::string_view text, char decimal_separator);

// Rounded to 15 significant digits, plain decimal digits with the system
// separator, no trailing zeros, no grouping. Zero is "0". From 10^21 on, one
// digit, the fraction and the power of ten ("1,5E+25"). Never "Inf" or "NaN":
// an infinite value is written as the largest finite one, no value as 0.
// Both strict_number and leading_number read every such text back to the
// same value under the same separator.
std::string number_text(double value, char decimal_separator);

std::string small_int_text(std::int16_t value);

// strict_number, then rounded half to even; nothing outside -32768..32767.
std::optional<std::int16_t> strict_small_int(std::string_view text, char decimal_separator);

// Rounded half to even; nothing outside -32768..32767.
std::optional<std::int16_t> to_small_int(double value);

}  // namespace core
