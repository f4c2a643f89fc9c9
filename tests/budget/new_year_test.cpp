// Next year's budget from this year's posts.

#include "budget/new_year.h"

#include <gtest/gtest.h>

#include "budget/budget_file.h"
#include "core/backups.h"
#include "core/holders.h"
#include "tests/budget/budget_test_support.h"

namespace budget_testing {
namespace {

// Checks how a new budget year is made from the posts of an earlier one. The amount and holder
// tests call plain functions, while the NewYear tests write a budget file, load it into the form
// and work on the items it holds. Planning and saving are separate steps: a plan lists the posts
// to add and counts those the new year already has, new_year_refusal gives the reason a plan
// cannot be carried out, and add_new_year writes it. A plan reflects the items held when it is
// made, so it has to come after the load it belongs to.
struct AmountCase {
  const char* amount;  // with '.' for the separator
  double percent;
  const char* expected;
};

// Halves go away from zero: 15 plus 10 % is 16.5 and gives 17, where rounding half to even would
// give 16. Text after the number, such as " kr", is dropped, and an amount with no number in it
// counts as 0.
TEST(ChangedAmount, PercentRoundedToWholeKronor) {
  const AmountCase cases[] = {
      {"1000", 3, "1030"},   {"999", 3, "1029"},  {"600 kr", 0, "600"},  {"1000", -10, "900"},
      {"999", -3, "969"},    {"15", 10, "17"},    {"12.5", 0, "13"},     {"12.4 kr", 0, "12"},
      {"-500", 3, "-515"},   {"abc", 3, "0"},     {"2500", 2.5, "2563"}, {"100", -100, "0"},
  };
  for (const char separator : {',', '.'}) {
    for (const AmountCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << separator << " " << c.amount << " " << c.percent);
      EXPECT_EQ(budget::changed_amount(num(c.amount, separator), c.percent, separator), c.expected);
    }
  }
  // A point is a decimal mark under either separator; a comma only under a comma.
  EXPECT_EQ(budget::changed_amount("12.5", 0, ','), "13");
  // Reading stops at the comma here, so 12,5 is taken as 12 and not as 12.5, which would round to
  // 13.
  EXPECT_EQ(budget::changed_amount("12,5", 0, '.'), "12");
  // A number beyond any whole number of kronor is left as it was written.
  const std::string huge(400, '9');
  // Four hundred nines lie beyond the largest double, about 1.8e308, so there is no value to raise
  // by 3 % and the text comes back unchanged.
  EXPECT_EQ(budget::changed_amount(huge, 3, ','), huge);
}

TEST(Holders, TheThreeOfTheHousehold) {
  std::vector<std::string> seen;
  const core::Holders standard = core::Holders::standard();
  for (const core::Holder& h : standard.all()) seen.push_back(h.name + "/" + h.code);
  EXPECT_EQ(seen, (std::vector<std::string>{"Tovard/Tov", "Nelma/Nel", "Familj/Fam"}));
}

class NewYear : public BudgetTest {
 protected:
  // ASSERT_TRUE in a helper returns from the helper only, so a failed load is reported but the
  // calling test goes on.
  void hold(const std::vector<Post>& posts) {
    write_budget(posts);
    ASSERT_TRUE(budget::load_budget(form).ok());
  }
  int end() const { return budget::end_index_in_table(form); }
  budget::NewYearPlan plan(int year, std::vector<std::string> codes, double percent) {
    return budget::plan_new_year(form.budget_items, end(), {year, std::move(codes), percent}, sep());
  }
  static std::vector<std::string> all() { return {"Tov", "Nel", "Fam"}; }
};

// The post of 2023 shows that other years are not copied, and the amount 450,5 kr reads
// differently by separator: 450.5 under a comma, 450 under a point.
const std::vector<Post> year_2024 = {{"ut2024Tovard Nöjen p", "600"},
                                     {"in2024Familj Lön", "25000"},
                                     {"ut2023Nelma Kläder", "450"},
                                     {"ut2024Nelma Kläder", "450,5 kr"},
                                     {"ut2024Familj Mat", "3200"}};

TEST_P(NewYear, TheLatestYearWithPosts) {
  hold(year_2024);
  EXPECT_EQ(budget::latest_budget_year(form.budget_items, end(), sep()), 2024);
  hold({{"ut2019Tovard Bio", "1"}, {"ut2031Familj Hus", "2"}, {"utxxxxFamilj Hus", "3"}});
  EXPECT_EQ(budget::latest_budget_year(form.budget_items, end(), sep()), 2031);
  hold({{"ut", "1"}});
  EXPECT_EQ(budget::latest_budget_year(form.budget_items, end(), sep()), std::nullopt);
}

TEST_P(NewYear, CopiesTheChosenHoldersPostsOfTheYear) {
  hold(year_2024);
  const budget::NewYearPlan every = plan(2024, all(), 3);
  EXPECT_EQ(every.to_year, 2025);
  // The plan keeps the order of the file. For Nelma both readings end at 464: 450.5 × 1.03 is
  // 464.015 and 450 × 1.03 is 463.5.
  EXPECT_EQ(every.added, (std::vector<budget::NewYearPost>{
                             {cp("ut2025Tovard Nöjen p"), "618"},
                             {cp("in2025Familj Lön"), "25750"},
                             {cp("ut2025Nelma Kläder"), "464"},  // 450,5 or 450, +3 %
                             {cp("ut2025Familj Mat"), "3296"}}));
  // The codes are given in another order than the posts, which still come in file order. At 0 %
  // the amount is rounded all the same, so 450.5 becomes 451.
  const budget::NewYearPlan some = plan(2024, {"Nel", "Tov"}, 0);
  EXPECT_EQ(some.added, (std::vector<budget::NewYearPost>{{cp("ut2025Tovard Nöjen p"), "600"},
                                                          {cp("ut2025Nelma Kläder"), sep() == ',' ? "451" : "450"}}));
  EXPECT_TRUE(plan(2024, {}, 0).added.empty());
  // 2024 has Nelma's Kläder already.
  const budget::NewYearPlan from_2023 = plan(2023, all(), 0);
  EXPECT_TRUE(from_2023.added.empty());
  EXPECT_EQ(from_2023.already_there, 1);
}

TEST_P(NewYear, APostTheNewYearHasIsLeftAsItIs) {
  std::vector<Post> posts = year_2024;
  posts.push_back({"ut2025Familj Mat", "4000"});     // same direction and tail
  posts.push_back({"in2025Tovard Nöjen p", "10"});   // another direction: not the same post
  hold(posts);
  const budget::NewYearPlan p = plan(2024, all(), 0);
  EXPECT_EQ(p.already_there, 1);
  EXPECT_EQ(p.added, (std::vector<budget::NewYearPost>{{cp("ut2025Tovard Nöjen p"), "600"},
                                                       {cp("in2025Familj Lön"), "25000"},
                                                       {cp("ut2025Nelma Kläder"), sep() == ',' ? "451" : "450"}}));
  // Copied once more, nothing new is planned, and the refusal says why.
  ASSERT_TRUE(budget::add_new_year(form, p));
  // add_new_year has to leave the added posts in form.budget_items, since the second plan is made
  // from there with no load between: the three added and Familj Mat make 4.
  const budget::NewYearPlan again = plan(2024, all(), 0);
  EXPECT_TRUE(again.added.empty());
  EXPECT_EQ(again.already_there, 4);
  EXPECT_EQ(budget::new_year_refusal(again, end()),
            cp("Det finns inga poster att lägga till i 2025: budgetåret har redan alla valda poster."));
}

TEST_P(NewYear, OneSaveAfterThePostsOfTheFile) {
  hold(year_2024);
  form.Command1.click();
  form.Command2.click();
  const budget::NewYearPlan p = plan(2024, {"Fam"}, 10);
  ASSERT_TRUE(budget::add_new_year(form, p));
  std::vector<Post> expected = year_2024;
  expected.push_back({"in2025Familj Lön", "27500"});
  expected.push_back({"ut2025Familj Mat", "3520"});
  EXPECT_EQ(budget_on_disk(), budget_bytes(expected));
  EXPECT_TRUE(tf.dialogs.messages.empty());
  ASSERT_NE(form.history.undo_step(), nullptr);
  EXPECT_EQ(form.history.undo_step()->label, cp("Nytt budgetår 2025"));
  EXPECT_EQ(form.history.undo_step()->files.size(), 1u);
  // Five posts and the two added make 7, with two items each: 14.
  EXPECT_EQ(budget::end_index_in_table(form), 14);
  // One backup of the day.
  int backups = 0;
  for (const auto& entry : std::filesystem::directory_iterator(core::backup_folder_name)) {
    (void)entry;
    ++backups;
  }
  EXPECT_EQ(backups, 1);
}

TEST_P(NewYear, NoMoreThanFiveHundredPosts) {
  std::vector<Post> posts;
  // 497 posts of 2023 and three of 2024 fill the file to 500, so even one post more would be too
  // many.
  for (int i = 0; i < 497; ++i) posts.push_back({"ut2023Tovard Post " + std::to_string(i), "1"});
  posts.push_back({"ut2024Tovard A", "1"});
  posts.push_back({"ut2024Tovard B", "1"});
  posts.push_back({"ut2024Tovard C", "1"});
  hold(posts);
  const std::string before = budget_on_disk();
  const budget::NewYearPlan three = plan(2024, all(), 0);
  ASSERT_EQ(three.added.size(), 3u);
  EXPECT_EQ(budget::new_year_refusal(three, end()),
            cp("Budgetfilen rymmer högst 500 poster och har 500. Det får plats 0 poster till, men 3 "
               "skulle läggas till. Inga poster har lagts till."));
  // The refusal is for the whole plan: bytes and undo history stay as they were, and no part of
  // the three is added.
  EXPECT_FALSE(budget::add_new_year(form, three));
  EXPECT_EQ(budget_on_disk(), before);
  EXPECT_EQ(form.history.undo_step(), nullptr);

  // Cutting to 494 drops the three posts of 2024 as well, so the four appended next make 498.
  posts.resize(494);
  posts.push_back({"ut2024Tovard A", "1"});
  posts.push_back({"ut2024Tovard B", "1"});
  posts.push_back({"ut2024Tovard C", "1"});
  posts.push_back({"ut2024Tovard D", "1"});
  hold(posts);  // 498 posts: 2 fit, 4 would be added
  EXPECT_EQ(budget::new_year_refusal(plan(2024, all(), 0), end()),
            cp("Budgetfilen rymmer högst 500 poster och har 498. Det får plats 2 poster till, men 4 "
               "skulle läggas till. Inga poster har lagts till."));
  posts.resize(496);
  hold(posts);  // 496 posts, 2 to add: 498
  EXPECT_EQ(budget::new_year_refusal(plan(2024, all(), 0), end()), "");
  EXPECT_TRUE(budget::add_new_year(form, plan(2024, all(), 0)));
}

TEST_P(NewYear, AYearTheWindowCannotShowOrADamagedFileIsRefused) {
  hold({{"ut2060Tovard Bio", "1"}});
  EXPECT_EQ(budget::new_year_refusal(plan(2060, all(), 0), end()),
            cp("Budgetåret 2061 ligger efter 2060, det sista år fönstret kan visa. Inga poster har lagts till."));
  copy_fixture("budget_lone_description_3");
  ASSERT_TRUE(budget::load_budget(form).ok());
  const std::string before = budget_on_disk();
  const auto year = budget::latest_budget_year(form.budget_items, end(), sep());
  // Stops the test before *year is read below, which is undefined for an empty optional.
  ASSERT_TRUE(year);
  EXPECT_FALSE(budget::add_new_year(form, plan(*year, all(), 0)));
  EXPECT_EQ(budget_on_disk(), before);
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_NE(tf.dialogs.messages[0].text.find(cp("saknar summa")), std::string::npos);
}

BUDGET_SEPARATORS(NewYear);

}  // namespace
}  // namespace budget_testing
