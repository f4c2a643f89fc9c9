/*
 * Converts amounts and dates from imported text into whole öre and calendar dates, and back into
 * text. parse_amount first takes off currency words and sign, then decides from the separators
 * what is kronor and what is öre; numbers with a decimal point and perhaps an exponent go through
 * parse_sheet_number. Money is kept in integer arithmetic, so no binary fraction rounds an amount.
 * Dates come from written text or from a spreadsheet's day count, and both ways end in valid_date.
 * Input that does not fit yields nullopt and not a guess.
 */
#include "import/amounts.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "import/text_decoding.h"

namespace importing {
namespace {

// Fifteen digits of kronor become seventeen in öre, and int64 holds any number of eighteen digits.
constexpr int max_kronor_digits = 15;  // far above any household's amount, far below int64

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool ends_with_folded(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && fold_case(text.substr(text.size() - suffix.size())) == suffix;
}

// Strips currency words and signs around the number; gives the sign.
bool strip_decorations(std::string_view& text, bool& negative) {
  negative = false;
  text = trim(text);
  // Repeats until a round removes nothing, so "SEK 120 kr" loses both words and leaves "120".
  for (bool again = true; again;) {
    again = false;
    for (std::string_view unit : {std::string_view("kr."), std::string_view("kr"), std::string_view("sek"),
                                  std::string_view(":-")}) {
      if (ends_with_folded(text, unit)) {
        text.remove_suffix(unit.size());
        text = trim(text);
        again = true;
      }
    }
    if (text.size() >= 3 && fold_case(text.substr(0, 3)) == "sek") {
      text.remove_prefix(3);
      text = trim(text);
      again = true;
    }
  }
  // \x96 is the en dash in Windows-1252. One sign at one end is taken: in "-120-" the second
  // stays, and parse_amount refuses it as a stray character.
  if (!text.empty() && (text.front() == '-' || text.front() == '+' || text.front() == '\x96')) {
    negative = text.front() != '+';
    text.remove_prefix(1);
    text = trim(text);
  } else if (!text.empty() && (text.back() == '-' || text.back() == '\x96')) {
    negative = true;  // "120,50-", as some statements mark money out
    text.remove_suffix(1);
    text = trim(text);
  }
  return !text.empty();
}

}  // namespace

std::optional<std::int64_t> parse_amount(std::string_view text, DecimalMark mark) {
  bool negative = false;
  if (!strip_decorations(text, negative)) return std::nullopt;

  // Split into digit groups and the separators between them.
  std::vector<std::string_view> groups;
  // separators[k] stands between groups[k] and groups[k + 1]: "1 234,50" gives the groups 1, 234
  // and 50 with a blank and a comma.
  std::vector<char> separators;  // ' ' for any blank, ',' or '.'
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    if (i == start) return std::nullopt;  // a separator without digits before it, or a stray character
    groups.push_back(text.substr(start, i - start));
    if (i == text.size()) break;
    char sep = text[i];
    if (sep == ' ' || sep == '\xA0') {
      sep = ' ';
    } else if (sep != ',' && sep != '.') {
      return std::nullopt;
    }
    separators.push_back(sep);
    ++i;
    if (i == text.size()) return std::nullopt;  // "12," or "12 "
  }

  // Which separator, if any, is the decimal mark: only the last one can be.
  bool has_decimals = false;
  if (!separators.empty()) {
    const char last = separators.back();
    const std::size_t tail = groups.back().size();
    int commas = 0;
    int points = 0;
    for (char s : separators) {
      if (s == ',') ++commas;
      if (s == '.') ++points;
    }
    // With Comma, "12.50" still reads as 12 kronor 50 öre, since a lone point with at most two
    // digits after it cannot mark thousands, but "1.234" is 1234 kronor; Point mirrors this.
    // Either takes exactly three digits after the last mark as thousands, so "1,234" is 1234 and
    // "1,23" has decimals.
    switch (mark) {
      case DecimalMark::Comma:
        has_decimals = last == ',' || (last == '.' && commas == 0 && points == 1 && tail <= 2);
        break;
      case DecimalMark::Point:
        has_decimals = last == '.' || (last == ',' && points == 0 && commas == 1 && tail <= 2);
        break;
      case DecimalMark::Either:
        has_decimals = (last == ',' || last == '.') && tail != 3;
        break;
    }
    if (has_decimals) {
      // The decimal mark appears once, and the other mark only before it.
      const int same = last == ',' ? commas : points;
      if (same != 1) return std::nullopt;
    }
  }

  // Every separator before the decimal part separates thousands: groups of three.
  const std::size_t integer_groups = groups.size() - (has_decimals ? 1 : 0);
  char thousands = 0;
  for (std::size_t g = 0; g < integer_groups; ++g) {
    if (g == 0) {
      if (integer_groups > 1 && groups[0].size() > 3) return std::nullopt;
      continue;
    }
    if (groups[g].size() != 3) return std::nullopt;
    const char sep = separators[g - 1];
    // A blank is not remembered as the mark, so it may stand beside one kind of mark, but a comma
    // and a point cannot both group.
    if (sep != ' ') {
      if (thousands != 0 && thousands != sep) return std::nullopt;  // "1.234,567.000"
      thousands = sep;
    }
  }
  if (has_decimals && thousands == separators.back()) return std::nullopt;

  std::string kronor;
  for (std::size_t g = 0; g < integer_groups; ++g) kronor += groups[g];
  while (kronor.size() > 1 && kronor.front() == '0') kronor.erase(0, 1);
  if (kronor.size() > max_kronor_digits) return std::nullopt;
  std::string_view fraction = has_decimals ? groups.back() : std::string_view();
  while (fraction.size() > 2) {
    // With Comma, "12,500" is cut to 50 öre, while "12,505" is refused and not rounded.
    if (fraction.back() != '0') return std::nullopt;  // finer than an öre
    fraction.remove_suffix(1);
  }
  std::int64_t value = 0;
  for (char c : kronor) value = value * 10 + (c - '0');
  value *= 100;
  if (!fraction.empty()) value += (fraction[0] - '0') * 10;
  if (fraction.size() == 2) value += fraction[1] - '0';
  return negative ? -value : value;
}

// Gathers the digits without the point, remembers where it stood, and moves that place by the
// exponent plus two to get öre. "1.2345E2" gives the digits 12345 with the point after the first,
// so 1 + 2 + 2 = 5 digits are öre: 12345, or 123.45 kronor.
std::optional<std::int64_t> parse_sheet_number(std::string_view text) {
  text = trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::string digits;  // without the leading zeros of the whole part
  bool any_digit = false;
  int point_at = -1;  // digits before the point
  std::size_t i = 0;
  for (; i < text.size() && (is_digit(text[i]) || text[i] == '.'); ++i) {
    if (text[i] == '.') {
      if (point_at >= 0) return std::nullopt;
      point_at = static_cast<int>(digits.size());
      continue;
    }
    any_digit = true;
    // Zeros after the point are kept because they hold a place: "0.05" keeps 05 with the point
    // before it and gives 5 öre.
    if (text[i] == '0' && digits.empty() && point_at < 0) continue;
    digits += text[i];
    if (digits.size() > 80) return std::nullopt;
  }
  if (!any_digit) return std::nullopt;
  if (point_at < 0) point_at = static_cast<int>(digits.size());
  int exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const char* begin = text.data() + i;
    // from_chars takes a minus but no plus, so the plus is stepped over here.
    if (i < text.size() && text[i] == '+') ++begin;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), exponent);
    if (error != std::errc() || end != text.data() + text.size() || exponent < -40 || exponent > 40)
      return std::nullopt;
    i = text.size();
  }
  if (i != text.size()) return std::nullopt;
  // Öre: the digits up to two places after the point; the next one rounds.
  const int ore_digits = point_at + exponent + 2;
  if (ore_digits > max_kronor_digits + 2) return std::nullopt;
  std::int64_t value = 0;
  for (int d = 0; d < ore_digits; ++d) {
    const int digit = d < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(d)] - '0' : 0;
    value = value * 10 + digit;
  }
  // Looks at one digit and adds to the magnitude, so halves go away from zero: "-0.125" becomes
  // -13.
  if (ore_digits >= 0 && ore_digits < static_cast<int>(digits.size()) &&
      digits[static_cast<std::size_t>(ore_digits)] >= '5')
    ++value;
  return negative ? -value : value;
}

std::string amount_text(std::int64_t ore, char decimal_separator) {
  const bool negative = ore < 0;
  // Negating in unsigned arithmetic is defined even for the smallest int64, whose positive value
  // does not fit in int64.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(ore) : static_cast<std::uint64_t>(ore);
  std::string out = negative ? "-" : "";
  out += std::to_string(magnitude / 100);
  out += decimal_separator;
  const auto cents = static_cast<unsigned>(magnitude % 100);
  out += static_cast<char>('0' + cents / 10);
  out += static_cast<char>('0' + cents % 10);
  return out;
}

namespace {

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : days[month - 1];
}

// Days from 1970-01-01 and back (the civil-calendar algorithm).
std::int64_t days_from_civil(int y, int m, int d) {
  // The year is counted from March, so that a leap day falls at its end; January and February
  // belong to the year before.
  y -= m <= 2;
  // An era is 400 years, or 146097 days; the adjustment makes the division round down for years
  // below zero.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the number of days from 0000-03-01 to 1970-01-01.
  return era * 146097 + doe - 719468;
}

Date civil_from_days(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months are counted from March as 0, so 10 and 11 are January and February, which the last step
  // moves into the next calendar year.
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400) + (m <= 2);
  return {y, m, d};
}

// Has no overflow check, so the callers limit the length: two or four digits from parse_date, at
// most seven from serial_date. An empty text would give 0.
std::optional<int> digits_value(std::string_view text) {
  int value = 0;
  for (char c : text) {
    if (!is_digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

bool valid_date(const Date& date) {
  // The month is tested before days_in_month uses it as an index.
  return date.year >= 1900 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
         date.day <= days_in_month(date.year, date.month);
}

std::optional<Date> parse_date(std::string_view text) {
  text = trim(text);
  std::string_view date = text;
  std::size_t time_at = text.find_first_of(" T");
  if (time_at != std::string_view::npos) {
    date = text.substr(0, time_at);
    const std::string_view time = trim(text.substr(time_at + 1));
    // Only a time of day may follow: digits and colons (and a fraction).
    if (time.empty() || !is_digit(time.front())) return std::nullopt;
    for (char c : time)
      if (!is_digit(c) && c != ':' && c != '.') return std::nullopt;
  }
  Date result;
  std::optional<int> y, m, d;
  // Both separators must be the same, so "2024/03-05" is refused; eight characters are read in the
  // form "20240305".
  if (date.size() == 10 && (date[4] == '-' || date[4] == '/' || date[4] == '.') && date[7] == date[4]) {
    y = digits_value(date.substr(0, 4));
    m = digits_value(date.substr(5, 2));
    d = digits_value(date.substr(8, 2));
  } else if (date.size() == 8) {
    y = digits_value(date.substr(0, 4));
    m = digits_value(date.substr(4, 2));
    d = digits_value(date.substr(6, 2));
  }
  if (!y || !m || !d) return std::nullopt;
  result = {*y, *m, *d};
  if (!valid_date(result)) return std::nullopt;
  return result;
}

std::optional<Date> serial_date(std::string_view number_text, bool date1904) {
  number_text = trim(number_text);
  const std::size_t point = number_text.find('.');
  const std::string_view whole = number_text.substr(0, point);
  if (whole.empty() || whole.size() > 7) return std::nullopt;
  // The fraction is the time of day: it must be digits but is otherwise dropped.
  if (point != std::string_view::npos) {
    for (char c : number_text.substr(point + 1))
      if (!is_digit(c)) return std::nullopt;
  }
  const auto serial = digits_value(whole);
  if (!serial) return std::nullopt;
  std::int64_t days = 0;
  if (date1904) {
    days = days_from_civil(1904, 1, 1) + *serial;
  } else {
    if (*serial < 1 || *serial == 60) return std::nullopt;  // day 0 and the false leap day
    // Day 1 is 1900-01-01. The count includes a 29 February 1900 that did not exist, so later days
    // step back one: 61 gives 1900-03-01 and 45000 gives 2023-03-15.
    days = days_from_civil(1899, 12, 31) + *serial - (*serial > 60 ? 1 : 0);
  }
  const Date date = civil_from_days(days);
  if (!valid_date(date)) return std::nullopt;
  return date;
}

std::string date_text(const Date& date) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
  return buffer;
}

}  // namespace importing
