/*
 * Builds, on copies, what a registration would write, and words the answers shown to the user.
 * plan_registration replays the preview's rule changes on the current rules, then turns each
 * ticked row with a post into a cash post and records its key in the plan's ledger. The small text
 * functions form the description and amount of such a post. room_refusal judges from a file's end
 * marker whether the new posts fit, and RegistrationPlan::rows gives the indices that
 * ImportPreview::mark_registered takes.
 */
#include "import/registration_plan.h"

#include <cstdio>

#include "core/cp1252.h"

namespace importing {

std::vector<std::size_t> RegistrationPlan::rows() const {
  std::vector<std::size_t> rows;
  rows.reserve(posts.size());
  for (const PlannedPost& post : posts) rows.push_back(post.row);
  return rows;
}

std::string cash_book_only(int /*year*/) { return "kronkass"; }

std::string cash_date_text(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
  return text;
}

std::string cash_amount_text(std::int64_t ore) {
  // Negating as unsigned keeps even the lowest 64-bit value defined. For -3505 the value is 3505,
  // giving 35 and 5 cents, so the text is "35.05".
  const std::uint64_t value = ore < 0 ? 0 - static_cast<std::uint64_t>(ore) : static_cast<std::uint64_t>(ore);
  std::string text = std::to_string(value / 100);
  const unsigned cents = static_cast<unsigned>(value % 100);
  if (cents == 0) return text;
  text += '.';
  text += static_cast<char>('0' + cents / 10);
  if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
  return text;
}

// The sign dropped from the amount survives only in the two letters put first here. The post must
// hold at least those two, or substr(2) throws.
std::string cash_description(const Date& date, std::string_view post) {
  return std::string(post.substr(0, 2)) + cash_date_text(date) + std::string(post.substr(2));
}

RegistrationPlan plan_registration(const ImportPreview& preview, const Ledger& ledger,
                                   const std::vector<Rule>& rules, const Destination& destination) {
  RegistrationPlan plan;
  plan.ledger = ledger;
  plan.rules = rules;
  // Replayed in the order they were made, so the last choice for a text wins over earlier ones.
  for (const Rule& change : preview.rule_changes()) set_rule(plan.rules, change.pattern, change.post);
  for (std::size_t i = 0; i < preview.rows().size(); ++i) {
    const PreviewRow& row = preview.row(i);
    // Asks the plan's own growing ledger, not the one given, so a key that a previous row of this
    // loop has added is left out too.
    if (!row.ticked || row.imported || row.post.empty() || plan.ledger.contains(row.key)) continue;
    plan.posts.push_back({i, destination(row.row.date.year), cash_description(row.row.date, row.post),
                          cash_amount_text(row.row.amount)});
    plan.ledger.insert(row.key);
  }
  return plan;
}

std::string room_refusal(std::string_view file, int end_index, std::size_t new_posts) {
  const std::string name(file);
  const bool cash_book = name == "kronkass";
  const std::string what = cash_book ? core::w1252("Kassafilen ") : core::w1252("Arkivfilen ");
  // Posts take two items each, so the end marker must stand at an even index; an odd one would
  // make the division below drop half a post.
  if (end_index < 0 || end_index % 2 != 0) {
    return what + name + core::w1252(" är skadad: dess sista post saknar summa. Ingenting har registrerats.");
  }
  const int room = max_cash_posts - end_index / 2;
  // A negative room is made 0 before the cast, since it would otherwise become a huge unsigned
  // number and let everything in. With room for 500 posts and the marker at 996, 498 are used: two
  // more fit and three are refused.
  if (new_posts <= static_cast<std::size_t>(room < 0 ? 0 : room)) return {};
  const std::string fit = room <= 0 ? core::w1252("den har inte plats för någon fler")
                                    : core::w1252("den har plats för ") + std::to_string(room) + " till";
  std::string text = what + name + core::w1252(" rymmer högst 500 poster och ") + fit +
                     core::w1252(", men importen har ") + std::to_string(new_posts) +
                     core::w1252(". Ingenting har registrerats.");
  if (cash_book) {
    text += core::w1252(" Flytta gamla år till arkivet med \"Arkiv > Flytta till arkivet…\" eller välj bort rader, "
                        "och registrera sedan igen.");
  } else {
    text += core::w1252(" Välj bort rader av det året och registrera sedan igen.");
  }
  return text;
}

std::string registered_message(std::size_t count, std::string_view file) {
  return std::to_string(count) + (count == 1 ? core::w1252(" post har") : core::w1252(" poster har")) +
         core::w1252(" registrerats i ") + std::string(file) + ".";
}

}  // namespace importing
