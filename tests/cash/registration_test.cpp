#include "cash/registration.h"

#include <gtest/gtest.h>

#include "cash/cash_file.h"
#include "tests/cash/cash_test_support.h"
#include "ui/file_messages.h"

namespace {

using namespace cash_testing;

const std::string budget_check_message = "Fel! Post i kassa filen finns ej i Budget. Kontrolleras.";

// A file that starts with an earlier year's posts, as a file kept for some
// years does; the year 1999 has three posts.
const std::vector<Post> budget = {
    {"ut1998Familj Hyra", "4000"},
    {"ut1998Tovard Nöjen p", "500"},
    {"ut1999Tovard Nöjen p", "600"},
    {"in1999Familj Lön", "20000"},
    {"ut1999Familj Mat", "3000"},
};

class Registration : public ::testing::Test {
 protected:
  Registration() {
    hold_budget(form, budget, 2);
    form.antal.set_caption("3");
  }

  // The file as it is now, for checking that nothing was written.
  std::string cash_on_disk() const { return read_bytes(ui::cash_file); }

  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf{',', "03-15-1999"};
  ui::MainWindow& form = *tf;
};

TEST_F(Registration, FirstPostOfAnEmptyCashBookAsksWithTheBudgetAmountAndWritesIt) {
  write_cash({});
  tf.dialogs.answers = {"250"};

  cash::command6_click(form);

  EXPECT_TRUE(tf.dialogs.messages.empty());
  ASSERT_EQ(tf.dialogs.inputs.size(), 1u);
  EXPECT_EQ(tf.dialogs.inputs[0].prompt, cp("Ange summan för posten"));
  EXPECT_EQ(tf.dialogs.inputs[0].title, "Budget=600");
  EXPECT_EQ(tf.dialogs.inputs[0].default_text, cp("ut03-15-1999Tovard Nöjen p"));
  EXPECT_EQ(cash_on_disk(), cash_bytes({{"ut03-15-1999Tovard Nöjen p", "250"}}));
  EXPECT_EQ(form.cash_items.at(0), cp("ut03-15-1999Tovard Nöjen p"));
  EXPECT_EQ(form.cash_items.at(1), "250");
}

TEST_F(Registration, AppendsAfterTheLastPostAndKeepsEveryEarlierByte) {
  // Posts that match no budget post stand beside ones that do: one match is enough.
  const std::string before = read_bytes(testing_support::fixture("cash_month_mix"));
  write_bytes(ui::cash_file, before);
  tf.clock.date = "04-01-1999";
  hold_budget(form, budget, 3);
  tf.dialogs.answers = {"18 500 kr"};

  cash::command6_click(form);

  EXPECT_TRUE(tf.dialogs.messages.empty());
  ASSERT_EQ(tf.dialogs.inputs.size(), 1u);
  EXPECT_EQ(tf.dialogs.inputs[0].title, "Budget=20000");
  const std::string kept = before.substr(0, before.size() - 8);  // less the end marker line
  EXPECT_EQ(cash_on_disk(), kept + "\"" + cp("in04-01-1999Familj Lön") + "\"\r\n\"18 500 kr\"\r\n\"SLUT\"\r\n");
}

TEST_F(Registration, ChecksEveryBudgetPostUpToBudgetLast) {
  // Only the last budget post has cash posts. Bounding the check by the count
  // of the year's posts would stop at index 2 and refuse this registration.
  write_cash({{"ut03-01-1999Familj Mat", "2900"}});
  tf.dialogs.answers = {"120"};

  cash::command6_click(form);

  EXPECT_TRUE(tf.dialogs.messages.empty());
  EXPECT_EQ(cash_on_disk(),
            cash_bytes({{"ut03-01-1999Familj Mat", "2900"}, {"ut03-15-1999Tovard Nöjen p", "120"}}));
}

struct MismatchCase {
  const char* name;
  std::vector<Post> cash;
  int budget_last;  // -1: as the budget load left it
};

void PrintTo(const MismatchCase& c, std::ostream* out) { *out << c.name; }

class RegistrationRefused : public Registration, public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(RegistrationRefused, WhenNoCashPostMatchesABudgetPost) {
  if (GetParam().budget_last >= 0) form.budget_last = GetParam().budget_last;
  write_cash(GetParam().cash);
  const std::string before = cash_on_disk();
  tf.dialogs.answers = {"250"};

  cash::command6_click(form);

  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text, budget_check_message);
  EXPECT_EQ(tf.dialogs.messages[0].style, ui::MessageStyle::Plain);
  EXPECT_EQ(tf.dialogs.messages[0].title, std::nullopt);
  EXPECT_TRUE(tf.dialogs.inputs.empty());
  EXPECT_EQ(cash_on_disk(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistrationRefused,
    ::testing::Values(
        // The check text carries the year of registration: no 2000 budget post.
        MismatchCase{"RegisteredInALaterYear", {{"ut03-05-2000Tovard Nöjen p", "75"}}, -1},
        // A matching description above budget_last is not looked at.
        MismatchCase{"MatchOnlyAboveBudgetLast", {{"ut03-02-1999Tovard Nöjen p", "250"}}, 3},
        MismatchCase{"DirectionDiffersInCase", {{"Ut03-02-1999Tovard Nöjen p", "250"}}, -1},
        // Shorter than eight characters: compared as the characters it has.
        MismatchCase{"ShortDescription", {{"ut03", "5"}}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct DescriptionCase {
  const char* name;
  std::string budget_description;
  std::string cash_description;
};

void PrintTo(const DescriptionCase& c, std::ostream* out) { *out << c.name; }

class NewDescription : public Registration, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(NewDescription, IsDirectionDateAndThePostsTail) {
  hold_budget(form, {{GetParam().budget_description, "600"}}, 0);
  write_cash({});
  tf.dialogs.answers = {"1"};

  cash::command6_click(form);

  const std::string expected = cp(GetParam().cash_description);
  ASSERT_EQ(tf.dialogs.inputs.size(), 1u);
  EXPECT_EQ(tf.dialogs.inputs[0].default_text, expected);
  EXPECT_EQ(cash_on_disk(), cash_bytes({{GetParam().cash_description, "1"}}));
  // The cash post stays tied to its budget post.
  EXPECT_EQ(cash::cash_tail(expected), budget::post_tail(cp(GetParam().budget_description)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewDescription,
    ::testing::Values(
        DescriptionCase{"FullName", "ut1999Tovard Nöjen p", "ut03-15-1999Tovard Nöjen p"},
        DescriptionCase{"Nelma", "in1999Nelma Lön", "in03-15-1999Nelma Lön"},
        DescriptionCase{"Familj", "ut1999Familj Mat", "ut03-15-1999Familj Mat"},
        DescriptionCase{"LongerName", "ut1999Tovardsson Bio", "ut03-15-1999Tovardsson Bio"},
        // A shortened name keeps its designation whole.
        DescriptionCase{"CodeOnly", "ut1999Tov Bioklubb", "ut03-15-1999Tov Bioklubb"},
        DescriptionCase{"CodeAndNothingElse", "ut1999Nel", "ut03-15-1999Nel"},
        DescriptionCase{"OtherHolder", "ut1999Hund Foder", "ut03-15-1999Hund Foder"},
        // Shorter than six characters: no tail at all.
        DescriptionCase{"ShortDescription", "ut199", "ut03-15-1999"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Registration, AnEmptyAnswerOrCancelWritesNothing) {
  write_cash({{"ut03-02-1999Tovard Nöjen p", "250"}});
  const std::string before = cash_on_disk();
  tf.dialogs.answers = {""};  // the field emptied; the second click gets no answer, as Cancel

  cash::command6_click(form);
  cash::command6_click(form);

  EXPECT_EQ(tf.dialogs.inputs.size(), 2u);
  EXPECT_TRUE(tf.dialogs.messages.empty());
  EXPECT_EQ(cash_on_disk(), before);
}

// An answer in which no number can be read (the offered description taken
// with Enter, letters, blanks) would be a post of 0 kr that the window cannot
// remove: it is refused. An amount with a number at its start registers.
struct AmountCase {
  const char* answer;  // UTF-8
  bool registers;
};

class RegistrationAmount : public ::testing::TestWithParam<std::tuple<char, AmountCase>> {
 protected:
  testing_support::TemporaryFolder folder;
};

TEST_P(RegistrationAmount, NeedsANumberAtItsStart) {
  const auto& [separator, c] = GetParam();
  testing_support::TestForm tf{separator, "03-15-1999"};
  hold_budget(*tf, budget, 2);
  tf->antal.set_caption("3");
  write_cash({{"ut03-02-1999Tovard Nöjen p", "250"}});
  const std::string before = read_bytes(ui::cash_file);
  tf.dialogs.answers = {cp(c.answer)};

  cash::command6_click(*tf);

  if (c.registers) {
    EXPECT_TRUE(tf.dialogs.messages.empty()) << c.answer;
    EXPECT_EQ(read_bytes(ui::cash_file),
              cash_bytes({{"ut03-02-1999Tovard Nöjen p", "250"}, {"ut03-15-1999Tovard Nöjen p", c.answer}}));
    return;
  }
  EXPECT_EQ(tf.dialogs.messages,
            (std::vector<testing_support::ShownMessage>{
                {cp("Summan måste börja med ett tal, till exempel 600 eller 600 kr. Ingen post har registrerats."),
                 ui::MessageStyle::Warning, std::nullopt}}))
      << c.answer;
  EXPECT_EQ(read_bytes(ui::cash_file), before) << c.answer;
  EXPECT_EQ(tf->cash_items.at(2), "SLUT") << c.answer;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RegistrationAmount,
    ::testing::Combine(::testing::Values(',', '.'),
                       ::testing::Values(AmountCase{"ut03-15-1999Tovard Nöjen p", false},
                                         AmountCase{"abc", false}, AmountCase{"   ", false},
                                         AmountCase{"kr 600", false}, AmountCase{"-", false},
                                         AmountCase{"600 kr", true}, AmountCase{"0", true},
                                         AmountCase{"-75", true}, AmountCase{".5", true})));

class UnstorableAmount : public Registration, public ::testing::WithParamInterface<std::string> {};

TEST_P(UnstorableAmount, IsRefusedWithTheReasonAndNothingIsWritten) {
  write_cash({{"ut03-02-1999Tovard Nöjen p", "250"}});
  const std::string before = cash_on_disk();
  tf.dialogs.answers = {GetParam()};

  cash::command6_click(form);

  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text,
            ui::unstorable_text_reason(GetParam()) + cp(" Summan har inte registrerats."));
  EXPECT_EQ(tf.dialogs.messages[0].style, ui::MessageStyle::Warning);
  EXPECT_EQ(cash_on_disk(), before);
  EXPECT_EQ(form.cash_items.at(2), "SLUT");
}

INSTANTIATE_TEST_SUITE_P(Answers, UnstorableAmount,
                         ::testing::Values("12\"50", "12\r\n", "1\n2", "SLUT"));

std::vector<Post> posts_of_nojen(int count) {
  return std::vector<Post>(static_cast<std::size_t>(count), {"ut03-02-1999Tovard Nöjen p", "1"});
}

TEST_F(Registration, A499thPostLeavesRoomForTheLast) {
  write_cash(posts_of_nojen(499));
  tf.dialogs.answers = {"2"};

  cash::command6_click(form);

  std::vector<Post> expected = posts_of_nojen(499);
  expected.push_back({"ut03-15-1999Tovard Nöjen p", "2"});
  // Saved, and the user is told the file is now full and where room is made.
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text,
            cp("Kassafilen kronkass är nu full. Flytta avslutade år till arkivet med Arkiv > "
               "Flytta till arkivet…"));
  EXPECT_EQ(cash_on_disk(), cash_bytes(expected));
}

// A cash file that cannot take one more post is refused before the amount is
// asked, and stays as it was.
struct NoRoom {
  const char* name;
  std::string bytes;
  const char* message;  // UTF-8
};

void PrintTo(const NoRoom& c, std::ostream* out) { *out << c.name; }

class RegistrationWithoutRoom : public Registration, public ::testing::WithParamInterface<NoRoom> {};

TEST_P(RegistrationWithoutRoom, IsRefusedBeforeTheAmountIsAsked) {
  write_bytes(ui::cash_file, GetParam().bytes);
  tf.dialogs.answers = {"2"};

  cash::command6_click(form);

  EXPECT_TRUE(tf.dialogs.inputs.empty());
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text, cp(GetParam().message));
  EXPECT_EQ(tf.dialogs.messages[0].style, ui::MessageStyle::Warning);
  EXPECT_EQ(cash_on_disk(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistrationWithoutRoom,
    ::testing::Values(
        NoRoom{"Full", cash_bytes(posts_of_nojen(500)),
               "Kassa filen kronkass är full: den rymmer högst 500 poster. Ingen post har registrerats. "
               "Gör plats genom att flytta avslutade år till arkivet med Arkiv > Flytta till arkivet…"},
        // Appending would pair the new description with the old one, and the
        // new amount with whatever the table held after it.
        NoRoom{"LastPostWithoutAmount",
               testing_support::item_file_bytes(
                   {cp("ut03-02-1999Tovard Nöjen p"), "250", cp("ut03-03-1999Tovard Nöjen p")}),
               "Kassa filen kronkass är skadad: dess sista post saknar summa. Ingen post har "
               "registrerats."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Registration, AFailedSaveIsReportedAndChangesNothing) {
  // A budget description edited by hand to hold a quote cannot go to the cash file.
  form.budget_items.set(4, "ut1999Tovard \"Bio\"");
  write_cash({});
  form.cash_items.set(1, "left over");
  tf.dialogs.answers = {"5"};

  cash::command6_click(form);

  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text,
            ui::file_error_text({core::FileProblem::BadItem, "kronkass", 0}));
  EXPECT_EQ(cash_on_disk(), "\"SLUT\"\r\n");
  EXPECT_EQ(form.cash_items.at(0), "SLUT");
  EXPECT_EQ(form.cash_items.at(1), "left over");
}

}  // namespace

namespace {

// From 450 posts on, a saved registration says how much room is left and
// where to make more; below it nothing is said.
struct RoomCase {
  int posts_before;
  const char* notice;  // UTF-8; empty: no message
};

class RegistrationRoomNotice : public Registration, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(RegistrationRoomNotice, FollowsTheSavedPost) {
  write_cash(posts_of_nojen(GetParam().posts_before));
  tf.dialogs.answers = {"35"};

  cash::command6_click(form);

  std::vector<Post> expected = posts_of_nojen(GetParam().posts_before);
  expected.push_back({"ut03-15-1999Tovard Nöjen p", "35"});
  EXPECT_EQ(cash_on_disk(), cash_bytes(expected));
  if (std::string(GetParam().notice).empty()) {
    EXPECT_TRUE(tf.dialogs.messages.empty());
    return;
  }
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text, cp(GetParam().notice));
  EXPECT_EQ(tf.dialogs.messages[0].style, ui::MessageStyle::Plain);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, RegistrationRoomNotice,
    ::testing::Values(
        RoomCase{448, ""},
        RoomCase{449,
                 "Kassafilen har plats för 50 poster till. Flytta avslutade år till arkivet med Arkiv > "
                 "Flytta till arkivet…"},
        RoomCase{462,
                 "Kassafilen har plats för 37 poster till. Flytta avslutade år till arkivet med Arkiv > "
                 "Flytta till arkivet…"},
        RoomCase{498,
                 "Kassafilen har plats för 1 post till. Flytta avslutade år till arkivet med Arkiv > "
                 "Flytta till arkivet…"}),
    [](const auto& info) { return "From" + std::to_string(info.param.posts_before); });

}  // namespace
