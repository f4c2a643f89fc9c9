#pragma once
// Amounts and dates as banks write them. Amounts are kept exact, in öre.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace importing {

// Which mark a bank uses between kronor and öre.
//  Comma: "-1 234,50". A point then separates thousands ("-253.520" is
//         -253 520 kr, as SEB writes large amounts), except that a lone point
//         followed by one or two digits, with no comma, is read as a decimal
//         point ("-120.50").
//  Point: "-120.50", the same the other way round.
//  Either: for files of unknown origin: the last comma or point is the
//         decimal mark when one or two digits follow it; a mark followed by
//         three digits separates thousands.
// Blanks and no-break spaces between digits separate thousands anywhere.
enum class DecimalMark { Comma, Point, Either };

// The amount in öre, or nothing. Around the number: blanks, a sign ('-',
// '+', or the dash '–' some exports use), a currency "kr", "kr.", "SEK" or
// ":-". Fractions finer than an öre must be zeros ("12,500" under Comma is
// 1 250 öre; "12,505" is refused), since an amount is never rounded.
std::optional<std::int64_t> parse_amount(std::string_view text, DecimalMark mark);

// A number cell of a spreadsheet ("-170.5", "1.25E3"): plain decimal with a
// point. Rounded to the öre (half away from zero), since the sheet stores a
// binary floating number whose decimal form may end in ...99999.
std::optional<std::int64_t> parse_sheet_number(std::string_view text);

// The amount as a text with the given decimal separator: "-1234,50", "35,00".
std::string amount_text(std::int64_t ore, char decimal_separator);

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
  friend auto operator<=>(const Date&, const Date&) = default;
};

bool valid_date(const Date& date);

// "ÅÅÅÅ-MM-DD", "ÅÅÅÅ/MM/DD", "ÅÅÅÅ.MM.DD" or "ÅÅÅÅMMDD", optionally followed
// by a time after a blank or a 'T'; the date must exist in the calendar.
std::optional<Date> parse_date(std::string_view text);

// A spreadsheet's date serial: days since 1899-12-30 (the 1900 system, in
// which the serial 60 is the 29 February 1900 that never was), or since
// 1904-01-01 when the workbook says so. A fraction (the time) is dropped.
std::optional<Date> serial_date(std::string_view number_text, bool date1904);

// "ÅÅÅÅ-MM-DD".
std::string date_text(const Date& date);

}  // namespace importing
