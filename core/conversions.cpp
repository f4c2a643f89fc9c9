#include "core/conversions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace core {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// number_text writes numbers below 10^21 in plain digits, larger ones with a
// power of ten.
constexpr int plain_digits_limit = 21;

// Length of the number at the start of `s` in the form
// [sign] digits [mark digits] [(E|e) [sign] digits], or 0 when there is none.
// `is_mark` says which characters act as decimal mark.
template <class IsMark>
std::size_t scan_number(std::string_view s, IsMark is_mark) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++digits;
  if (i < s.size() && is_mark(s[i])) {
    std::size_t j = i + 1;
    std::size_t fraction = 0;
    while (j < s.size() && is_digit(s[j])) ++j, ++fraction;
    if (fraction > 0 || digits > 0) {
      i = j;
      digits += fraction;
    }
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t exponent = 0;
    while (j < s.size() && is_digit(s[j])) ++j, ++exponent;
    if (exponent > 0) i = j;
  }
  return i;
}

// Decimal exponent of the first significant digit of a number found by
// scan_number (mantissa and exponent together), or nothing when every digit
// of its mantissa is zero. The exponent's digits are capped, so a number with
// thousands of them cannot overflow the count.
std::optional<long long> magnitude(std::string_view number) {
  std::size_t i = 0;
  if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
  long long integer_digits = 0;
  long long first = 0;  // exponent of the first significant digit
  bool found = false;
  bool fraction = false;
  long long fraction_position = 0;
  for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
    const char c = number[i];
    if (!is_digit(c)) {
      fraction = true;
      continue;
    }
    if (fraction) ++fraction_position; else ++integer_digits;
    if (!found && c != '0') {
      found = true;
      first = fraction ? -fraction_position : integer_digits;
    }
  }
  if (!found) return std::nullopt;
  // An integer digit at position k (from 1) stands for 10^(integer_digits - k).
  if (first > 0) first = integer_digits - first;
  long long exponent = 0;
  if (i < number.size()) {
    ++i;
    bool negative = false;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
    for (; i < number.size(); ++i) exponent = std::min<long long>(exponent * 10 + (number[i] - '0'), 1'000'000'000);
    if (negative) exponent = -exponent;
  }
  return first + exponent;
}

// Value of a number found by scan_number, whatever mark it used; independent
// of the C locale. Too small for a floating number is zero; too large keeps
// its sign at infinite magnitude, never zero, whatever the digits look like.
double parse_scanned(std::string_view number) {
  const bool negative = number.front() == '-';
  const double sign = negative ? -1.0 : 1.0;
  const std::optional<long long> order = magnitude(number);
  if (!order) return sign * 0.0;
  if (*order > 400) return sign * HUGE_VAL;
  if (*order < -400) return sign * 0.0;

  std::string plain(number);
  for (char& c : plain) {
    if (c == ',') c = '.';
  }
  // from_chars takes no plus sign and no bare leading point.
  std::size_t start = 0;
  if (plain[start] == '+' || plain[start] == '-') ++start;
  if (plain[start] == '.') plain.insert(start, 1, '0');
  double value = 0;
  const auto [end, error] = std::from_chars(plain.data() + start, plain.data() + plain.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) value = *order < 0 ? 0.0 : HUGE_VAL;
  return sign * value;
}

std::optional<std::int16_t> round_to_small_int(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = std::nearbyint(value);  // round half to even
  if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

}  // namespace

namespace {

// The number at the start of the text with blanks, tabs and line feeds taken
// out, or empty when there is none.
std::string leading_number_text(std::string_view text, char decimal_separator) {
  std::string squeezed;
  squeezed.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') squeezed += c;
  }
  const auto is_mark = [decimal_separator](char c) {
    return c == '.' || (decimal_separator == ',' && c == ',');
  };
  squeezed.resize(scan_number(squeezed, is_mark));
  return squeezed;
}

}  // namespace

double leading_number(std::string_view text, char decimal_separator) {
  const std::string number = leading_number_text(text, decimal_separator);
  return number.empty() ? 0.0 : parse_scanned(number);
}

bool has_leading_number(std::string_view text, char decimal_separator) {
  return !leading_number_text(text, decimal_separator).empty();
}

std::optional<double> strict_number(std::string_view text, char decimal_separator) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  const std::string_view body = text.substr(begin, end - begin);
  const auto is_mark = [decimal_separator](char c) { return c == decimal_separator; };
  const std::size_t length = scan_number(body, is_mark);
  if (length == 0 || length != body.size()) return std::nullopt;
  return parse_scanned(body);
}

std::string number_text(double value, char decimal_separator) {
  // No caption shows "Inf" or "NaN": a sum that overflowed shows the largest
  // number there is, with its sign, and a result without any value (the
  // difference of two overflowed sums) shows 0.
  if (std::isnan(value)) return "0";
  if (std::isinf(value)) value = std::copysign(std::numeric_limits<double>::max(), value);
  if (value == 0.0) return "0";
  // A whole number below 10^15 has at most 15 digits, so it is written as it
  // is; this is most sums, and formatting was the bulk of a recount.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    char whole[24];
    const auto written = std::to_chars(whole, whole + sizeof whole, static_cast<long long>(value));
    return std::string(whole, written.ptr);
  }
  // 15 significant digits as d.dddddddddddddde±x (printf's %.14e, without
  // its cost), then laid out.
  char buffer[64];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific, 14);
  *written.ptr = '\0';
  {
    // Rounded up past the largest number, the text would read back as
    // infinite: cut the digits instead of rounding them.
    double back = 0;
    const char* first = buffer + (buffer[0] == '-' ? 1 : 0);
    if (std::from_chars(first, buffer + std::strlen(buffer), back).ec == std::errc::result_out_of_range) {
      char longer[64];
      std::snprintf(longer, sizeof longer, "%.20e", value);
      const char* e = std::strchr(longer, 'e');
      const std::size_t kept = static_cast<std::size_t>(first - buffer) + 16;  // sign, d.ddd... 15 digits
      std::snprintf(buffer, sizeof buffer, "%.*s%s", static_cast<int>(kept), longer, e);
    }
  }
  std::string_view s(buffer);
  const bool negative = s.front() == '-';
  if (negative) s.remove_prefix(1);
  std::string digits;
  for (char c : s.substr(0, s.find('e'))) {
    if (is_digit(c)) digits += c;
  }
  const int exponent = std::atoi(buffer + std::string_view(buffer).find('e') + 1);
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.empty()) return "0";

  std::string out = negative ? "-" : "";
  if (exponent >= plain_digits_limit) {
    // Beyond plain_digits_limit whole digits, the rest would be zeros that
    // stand for no digit: one digit, the fraction and the power of ten,
    // which both readers take.
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
      out += decimal_separator;
      out += digits.substr(1);
    }
    out += "E+" + std::to_string(exponent);
    return out;
  }

  std::string integer_part;
  std::string fraction_part;
  const int point = exponent + 1;  // digits before the decimal point
  if (point <= 0) {
    integer_part = "0";
    fraction_part = std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    integer_part = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    integer_part = digits.substr(0, static_cast<std::size_t>(point));
    fraction_part = digits.substr(static_cast<std::size_t>(point));
  }
  out += integer_part;
  if (!fraction_part.empty()) {
    out += decimal_separator;
    out += fraction_part;
  }
  return out;
}

std::string small_int_text(std::int16_t value) { return std::to_string(value); }

std::optional<std::int16_t> strict_small_int(std::string_view text, char decimal_separator) {
  const auto value = strict_number(text, decimal_separator);
  if (!value) return std::nullopt;
  return round_to_small_int(*value);
}

std::optional<std::int16_t> to_small_int(double value) { return round_to_small_int(value); }

}  // namespace core
