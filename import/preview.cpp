/*
 * Turns a parsed statement into rows that can be ticked and given budget posts, and keeps them in
 * step with the ledger and the rules while the user edits. The constructor keys each row, looks
 * the key up in the ledger and then matches the rows against the rules. A choice made later goes
 * through choose_post, which changes the rule list and matches again the rows the user has not
 * decided. BudgetPosts has the last word on every post, whether a rule or the user proposes it.
 * Once the plan's posts are registered, mark_registered feeds the row indices back, so the same
 * preview cannot plan them twice.
 */
#include "import/preview.h"

#include <algorithm>

#include "core/cp1252.h"

namespace importing {
namespace {

// Returned by reference from of() for a year without posts, so it must outlive every caller.
const std::vector<BudgetChoice> no_choices;

bool four_digits(std::string_view text) {
  return text.size() == 4 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

BudgetPosts::BudgetPosts(const std::vector<std::string>& descriptions) {
  for (const std::string& description : descriptions) {
    // Seven characters are two of direction, four of year and at least one of tail, so the fixed
    // cuts below stay inside the text.
    if (description.size() < 7) continue;
    const std::string_view direction = std::string_view(description).substr(0, 2);
    if (direction != "in" && direction != "ut") continue;
    const std::string_view year_text = std::string_view(description).substr(2, 4);
    if (!four_digits(year_text)) continue;
    const int year = std::stoi(std::string(year_text));
    BudgetChoice choice{post_of_description(description), description};
    auto& list = posts_[{year, direction == "in"}];
    if (std::find(list.begin(), list.end(), choice) == list.end()) list.push_back(std::move(choice));
  }
}

BudgetPosts BudgetPosts::from_items(const core::ItemTable& table, int end_index) {
  std::vector<std::string> descriptions;
  // Items come in pairs, so i + 1 must also lie before the end marker: with end_index 5 the
  // descriptions at 0 and 2 are taken, and the unpaired item 4 is not.
  for (int i = 0; i + 1 < end_index && core::ItemTable::in_range(i); i += 2) descriptions.push_back(table.at(i));
  return BudgetPosts(descriptions);
}

const std::vector<BudgetChoice>& BudgetPosts::of(int year, bool in) const {
  const auto found = posts_.find({year, in});
  return found == posts_.end() ? no_choices : found->second;
}

bool BudgetPosts::holds(int year, bool in, std::string_view post) const {
  const auto& list = of(year, in);
  return std::any_of(list.begin(), list.end(), [&](const BudgetChoice& c) { return c.post == post; });
}

ImportPreview::ImportPreview(Statement statement, std::vector<Rule> rules, Ledger ledger, BudgetPosts posts)
    : bank_(statement.bank), rules_(std::move(rules)), ledger_(std::move(ledger)), posts_(std::move(posts)) {
  // The keys need the complete list, since equal rows are numbered among themselves, and must be
  // made before the loop moves the rows away.
  std::vector<LedgerKey> keys = row_keys(statement.rows);
  rows_.reserve(statement.rows.size());
  for (std::size_t i = 0; i < statement.rows.size(); ++i) {
    PreviewRow row;
    row.row = std::move(statement.rows[i]);
    row.key = std::move(keys[i]);
    row.imported = ledger_.contains(row.key);
    row.ticked = !row.imported;
    rows_.push_back(std::move(row));
  }
  match_anew();
}

// Only the winning rule counts. When its post is missing from the row's year and direction the row
// gets no post, even if a shorter pattern would have given one that fits.
std::string ImportPreview::post_by_rules(const RuleMatcher& matcher, const StatementRow& row) const {
  const std::optional<std::size_t> rule = matcher.match(row.text);
  if (!rule) return {};
  const std::string& post = rules_[*rule].post;
  return posts_.holds(row.date.year, money_in(row), post) ? post : std::string();
}

void ImportPreview::match_anew() {
  const RuleMatcher matcher(rules_);
  for (PreviewRow& row : rows_) {
    // A chosen row keeps its post; the others may also lose theirs here, when the rule that wins
    // now gives a post outside the budget.
    if (!row.chosen) row.post = post_by_rules(matcher, row.row);
  }
}

const std::vector<BudgetChoice>& ImportPreview::choices(std::size_t i) const {
  const StatementRow& row = rows_.at(i).row;
  return posts_.of(row.date.year, money_in(row));
}

// A row imported before stays out: the ledger is what keeps a transaction
// from entering the cash book twice.
void ImportPreview::set_ticked(std::size_t i, bool ticked) {
  PreviewRow& row = rows_.at(i);
  row.ticked = ticked && !row.imported;
}

RuleChange ImportPreview::choose_post(std::size_t i, const std::string& post) {
  PreviewRow& row = rows_.at(i);
  // Both refusals come before the row is touched, so a refused choice leaves row, rules and
  // rule_changes_ as they were.
  if (!posts_.holds(row.row.date.year, money_in(row.row), post)) return RuleChange::Refused;
  const RuleChange change = set_rule(rules_, row.row.text, post);
  if (change == RuleChange::Refused) return change;
  row.post = post;
  // Set before match_anew, which would otherwise overwrite the choice. It is set for an unchanged
  // rule too, so a later rule change does not move this row.
  row.chosen = true;
  if (change != RuleChange::Unchanged) {
    rule_changes_.push_back({row.row.text, post});
    match_anew();
  }
  return change;
}

std::size_t ImportPreview::registering_count() const {
  return static_cast<std::size_t>(
      std::count_if(rows_.begin(), rows_.end(), [](const PreviewRow& r) { return r.ticked && !r.post.empty(); }));
}

LeftReason ImportPreview::left_reason(std::size_t i) const {
  const PreviewRow& row = rows_.at(i);
  // Imported is asked first because an imported row is unticked as well and would otherwise be
  // reported as the user's doing.
  if (row.imported) return LeftReason::Imported;
  if (!row.ticked) return LeftReason::Unticked;
  if (!row.post.empty()) return LeftReason::None;
  return RuleMatcher(rules_).match(row.row.text) ? LeftReason::NotInBudget : LeftReason::NoRule;
}

void ImportPreview::mark_registered(const std::vector<std::size_t>& registered) {
  for (std::size_t i : registered) {
    PreviewRow& row = rows_.at(i);
    row.imported = true;
    row.ticked = false;
    ledger_.insert(row.key);
  }
}

std::string left_reason_text(const ImportPreview& preview, std::size_t i) {
  const PreviewRow& row = preview.row(i);
  switch (preview.left_reason(i)) {
    case LeftReason::None:
      return {};
    case LeftReason::Imported:
      return core::w1252("redan importerad");
    case LeftReason::Unticked:
      return core::w1252("inte vald");
    case LeftReason::NoRule:
      return core::w1252("ingen regel passar texten");
    case LeftReason::NotInBudget: {
      // The dereference holds because left_reason has just found a match with the same rules and
      // the same text.
      const std::size_t rule = *RuleMatcher(preview.rules()).match(row.row.text);
      const std::string& post = preview.rules()[rule].post;
      // Tests for the opposite direction: a deposit whose rule gives "utFamilj Mat" is told that
      // the row is a deposit, while "inLön" missing from that year is told that the budget lacks
      // it.
      const bool wrong_direction = post.compare(0, 2, money_in(row.row) ? "ut" : "in") == 0;
      return core::w1252("regeln ger posten ") + post +
             (wrong_direction ? core::w1252(", men raden är en ") +
                                    (money_in(row.row) ? core::w1252("insättning") : core::w1252("utgift"))
                              : core::w1252(", som inte finns i budgeten för ") + std::to_string(row.row.date.year));
    }
  }
  return {};
}

}  // namespace importing
