// The cash post form's registration: against the chosen post of the budget
// year, on the chosen date, with the amount as the form stores it; the
// refusals Command6 has and the form's own.

#include <gtest/gtest.h>

#include "budget/post_browser.h"
#include "cash/all_cash_posts.h"
#include "cash/registration.h"
#include "tests/cash/cash_test_support.h"
#include "ui/post_forms.h"

namespace {

using namespace cash_testing;

// 1998's posts first, as in a file kept for some years; 1999 has three.
const std::vector<Post> budget_posts = {
    {"ut1998Familj Hyra", "4000"},
    {"ut1999Tovard Nöjen p", "600"},
    {"in1999Familj Lön", "20000"},
    {"ut1999Familj Mat", "3000"},
};

// All copies are identical and match budget post 1, so a file filled with them differs from an
// ordinary cash book only in its number of posts.
std::vector<Post> nojen_posts(int count) {
  return std::vector<Post>(static_cast<std::size_t>(count), Post{"ut01-10-1999Tovard Nöjen p", "1"});
}

class RegistrationForm : public CashTest {
 protected:
  // Budget post 1 is the selected one. The count in antal is 3, the posts of 1999 alone, although
  // the budget holds four.
  RegistrationForm() {
    hold_budget(form, budget_posts, 1);
    form.byear.set_caption("1999");
    form.antal.set_caption("3");
  }
  std::string cash_on_disk() const { return read_bytes(ui::cash_file); }
  // Keeps only the texts, so comparing the whole vector also proves that no further message was
  // shown.
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& message : tf.dialogs.messages) texts.push_back(message.text);
    return texts;
  }
};

TEST_P(RegistrationForm, TheFormOffersTheYearsPostsAsList1ShowsThem) {
  // The index in each choice is the post's place in the whole budget, not in the year's list: the
  // 1998 post at 0 is left out, so the choices start at 1 and Mat, the third, carries 3.
  const std::vector<ui::PostChoice> posts = budget::budget_year_posts(form);
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0], (ui::PostChoice{1, cp("Tovard Nöjen p  600"), cp("ut1999Tovard Nöjen p"), "600"}));
  EXPECT_EQ(posts[2], (ui::PostChoice{3, "Familj Mat  3000", "ut1999Familj Mat", "3000"}));
}

TEST_P(RegistrationForm, RegistersOnTheChosenDateAgainstTheChosenPost) {
  write_cash({{"ut01-10-1999Tovard Nöjen p", "250"}});
  // The browser shows Nöjen; the form chose Mat, on the 3rd of February.
  EXPECT_TRUE(cash::register_from_form(form, {3, {1999, 2, 3}, "1 250,50 kr"}));

  // The date is written month first, so 3 February becomes 02-03, and the amount loses its space
  // and its kr.
  EXPECT_EQ(cash_on_disk(),
            cash_bytes({{"ut01-10-1999Tovard Nöjen p", "250"}, {"ut02-03-1999Familj Mat", n("1250.50")}}));
  EXPECT_TRUE(tf.dialogs.inputs.empty());
  EXPECT_TRUE(tf.dialogs.messages.empty());
  // Registering against post 3 leaves the browser on post 1.
  EXPECT_EQ(form.HScroll2.value(), 1);
}

TEST_P(RegistrationForm, TheListOfAllCashPostsIsListedAgain) {
  write_cash({{"ut01-10-1999Tovard Nöjen p", "250"}});
  // The list has to be showing before the registration, since the test is about refreshing it.
  cash::command8_click(form);
  ASSERT_EQ(form.List2.lines().size(), 1u);
  EXPECT_TRUE(cash::register_from_form(form, {2, {1999, 12, 31}, "20000"}));
  ASSERT_EQ(form.List2.lines().size(), 2u);
  EXPECT_EQ(form.list2_posts[1].description, cp("in12-31-1999Familj Lön"));
  EXPECT_EQ(form.checker1.caption(), "2");
}

// One form serves all the cases, so the file is rewritten and the messages cleared before each. In
// the second case the date and the post agree on 1998, and it is still refused because the form
// stands on 1999.
TEST_P(RegistrationForm, MistakesAreToldAndNothingIsWritten) {
  const struct {
    const char* name;
    std::string cash_file;
    ui::CashPostEntry entry;
    std::string message;
  } cases[] = {
      {"another year", cash_bytes({}), {3, {2000, 1, 2}, "100"},
       cp("Datumet ligger inte i budgetpostens år 1999. Välj ett datum i 1999 eller en budgetpost för 2000.")},
      {"a post of another year", cash_bytes({}), {0, {1998, 5, 5}, "100"}, cp("Välj en budgetpost")},
      {"no amount", cash_bytes({}), {3, {1999, 5, 5}, "hundra"},
       cp("Summan ska vara ett belopp i kronor, till exempel 1 250,50")},
      {"a cash book of another budget", cash_bytes({{"ut01-10-1999Hund Foder", "5"}}), {3, {1999, 5, 5}, "100"},
       "Fel! Post i kassa filen finns ej i Budget. Kontrolleras."},
      {"a full cash file", cash_bytes(nojen_posts(500)), {3, {1999, 5, 5}, "100"},
       cp("Kassa filen kronkass är full: den rymmer högst 500 poster. Ingen post har registrerats. "
          "Gör plats genom att flytta avslutade år till arkivet med Arkiv > Flytta till arkivet…")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_bytes(ui::cash_file, c.cash_file);
    tf.dialogs.messages.clear();
    EXPECT_FALSE(cash::register_from_form(form, c.entry));
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(cash_on_disk(), c.cash_file);
  }
}

// 499 posts and this one make 500, the most the file holds. The new post goes last although its
// date, 1 January, is earlier than the others': the file keeps the order of registration.
TEST_P(RegistrationForm, A499thPostLeavesRoomForTheLast) {
  write_cash(nojen_posts(499));
  EXPECT_TRUE(cash::register_from_form(form, {1, {1999, 1, 1}, "5"}));
  std::vector<Post> expected = nojen_posts(499);
  expected.push_back({"ut01-01-1999Tovard Nöjen p", "5"});
  EXPECT_EQ(cash_on_disk(), cash_bytes(expected));
}

TEST_P(RegistrationForm, Command6StillRegistersOnToday) {
  write_cash({});
  // Unlike the form's amount, this one is expected with its comma under both separators.
  tf.dialogs.answers = {"799,50"};
  cash::command6_click(form);
  // The window keeps the amount exactly as typed.
  EXPECT_EQ(cash_on_disk(), cash_bytes({{"ut03-15-1999Tovard Nöjen p", "799,50"}}));
}

// Runs every test above once per separator.
INSTANTIATE_TEST_SUITE_P(Separators, RegistrationForm, ::testing::Values(',', '.'), separator_name);

}  // namespace
