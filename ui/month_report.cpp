/*
 * Words a report's period in Swedish and turns month-first dates year-first, holding no state
 * between calls.
 */
#include "ui/month_report.h"

#include <array>

#include "core/cp1252.h"

namespace ui {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string swedish_month_name(int month) {
  static const std::array<const char*, 12> names = {
      "januari", "februari", "mars",      "april",   "maj",      "juni",
      "juli",    "augusti",  "september", "oktober", "november", "december"};
  return month >= 1 && month <= 12 ? names[static_cast<std::size_t>(month - 1)] : "";
}

std::string report_period_text(const MonthReport& report) {
  // Month number 0 shows the month's own text instead; any other number outside 1 to 12 gets an
  // empty name, leaving a leading blank before the year.
  if (report.month_number == 0) return core::w1252("månad " + report.month + " år " + report.year);
  return swedish_month_name(report.month_number) + " " + report.year;
}

std::string iso_date(const std::string& date) {
  // The size test comes first so that the indexing stays in range. Only the shape counts:
  // 99-99-2024 passes too.
  const bool shaped = date.size() == 10 && date[2] == '-' && date[5] == '-' && is_digit(date[0]) &&
                      is_digit(date[1]) && is_digit(date[3]) && is_digit(date[4]) &&
                      is_digit(date[6]) && is_digit(date[7]) && is_digit(date[8]) &&
                      is_digit(date[9]);
  if (!shaped) return date;
  // 03-15-2024 becomes 2024-03-15.
  return date.substr(6, 4) + "-" + date.substr(0, 2) + "-" + date.substr(3, 2);
}

}  // namespace ui
