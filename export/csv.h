#pragma once
// The cash book and the budget as spreadsheet files, in the Swedish
// convention: semicolons between fields, the system's decimal separator in
// numbers, UTF-8 with a byte order mark, CR LF after each row, fields quoted
// as RFC 4180 says (a field holding a semicolon, a double quote, CR or LF is
// put in double quotes, its quotes doubled), and a text that a spreadsheet
// would run as a formula with an apostrophe ahead.
//
// How a description is split into columns. After the direction and the year
// (budget, characters 3 to 6) or the registration date (cash book,
// characters 3 to 12) stand the person name and the designation:
// - the holder is the first word, up to the first blank. The word is written
//   as the holder's full name when it is a name of the holders table or its
//   code ("Tov", "Nel", "Fam"), since only those letters count; any other
//   word ("Tovardsson", "Hund") is written as it stands;
// - the designation is everything after that first blank, unchanged, with a
//   binder mark it may carry;
// - the binder mark (budget only) is "ja" when the description carries it as
//   core::description_has_binder_mark says: the post browser would show the
//   post in yellow whatever number its amount is. Else "nej";
// - the direction reads Inkomst for "in" and Utgift for "ut"; any other two
//   characters are written as they stand, and so is a date that is not
//   mm-dd-yyyy.
// So no stored character is lost, whatever a hand-edited file holds. The
// amount is written twice: as a number (its value, as the program reads it;
// empty when the text holds no number) and exactly as stored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/holders.h"
#include "core/item_file.h"
#include "ui/cash_archive.h"

namespace exporting {

inline constexpr const char* cash_book_file = "kassabok.csv";
inline constexpr const char* budget_csv_file = "budget.csv";

// Whether a spreadsheet would take the text for a formula and run it: it
// begins with =, +, -, @, a tab or CR and is not a number ("-75", "+4",
// "-12,5", "-1,5E+25" are numbers and stay so).
bool read_as_formula(std::string_view utf8_text);

// One field in its file form (UTF-8 in, UTF-8 out). A text a spreadsheet
// would run as a formula gets an apostrophe ahead, so that it shows as text.
std::string csv_field(std::string_view utf8_text);

// Fields joined by semicolons, ended by CR LF.
std::string csv_row(const std::vector<std::string>& utf8_fields);

struct HolderAndDesignation {
  std::string holder;       // Windows-1252
  std::string designation;  // Windows-1252
};
// Of the text after the year or date.
HolderAndDesignation split_holder(std::string_view rest,
                                  const core::Holders& holders = core::Holders::standard());

// "Inkomst", "Utgift", or the two characters as stored (Windows-1252).
std::string direction_word(std::string_view description);

// The amount's value with the decimal separator, or nothing when the text
// holds no number to read.
std::optional<std::string> amount_number(std::string_view amount, char decimal_separator);

// The whole files, byte order mark first. `end_index` is the end marker's
// slot, as a load gives it.
std::string cash_book_csv(const core::ItemTable& cash, int end_index, char decimal_separator,
                          const core::Holders& holders = core::Holders::standard());
std::string budget_csv(const core::ItemTable& budget, int end_index, char decimal_separator,
                       const core::Holders& holders = core::Holders::standard());
// One cash book from several tables (the archive's years, then kronkass),
// their posts one after the other under one heading.
std::string cash_book_csv(const std::vector<ui::CashPart>& parts, char decimal_separator,
                          const core::Holders& holders = core::Holders::standard());

}  // namespace exporting
