/*
 * Turns form fields into the fixed layout of a budget description and back: two characters of
 * direction, four of year, then holder name, a blank and the designation, with " p" last for a
 * post in the binder. Positions count, so reading back and registering cut the text at characters
 * 2 and 6. The compose functions check nothing; the problem functions return the first mistake, or
 * an empty text, and have to be asked before a post is stored. Both read the amount through
 * read_form_amount, so what passes the check is what gets composed.
 */
#include "ui/post_forms.h"

#include <cstdio>

#include "core/cp1252.h"
#include "ui/file_messages.h"
#include "ui/form_amount.h"

namespace ui {
namespace {

// One byte in Windows-1252, the encoding of the designation, so it can be compared as a single
// char.
constexpr char no_break_space = '\xA0';

bool is_blank(char c) { return c == ' ' || c == no_break_space || c == '\t'; }

std::string trimmed(const std::string& text) {
  std::size_t from = 0;
  std::size_t to = text.size();
  while (from < to && is_blank(text[from])) ++from;
  while (to > from && is_blank(text[to - 1])) --to;
  return text.substr(from, to - from);
}

// A p between two blanks, or at the end after one: the post browser would
// take it for the binder mark.
bool reads_as_binder_mark(const std::string& designation) {
  // The added blanks let a p at either end match too: "Nöjen p" becomes " Nöjen p " and matches,
  // "Upp" does not.
  const std::string padded = " " + designation + " ";
  for (std::size_t i = 0; i + 3 <= padded.size(); ++i) {
    if (padded[i] == ' ' && (padded[i + 1] == 'p' || padded[i + 1] == 'P') && padded[i + 2] == ' ') return true;
  }
  return false;
}

// Padded to four digits, so that what follows the year keeps its place in the description.
std::string year_text(int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", year);
  return text;
}

bool all_digits(const std::string& text) {
  // Callers pass the text on to std::stoi, which throws on an empty one.
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::string budget_entry_description(const BudgetPostEntry& entry, const core::Holders& holders) {
  // A holder outside the table gives no name instead of an exception from at(), so the preview
  // also works for an entry that would be refused.
  const std::string name = entry.holder >= 0 && static_cast<std::size_t>(entry.holder) < core::Holders::count
                               ? holders.at(static_cast<std::size_t>(entry.holder)).name
                               : "";
  std::string description = std::string(entry.income ? "in" : "ut") + year_text(entry.year) + name + " " +
                            trimmed(entry.designation);
  if (entry.in_binder) description += " p";
  return description;
}

std::string budget_entry_problem(const BudgetPostEntry& entry, char decimal_separator, const core::Holders&) {
  if (entry.year < first_form_year || entry.year > last_form_year) {
    return core::w1252("Budgetåret ska vara ett år från 1999 till 2060");
  }
  if (entry.holder < 0 || static_cast<std::size_t>(entry.holder) >= core::Holders::count) {
    return core::w1252("Välj en budgethållare");
  }
  // Judged as it will be stored: a designation of blanks alone counts as missing.
  const std::string designation = trimmed(entry.designation);
  if (designation.empty()) return core::w1252("Ange en benämning");
  if (const std::string reason = unstorable_text_reason(designation); !reason.empty()) {
    return core::w1252("Benämningen kan inte sparas. ") + reason;
  }
  // Without this, "Nöjen p" saved with the box unticked would come back from
  // budget_entry_from_post as "Nöjen" with the box ticked.
  if (reads_as_binder_mark(designation)) {
    return core::w1252(
        "Benämningen får inte innehålla ett ensamt p mellan blanksteg: det är pärmens märke. "
        "Kryssa i \"Kvitto i pärmen\" i stället.");
  }
  if (!read_form_amount(entry.amount, decimal_separator)) return form_amount_problem();
  return {};
}

ComposedPost compose_budget_post(const BudgetPostEntry& entry, char decimal_separator,
                                 const core::Holders& holders) {
  const std::optional<FormAmount> amount = read_form_amount(entry.amount, decimal_separator);
  return {budget_entry_description(entry, holders), amount ? amount->stored : entry.amount};
}

std::string budget_entry_preview(const BudgetPostEntry& entry, char decimal_separator,
                                 const core::Holders& holders) {
  const ComposedPost post = compose_budget_post(entry, decimal_separator, holders);
  return post.description + "  " + post.amount;
}

BudgetPostEntry budget_entry_from_post(const std::string& description, const std::string& amount,
                                       int default_year, const core::Holders& table) {
  BudgetPostEntry entry;
  entry.year = default_year;
  entry.amount = amount;
  const std::string direction = description.substr(0, 2);
  // Any direction other than "in" is read as an expense.
  entry.income = direction == "in";
  const std::string year = description.size() >= 6 ? description.substr(2, 4) : "";
  // A short description leaves year empty, which all_digits refuses, so default_year stands.
  if (all_digits(year)) entry.year = std::stoi(year);

  std::string rest = description.size() > 6 ? description.substr(6) : "";
  const std::string code = rest.substr(0, 3);
  const auto& holders = table.all();
  // The first holder whose code equals the three characters after the year is taken. With no match
  // the holder stays 0 and the whole rest is kept as designation.
  for (std::size_t h = 0; h < holders.size(); ++h) {
    if (holders[h].code != code) continue;
    entry.holder = static_cast<int>(h);
    // The designation follows the name and its blank; a name written some
    // other way ends at the first blank.
    const std::string& name = holders[h].name;
    // The blank is part of the comparison, so a longer name that merely begins with this one is
    // not cut in the middle.
    if (rest.compare(0, name.size() + 1, name + " ") == 0) {
      rest = rest.substr(name.size() + 1);
    } else {
      const std::size_t blank = rest.find(' ');
      rest = blank == std::string::npos ? "" : rest.substr(blank + 1);
    }
    break;
  }
  // Runs after the name is removed and before trimming: "Nöjen p" gives "Nöjen" and sets the flag.
  if (rest.size() >= 2 && rest.compare(rest.size() - 2, 2, " p") == 0) {
    entry.in_binder = true;
    rest.resize(rest.size() - 2);
  }
  entry.designation = trimmed(rest);
  return entry;
}

bool valid_form_date(const FormDate& date) {
  // The month has to be checked before it is used as an index into days.
  if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1) return false;
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 and 2024 are leap years, 1900 is not.
  const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
  const int in_month = days[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
  return date.day <= in_month;
}

std::optional<FormDate> form_date_from_text(const std::string& text) {
  // The length is settled first, which keeps the indexing and each substr below within the text.
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') return std::nullopt;
  const std::string month = text.substr(0, 2), day = text.substr(3, 2), year = text.substr(6, 4);
  if (!all_digits(month) || !all_digits(day) || !all_digits(year)) return std::nullopt;
  const FormDate date{std::stoi(year), std::stoi(month), std::stoi(day)};
  if (!valid_form_date(date)) return std::nullopt;
  return date;
}

std::string form_date_text(const FormDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
  return text;
}

// The ten-character date takes the place of the four-digit year: "ut2026" followed by a tail
// becomes "ut03-15-2026" and the same tail. A description of six characters or fewer has no tail.
std::string registered_description(const std::string& budget_description, const std::string& date_text) {
  return budget_description.substr(0, 2) + date_text +
         (budget_description.size() > 6 ? budget_description.substr(6) : std::string());
}

std::string cash_entry_problem(const std::string& budget_description, const CashPostEntry& entry,
                               char decimal_separator) {
  if (entry.post < 0) return core::w1252("Välj en budgetpost");
  if (!valid_form_date(entry.date)) return core::w1252("Datumet finns inte i almanackan");
  const std::string post_year = budget_description.size() >= 6 ? budget_description.substr(2, 4) : "";
  // Compared as text. A description too short to hold a year gives an empty post_year, which
  // equals no date's year, so the entry is refused.
  if (year_text(entry.date.year) != post_year) {
    return core::w1252("Datumet ligger inte i budgetpostens år ") + post_year +
           core::w1252(". Välj ett datum i ") + post_year + core::w1252(" eller en budgetpost för ") +
           year_text(entry.date.year) + ".";
  }
  if (!read_form_amount(entry.amount, decimal_separator)) return form_amount_problem();
  return {};
}

}  // namespace ui
