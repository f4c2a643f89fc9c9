// Replacing, deleting and adding budget posts: Command3, Command4, Command5.

#include "budget/post_editing.h"

#include <gtest/gtest.h>

#include "tests/budget/budget_test_support.h"

namespace budget_testing {
namespace {

// Post 0 carries the binder mark, post 2 belongs to another year.
const std::vector<Post> base = {{"ut2024Tovard Nöjen p", "600"},
                                {"in2024Familj Lön", "25000"},
                                {"ut2023Nelma Kläder", "450"},
                                {"ut2024Familj Mat", "3200"}};
// The ut posts of 2024 come to 600 + 0 + 3200 = 3800, and 25000 - 3800 leaves 21200. The 450 of
// 2023 is in none of the figures, so the count is 3 and not 4.
const Summary base_2024{"3", "600", "0", "3200", "25000", "3800", "21200", ui::green};

std::vector<Post> with(std::vector<Post> posts, std::size_t index, Post post) {
  posts[index] = std::move(post);
  return posts;
}
std::vector<Post> without(std::vector<Post> posts, std::size_t index) {
  posts.erase(posts.begin() + static_cast<std::ptrdiff_t>(index));
  return posts;
}
std::vector<Post> plus(std::vector<Post> posts, Post post) {
  posts.push_back(std::move(post));
  return posts;
}

std::vector<Post> many_posts(int count) {
  std::vector<Post> posts;
  for (int i = 0; i < count; ++i) posts.push_back({"ut2024Tovard Post " + std::to_string(i), "1"});
  return posts;
}

// The tests share a pattern: open() puts a known file on disk and selects a post, type() fills the
// two boxes, a button is clicked, and then file, lines, boxes and sums are compared. A refusal or
// failed save has to leave the file as it was, but what happens to the boxes differs: they keep
// text the file cannot carry, and are cleared after "Fel inmatning" or an empty box.
class BudgetPostEditing : public BudgetTest {
 protected:
  // The file has to be written before open_editor() loads it. Selecting goes through set_value, so
  // the change that shows the post runs as it would for a user; selected has to lie within the
  // range of HScroll2.
  void open(const std::vector<Post>& posts, int selected = 0) {
    write_budget(posts);
    open_editor();
    form.HScroll2.set_value(selected);
  }
  // The budget file becomes a folder: loading and saving it both fail.
  void make_file_unwritable() {
    std::filesystem::remove(ui::budget_file);
    std::filesystem::create_directory(ui::budget_file);
    // The file inside matters: a folder that is not empty cannot be taken away by
    // std::filesystem::remove or replaced by a rename, so it stays in the way of a save.
    write_bytes(std::filesystem::path(ui::budget_file) / "inside", "x");
  }
  void expect_boxes(const std::string& text1, const std::string& text2) {
    EXPECT_EQ(form.Text1.text(), cp(text1));
    EXPECT_EQ(form.Text2.text(), cp(text2));
  }
  // A function that returns a value cannot use ASSERT, so a wrong count is only reported, and with
  // no message at all the static one keeps the reference valid. Otherwise the reference points
  // into the dialog's list and must be read before messages.clear().
  const testing_support::ShownMessage& only_message() {
    static const testing_support::ShownMessage none{"<no message>", ui::MessageStyle::Plain, std::nullopt};
    EXPECT_EQ(tf.dialogs.messages.size(), 1u);
    return tf.dialogs.messages.empty() ? none : tf.dialogs.messages.front();
  }
};

// ---- Command3: replace ----------------------------------------------------

TEST_P(BudgetPostEditing, ReplaceWritesThePostInItsPlace) {
  open(base, 3);
  // The amount is stored as typed, inner blank and kr included, yet counts as 3500: 600 + 3500 =
  // 4100 and 25000 - 4100 = 20900.
  type("ut2024Familj Mat p", "3 500 kr");
  form.Command3.click();

  EXPECT_EQ(budget_on_disk(), budget_bytes(with(base, 3, {"ut2024Familj Mat p", "3 500 kr"})));
  EXPECT_EQ(form.budget_last, 6);  // 2 × HScroll2's maximum
  EXPECT_EQ(form.post_line(3), "ut2024Familj Mat p  3 500 kr");
  EXPECT_EQ(form.v_post.caption(), "ut2024Familj Mat p  3 500 kr");
  EXPECT_EQ(form.v_post.background(), ui::yellow);
  expect_boxes("", "");
  EXPECT_EQ(list1(), cp_all({"Tovard Nöjen p  600", "Familj Lön  25000", "Familj Mat p  3 500 kr"}));
  EXPECT_EQ(summary_of(form), (Summary{"3", "600", "0", "3500", "25000", "4100", "20900", ui::green}));
  EXPECT_EQ(form.HScroll2.max(), 3);
  EXPECT_EQ(form.HScroll2.value(), 3);
  EXPECT_TRUE(tf.dialogs.messages.empty());
}

TEST_P(BudgetPostEditing, ReplaceColoursVPostByTheNewLine) {
  open(base, 0);
  ASSERT_EQ(form.v_post.background(), ui::yellow);
  type("ut2024Tovard Nöjen", "600");
  form.Command3.click();
  EXPECT_EQ(form.v_post.caption(), cp("ut2024Tovard Nöjen  600"));
  EXPECT_EQ(form.v_post.background(), ui::white);
}

TEST_P(BudgetPostEditing, ReplaceWithAnotherYearTakesThePostOutOfTheList) {
  open({{"ut2024Tovard Bio", "50"}, {"ut2023Nelma Bio", "40"}}, 0);
  type("ut2025Tovard Bio", "50");
  form.Command3.click();
  EXPECT_TRUE(list1().empty());
  // A surplus of exactly 0 is painted green; only a negative one turns red.
  EXPECT_EQ(summary_of(form), (Summary{"0", "0", "0", "0", "0", "0", "0", ui::green}));
  // Only the HScroll1 change closes the panel.
  EXPECT_TRUE(form.Command2.visible());
  EXPECT_TRUE(form.antal.visible());
  EXPECT_TRUE(form.Command3.visible());
}

TEST_P(BudgetPostEditing, ReplaceTakesADescriptionOutsideTheLayout) {
  open(base, 1);
  // Replace does not check the layout, unlike the add, which answers "Fel inmatning". The post no
  // longer counts as an in post of 2024, so in_sum falls from 25000 to 0.
  type("Hej", "x");
  form.Command3.click();
  EXPECT_EQ(budget_on_disk(), budget_bytes(with(base, 1, {"Hej", "x"})));
  EXPECT_TRUE(tf.dialogs.messages.empty());
  EXPECT_EQ(form.in_sum.caption(), "0");
}

TEST_P(BudgetPostEditing, ReplaceWithAnEmptyBoxRewritesTheSameFile) {
  const std::pair<const char*, const char*> cases[] = {{"ut2024Tovard Bio", ""}, {"", "50"}, {"", ""}};
  for (auto [text1, text2] : cases) {
    // Written with bare line feeds, which load as well: the rewrite gives CR LF.
    std::string lf_file = budget_bytes(base);
    for (std::size_t at; (at = lf_file.find("\r\n")) != std::string::npos;) lf_file.erase(at, 1);
    write_bytes(ui::budget_file, lf_file);
    // Not open(), which would write the file again with CR LF.
    form.Command1.click();
    form.Command2.click();
    form.HScroll2.set_value(1);
    // A caption no recount would give, so the summary below proves that the sums were counted
    // again.
    form.antal.set_caption("before");
    type(text1, text2);
    form.Command3.click();

    EXPECT_EQ(budget_on_disk(), budget_bytes(base)) << text1 << "|" << text2;
    EXPECT_EQ(form.budget_items.at(2), cp("in2024Familj Lön"));
    expect_boxes("", "");
    EXPECT_EQ(summary_of(form), base_2024);
    EXPECT_TRUE(tf.dialogs.messages.empty());
  }
}

TEST_P(BudgetPostEditing, ReplaceReadsHolderSumsStrictly) {
  // The holder sums hold fractions written with the system separator.
  open({{"ut2024Tovard A", "0.5"}, {"ut2024Tovard B", "0.5"}, {"ut2024Nelma C", "0.25"}, {"in2024Familj D", "2"}});
  // With both boxes empty the click only rewrites and recounts. If a holder sum such as 0,25 were
  // read only as far as its comma, the total would be 1 in place of 1.25 and the surplus 1 in
  // place of 0.75.
  form.Command3.click();
  EXPECT_EQ(summary_of(form), (Summary{"4", "1", n("0.25"), "0", "2", n("1.25"), n("0.75"), ui::green}));
}

TEST_P(BudgetPostEditing, ReplaceInAnOddFileKeepsItsBytes) {
  copy_fixture("budget_odd_items");
  open_editor();
  // Five items give 5 / 2 - 1 = 1.5, rounded to 2, so the lone description can be selected as post
  // 2.
  ASSERT_EQ(form.HScroll2.max(), 2);
  form.HScroll2.set_value(1);
  form.Command3.click();
  EXPECT_EQ(budget_on_disk(), fixture_bytes("budget_odd_items"));
  EXPECT_EQ(form.budget_last, 4);
  // The description at item 4 has no amount, so its line takes the next item, the end marker SLUT.
  // It shows in the line only and must not be saved as an amount.
  EXPECT_EQ(form.post_line(2), "ut2024Nelma Bio  SLUT");
  EXPECT_TRUE(tf.dialogs.messages.empty());

  // Replacing the lone description gives it an amount.
  form.HScroll2.set_value(2);
  type("ut2024Nelma Bio", "90");
  form.Command3.click();
  EXPECT_EQ(budget_on_disk(), budget_bytes({{"ut2024Tovard Nöjen p", "600"},
                                            {"in2024Familj Lön", "25000"},
                                            {"ut2024Nelma Bio", "90"}}));
}

// Whatever the odd end index, and so however the browser's range was rounded,
// a replace keeps the description that has no amount at the file's end.
TEST_P(BudgetPostEditing, ReplaceInAnyOddFileKeepsTheLoneDescription) {
  const struct {
    const char* fixture;
    int end_index;
  } cases[] = {{"budget_lone_description_3", 3}, {"budget_odd_items", 5}, {"budget_lone_description_7", 7}};
  // With 3 items budget_last becomes 0 after the replace, with 7 it becomes 4, and the lone
  // description stands at item 2 or 6, beyond both. The save must therefore go by the end index
  // and not by budget_last.
  for (const auto& c : cases) {
    testing_support::TemporaryFolder inner;
    copy_fixture(c.fixture);
    const std::string before = fixture_bytes(c.fixture);
    open_editor();
    ASSERT_EQ(form.HScroll2.max(), budget::browser_max(c.end_index)) << c.fixture;
    form.HScroll2.set_value(0);
    form.Command3.click();  // both boxes empty: the same file again
    EXPECT_EQ(budget_on_disk(), before) << c.fixture;

    type("ut2024Tovard Bio p", "650");
    form.Command3.click();
    const std::string replaced = budget_bytes({{"ut2024Tovard Bio p", "650"}});
    const std::string first_post = budget_bytes({{"ut2024Tovard Nöjen p", "600"}});
    // The expected file is spliced: the new first post without the closing end marker, then
    // everything in the fixture that follows its own first post. first_post serves only to measure
    // how many bytes that old post takes.
    const std::string expected =
        replaced.substr(0, replaced.size() - 8) + before.substr(first_post.size() - 8);
    EXPECT_EQ(budget_on_disk(), expected) << c.fixture;
    EXPECT_TRUE(tf.dialogs.messages.empty()) << c.fixture;
  }
}

// Each case spoils one box only, so the reason in the message can be tied to it. SLUT as an amount
// would be taken for the end marker when the file is loaded again.
struct UnstorableCase {
  const char* text1;
  const char* text2;
  const char* reason_word;  // a word of the Swedish reason
};

const UnstorableCase unstorable_cases[] = {
    {"ut2024Tovard \"Bio\"", "50", "citattecken"},
    {"ut2024Tovard Bio\r\nmer", "50", "radbrytningar"},
    {"ut2024Tovard Bio", "5\n0", "radbrytningar"},
    {"ut2024Tovard Bio", "SLUT", "SLUT"},
    {"ut2024Tovard Bio", "50 \"kr\"", "citattecken"},
};

TEST_P(BudgetPostEditing, ReplaceRefusesTextTheFileCannotCarry) {
  for (const UnstorableCase& c : unstorable_cases) {
    tf.dialogs.messages.clear();
    open(base, 1);
    const int last = form.budget_last;
    type(c.text1, c.text2);
    form.Command3.click();

    const auto& message = only_message();
    EXPECT_NE(message.text.find(c.reason_word), std::string::npos) << message.text;
    EXPECT_EQ(message.style, ui::MessageStyle::Warning);
    EXPECT_EQ(budget_on_disk(), budget_bytes(base));
    EXPECT_EQ(form.budget_items.at(2), cp("in2024Familj Lön"));
    // The refusal comes before budget_last is set; a replace that goes through would change it
    // from 7 to 6.
    EXPECT_EQ(form.budget_last, last);
    expect_boxes(c.text1, c.text2);
  }
}

TEST_P(BudgetPostEditing, FailedReplaceSaveChangesNothing) {
  open(base, 1);
  const int last = form.budget_last;
  const Summary before = summary_of(form);
  make_file_unwritable();
  type("ut2024Familj Lön", "26000");
  form.Command3.click();

  EXPECT_NE(only_message().text.find("kronbudg"), std::string::npos);
  EXPECT_EQ(form.budget_items.at(2), cp("in2024Familj Lön"));
  EXPECT_EQ(form.budget_items.at(3), "25000");
  EXPECT_EQ(form.budget_last, last);
  EXPECT_EQ(summary_of(form), before);
  EXPECT_EQ(form.v_post.caption(), cp("in2024Familj Lön  25000"));
  expect_boxes("ut2024Familj Lön", "26000");
}

// ---- Command4: delete -----------------------------------------------------

TEST_P(BudgetPostEditing, DeleteOfTheLastPostSelectsTheOneBeforeFirst) {
  const std::vector<Post> two = {{"ut2024Tovard Nöjen p", "600"}, {"in2024Familj Lön", "25000"}};
  open(two, 1);
  ASSERT_EQ(form.v_post.background(), ui::white);
  BrowserEvents seen(form);
  form.Command4.click();

  // The change ran inside the click, before the file was written.
  ASSERT_EQ(seen.events.size(), 1u);
  EXPECT_EQ(seen.events[0].value, 0);
  EXPECT_EQ(seen.events[0].v_post, cp("ut2024Tovard Nöjen p  600"));
  EXPECT_EQ(seen.events[0].colour, ui::yellow);
  EXPECT_EQ(seen.events[0].file, budget_bytes(two));

  EXPECT_EQ(budget_on_disk(), budget_bytes({two[0]}));
  EXPECT_EQ(form.HScroll2.max(), 0);
  EXPECT_EQ(form.HScroll2.value(), 0);
  EXPECT_EQ(form.budget_last, 0);  // end index of the reload less 2
  EXPECT_EQ(form.v_post.caption(), cp("ut2024Tovard Nöjen p  600"));
  EXPECT_EQ(form.v_post.background(), ui::yellow);
  EXPECT_EQ(summary_of(form), (Summary{"1", "600", "0", "0", "0", "600", "-600", ui::red}));
  EXPECT_TRUE(tf.dialogs.messages.empty());
}

TEST_P(BudgetPostEditing, DeleteOfTheOnlyPostIsRefused) {
  open({{"ut2024Tovard Nöjen p", "600"}}, 0);
  // Set by hand so that the 0 checked last can only come from the click.
  form.budget_last = 1;
  type("in2024Familj Lön", "1");
  const Summary before = summary_of(form);
  const auto lines = form.post_lines;
  form.Command4.click();

  const auto& message = only_message();
  EXPECT_EQ(message.text, cp("Du måste ha kvar minst 1 post. Borttaget Godkänns inte. Editera posten nedan."));
  EXPECT_EQ(message.style, ui::MessageStyle::Plain);
  EXPECT_EQ(message.title, std::nullopt);
  EXPECT_EQ(budget_on_disk(), budget_bytes({{"ut2024Tovard Nöjen p", "600"}}));
  EXPECT_EQ(summary_of(form), before);
  EXPECT_EQ(form.post_lines, lines);
  expect_boxes("in2024Familj Lön", "1");
  EXPECT_EQ(form.budget_last, 0);  // set before the check: 2 × HScroll2's maximum
}

TEST_P(BudgetPostEditing, DeleteOfAMiddlePostShowsTheNextInItsOwnColour) {
  open(base, 0);
  ASSERT_EQ(form.v_post.background(), ui::yellow);
  BrowserEvents seen(form);
  type("ut2024Tovard X", "1");  // not read
  form.Command4.click();

  // The value stays at 0, so HScroll2 raises no change and the click itself has to show the new
  // post 0 and its colour.
  EXPECT_TRUE(seen.events.empty());
  EXPECT_EQ(budget_on_disk(), budget_bytes(without(base, 0)));
  EXPECT_EQ(form.HScroll2.value(), 0);
  EXPECT_EQ(form.HScroll2.max(), 2);
  EXPECT_EQ(form.budget_last, 4);
  EXPECT_EQ(form.v_post.caption(), cp("in2024Familj Lön  25000"));
  EXPECT_EQ(form.v_post.background(), ui::white);  // decided: not the deleted post's yellow
  EXPECT_EQ(form.post_line(2), "ut2024Familj Mat  3200");
  EXPECT_EQ(form.post_line(3), "ut2024Familj Mat  3200");  // above the last line built: left
  expect_boxes("", "");
  EXPECT_EQ(list1(), cp_all({"Familj Lön  25000", "Familj Mat  3200"}));
  EXPECT_EQ(summary_of(form), (Summary{"2", "0", "0", "3200", "25000", "3200", "21800", ui::green}));
}

TEST_P(BudgetPostEditing, DeleteThatTurnsTheSurplusNegativePaintsItRed) {
  // Decided: delete colours kv_sum like the other recounts.
  open({{"ut2024Tovard Mat", "50"}, {"in2024Familj Lön", "100"}}, 1);
  ASSERT_EQ(form.kv_sum.background(), ui::green);
  form.Command4.click();
  EXPECT_EQ(form.kv_sum.caption(), "-50");
  EXPECT_EQ(form.kv_sum.background(), ui::red);
}

TEST_P(BudgetPostEditing, DeleteOfTheLastYearPostKeepsThePanelOpen) {
  open({{"ut2023Tovard Mat", "50"}, {"in2024Familj Lön", "100"}}, 1);
  form.Command4.click();
  EXPECT_EQ(form.antal.caption(), "0");
  EXPECT_TRUE(form.antal.visible());
  EXPECT_TRUE(form.Command4.visible());
}

TEST_P(BudgetPostEditing, FailedDeleteSaveChangesNothing) {
  open(base, 3);
  const int last = form.budget_last;
  const Summary before = summary_of(form);
  make_file_unwritable();
  // The last post is selected, the case where a delete moves HScroll2 to the post before it ahead
  // of the write; a failure must still leave value and maximum at 3.
  form.Command4.click();

  EXPECT_NE(only_message().text.find("kronbudg"), std::string::npos);
  EXPECT_EQ(form.HScroll2.max(), 3);
  EXPECT_EQ(form.HScroll2.value(), 3);
  EXPECT_EQ(form.v_post.caption(), "ut2024Familj Mat  3200");
  EXPECT_EQ(form.budget_last, last);
  EXPECT_EQ(summary_of(form), before);
  EXPECT_EQ(form.budget_items.at(6), "ut2024Familj Mat");
}

TEST_P(BudgetPostEditing, DeletesDownToOnePost) {
  open(base, 3);
  for (int left = 3; left >= 1; --left) {
    // Each round deletes the selected last post, and the one before it becomes the selected last
    // post, so no set_value is needed between clicks.
    form.Command4.click();
    EXPECT_EQ(form.HScroll2.max(), left - 1);
    EXPECT_EQ(form.budget_last, 2 * (left - 1));
  }
  EXPECT_EQ(budget_on_disk(), budget_bytes({base[0]}));
  EXPECT_TRUE(tf.dialogs.messages.empty());
  form.Command4.click();
  EXPECT_EQ(tf.dialogs.messages.size(), 1u);
}

// ---- Command5: add --------------------------------------------------------

TEST_P(BudgetPostEditing, AddAppendsAfterEveryPost) {
  open(base, 1);
  type("ut2024Tovard Bio", "120");
  form.Command5.click();

  EXPECT_EQ(budget_on_disk(), budget_bytes(plus(base, {"ut2024Tovard Bio", "120"})));
  EXPECT_EQ(form.HScroll2.max(), 4);
  // The selection stays where it was, so v_post keeps its caption and the added post is reached by
  // moving to 4.
  EXPECT_EQ(form.HScroll2.value(), 1);
  EXPECT_EQ(form.budget_last, 8);
  EXPECT_EQ(form.post_line(4), "ut2024Tovard Bio  120");
  EXPECT_EQ(form.v_post.caption(), cp("in2024Familj Lön  25000"));
  expect_boxes("", "");
  EXPECT_EQ(list1().back(), "Tovard Bio  120");
  EXPECT_EQ(summary_of(form), (Summary{"4", "720", "0", "3200", "25000", "3920", "21080", ui::green}));
  EXPECT_TRUE(tf.dialogs.messages.empty());

  form.HScroll2.set_value(4);
  EXPECT_EQ(form.v_post.caption(), "ut2024Tovard Bio  120");
}

TEST_P(BudgetPostEditing, AddOfAnotherYearIsWrittenButNotListed) {
  open(base, 0);
  type("in2030Familj Lotteri p", "5");
  form.Command5.click();
  EXPECT_EQ(budget_on_disk(), budget_bytes(plus(base, {"in2030Familj Lotteri p", "5"})));
  // The form shows 2024, so count, sums and list stay put, but the browser covers posts of every
  // year and finds the new one at 4.
  EXPECT_EQ(summary_of(form), base_2024);
  EXPECT_EQ(list1().size(), 3u);
  EXPECT_EQ(form.HScroll2.max(), 4);
  form.HScroll2.set_value(4);
  EXPECT_EQ(form.v_post.background(), ui::yellow);
}

// 1999 is the lowest year the add takes; the next test has 1998 refused. The amount is not checked
// for being a number.
TEST_P(BudgetPostEditing, AddAcceptsTheFirstBudgetYearAndAnyAmount) {
  open(base, 0);
  type("ut1999Nelma Bio", "mycket");
  form.Command5.click();
  EXPECT_EQ(budget_on_disk(), budget_bytes(plus(base, {"ut1999Nelma Bio", "mycket"})));
}

TEST_P(BudgetPostEditing, AddRefusesADescriptionOutsideTheLayout) {
  // The cases break the layout in different parts: a year before 1999, holder or direction in the
  // wrong case, a holder not in the table, a blank before the year, no holder, and a text too
  // short.
  const char* cases[] = {"ut1998Tovard Bio", "ut2024tovard Bio", "UT2024Tovard Bio", "In2024Tovard Bio",
                         "in2024Kalle Bio",  "ut 2024Tovard Bio", "ut2024",          "x"};
  for (const char* description : cases) {
    tf.dialogs.messages.clear();
    open(base, 0);
    form.antal.set_caption("before");
    type(description, "50");
    form.Command5.click();

    const auto& message = only_message();
    EXPECT_EQ(message.text, "Fel inmatning") << description;
    EXPECT_EQ(message.style, ui::MessageStyle::Plain);
    EXPECT_EQ(message.title, std::nullopt);
    EXPECT_EQ(budget_on_disk(), budget_bytes(base)) << description;
    expect_boxes("", "");
    EXPECT_EQ(summary_of(form), base_2024);
    EXPECT_EQ(form.HScroll2.max(), 3);
  }
}

// With a household's own holders the add checks the codes of that table.
TEST_P(BudgetPostEditing, AddChecksTheFormsHolders) {
  form.holders = core::Holders::named({"Bo", "Ann", "Hem"});
  open(base, 0);
  type("ut2024Tovard Bio", "50");
  form.Command5.click();
  EXPECT_EQ(only_message().text, "Fel inmatning");
  EXPECT_EQ(budget_on_disk(), budget_bytes(base));

  tf.dialogs.messages.clear();
  type("ut2024Bo Bio", "50");
  form.Command5.click();
  EXPECT_TRUE(tf.dialogs.messages.empty());
  EXPECT_EQ(budget_on_disk(), budget_bytes(plus(base, {"ut2024Bo Bio", "50"})));
  // The 600 of the Tovard post in base is not counted here, since that holder is not in the form's
  // table.
  EXPECT_EQ(form.tv_sum.caption(), "50");  // Bo's place is the first one
}

// Where a replace with an empty box rewrites the file, an add does not write at all. It still
// clears the boxes, counts again and sets budget_last to 8 - 2 = 6, with the selection left at
// post 2.
TEST_P(BudgetPostEditing, AddWithAnEmptyBoxWritesNothingAndSaysNothing) {
  const std::pair<const char*, const char*> cases[] = {{"ut2024Tovard Bio", ""}, {"", "50"}, {"", ""}};
  for (auto [text1, text2] : cases) {
    open(base, 2);
    form.antal.set_caption("before");
    type(text1, text2);
    form.Command5.click();
    EXPECT_EQ(budget_on_disk(), budget_bytes(base));
    expect_boxes("", "");
    EXPECT_EQ(summary_of(form), base_2024);
    EXPECT_EQ(form.budget_last, 6);
    EXPECT_EQ(form.v_post.caption(), cp("ut2023Nelma Kläder  450"));
    EXPECT_TRUE(tf.dialogs.messages.empty());
  }
}

TEST_P(BudgetPostEditing, AddRefusesTextTheFileCannotCarry) {
  for (const UnstorableCase& c : unstorable_cases) {
    tf.dialogs.messages.clear();
    open(base, 0);
    type(c.text1, c.text2);
    form.Command5.click();
    const auto& message = only_message();
    EXPECT_NE(message.text.find(c.reason_word), std::string::npos) << message.text;
    EXPECT_EQ(message.style, ui::MessageStyle::Warning);
    EXPECT_EQ(budget_on_disk(), budget_bytes(base));
    expect_boxes(c.text1, c.text2);
    EXPECT_EQ(form.HScroll2.max(), 3);
  }
}

TEST_P(BudgetPostEditing, AddRefusesThe501stPost) {
  open(many_posts(500), 0);
  const std::string before = budget_on_disk();
  type("ut2024Nelma Bio", "50");
  // The refusal changes nothing: the typed post stays in the boxes and the maximum stays at 499,
  // the index of the 500th post.
  form.Command5.click();
  const auto& message = only_message();
  EXPECT_NE(message.text.find("500"), std::string::npos);
  EXPECT_EQ(message.style, ui::MessageStyle::Warning);
  EXPECT_EQ(budget_on_disk(), before);
  expect_boxes("ut2024Nelma Bio", "50");
  EXPECT_EQ(form.HScroll2.max(), 499);
}

TEST_P(BudgetPostEditing, AddTakesThe500thPost) {
  open(many_posts(499), 0);
  type("ut2024Nelma Bio", "50");
  form.Command5.click();
  EXPECT_TRUE(tf.dialogs.messages.empty());
  EXPECT_EQ(budget_on_disk(), budget_bytes(plus(many_posts(499), {"ut2024Nelma Bio", "50"})));
  EXPECT_EQ(form.HScroll2.max(), 499);
  EXPECT_EQ(form.budget_last, 998);
  EXPECT_EQ(form.antal.caption(), "500");
}

TEST_P(BudgetPostEditing, AddWithTheFileGoneChangesNothing) {
  open(base, 1);
  const Summary before = summary_of(form);
  std::filesystem::remove(ui::budget_file);
  type("ut2024Tovard Bio", "120");
  form.Command5.click();
  EXPECT_NE(only_message().text.find("kronbudg"), std::string::npos);
  // The add must not create a new file holding only the typed post, which would hide that the old
  // posts are gone.
  EXPECT_FALSE(std::filesystem::exists(ui::budget_file));
  expect_boxes("ut2024Tovard Bio", "120");
  EXPECT_EQ(summary_of(form), before);
  EXPECT_EQ(form.HScroll2.max(), 3);
  // Still the 8 - 1 = 7 left by the load; an add that went through would have made it 8.
  EXPECT_EQ(form.budget_last, 7);
}

// Five items less 2 is 3, so items 0 to 3, the two whole posts, are kept and the new post is
// written after them. A replace, by contrast, keeps the lone description.
TEST_P(BudgetPostEditing, AddToAnOddFileLeavesOutTheLoneDescription) {
  // budget_last is the end index less 2, so the loop stops before it.
  copy_fixture("budget_odd_items");
  open_editor();
  type("ut2024Tovard Ny", "5");
  form.Command5.click();
  EXPECT_EQ(budget_on_disk(), budget_bytes({{"ut2024Tovard Nöjen p", "600"},
                                            {"in2024Familj Lön", "25000"},
                                            {"ut2024Tovard Ny", "5"}}));
  EXPECT_EQ(form.HScroll2.max(), 2);
}

TEST_P(BudgetPostEditing, AddRecountsWithFractions) {
  open({{"in2024Familj Lön", "0.5"}});
  type("in2024Tovard Lön", "0.5");
  form.Command5.click();
  EXPECT_EQ(form.in_sum.caption(), "1");
  type("ut2024Nelma Bio", "2.25");
  form.Command5.click();
  // The second add counts on from the file the first one left: 0.5 + 0.5 - 2.25 = -1.25.
  EXPECT_EQ(form.kv_sum.caption(), n("-1.25"));
  EXPECT_EQ(form.kv_sum.background(), ui::red);
}

// TEST_P tests run only when their suite is instantiated, so without this line nothing above would
// be checked.
BUDGET_SEPARATORS(BudgetPostEditing);

}  // namespace
}  // namespace budget_testing
