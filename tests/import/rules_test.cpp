/*
 * Checks the rules that suggest a budget post from the text of a statement row. A rule pairs a
 * pattern with a post, the matcher returns the index of the rule whose pattern fits best, and
 * set_rule adds or changes a rule when a post is chosen for a text. A post is a budget description
 * without its year: in or ut, then the rest. The last tests store the rules as pairs of items and
 * read them back, and expect a damaged file to give an error and no rules.
 */
#include "import/rules.h"

#include <gtest/gtest.h>

#include "core/cp1252.h"

namespace {

using core::w1252;
using importing::Rule;
using importing::RuleChange;

// The order matters, since tests expect indexes into this list. ICA is also the start of a longer
// pattern, and the blank that ends "SL " keeps it from matching SLUSSEN.
std::vector<Rule> household_rules() {
  return {
      {"ICA", "utFamilj Mat"},
      {w1252("ICA Kvantum Åby"), "utFamilj Fest"},
      {"Systembolaget", w1252("utTovard Nöjen")},
      {w1252("LÖN"), w1252("inNelma Lön")},
      {w1252("Åhléns"), w1252("utFamilj Kläder")},
      {"SL ", "utFamilj Resor"},
      {"kaffe", "utTovard Fika"},
      {"KAFFE", "utNelma Fika"},  // as long as the one before: the first in the list wins
  };
}

// The rule is an index into household_rules, or nullopt when no pattern is found in the text.
struct MatchCase {
  const char* text;  // UTF-8
  std::optional<std::size_t> rule;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// MatchCase; failures then show the text instead of raw bytes.
void PrintTo(const MatchCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class RuleMatching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(RuleMatching, TakesTheLongestPatternFoundIgnoringCase) {
  const std::vector<Rule> rules = household_rules();
  const importing::RuleMatcher matcher(rules);
  EXPECT_EQ(matcher.match(w1252(GetParam().text)), GetParam().rule);
}

// A pattern may stand anywhere in the text, as Systembolaget does after Kortköp. Case is ignored
// for Swedish letters too, but accents are not: åhlens lacks the é and finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, RuleMatching,
    ::testing::Values(MatchCase{"ICA NARA ASEDA", 0}, MatchCase{"ica kvantum åby 2026-01-05", 1},
                      MatchCase{"ICA KVANTUM ÅBY", 1},
                      MatchCase{"ICA KVANTUM ABY", 0},  // å is no a
                      MatchCase{"Kortköp SYSTEMBOLAGET ÖREBRO", 2}, MatchCase{"lön januari", 3},
                      MatchCase{"LöN", 3}, MatchCase{"ÅHLÉNS CITY", 4}, MatchCase{"åhlens", std::nullopt},
                      MatchCase{"SL ACCESS", 5}, MatchCase{"SLUSSEN", std::nullopt},
                      MatchCase{"Kaffe, stor", 6}, MatchCase{"", std::nullopt},
                      MatchCase{"Biltema", std::nullopt}));

TEST(Rules, ChoosingAPostAddsOrUpdatesTheRuleForThatText) {
  std::vector<Rule> rules = household_rules();
  const std::size_t before = rules.size();
  EXPECT_EQ(importing::set_rule(rules, w1252("  Biltema  Göteborg "), "utFamilj Bil"), RuleChange::Added);
  ASSERT_EQ(rules.size(), before + 1);
  // Blanks around the text are dropped and runs of them inside become one before the pattern is
  // stored.
  EXPECT_EQ(rules.back(), (Rule{w1252("Biltema Göteborg"), "utFamilj Bil"}));
  // The same text, other case: the rule is updated, not doubled.
  EXPECT_EQ(importing::set_rule(rules, w1252("BILTEMA GÖTEBORG"), "utTovard Hobby"), RuleChange::Updated);
  EXPECT_EQ(rules.size(), before + 1);
  // An update changes the post only; the pattern keeps the letters it was first stored with.
  EXPECT_EQ(rules.back(), (Rule{w1252("Biltema Göteborg"), "utTovard Hobby"}));
  EXPECT_EQ(importing::set_rule(rules, w1252("biltema göteborg"), "utTovard Hobby"), RuleChange::Unchanged);
  // An existing rule is found by its whole pattern, so "ica" changes the first rule and not the
  // one for ICA Kvantum Åby.
  EXPECT_EQ(importing::set_rule(rules, "ica", w1252("utFamilj Hushåll")), RuleChange::Updated);
  EXPECT_EQ(rules[0].post, w1252("utFamilj Hushåll"));
  EXPECT_EQ(rules[0].pattern, "ICA");
  // A row's text that holds a shorter pattern gets its own rule.
  EXPECT_EQ(importing::set_rule(rules, "ICA NARA", "utFamilj Mat"), RuleChange::Added);
  // The new rule stands last but wins by length, 8 characters against the 3 of ICA.
  EXPECT_EQ(importing::RuleMatcher(rules).match("ICA NARA ASEDA"), rules.size() - 1);
}

TEST(Rules, RefusesWhatIsNoRule) {
  std::vector<Rule> rules;
  EXPECT_EQ(importing::set_rule(rules, " ", "utFamilj Mat"), RuleChange::Refused);
  // A post must begin with in or ut and have something after it. The double quote further down is
  // refused because quotes enclose the items in the file.
  EXPECT_EQ(importing::set_rule(rules, "ICA", "Familj Mat"), RuleChange::Refused);
  EXPECT_EQ(importing::set_rule(rules, "ICA", "ut"), RuleChange::Refused);
  EXPECT_EQ(importing::set_rule(rules, "ICA", "ut\"Mat"), RuleChange::Refused);
  EXPECT_TRUE(rules.empty());
  // Each text is a pattern of its own, although "text 1" is also the start of "text 10", so every
  // call adds one until the list is full.
  for (std::size_t i = 0; i < importing::max_rules; ++i)
    ASSERT_EQ(importing::set_rule(rules, "text " + std::to_string(i), "utFamilj Mat"), RuleChange::Added);
  EXPECT_EQ(importing::set_rule(rules, "en till", "utFamilj Mat"), RuleChange::Refused);
  EXPECT_EQ(importing::set_rule(rules, "TEXT 7", "inFamilj Mat"), RuleChange::Updated);  // a full file still takes changes
}

TEST(Rules, PostsAreBudgetDescriptionsLessTheYear) {
  EXPECT_EQ(importing::post_of_description(w1252("ut2026Tovard Nöjen p")), w1252("utTovard Nöjen p"));
  EXPECT_EQ(importing::description_in_year(w1252("utTovard Nöjen p"), 2027), w1252("ut2027Tovard Nöjen p"));
  // The year is padded to four digits, which keeps the description in the form that
  // post_of_description cuts: two letters, four digits, then the rest.
  EXPECT_EQ(importing::description_in_year("inFamilj L", 999), "in0999Familj L");
  EXPECT_TRUE(importing::valid_post(importing::post_of_description("in2026Nelma Lon")));
  // Without its year only "in" is left, which names no post.
  EXPECT_FALSE(importing::valid_post(importing::post_of_description("in2026")));
}

TEST(Rules, RoundTripThroughTheItemFile) {
  std::vector<Rule> rules = household_rules();
  rules.push_back({"SLUT", w1252("utFamilj Slutstädning")});  // stored in small letters: the end marker is no pattern
  const std::string bytes = importing::render_rules(rules);
  EXPECT_TRUE(bytes.starts_with("\"ICA\"\r\n\"utFamilj Mat\"\r\n"));
  // The literal is split after \xE4 because a hex escape takes in every hex digit that follows,
  // and the d of "dning" is one.
  EXPECT_TRUE(bytes.ends_with("\"slut\"\r\n\"utFamilj Slutst\xE4" "dning\"\r\n\"SLUT\"\r\n"));
  const importing::RulesRead read = importing::parse_rules(bytes);
  ASSERT_TRUE(read.ok()) << read.error;
  ASSERT_EQ(read.rules.size(), rules.size());
  // The last rule is left out here, since its pattern comes back in small letters and would not
  // compare equal.
  for (std::size_t i = 0; i + 1 < rules.size(); ++i) EXPECT_EQ(read.rules[i], rules[i]);
  EXPECT_EQ(read.rules.back().pattern, "slut");
  EXPECT_EQ(importing::RuleMatcher(read.rules).match("SLUTPRIS"), rules.size() - 1);

  // Through a table, as core's save takes it.
  core::ItemTable table;
  // This item lies far past the rules: 9 rules fill items 0 to 17 and the end marker goes in 18,
  // so the old text must not be read as a rule.
  table.set(40, "left from before");
  const int last = importing::rules_to_items(rules, table);
  EXPECT_EQ(last, static_cast<int>(2 * rules.size()) - 1);
  EXPECT_EQ(table.at(last + 1), core::end_marker);
  const importing::RulesRead again = importing::rules_from_items(table, last + 1);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again.rules.size(), rules.size());
  EXPECT_EQ(importing::render_rules({}), "\"SLUT\"\r\n");
  EXPECT_TRUE(importing::parse_rules("\"SLUT\"\r\n").rules.empty());
}

TEST(Rules, ADamagedFileIsReportedNotHalfRead) {
  // Three items stand before the end marker, so Lidl has a pattern but no post.
  const std::string odd = "\"ICA\"\r\n\"utFamilj Mat\"\r\n\"Lidl\"\r\n\"SLUT\"\r\n";
  EXPECT_EQ(importing::parse_rules(odd).error, w1252("Filen kronregler är skadad: den håller inte regler parvis."));
  const std::string bad_post = "\"ICA\"\r\n\"utFamilj Mat\"\r\n\"Lidl\"\r\n\"Mat\"\r\n\"SLUT\"\r\n";
  const importing::RulesRead read = importing::parse_rules(bad_post);
  EXPECT_EQ(read.error, w1252("Filen kronregler är skadad: regeln ”Lidl” har ingen budgetpost."));
  // The sound ICA rule before the bad one is dropped as well, so a caller never gets part of a
  // list.
  EXPECT_TRUE(read.rules.empty());
  EXPECT_FALSE(importing::parse_rules("\"ICA\"\r\n").ok());  // no end marker
}

}  // namespace
