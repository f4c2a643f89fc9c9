#include "cash/post_removal.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "cash/all_cash_posts.h"
#include "cash/period_report.h"
#include "core/backups.h"
#include "tests/cash/cash_test_support.h"
#include "ui/file_messages.h"

namespace {

using namespace cash_testing;
using Lines = std::vector<std::string>;

// March 1999 holds posts 0, 2, 3, 4 and 5. Post 3 reads in the month report
// exactly as post 0 (the date is not shown there), and post 5 is post 0 once
// more, byte for byte.
const std::vector<Post> cash_book = {
    {"ut03-02-1999Tovard Nöjen p", "250"},
    {"in02-10-1999Familj Lön", "18000"},
    {"ut03-05-1999Nelma Kläder", "312.5 kr"},
    {"ut03-09-1999Tovard Nöjen p", "250"},
    {"in03-25-1999Familj Lön", "18000"},
    {"ut03-02-1999Tovard Nöjen p", "250"},
};

std::vector<Post> without(std::vector<Post> posts, std::size_t k) {
  posts.erase(posts.begin() + static_cast<long>(k));
  return posts;
}

enum class View { Month, All };

void list(ui::MainWindow& form, View view) {
  if (view == View::Month) {
    cash::command7_click(form);
  } else {
    cash::command8_click(form);
  }
}

class PostRemoval : public CashTest {
 protected:
  PostRemoval() {
    write_cash(cash_book);
    hold_budget(form, {{"ut1999Tovard Nöjen p", "600"}, {"in1999Familj Lön", "19000"}});
    hold_totals(form, "19000", "600", "18400", ui::green);
    form.HScroll3.set_value(1999);
    form.HScroll4.set_value(3);
    cash::hscroll3_change(form);
    cash::hscroll4_change(form);
  }
  std::string question(const Post& post) const {
    return cp("Ta bort kassaposten " + post.description + " med summan " + post.amount + "?");
  }
  void answer(bool yes) { tf.dialogs.yes_no_answers.push_back(yes); }
};

struct RemovalCase {
  View view;
  int line;          // selected in List2
  std::size_t post;  // the cash post it stands for
};

class RemovesTheSelectedPost : public PostRemoval {};

TEST_P(RemovesTheSelectedPost, FirstMiddleAndLastInBothViews) {
  const RemovalCase cases[] = {
      {View::Month, 0, 0}, {View::Month, 2, 3}, {View::Month, 4, 5},
      {View::All, 0, 0},   {View::All, 3, 3},   {View::All, 5, 5},
  };
  for (const RemovalCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.view == View::Month ? "month" : "all") << " line " << c.line);
    write_cash(cash_book);
    tf.dialogs.questions.clear();
    list(form, c.view);
    Lines expected = form.List2.lines();
    expected.erase(expected.begin() + c.line);
    const std::string count_before = form.checker1.caption();

    form.List2.select(c.line);
    answer(true);
    cash::remove_selected_cash_post(form);

    ASSERT_EQ(tf.dialogs.questions.size(), 1u);
    EXPECT_EQ(tf.dialogs.questions[0].text, question(cash_book[c.post]));
    EXPECT_EQ(read_bytes(ui::cash_file), cash_bytes(without(cash_book, c.post)));
    // Listed again by the same view.
    EXPECT_EQ(form.List2.lines(), expected);
    EXPECT_EQ(std::stoi(form.checker1.caption()), std::stoi(count_before) - 1);
    EXPECT_EQ(form.List2.selected(), -1);
    EXPECT_TRUE(tf.dialogs.messages.empty());
  }
}

TEST_P(RemovesTheSelectedPost, AndTheMonthsSumsFollow) {
  list(form, View::Month);
  EXPECT_EQ(form.Label13.caption(), n("1062.5"));
  form.List2.select(1);  // Nelma Kläder 312.5 kr
  answer(true);
  cash::remove_selected_cash_post(form);
  EXPECT_EQ(form.Label13.caption(), "750");
  EXPECT_EQ(form.Label15.caption(), "-150");
  EXPECT_EQ(form.Label15.background(), ui::red);
  EXPECT_EQ(form.v_kin.caption(), "18000");
}

TEST_P(PostRemoval, InSinglePostModeTheLinesStandForTheSelectedPostsCashPosts) {
  form.Check1.set_value(1);
  form.HScroll2.set_value(0);  // ut1999Tovard Nöjen p: cash posts 0, 3 and 5
  for (View view : {View::Month, View::All}) {
    write_cash(cash_book);
    list(form, view);
    ASSERT_EQ(form.List2.lines().size(), 3u);
    form.List2.select(1);
    answer(true);
    cash::remove_selected_cash_post(form);
    EXPECT_EQ(read_bytes(ui::cash_file), cash_bytes(without(cash_book, 3)));
    EXPECT_EQ(form.List2.lines().size(), 2u);
  }
}

// A post of 10 MB, well within the file's bound, as a damaged or hand-made
// file may hold: it is listed whole, the question shows the start of it, Ja
// removes exactly it, and a save that keeps it writes it back byte for byte.
// (The month report lists a description less its date.)
TEST_P(PostRemoval, APostOfTenMegabytesIsListedAskedAboutAndSaved) {
  const std::string long_description = "ut03-05-1999Nelma " + std::string(10'000'000, 'x');
  std::vector<Post> book = cash_book;
  book[2].description = long_description;
  for (View view : {View::Month, View::All}) {
    for (const std::size_t removed : {std::size_t{0}, std::size_t{2}}) {
      SCOPED_TRACE(::testing::Message() << (view == View::Month ? "month" : "all") << " post " << removed);
      write_cash(book);
      tf.dialogs.questions.clear();
      list(form, view);
      int line = -1;
      for (std::size_t i = 0; i < form.list2_posts.size(); ++i) {
        if (form.list2_posts[i].index == static_cast<int>(2 * removed)) line = static_cast<int>(i);
      }
      ASSERT_GE(line, 0);
      bool listed_whole = false;
      for (const std::string& listed : form.List2.lines()) {
        listed_whole = listed_whole || listed.find(long_description.substr(12)) != std::string::npos;
      }
      EXPECT_TRUE(listed_whole);

      form.List2.select(line);
      answer(true);
      cash::remove_selected_cash_post(form);

      ASSERT_EQ(tf.dialogs.questions.size(), 1u);
      const std::string shown = removed == 2 ? long_description.substr(0, 200) + "…" : book[0].description;
      EXPECT_EQ(tf.dialogs.questions[0].text,
                cp("Ta bort kassaposten " + shown + " med summan " + book[removed].amount + "?"));
      EXPECT_EQ(read_bytes(ui::cash_file), cash_bytes(without(book, removed)));
      EXPECT_TRUE(tf.dialogs.messages.empty());
    }
  }
}

// Of a description or an amount longer than 200 characters the question
// shows the first 200 and an ellipsis; up to 200 it shows them whole.
TEST(RemovalQuestion, ShowsTheStartOfALongText) {
  const std::string at_most(200, 'd');
  const std::string longer = std::string(200, 'a') + "bc";
  const auto asked = [](const std::string& description, const std::string& amount) {
    ui::ListedCashPost post;
    post.description = description;
    post.amount = amount;
    return cash::removal_question(post);
  };
  EXPECT_EQ(asked(at_most, "250"), cp("Ta bort kassaposten " + at_most + " med summan 250?"));
  EXPECT_EQ(asked(longer, longer),
            cp("Ta bort kassaposten " + longer.substr(0, 200) + "… med summan " + longer.substr(0, 200) + "…?"));
}

TEST_P(PostRemoval, NejChangesNothing) {
  for (View view : {View::Month, View::All}) {
    list(form, view);
    const Lines lines = form.List2.lines();
    form.List2.select(1);
    answer(false);
    cash::remove_selected_cash_post(form);
    EXPECT_EQ(read_bytes(ui::cash_file), cash_bytes(cash_book));
    EXPECT_EQ(form.List2.lines(), lines);
    EXPECT_EQ(form.List2.selected(), 1);
  }
  EXPECT_EQ(tf.dialogs.questions.size(), 2u);
  EXPECT_TRUE(tf.dialogs.messages.empty());
}

TEST_P(PostRemoval, NothingListedOrSelectedIsRefusedWithoutAQuestion) {
  cash::remove_selected_cash_post(form);
  list(form, View::All);
  cash::remove_selected_cash_post(form);
  EXPECT_TRUE(tf.dialogs.questions.empty());
  EXPECT_EQ(tf.dialogs.messages,
            (std::vector<testing_support::ShownMessage>{
                {cp("Visa först kassaposterna med \"Kassa post år/mån\" eller \"Visa alla kassa "
                    "poster\" och välj sedan den post i listan som ska tas bort."),
                 ui::MessageStyle::Warning, std::nullopt},
                {cp("Välj först den kassapost i listan som ska tas bort."), ui::MessageStyle::Warning,
                 std::nullopt}}));
  EXPECT_EQ(read_bytes(ui::cash_file), cash_bytes(cash_book));
}

// The day's copy was taken by an earlier session; the file was then edited
// by hand: an unquoted line with a comma reads as two items, so the removal
// rewrites the file with every later pair shifted. The version on disk is
// in the copies first, byte for byte.
TEST_P(PostRemoval, AFileEditedByHandAfterTheDaysCopyIsCopiedBeforeTheRemoval) {
  const std::string copies = core::backup_folder_name;
  std::filesystem::create_directory(copies);
  write_bytes(copies + "/kronkass-1999-03-15", cash_bytes(cash_book));
  const std::string edited = cp("\"ut03-02-1999Tovard Nöjen p\"\r\n\"250\"\r\n"
                                "ut03-05-1999Nelma Kläder, rea\r\n\"312.5 kr\"\r\n"
                                "\"in03-25-1999Familj Lön\"\r\n\"18000\"\r\n\"SLUT\"\r\n");
  write_bytes(ui::cash_file, edited);
  list(form, View::All);
  form.List2.select(0);
  answer(true);
  cash::remove_selected_cash_post(form);
  ASSERT_NE(read_bytes(ui::cash_file), edited);
  EXPECT_EQ(read_bytes(copies + "/kronkass-1999-03-15-2"), edited);
  EXPECT_EQ(read_bytes(copies + "/kronkass-1999-03-15"), cash_bytes(cash_book));
}

// The file as someone else left it between the listing and the Ja.
struct OutsideChange {
  const char* what;
  std::vector<Post> file;
  bool removed;  // the listed pair still stood at its place
  std::vector<Post> after;
};

TEST_P(PostRemoval, AnOutsideChangeBetweenTheListAndTheRemoval) {
  const Post added{"ut03-30-1999Familj Mat", "75"};
  std::vector<Post> prepended = cash_book;
  prepended.insert(prepended.begin(), added);
  std::vector<Post> appended = cash_book;
  appended.push_back(added);
  std::vector<Post> edited = cash_book;
  edited[2].amount = "313";
  std::vector<Post> shortened(cash_book.begin(), cash_book.begin() + 2);
  const OutsideChange cases[] = {
      {"a post put in front", prepended, false, prepended},
      {"the post's amount edited", edited, false, edited},
      {"the file cut short", shortened, false, shortened},
      {"a post added at the end", appended, true, without(appended, 2)},
  };
  for (const OutsideChange& c : cases) {
    SCOPED_TRACE(c.what);
    write_cash(cash_book);
    tf.dialogs.messages.clear();
    list(form, View::All);
    form.List2.select(2);
    write_cash(c.file);
    answer(true);

    cash::remove_selected_cash_post(form);

    EXPECT_EQ(read_bytes(ui::cash_file), cash_bytes(c.after));
    // Either way the list shows the file as it is now.
    Lines now;
    for (const Post& post : c.after) now.push_back(cp(post.description + "  " + post.amount));
    EXPECT_EQ(form.List2.lines(), now);
    if (c.removed) {
      EXPECT_TRUE(tf.dialogs.messages.empty());
    } else {
      EXPECT_EQ(tf.dialogs.messages,
                (std::vector<testing_support::ShownMessage>{
                    {cp("Kassaposten finns inte längre på sin plats i filen kronkass: filen har "
                        "ändrats sedan listan visades. Ingen post har tagits bort; listan visar nu "
                        "vad filen innehåller."),
                     ui::MessageStyle::Warning, std::nullopt}}));
    }
  }
}

TEST_P(PostRemoval, AFailedSaveIsReportedAndLeavesFileAndList) {
  list(form, View::Month);
  const Lines lines = form.List2.lines();
  form.List2.select(0);
  answer(true);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = saved;
  limit.rlim_cur = 10;  // as a full disk; holds for root too
  ::setrlimit(RLIMIT_FSIZE, &limit);
  cash::remove_selected_cash_post(form);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text,
            ui::file_error_text({core::FileProblem::NotWritable, ui::cash_file, EFBIG}));
  EXPECT_EQ(read_bytes(ui::cash_file), cash_bytes(cash_book));
  EXPECT_EQ(form.List2.lines(), lines);
}

TEST_P(PostRemoval, ALineListedBeforeARegistrationStillFindsItsPost) {
  list(form, View::Month);
  form.List2.select(3);  // Familj Lön 18000, post 4
  // A registration in between reloads cash_items and appends to the file.
  std::vector<Post> registered = cash_book;
  registered.push_back({"ut03-15-1999Tovard Nöjen p", "10"});
  write_cash(registered);
  form.cash_items.set(0, "overwritten in memory");
  answer(true);
  cash::remove_selected_cash_post(form);
  EXPECT_EQ(read_bytes(ui::cash_file), cash_bytes(without(registered, 4)));
}

INSTANTIATE_TEST_SUITE_P(Separators, RemovesTheSelectedPost, ::testing::Values(',', '.'), separator_name);
INSTANTIATE_TEST_SUITE_P(Separators, PostRemoval, ::testing::Values(',', '.'), separator_name);

}  // namespace
