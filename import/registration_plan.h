#pragma once
// From the import window's rows to what goes into the files: the cash posts
// (as the registration button makes them: direction, the date as
// MM-DD-ÅÅÅÅ and the budget post's tail; the amount as a positive number in
// the form the window reads back), the ledger with the rows' keys, and the
// rules with the user's changes. Nothing here touches a file.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "import/amounts.h"
#include "import/ledger.h"
#include "import/preview.h"
#include "import/rules.h"

namespace importing {

// A cash file holds at most this many posts (1000 items before its end marker).
inline constexpr int max_cash_posts = core::max_items / 2;

struct PlannedPost {
  std::size_t row = 0;        // index into the preview's rows
  std::string file;           // the cash file it goes into
  std::string description;    // "ut01-30-2026Familj Mat"
  std::string amount;         // "1234.5"
  friend bool operator==(const PlannedPost&, const PlannedPost&) = default;
};

struct RegistrationPlan {
  std::vector<PlannedPost> posts;  // in the rows' order
  Ledger ledger;                   // the ledger given, with the keys of the posts' rows
  std::vector<Rule> rules;         // the rules given, with the preview's changes made
  std::vector<std::size_t> rows() const;
};

// Which cash file a row of a given year goes into: the one decision per row.
using Destination = std::function<std::string(int year)>;
// Every row into the cash book.
std::string cash_book_only(int year);

// "MM-DD-ÅÅÅÅ", as the cash descriptions hold dates.
std::string cash_date_text(const Date& date);
// The amount without its sign, with a point and no needless zeros: 123450
// öre is "1234.5", 100000 is "1000", 5 is "0.05". leading_number reads it
// back exactly, whatever the system's decimal separator.
std::string cash_amount_text(std::int64_t ore);
// The cash description of a row of that date going to a post as a rule holds
// it: direction, date, then the post's tail.
std::string cash_description(const Date& date, std::string_view post);

// The plan for the preview's registering rows, against the ledger and the
// rules as the files hold them now (which may have changed since the
// preview was opened: a row whose key the ledger holds by now is left out,
// and the preview's rule changes are made on the rules given).
RegistrationPlan plan_registration(const ImportPreview& preview, const Ledger& ledger,
                                   const std::vector<Rule>& rules, const Destination& destination = cash_book_only);

// Why `new_posts` posts cannot go into a cash file (kronkass or a year's
// archive file) whose end marker is at `end_index` (odd: the last post lacks
// its amount), or empty when they fit. Nothing is registered when one file
// cannot take its posts.
std::string room_refusal(std::string_view file, int end_index, std::size_t new_posts);

// "N poster har registrerats i kronkass."
std::string registered_message(std::size_t count, std::string_view file);

}  // namespace importing
