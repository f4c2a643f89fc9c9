#pragma once
// What the budget post form and the cash post form hold, how a budget
// description is put together from the budget form's fields and read back
// into them, and the mistakes each form refuses, one message per mistake.
// Plain data: the dialogs in qt/ show it, the budget and cash handlers store it.

#include <optional>
#include <string>
#include <vector>

#include "core/holders.h"

namespace ui {

// ---- The budget post form ---------------------------------------------------

inline constexpr int first_form_year = 1999;  // the budget year selector's range
inline constexpr int last_form_year = 2060;

struct BudgetPostEntry {
  bool income = false;      // "Riktning": Inkomst or Utgift
  int year = first_form_year;
  int holder = 0;           // place in the holders table
  std::string designation;  // "Benämning", Windows-1252
  bool in_binder = false;   // "Kvitto i pärmen"
  std::string amount;       // "Summa", as typed
};

// A post as the budget file stores it.
struct ComposedPost {
  std::string description;
  std::string amount;
  friend bool operator==(const ComposedPost&, const ComposedPost&) = default;
};

// Direction, year, holder's name, a blank, the designation without the
// blanks around it and, for a post in the binder, the binder mark " p".
std::string budget_entry_description(const BudgetPostEntry& entry, const core::Holders& holders = core::Holders::standard());

// The first mistake in the entry, as the message that tells it; empty when
// the entry can be stored.
std::string budget_entry_problem(const BudgetPostEntry& entry, char decimal_separator,
                                 const core::Holders& holders = core::Holders::standard());

// The post the entry stores; the amount as read_form_amount stores it (as
// typed when it cannot be read, which budget_entry_problem refuses).
ComposedPost compose_budget_post(const BudgetPostEntry& entry, char decimal_separator,
                                 const core::Holders& holders = core::Holders::standard());

// What the form shows it will store: the line the post browser will show.
std::string budget_entry_preview(const BudgetPostEntry& entry, char decimal_separator,
                                 const core::Holders& holders = core::Holders::standard());

// The form filled with a stored post. A description that does not follow the
// layout gives what can be read from it; the rest keeps the defaults.
BudgetPostEntry budget_entry_from_post(const std::string& description, const std::string& amount,
                                       int default_year, const core::Holders& holders = core::Holders::standard());

// ---- The cash post form -----------------------------------------------------

struct FormDate {
  int year = 0, month = 0, day = 0;
  friend bool operator==(const FormDate&, const FormDate&) = default;
};

// A date of mm-dd-yyyy (today's date as the clock gives it); nothing for
// another text or a day that does not exist.
std::optional<FormDate> form_date_from_text(const std::string& mm_dd_yyyy);
// mm-dd-yyyy, as a cash description carries its date.
std::string form_date_text(const FormDate& date);
bool valid_form_date(const FormDate& date);

// A budget post the cash form offers: its index in the budget file, its
// line as List1 shows it, and its two items.
struct PostChoice {
  int post = -1;
  std::string line;
  std::string description;
  std::string amount;
  friend bool operator==(const PostChoice&, const PostChoice&) = default;
};

// The description a cash post registered on `date_text` (mm-dd-yyyy)
// against a budget post carries: its direction, the date, then the budget
// description from character 7 on, the post's tail.
std::string registered_description(const std::string& budget_description, const std::string& date_text);

struct CashPostEntry {
  int post = -1;  // the chosen budget post's index in the budget file
  FormDate date;
  std::string amount;  // "Summa", as typed
};

// The first mistake, given the chosen budget post's description, as the
// message that tells it; empty when the entry can be registered.
std::string cash_entry_problem(const std::string& budget_description, const CashPostEntry& entry,
                               char decimal_separator);

}  // namespace ui
