#include "ui/form_amount.h"

#include <cctype>

#include "core/conversions.h"
#include "core/cp1252.h"

namespace ui {
namespace {

constexpr char no_break_space = '\xA0';  // in Windows-1252

bool is_blank(char c) { return c == ' ' || c == no_break_space || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

bool ends_with_ignoring_case(std::string_view text, std::string_view tail) {
  if (text.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const auto a = static_cast<unsigned char>(text[text.size() - tail.size() + i]);
    if (std::tolower(a) != static_cast<unsigned char>(tail[i])) return false;
  }
  return true;
}

// Whole kronor: digits, or groups of three after a first group of one to
// three, each group after a blank. Gives the digits without the blanks.
std::optional<std::string> whole_kronor(std::string_view text) {
  std::string digits;
  std::size_t group = 0;
  bool grouped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      digits += c;
      ++group;
      continue;
    }
    if (c != ' ' && c != no_break_space) return std::nullopt;
    // A separator stands between two groups, never twice in a row.
    if (group == 0 || i + 1 == text.size()) return std::nullopt;
    if (!grouped) {
      if (group > 3) return std::nullopt;
      grouped = true;
    } else if (group != 3) {
      return std::nullopt;
    }
    group = 0;
  }
  if (digits.empty()) return std::nullopt;
  if (grouped && group != 3) return std::nullopt;
  if (digits.size() > 9) return std::nullopt;
  return digits;
}

}  // namespace

std::optional<FormAmount> read_form_amount(std::string_view typed, char decimal_separator) {
  std::string_view text = trimmed(typed);
  if (ends_with_ignoring_case(text, "kr")) {
    text.remove_suffix(2);
  } else if (text.ends_with(":-")) {
    text.remove_suffix(2);
  }
  text = trimmed(text);
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text = trimmed(text.substr(1));
  }
  std::string_view fraction;
  const std::size_t mark = text.find_first_of(",.");
  std::string_view integer = text;
  if (mark != std::string_view::npos) {
    integer = text.substr(0, mark);
    fraction = text.substr(mark + 1);
    if (fraction.empty() || fraction.size() > 2) return std::nullopt;
    for (const char c : fraction) {
      if (!is_digit(c)) return std::nullopt;
    }
  }
  const std::optional<std::string> digits = whole_kronor(integer);
  if (!digits) return std::nullopt;

  FormAmount amount;
  if (negative) amount.stored += '-';
  amount.stored += *digits;
  if (!fraction.empty()) {
    amount.stored += decimal_separator;
    amount.stored += fraction;
  }
  // Read back as the window reads every amount, so the value is the one the
  // handlers will count.
  amount.value = core::leading_number(amount.stored, decimal_separator);
  return amount;
}

std::string form_amount_problem() {
  return core::w1252("Summan ska vara ett belopp i kronor, till exempel 1 250,50");
}

}  // namespace ui
