/*
 * Builds the two spreadsheet files as strings in memory. Each table is walked in pairs of
 * description and amount, a description is cut at fixed character positions and then at a blank,
 * and the pieces go through csv_row and csv_field, which see to formulas, quoting and row ends.
 * Cutting works on the stored Windows-1252 bytes and conversion to UTF-8 comes after it, since a
 * letter that takes two bytes in UTF-8 would shift the positions.
 */
#include "export/csv.h"

#include <array>

#include "core/conversions.h"
#include "core/cp1252.h"
#include "core/description_layout.h"
#include "core/text_positions.h"
#include "ui/month_report.h"

namespace exporting {
namespace {

// The UTF-8 encoding of U+FEFF, by which spreadsheet programs recognise the text as UTF-8.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

using core::chars;

// The pairs up to the end marker; a description standing alone before it
// (a hand-made file) has an empty amount.
template <class Visit>
void for_each_pair(const core::ItemTable& items, int end_index, Visit visit) {
  // end_index is the marker's own slot and is left out. With end_index 5 the pairs start at 0, 2
  // and 4, and the last has no amount because slot 5 is the marker; in_range also ends the walk
  // when end_index lies beyond the table.
  for (int i = 0; i <= end_index - 1 && core::ItemTable::in_range(i); i += 2) {
    visit(items.at(i), i + 1 <= end_index - 1 ? items.at(i + 1) : std::string());
  }
}

std::string utf8(std::string_view cp1252_text) { return core::to_utf8(cp1252_text); }

std::string binder_mark(std::string_view description) {
  return core::description_has_binder_mark(description) ? "ja" : "nej";
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A sign, digits with at most one decimal mark (either, as the file's reader
// may use either) and a power of ten: what a spreadsheet reads as a number.
bool signed_number(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  if (i < text.size() && (text[i] == ',' || text[i] == '.')) {
    ++i;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  }
  // Digits on both sides of the mark count together, so ",5" and "5," pass while a lone "-" or
  // "-," does not.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const std::size_t exponent_start = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    if (i == exponent_start) return false;
  }
  // Anything left over, as in "-75+A1", makes the text no number.
  return i == text.size();
}

}  // namespace

bool read_as_formula(std::string_view text) {
  if (text.empty()) return false;
  switch (text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
      return !signed_number(text);
    default:
      return false;
  }
}

std::string csv_field(std::string_view text) {
  // An apostrophe ahead makes a spreadsheet show the text as it stands
  // instead of running it: a hand-edited description may hold anything.
  const std::string field = read_as_formula(text) ? "'" + std::string(text) : std::string(text);
  // Looked for after the apostrophe is added, so "=A1;B1" comes out with the apostrophe inside the
  // double quotes.
  if (field.find_first_of(";\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string csv_row(const std::vector<std::string>& fields) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += ';';
    row += csv_field(fields[i]);
  }
  return row + "\r\n";
}

HolderAndDesignation split_holder(std::string_view rest, const core::Holders& holders) {
  // Without a blank, find gives npos: substr then takes the whole text as the word, and the
  // designation is empty. Just the first blank is dropped, so with two in a row the second opens
  // the designation.
  const std::size_t blank = rest.find(' ');
  const std::string word(rest.substr(0, blank));
  HolderAndDesignation parts;
  parts.designation = blank == std::string_view::npos ? std::string() : std::string(rest.substr(blank + 1));
  const std::optional<std::size_t> slot = holders.slot_of_word(word);
  parts.holder = slot ? holders.at(*slot).name : word;
  return parts;
}

std::string direction_word(std::string_view description) {
  const std::string direction = chars(description, 1, 2);
  if (direction == "in") return "Inkomst";
  if (direction == "ut") return "Utgift";
  return direction;
}

std::optional<std::string> amount_number(std::string_view amount, char separator) {
  // The callers turn nullopt into an empty cell, which keeps a text without a number apart from an
  // amount of 0.
  if (!core::has_leading_number(amount, separator)) return std::nullopt;
  return core::number_text(core::leading_number(amount, separator), separator);
}

std::string cash_book_csv(const core::ItemTable& cash, int end_index, char separator,
                          const core::Holders& holders) {
  return cash_book_csv(std::vector<ui::CashPart>{{&cash, end_index, false}}, separator, holders);
}

std::string cash_book_csv(const std::vector<ui::CashPart>& tables, char separator, const core::Holders& holders) {
  std::string out(byte_order_mark);
  out += csv_row({"Datum", "Riktning", "Innehavare", "Benämning", "Belopp", "Belopp som skrivet"});
  for (const ui::CashPart& table : tables) {
    for_each_pair(*table.table, table.end_index, [&](const std::string& description, const std::string& amount) {
      // Two characters of direction and ten of date come before position 13.
      const HolderAndDesignation parts = split_holder(core::chars_from(description, 13), holders);
      out += csv_row({utf8(ui::iso_date(chars(description, 3, 12))), utf8(direction_word(description)),
                      utf8(parts.holder), utf8(parts.designation),
                      amount_number(amount, separator).value_or(""), utf8(amount)});
    });
  }
  return out;
}

std::string budget_csv(const core::ItemTable& budget, int end_index, char separator,
                       const core::Holders& holders) {
  std::string out(byte_order_mark);
  out += csv_row({"År", "Riktning", "Innehavare", "Benämning", "Pärm", "Belopp", "Belopp som skrivet"});
  for_each_pair(budget, end_index, [&](const std::string& description, const std::string& amount) {
    // Two characters of direction and four of year put the holder at position 7.
    const HolderAndDesignation parts = split_holder(core::chars_from(description, 7), holders);
    out += csv_row({utf8(chars(description, 3, 6)), utf8(direction_word(description)),
                    utf8(parts.holder), utf8(parts.designation), binder_mark(description),
                    amount_number(amount, separator).value_or(""), utf8(amount)});
  });
  return out;
}

}  // namespace exporting
