#pragma once
// The household's rules for the import: a text pattern and the budget post
// that a bank row whose text holds the pattern goes to. The post is given as
// its direction and tail ("utFamilj Mat"), the budget description less its
// year, so a rule holds from one budget year to the next.
//
// The rules live in the item file "kronregler": pattern and post, pair after
// pair, the end marker last.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_files.h"
#include "core/item_file.h"

namespace importing {

inline constexpr std::string_view rules_file = core::rules_file;
inline constexpr std::size_t max_rules = core::max_items / 2;

struct Rule {
  std::string pattern;  // Windows-1252, never empty
  std::string post;     // direction and post tail: "in" or "ut", then at least one character
  friend bool operator==(const Rule&, const Rule&) = default;
};

// Whether a text is a post as a rule holds it.
bool valid_post(std::string_view post);

// A budget description's post as a rule holds it: "ut2026Familj Mat" gives
// "utFamilj Mat" (the direction, then the description from its seventh
// character). And back: the description of that post in a given year.
std::string post_of_description(std::string_view budget_description);
std::string description_in_year(std::string_view post, int year);

// Finds the rule for a bank row: of the patterns found anywhere in the text,
// without regard to case (Windows-1252 letters, å, ä and ö included), the
// longest; of equally long ones the first in the list. Patterns are folded
// once, so one matcher serves a whole statement.
class RuleMatcher {
 public:
  explicit RuleMatcher(const std::vector<Rule>& rules);
  // Index into the rules, or nothing when no pattern is found in the text.
  std::optional<std::size_t> match(std::string_view text) const;

 private:
  std::vector<std::string> folded_;
  std::vector<std::size_t> by_length_;  // indices, longest pattern first, the list's order kept among equals
};

enum class RuleChange { Added, Updated, Unchanged, Refused };

// The user chose `post` for a row with `text`: the rule whose pattern is that
// text (case aside) gets the post, or a new rule is added at the end. Refused
// when the text is empty, the post is not valid or the file is full.
RuleChange set_rule(std::vector<Rule>& rules, std::string_view text, std::string_view post);

struct RulesRead {
  std::vector<Rule> rules;
  std::string error;  // Swedish, when the items are no rules
  bool ok() const { return error.empty(); }
};

// The rules from a loaded table (end_index as core::load_items gave it), or
// from the file's bytes.
RulesRead rules_from_items(const core::ItemTable& table, int end_index);
RulesRead parse_rules(std::string_view bytes);

// Puts the rules into a table for core's save: gives the SaveRequest's last
// index (-1 for none). A pattern that reads exactly as the end marker is
// stored in small letters, which matches the same rows.
int rules_to_items(const std::vector<Rule>& rules, core::ItemTable& table);
std::string render_rules(const std::vector<Rule>& rules);

}  // namespace importing
