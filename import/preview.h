#pragma once
// What the import window shows before anything is registered: the rows of a
// statement, each with the budget post it goes to, whether it is to be
// registered, and whether it was imported before. Plain data, so that the
// window, the command line and the tests share one model.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/ledger.h"
#include "import/rules.h"
#include "import/statement.h"

namespace importing {

// A budget post a row can go to.
struct BudgetChoice {
  std::string post;         // as a rule holds it: "utFamilj Mat"
  std::string description;  // in the budget: "ut2026Familj Mat"
  friend bool operator==(const BudgetChoice&, const BudgetChoice&) = default;
};

// The budget's posts by year and direction, from the budget file's
// descriptions (the even items). Descriptions that are not posts of a year
// (too short, another direction, no four-digit year) are passed over.
class BudgetPosts {
 public:
  BudgetPosts() = default;
  explicit BudgetPosts(const std::vector<std::string>& descriptions);
  // From a loaded budget table whose end marker is at end_index.
  static BudgetPosts from_items(const core::ItemTable& table, int end_index);

  // The "in" posts of the year for money in, the "ut" posts for money out,
  // in the budget's order, each once.
  const std::vector<BudgetChoice>& of(int year, bool money_in) const;
  bool holds(int year, bool money_in, std::string_view post) const;

 private:
  std::map<std::pair<int, bool>, std::vector<BudgetChoice>> posts_;
};

// Money in is a row above zero; every other row is money out.
inline bool money_in(const StatementRow& row) { return row.amount > 0; }

struct PreviewRow {
  StatementRow row;
  LedgerKey key;
  bool imported = false;  // the ledger holds its key
  bool ticked = false;    // to be registered (when it has a post)
  std::string post;       // as a rule holds it; empty: no post of its year fits
  bool chosen = false;    // the user chose the post (a rule change does not move it)
};

// Why a row is not registered.
enum class LeftReason {
  None,         // it is registered
  Imported,     // the ledger holds it
  Unticked,     // the user took the tick away
  NoRule,       // no rule's pattern is in its text
  NotInBudget,  // its rule's post is no post of its year and direction
};

class ImportPreview {
 public:
  ImportPreview(Statement statement, std::vector<Rule> rules, Ledger ledger, BudgetPosts posts);

  const std::vector<PreviewRow>& rows() const { return rows_; }
  const PreviewRow& row(std::size_t i) const { return rows_.at(i); }
  Bank bank() const { return bank_; }
  const Ledger& ledger() const { return ledger_; }
  const std::vector<Rule>& rules() const { return rules_; }
  // The rule changes the user made, in order: text and post for set_rule.
  const std::vector<Rule>& rule_changes() const { return rule_changes_; }

  // The posts a row may go to: its year's posts of its direction.
  const std::vector<BudgetChoice>& choices(std::size_t i) const;

  // A row imported before cannot be ticked.
  void set_ticked(std::size_t i, bool ticked);
  // The user chose a post for a row: the row takes it, the rule for the row's
  // text gets it (set_rule), and every row whose post came from a rule is
  // matched anew. Refused (nothing changes) for a post that is not one of
  // the row's choices, or when set_rule refuses.
  RuleChange choose_post(std::size_t i, const std::string& post);

  // The rows that register: ticked, with a post.
  std::size_t registering_count() const;
  LeftReason left_reason(std::size_t i) const;

  // After a registration: the rows registered are imported now and unticked.
  void mark_registered(const std::vector<std::size_t>& registered);

 private:
  std::string post_by_rules(const RuleMatcher& matcher, const StatementRow& row) const;
  void match_anew();

  Bank bank_ = Bank::Other;
  std::vector<PreviewRow> rows_;
  std::vector<Rule> rules_;
  std::vector<Rule> rule_changes_;
  Ledger ledger_;
  BudgetPosts posts_;
};

// The Swedish words for a row left out, for the command line.
std::string left_reason_text(const ImportPreview& preview, std::size_t i);

}  // namespace importing
