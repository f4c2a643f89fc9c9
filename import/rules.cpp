/*
 * Matches bank texts to budget posts and moves the rule list to and from its item file.
 * RuleMatcher works on a folded copy of the patterns made when it is built, so a changed list
 * needs a new matcher. set_rule edits the list in place, comparing whole texts where the matcher
 * looks for a pattern inside the text. Reading goes from bytes through an item table to rules, and
 * writing goes the same way back, with pattern and post at neighbouring indices.
 */
#include "import/rules.h"

#include <algorithm>
#include <numeric>

#include "core/cp1252.h"
#include "import/text_decoding.h"

namespace importing {
namespace {

// What the file can hold: no quote or line break, never the end marker.
// Blanks stay: "SL " is not "SL", which would take "SLUSSEN" too.
std::string storable(std::string_view pattern) {
  std::string text(pattern);
  for (char& c : text) {
    if (c == '"') c = '\'';
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  // Compared after the replacements, so a pattern that only becomes the marker through them is
  // caught too; stored as it stands, it would end the list early when read back.
  if (text == core::end_marker) return fold_case(text);
  return text;
}

std::string bad_file() { return core::w1252("Filen kronregler är skadad: den håller inte regler parvis."); }

}  // namespace

bool valid_post(std::string_view post) {
  return post.size() > 2 && (post.starts_with("in") || post.starts_with("ut")) && !core::item_fault(post);
}

std::string post_of_description(std::string_view description) {
  // Without a tail only the direction is left, which valid_post then turns down as too short.
  if (description.size() <= 6) return std::string(description.substr(0, 2));
  return std::string(description.substr(0, 2)) + std::string(description.substr(6));
}

std::string description_in_year(std::string_view post, int year) {
  std::string digits = std::to_string(year);
  // The year must fill four places, because post_of_description cuts at a fixed position: year 26
  // is written "0026".
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return std::string(post.substr(0, 2)) + digits + std::string(post.substr(std::min<std::size_t>(2, post.size())));
}

RuleMatcher::RuleMatcher(const std::vector<Rule>& rules) {
  folded_.reserve(rules.size());
  for (const Rule& rule : rules) folded_.push_back(fold_case(rule.pattern));
  by_length_.resize(rules.size());
  std::iota(by_length_.begin(), by_length_.end(), 0);
  // Sorts indices and leaves the patterns in place, so match can answer with a position in the
  // caller's list. "ICA", "ICA MAXI" and "SJ" give the order 1, 0, 2.
  std::stable_sort(by_length_.begin(), by_length_.end(),
                   [&](std::size_t a, std::size_t b) { return folded_[a].size() > folded_[b].size(); });
}

std::optional<std::size_t> RuleMatcher::match(std::string_view text) const {
  const std::string folded = fold_case(text);
  for (std::size_t index : by_length_) {
    const std::string& pattern = folded_[index];
    // The first hit is the longest because of the sorting. An empty pattern is passed over, since
    // find would report it in every text.
    if (!pattern.empty() && folded.find(pattern) != std::string::npos) return index;
  }
  return std::nullopt;
}

RuleChange set_rule(std::vector<Rule>& rules, std::string_view text, std::string_view post) {
  const std::string pattern = clean_text(text);
  if (pattern.empty() || !valid_post(post)) return RuleChange::Refused;
  const std::string key = fold_case(pattern);
  for (Rule& rule : rules) {
    // Should two rules share a pattern, the first is changed, which is also the one the matcher
    // prefers among equals.
    if (fold_case(rule.pattern) != key) continue;
    if (rule.post == post) return RuleChange::Unchanged;
    rule.post = std::string(post);
    return RuleChange::Updated;
  }
  // Tested only when a rule must be added, so a full list still lets existing rules get a new
  // post.
  if (rules.size() >= max_rules) return RuleChange::Refused;
  rules.push_back({pattern, std::string(post)});
  return RuleChange::Added;
}

RulesRead rules_from_items(const core::ItemTable& table, int end_index) {
  RulesRead read;
  // The index counts the items before the end marker: it must be even for pairs, and the upper
  // bound keeps table.at within the table.
  if (end_index < 0 || end_index % 2 != 0 || end_index > core::max_items) {
    read.error = bad_file();
    return read;
  }
  for (int i = 0; i < end_index; i += 2) {
    Rule rule{table.at(i), table.at(i + 1)};
    if (rule.pattern.empty() || !valid_post(rule.post)) {
      // The rules read so far are dropped, so a caller never gets half a list together with an
      // error.
      read.rules.clear();
      read.error = core::w1252("Filen kronregler är skadad: regeln ”") + rule.pattern + core::w1252("” har ingen budgetpost.");
      return read;
    }
    read.rules.push_back(std::move(rule));
  }
  return read;
}

RulesRead parse_rules(std::string_view bytes) {
  core::ItemTable table;
  const core::LoadResult loaded = core::parse_items(bytes, table, std::string(rules_file));
  if (!loaded.ok()) {
    RulesRead read;
    read.error = bad_file();
    return read;
  }
  return rules_from_items(table, loaded.end_index);
}

int rules_to_items(const std::vector<Rule>& rules, core::ItemTable& table) {
  const std::size_t count = std::min(rules.size(), max_rules);
  for (std::size_t i = 0; i < count; ++i) {
    table.set(static_cast<int>(2 * i), storable(rules[i].pattern));
    table.set(static_cast<int>(2 * i + 1), rules[i].post);
  }
  table.set(static_cast<int>(2 * count), std::string(core::end_marker));
  // The last index before the marker: three rules fill 0 to 5, the marker stands at 6 and 5 is
  // returned. No rules put the marker at 0 and give -1.
  return static_cast<int>(2 * count) - 1;
}

std::string render_rules(const std::vector<Rule>& rules) {
  core::ItemTable table;
  const int last = rules_to_items(rules, table);
  std::string out;
  core::render_items(table, core::SaveRequest{last, {}, {}}, std::string(rules_file), out);
  return out;
}

}  // namespace importing
