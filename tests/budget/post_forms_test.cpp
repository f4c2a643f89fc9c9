// The budget post form's add and change, and a click on List1, through the
// form model as the Redigera menu and the list drive them.

#include <gtest/gtest.h>

#include "tests/budget/budget_test_support.h"
#include "ui/file_messages.h"
#include "ui/post_forms.h"

namespace budget_testing {
namespace {

const std::vector<Post> base = {{"ut2024Tovard Nöjen p", "600"},
                                {"in2024Familj Lön", "25000"},
                                {"ut2023Nelma Kläder", "450"},
                                {"ut2024Familj Mat", "3200"}};

// Takes the posts by value, so the shared base stays untouched and only the returned copy has the
// extra post last, where an add is expected to put it.
std::vector<Post> plus(std::vector<Post> posts, Post post) {
  posts.push_back(std::move(post));
  return posts;
}

// In the expected texts holder 1 comes out as Nelma and 2 as Familj, income chooses "in" or "ut",
// and in_binder adds " p" at the end.
ui::BudgetPostEntry entry(bool income, int year, int holder, const std::string& designation, bool in_binder,
                          const std::string& amount) {
  return {income, year, holder, cp(designation), in_binder, cp(amount)};
}

class BudgetPostFormTest : public BudgetTest {
 protected:
  // The order matters: the editor reads the file as it opens, and HScroll2 has its range only
  // after that. The selected post counts from 0 over the whole file, not over the open year.
  void open(const std::vector<Post>& posts, int selected = 0) {
    write_budget(posts);
    open_editor();
    form.HScroll2.set_value(selected);
    // Half-typed texts in the window's boxes, which the form leaves alone.
    type("ut2024Fam", "12");
  }
  void expect_boxes_kept() {
    EXPECT_EQ(form.Text1.text(), "ut2024Fam");
    EXPECT_EQ(form.Text2.text(), "12");
  }
};

TEST_P(BudgetPostFormTest, AddAppendsThePostAsTheFormPutsItTogether) {
  open(base, 1);
  // The amount is typed with a space between thousands and a decimal comma. It must be stored as
  // 8000.50 with the running separator, whichever of the two that is.
  EXPECT_TRUE(budget::add_post_from_form(form, entry(false, 2024, 2, "Hyra", true, "8 000,50")));

  EXPECT_EQ(budget_on_disk(), budget_bytes(plus(base, {"ut2024Familj Hyra p", n("8000.50")})));
  EXPECT_EQ(list1(), cp_all({"Tovard Nöjen p  600", "Familj Lön  25000", "Familj Mat  3200",
                             "Familj Hyra p  " + n("8000.50")}));
  // The fraction counts under either separator.
  EXPECT_EQ(summary_of(form),
            (Summary{"4", "600", "0", n("11200.5"), "25000", n("11800.5"), n("13199.5"), ui::green}));
  // The maximum is the index of the last post, so five posts give 4. The value stays at 1 because
  // an add does not move the browser to the new post.
  EXPECT_EQ(form.HScroll2.max(), 4);
  EXPECT_EQ(form.HScroll2.value(), 1);
  EXPECT_EQ(form.post_line(4), cp("ut2024Familj Hyra p  ") + n("8000.50"));
  expect_boxes_kept();
  EXPECT_TRUE(tf.dialogs.messages.empty());
}

TEST_P(BudgetPostFormTest, AddOfAnotherYearIsWrittenButNotListed) {
  open(base);
  // The open year is 2024, so this post reaches the file without a line in List1. The space and
  // the trailing "kr" are dropped from the amount, leaving 20000.
  EXPECT_TRUE(budget::add_post_from_form(form, entry(true, 2025, 1, "Lön", false, "20 000 kr")));
  EXPECT_EQ(budget_on_disk(), budget_bytes(plus(base, {"in2025Nelma Lön", "20000"})));
  EXPECT_EQ(list1().size(), 3u);
  // The browser goes through posts of every year, so its range grows from 3 to 4 even though the
  // list keeps its three lines.
  EXPECT_EQ(form.HScroll2.max(), 4);
}

TEST_P(BudgetPostFormTest, ChangeReplacesThePostTheBrowserShowsInItsPlace) {
  open(base, 3);
  // Fills the entry from the table, as for a change, so the test also shows that taking a post
  // apart and putting it together again gives the same designation.
  const ui::BudgetPostEntry filled =
      ui::budget_entry_from_post(form.budget_items.at(6), form.budget_items.at(7), 2024);
  EXPECT_EQ(ui::budget_entry_description(filled), "ut2024Familj Mat");
  ui::BudgetPostEntry changed = filled;
  changed.in_binder = true;
  changed.amount = "3 500,25";
  EXPECT_TRUE(budget::replace_post_from_form(form, changed));

  std::vector<Post> expected = base;
  // Only element 3 differs. A change done as a delete followed by an add would give the same sums
  // but could move the post, which comparing the whole file in order catches.
  expected[3] = {"ut2024Familj Mat p", n("3500.25")};
  EXPECT_EQ(budget_on_disk(), budget_bytes(expected));
  EXPECT_EQ(form.v_post.caption(), cp("ut2024Familj Mat p  ") + n("3500.25"));
  // Yellow marks a post ending in " p". This one was white until in_binder was set, so the colour
  // must be renewed along with the caption.
  EXPECT_EQ(form.v_post.background(), ui::yellow);
  EXPECT_EQ(summary_of(form).fa_sum, n("3500.25"));
  EXPECT_EQ(form.HScroll2.max(), 3);
  EXPECT_EQ(form.HScroll2.value(), 3);
  expect_boxes_kept();
  EXPECT_TRUE(tf.dialogs.messages.empty());
}

// One case each for an empty designation, an amount that is no number and a quotation mark, which
// the file uses around its texts. Each entry is otherwise acceptable, so the message can be traced
// to a single mistake.
TEST_P(BudgetPostFormTest, AMistakeIsToldAndChangesNothing) {
  open(base, 3);
  const std::string before = budget_on_disk();
  const std::vector<std::string> listed = list1();
  const struct {
    ui::BudgetPostEntry entry;
    const char* message;
  } cases[] = {
      {entry(false, 2024, 2, "", false, "100"), "Ange en benämning"},
      {entry(false, 2024, 2, "Hyra", false, "hundra"), "Summan ska vara ett belopp i kronor, till exempel 1 250,50"},
      {entry(false, 2024, 2, "Hyra \"stor\"", false, "100"),
       "Benämningen kan inte sparas. Texten får inte innehålla citattecken (\")."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Cleared for each case, since the count below expects exactly two messages: one from the add
    // and one from the replace.
    tf.dialogs.messages.clear();
    EXPECT_FALSE(budget::add_post_from_form(form, c.entry));
    EXPECT_FALSE(budget::replace_post_from_form(form, c.entry));
    ASSERT_EQ(tf.dialogs.messages.size(), 2u);
    EXPECT_EQ(tf.dialogs.messages[0].text, cp(c.message));
    EXPECT_EQ(tf.dialogs.messages[1].text, cp(c.message));
    EXPECT_EQ(budget_on_disk(), before);
    EXPECT_EQ(list1(), listed);
    EXPECT_EQ(form.HScroll2.max(), 3);
    expect_boxes_kept();
  }
}

TEST_P(BudgetPostFormTest, AFullFileTakesNoNewPost) {
  std::vector<Post> full;
  // Fills the file exactly to the limit of 500, so the next post would be number 501. The entry
  // tried below is valid in itself, which leaves the full file as the only ground for refusing it.
  for (int i = 0; i < 500; ++i) full.push_back({"ut2024Tovard Post " + std::to_string(i), "1"});
  open(full);
  const std::string before = budget_on_disk();
  EXPECT_FALSE(budget::add_post_from_form(form, entry(false, 2024, 2, "Hyra", false, "100")));
  EXPECT_EQ(budget_on_disk(), before);
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text,
            cp("Budgetfilen rymmer högst 500 poster och är full. Den nya posten har inte lagts upp; ta bort "
               "en post först."));
}

// A form asked for before the buttons were clicked opens the budget year and
// the posts itself, to the same lines and captions as the two clicks give.
TEST_P(BudgetPostFormTest, TheFormsOpenThePostBrowserAsTheButtonsWould) {
  write_budget(base);
  open_editor();
  const std::vector<std::string> lines = list1();
  const std::string post = form.v_post.caption();
  const std::string spent = form.tv_sum.caption();
  // Guards the comparisons below: two empty lists would be equal without showing that anything had
  // been opened.
  ASSERT_FALSE(lines.empty());

  // A form of its own, since the fixture's form has already been opened by the buttons. The date
  // lies in 2024, so both forms open the same year.
  testing_support::TestForm fresh{GetParam(), "06-15-2024"};
  app::wire_handlers(*fresh);
  EXPECT_TRUE(budget::open_post_browser(*fresh));
  EXPECT_TRUE(fresh.dialogs.messages.empty());
  EXPECT_TRUE(fresh->HScroll2.visible());
  EXPECT_EQ(fresh->List1.lines(), lines);
  EXPECT_EQ(fresh->v_post.caption(), post);
  EXPECT_EQ(fresh->tv_sum.caption(), spent);
  // Open already: nothing is read or shown again.
  fresh->HScroll2.set_value(2);
  EXPECT_TRUE(budget::open_post_browser(*fresh));
  EXPECT_EQ(fresh->HScroll2.value(), 2);
}

TEST_P(BudgetPostFormTest, AFormWithoutAReadableBudgetTellsOnceWhy) {
  testing_support::write_bytes("kronbudg", "\"ut2024Tovard Bio\"\r\n");  // no end marker
  EXPECT_FALSE(budget::open_post_browser(form));
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text,
            ui::file_error_text({core::FileProblem::NoEndMarker, "kronbudg", 0}));
  EXPECT_FALSE(form.HScroll2.visible());

  // A budget without a post leaves the browser without one to show.
  testing_support::write_bytes("kronbudg", "\"SLUT\"\r\n");
  // Without this the first failure's message would still be counted, and the check for a single
  // message would fail.
  tf.dialogs.messages.clear();
  EXPECT_FALSE(budget::open_post_browser(form));
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text,
            cp("Öppna först budgetåret med \"Hämta samtliga budget poster\" och posterna med \"Ny budget "
               "post/ Ändra budget post / Registrera Kassa post\"."));
}

// ---- A click on List1 ---------------------------------------------------

TEST_P(BudgetPostFormTest, AClickOnAListLineMovesTheBrowserToThatPost) {
  open(base);
  // Attached after the editor is open, so that only the changes caused by the clicks are counted.
  BrowserEvents browser(form);
  // List1 lists 2024's posts: file posts 0, 1 and 3.
  const struct {
    int line;
    int post;
    ui::Colour colour;
  } clicks[] = {{2, 3, ui::white}, {1, 1, ui::white}, {0, 0, ui::yellow}, {2, 3, ui::white}};
  for (const auto& c : clicks) {
    form.List1.select(c.line);
    form.List1.click();
    EXPECT_EQ(form.HScroll2.value(), c.post);
    EXPECT_EQ(form.v_post.caption(), form.post_line(c.post));
    EXPECT_EQ(form.v_post.background(), c.colour);
  }
  EXPECT_EQ(browser.events.size(), 4u);  // one change each, as a move of HScroll2
  // Nothing else changes.
  EXPECT_EQ(list1(), cp_all({"Tovard Nöjen p  600", "Familj Lön  25000", "Familj Mat  3200"}));
  EXPECT_EQ(form.Text1.text(), "ut2024Fam");
  EXPECT_EQ(budget_on_disk(), budget_bytes(base));
}

TEST_P(BudgetPostFormTest, AClickMovesNothingWithoutTheBrowserOrALine) {
  write_budget(base);
  form.Command1.click();  // the year is listed, the browser is closed
  form.List1.select(2);
  form.List1.click();
  EXPECT_EQ(form.HScroll2.value(), 0);
  EXPECT_EQ(form.v_post.caption(), "");

  form.Command2.click();
  form.HScroll2.set_value(1);
  // With -1 no line is selected. The browser was first moved to post 1, so a click that wrongly
  // fell back to post 0 would be noticed.
  form.List1.select(-1);
  form.List1.click();
  EXPECT_EQ(form.HScroll2.value(), 1);

  // A table read anew since the list was made (another file now) moves
  // nothing: the line no longer stands for the post.
  write_budget({{"ut2024Familj Hyra", "8000"}, {"ut2024Familj El", "900"}, {"in2024Familj Lön", "1"}});
  form.Command2.click();  // reloads the table, leaves the list
  form.HScroll2.set_value(1);
  form.List1.select(2);
  form.List1.click();
  EXPECT_EQ(form.HScroll2.value(), 1);
}

BUDGET_SEPARATORS(BudgetPostFormTest);

}  // namespace
}  // namespace budget_testing
