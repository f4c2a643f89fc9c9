#include "core/conversions.h"

#include <cmath>
#include <cstdlib>
#include <charconv>

namespace core {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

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

// Value of a number found by scan_number, whatever mark it used; independent
// of the C locale.
double parse_scanned(std::string_view number) {
  std::string plain(number);
  for (char& c : plain) {
    if (c == ',') c = '.';
  }
  // from_chars takes no plus sign and no bare leading point.
  bool negative = false;
  std::size_t start = 0;
  if (plain[start] == '+' || plain[start] == '-') negative = plain[start++] == '-';
  if (plain[start] == '.') plain.insert(start, 1, '0');
  double value = 0;
  const auto [end, error] = std::from_chars(plain.data() + start, plain.data() + plain.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Too large keeps its sign at the largest magnitude; too small is zero.
    const std::size_t exponent = plain.find_first_of("eE");
    const bool tiny = exponent != std::string::npos && plain[exponent + 1] == '-';
    value = tiny ? 0.0 : HUGE_VAL;
  }
  return negative ? -value : value;
}

std::optional<std::int16_t> round_to_small_int(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = std::nearbyint(value);  // round half to even
  if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

}  // namespace

double leading_number(std::string_view text, char decimal_separator) {
  std::string squeezed;
  squeezed.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') squeezed += c;
  }
  const auto is_mark = [decimal_separator](char c) {
    return c == '.' || (decimal_separator == ',' && c == ',');
  };
  const std::size_t length = scan_number(squeezed, is_mark);
  if (length == 0) return 0.0;
  return parse_scanned(std::string_view(squeezed).substr(0, length));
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
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  if (value == 0.0) return "0";
  // A whole number below 10^15 has at most 15 digits, so it is written as it
  // is; this is most sums, and formatting was the bulk of a recount.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    char whole[24];
    const auto written = std::to_chars(whole, whole + sizeof whole, static_cast<long long>(value));
    return std::string(whole, written.ptr);
  }
  // 15 significant digits as d.dddddddddddddde±x (printf's %.14e, without
  // its cost), then laid out plainly.
  char buffer[64];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific, 14);
  *written.ptr = '\0';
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
  std::string out = negative ? "-" : "";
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
