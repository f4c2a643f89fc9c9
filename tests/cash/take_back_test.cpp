// Undo and redo of every kind of change, byte for byte, and the window after.

#include "cash/take_back.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "app/wiring.h"
#include "budget/budget_file.h"
#include "budget/new_year.h"
#include "budget/post_editing.h"
#include "cash/all_cash_posts.h"
#include "cash/cash_file.h"
#include "cash/period_report.h"
#include "cash/post_removal.h"
#include "core/holders.h"
#include "tests/cash/cash_test_support.h"
#include "ui/history.h"

namespace {

using namespace cash_testing;

// Tests pick these posts by position through HScroll2, 0 to 3, so their order is part of the
// expected results. A post takes two table items, name then amount, so the four fill items 0 to 7
// and the name of post 1 is item 2. The third post is of 2023: the browser holds it, but the
// summary of 2024 does not count it.
const std::vector<Post> budget_posts = {{"ut2024Tovard Nöjen p", "600"},
                                        {"in2024Familj Lön", "25000"},
                                        {"ut2023Nelma Kläder", "450"},
                                        {"ut2024Familj Mat", "3200"}};
// The names carry a whole date, month first. Two posts are of June 2024 and one of May, and the
// three fill items 0 to 5 of the cash table.
const std::vector<Post> cash_posts = {{"ut06-02-2024Tovard Nöjen p", "250"},
                                      {"in06-10-2024Familj Lön", "25000"},
                                      {"ut05-09-2024Familj Mat", "12.5"}};

// The full bytes of both files at one moment. The defaulted comparison goes through both strings,
// so one changed byte in either file makes two snapshots differ, and PrintTo lets a failed
// comparison show them as text.
struct Files {
  std::string budget;
  std::string cash;
  friend bool operator==(const Files&, const Files&) = default;
  friend void PrintTo(const Files& f, std::ostream* out) { *out << "budget:\n" << f.budget << "cash:\n" << f.cash; }
};

// A missing file gives a text of its own, so it differs from a file that exists but is empty.
Files on_disk() {
  return {std::filesystem::exists(ui::budget_file) ? read_bytes(ui::budget_file) : "<none>",
          std::filesystem::exists(ui::cash_file) ? read_bytes(ui::cash_file) : "<none>"};
}

// The items a table holds up to its end marker.
std::vector<std::string> items_of(const core::ItemTable& table) {
  // The end marker itself is copied too, so a table that ends too early or too late compares
  // unequal. Without a marker the loop stops at the last slot, and slots after the marker are left
  // out because they may hold old items.
  std::vector<std::string> items;
  for (int i = 0; i <= core::table_last_slot; ++i) {
    items.push_back(table.at(i));
    if (table.at(i) == core::end_marker) break;
  }
  return items;
}

// The file is read into a table of its own, so the form's table and its stamp stay as the handler
// under test left them.
std::vector<std::string> items_on_disk(const char* file) {
  core::ItemTable table;
  core::load_items(file, table);
  return items_of(table);
}

class TakeBack : public CashTest {
 protected:
  // Handlers are wired before the clicks, and the files are written before them too, since the
  // clicks read the budget. The fixed clock gives registered cash posts the date 06-15-2024.
  TakeBack() {
    tf.clock.date = "06-15-2024";
    app::wire_handlers(form);
    write_bytes(ui::budget_file, post_file_bytes(budget_posts));
    write_bytes(ui::cash_file, post_file_bytes(cash_posts));
    form.Command1.click();  // the year 2024 and its summary
    form.Command2.click();  // the post browser
  }
  static std::string post_file_bytes(const std::vector<Post>& posts) {
    return testing_support::post_file_bytes(posts);
  }
  // A missing step becomes a text, so a test can compare labels without first checking the
  // pointer. Labels hold the program's own encoding, which is why expected ones with Swedish
  // letters go through cp.
  std::string label(const ui::Change* step) const { return step ? step->label : "<none>"; }
  // After an undo or redo the tables in memory must hold what the files hold; otherwise the next
  // save would write the old items back over the restored file.
  void expect_tables_are_the_files() {
    EXPECT_EQ(items_of(form.budget_items), items_on_disk(ui::budget_file));
    // The cash book is in memory only once a handler has read it.
    if (!form.cash_items.stamp().file.empty()) {
      EXPECT_EQ(items_of(form.cash_items), items_on_disk(ui::cash_file));
    }
  }
};

// One kind of change: make performs it through the window as a user would, with the decimal
// separator as its last argument, and label is what the history must call the step afterwards.
struct ChangeCase {
  const char* name;
  std::function<void(TakeBack&, ui::MainWindow&, testing_support::TestForm&, char)> make;
  std::string label;  // UTF-8
};

// The parameter is the decimal separator, so each test below runs once with a comma and once with
// a point.
class EveryChange : public TakeBack {};

TEST_P(EveryChange, UndoneAndRedoneByteForByte) {
  const ChangeCase cases[] = {
      {"replace",
       [](TakeBack&, ui::MainWindow& f, testing_support::TestForm&, char s) {
         // Position 3 is ut2024Familj Mat. The new name ends in \" p\", yet the expected label has
         // the old name: a replacement is called after the post it replaced.
         f.HScroll2.set_value(3);
         f.Text1.set_text(cp("ut2024Familj Mat p"));
         f.Text2.set_text(num("3500.5", s));
         f.Command3.click();
       },
       "Ersätt budgetposten ut2024Familj Mat"},
      {"delete",
       [](TakeBack&, ui::MainWindow& f, testing_support::TestForm&, char) {
         f.HScroll2.set_value(1);
         f.Command4.click();
       },
       "Ta bort budgetposten in2024Familj Lön"},
      {"add",
       [](TakeBack&, ui::MainWindow& f, testing_support::TestForm&, char s) {
         f.Text1.set_text(cp("ut2024Nelma Böcker"));
         f.Text2.set_text(num("99.5 kr", s));
         f.Command5.click();
       },
       "Lägg upp budgetposten ut2024Nelma Böcker"},
      {"register",
       [](TakeBack&, ui::MainWindow& f, testing_support::TestForm& t, char s) {
         // The cash post's name is built from the chosen budget post and the clock: ut2024Familj
         // Mat on 06-15-2024 becomes ut06-15-2024Familj Mat. The amount must be queued before the
         // click, which asks for it.
         f.HScroll2.set_value(3);
         t.dialogs.answers.push_back(num("3187.25", s));
         f.Command6.click();
       },
       "Registrera kassaposten ut06-15-2024Familj Mat"},
      {"remove cash post",
       [](TakeBack&, ui::MainWindow& f, testing_support::TestForm& t, char) {
         // List2 has to be filled before a row can be selected in it. Row 2 of the full list is
         // the third cash post, and the queued yes answers the question the removal asks.
         cash::command8_click(f);
         f.List2.select(2);
         t.dialogs.yes_no_answers.push_back(true);
         cash::remove_selected_cash_post(f);
       },
       "Ta bort kassaposten ut05-09-2024Familj Mat"},
      {"new budget year",
       [](TakeBack&, ui::MainWindow& f, testing_support::TestForm&, char s) {
         const budget::NewYearPlan plan = budget::plan_new_year(
             f.budget_items, budget::end_index_in_table(f), {2024, {"Tov", "Nel", "Fam"}, 3}, s);
         // A failed ASSERT in a lambda leaves only the lambda. The test then goes on, and the
         // check that the files have changed stops it.
         ASSERT_TRUE(budget::add_new_year(f, plan));
       },
       "Nytt budgetår 2025"},
  };
  const Files start = on_disk();
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same files, and the two clicks below read them into the tables
    // again. The history is not emptied: a case ends with an undo, so its step lies on the redo
    // side, and the next change clears that side. The undo side therefore starts empty each time.
    write_bytes(ui::budget_file, post_file_bytes(budget_posts));
    write_bytes(ui::cash_file, post_file_bytes(cash_posts));
    // The case that removes a cash post fills List2, and this forgets that listing before the next
    // case.
    form.list2_listing = ui::CashListing::None;
    form.Command1.click();
    form.Command2.click();
    ASSERT_EQ(on_disk(), start);

    c.make(*this, form, tf, sep());
    ASSERT_TRUE(tf.dialogs.messages.empty()) << tf.dialogs.messages.front().text;
    const Files after = on_disk();
    // Without this check a change that did nothing would pass the undo test below, as the files
    // would already equal the start.
    ASSERT_NE(after, start);
    EXPECT_EQ(label(form.history.undo_step()), cp(c.label));

    cash::undo_click(form);
    // One undo moves the step from the undo side to the redo side under the same label, and the
    // files get their earlier bytes back.
    EXPECT_EQ(on_disk(), start);
    expect_tables_are_the_files();
    EXPECT_EQ(label(form.history.undo_step()), "<none>");
    EXPECT_EQ(label(form.history.redo_step()), cp(c.label));

    cash::redo_click(form);
    EXPECT_EQ(on_disk(), after);
    expect_tables_are_the_files();
    EXPECT_EQ(label(form.history.undo_step()), cp(c.label));
    EXPECT_EQ(label(form.history.redo_step()), "<none>");

    // And back once more: the tables' stamps follow the files, so the
    // undo is not taken for an outside change.
    cash::undo_click(form);
    EXPECT_EQ(on_disk(), start);
    EXPECT_TRUE(tf.dialogs.messages.empty());
  }
}

TEST_P(EveryChange, AChangeAfterAnUndoSavesOverTheUndoneFile) {
  form.HScroll2.set_value(1);
  form.Command4.click();
  cash::undo_click(form);
  // Command4 saves without reading the file first: the table's stamp is that
  // of the bytes the undo wrote, so this is no outside change.
  form.HScroll2.set_value(0);
  form.Command4.click();
  EXPECT_TRUE(tf.dialogs.messages.empty());
  std::vector<Post> expected = budget_posts;
  // Only the first post is gone. Had the table kept the state before the undo, in2024Familj Lön
  // would be missing here as well.
  expected.erase(expected.begin());
  EXPECT_EQ(read_bytes(ui::budget_file), post_file_bytes(expected));
  // And a registration, which reads the cash book first, after an undone one.
  form.HScroll2.set_value(0);
  // The budget's first post was deleted above, so position 0 is now in2024Familj Lön and the
  // registration becomes in06-15-2024Familj Lön. The one of 5 is undone, and only the one of 7 may
  // remain after the original three posts.
  tf.dialogs.answers.push_back("5");
  form.Command6.click();
  cash::undo_click(form);
  tf.dialogs.answers.push_back("7");
  form.Command6.click();
  EXPECT_TRUE(tf.dialogs.messages.empty());
  std::vector<Post> cash_expected = cash_posts;
  cash_expected.push_back({"in06-15-2024Familj Lön", "7"});
  EXPECT_EQ(read_bytes(ui::cash_file), post_file_bytes(cash_expected));
}

TEST_P(EveryChange, ANewChangeClearsTheRedoSide) {
  form.HScroll2.set_value(1);
  form.Command4.click();
  cash::undo_click(form);
  // Makes sure there is a redo step to lose; otherwise the check after the new change would prove
  // nothing.
  ASSERT_NE(form.history.redo_step(), nullptr);

  form.HScroll2.set_value(0);
  form.Command4.click();
  EXPECT_EQ(form.history.redo_step(), nullptr);
  EXPECT_EQ(label(form.history.undo_step()), cp("Ta bort budgetposten ut2024Tovard Nöjen p"));
  const Files now = on_disk();
  cash::redo_click(form);  // nothing to make again
  EXPECT_EQ(on_disk(), now);
  EXPECT_TRUE(tf.dialogs.messages.empty());
}

TEST_P(EveryChange, ASaveThatChangesNoByteIsNoStep) {
  // With both boxes empty Command3 keeps the selected post and still saves. The file is already in
  // the program's form, so the bytes before and after are equal and the history records nothing.
  form.HScroll2.set_value(2);
  form.Command3.click();  // empty boxes: the file is written as it was
  EXPECT_EQ(on_disk().budget, post_file_bytes(budget_posts));
  EXPECT_EQ(form.history.undo_step(), nullptr);
}

TEST_P(EveryChange, AHandMadeFileComesBackAsItWasWritten) {
  // Line feeds alone and a blank before a quote: a save writes the program's own form.
  const std::string hand_made = "\"ut2024Tovard N\xF6jen p\"\n \"600\"\n\"SLUT\"\n";
  // The handler has to read this file before it saves, hence the two clicks again. The save then
  // normalises line ends and blanks, which is a change of bytes though no post has changed, so it
  // becomes a step with a general label.
  write_bytes(ui::budget_file, hand_made);
  form.Command1.click();
  form.Command2.click();
  form.Command3.click();  // empty boxes: the file is only written anew
  ASSERT_NE(read_bytes(ui::budget_file), hand_made);
  EXPECT_EQ(label(form.history.undo_step()), "Spara budgetfilen");
  cash::undo_click(form);
  EXPECT_EQ(read_bytes(ui::budget_file), hand_made);
  // The hand-made bytes and the saved ones differ but read as the same items, so the table matches
  // the file in either form.
  expect_tables_are_the_files();
}

TEST_P(EveryChange, StepsAreTakenBackNewestFirst) {
  form.HScroll2.set_value(3);
  form.Command4.click();
  // The state between the two deletions. The first undo must lead here, and so must the first redo
  // after both are undone, since redo starts with the oldest undone step.
  const Files one = on_disk();
  form.HScroll2.set_value(0);
  form.Command4.click();
  cash::undo_click(form);
  EXPECT_EQ(on_disk(), one);
  cash::undo_click(form);
  EXPECT_EQ(on_disk().budget, post_file_bytes(budget_posts));
  EXPECT_EQ(form.history.undo_step(), nullptr);
  cash::redo_click(form);
  EXPECT_EQ(on_disk(), one);
}

TEST_P(EveryChange, AnOutsideChangeStopsTheUndoAndTheRedo) {
  form.HScroll2.set_value(1);
  form.Command4.click();
  // Bytes that are neither the state before the deletion nor the one after it, so neither an undo
  // nor a redo can take the file for its own.
  const std::string outside = post_file_bytes({{"ut2024Familj Hyra", "9000"}});
  write_bytes(ui::budget_file, outside);
  const std::string cash_before = read_bytes(ui::cash_file);

  cash::undo_click(form);
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text,
            cp("Filen kronbudg har ändrats utanför Kronvakt sedan ändringen. Inget har ångrats."));
  EXPECT_EQ(tf.dialogs.messages[0].style, ui::MessageStyle::Warning);
  EXPECT_EQ(read_bytes(ui::budget_file), outside);
  EXPECT_EQ(read_bytes(ui::cash_file), cash_before);
  EXPECT_NE(form.history.undo_step(), nullptr);  // still there, should the file come back

  // The redo side the same way.
  std::vector<Post> without_lon = budget_posts;
  // These are exactly the bytes the deletion left, written by hand. The undo accepts them, so what
  // counts is the file's content and not who wrote it or when.
  without_lon.erase(without_lon.begin() + 1);
  write_bytes(ui::budget_file, post_file_bytes(without_lon));
  cash::undo_click(form);
  ASSERT_EQ(read_bytes(ui::budget_file), post_file_bytes(budget_posts));
  write_bytes(ui::budget_file, outside);
  // The first refusal is still in the list, and the count of one below is meant for the redo's
  // message alone.
  tf.dialogs.messages.clear();
  cash::redo_click(form);
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text,
            cp("Filen kronbudg har ändrats utanför Kronvakt sedan ändringen. Inget har gjorts om."));
  EXPECT_EQ(read_bytes(ui::budget_file), outside);
}

TEST_P(EveryChange, SavesInOneScopeAreOneStepOfBothFiles) {
  const Files start = on_disk();
  {
    // The step is complete when the scope closes at the end of this block, so the history is
    // examined only after it. The saves return something that is false on success, and their
    // number is the index of the last item: 7 for four posts, 5 for three.
    const ui::ChangeScope step(form.history, "Flytta");
    form.budget_items.set(0, cp("ut2024Tovard Bio"));
    ASSERT_FALSE(budget::save_budget(form, 7));
    form.budget_items.set(2, cp("in2024Familj Lön p"));
    ASSERT_FALSE(budget::save_budget(form, 7));  // the same file twice
    form.cash_items.set(0, cp("ut06-02-2024Tovard Bio"));
    ASSERT_FALSE(cash::save_cash(form, 5));
  }
  const Files after = on_disk();
  // Three saves give two files. The two budget saves are merged into one entry with the bytes
  // before the first and after the second, so one undo passes over the state between them.
  ASSERT_EQ(form.history.undo_step()->files.size(), 2u);
  cash::undo_click(form);
  EXPECT_EQ(on_disk(), start);
  EXPECT_EQ(form.history.undo_step(), nullptr);
  cash::redo_click(form);
  EXPECT_EQ(on_disk(), after);
}

TEST_P(EveryChange, AHandlerInsideAWiderChangeIsPartOfItsStep) {
  const Files start = on_disk();
  {
    const ui::ChangeScope step(form.history, "Importera");
    form.HScroll2.set_value(1);
    form.Command4.click();  // opens a scope of its own
    form.cash_items.set(0, cp("ut06-02-2024Tovard Bio"));
    ASSERT_FALSE(cash::save_cash(form, 5));
  }
  ASSERT_NE(form.history.undo_step(), nullptr);
  // The outer scope gives the step its label; the one Command4 opens adds its file to that step
  // and leaves no step of its own.
  EXPECT_EQ(form.history.undo_step()->label, "Importera");
  cash::undo_click(form);
  EXPECT_EQ(on_disk(), start);
  EXPECT_EQ(form.history.undo_step(), nullptr);
}

TEST_P(EveryChange, AFileTheChangeMadeIsRemovedByTheUndoAndMadeAgainByTheRedo) {
  ASSERT_TRUE(cash::load_cash(form).ok());
  std::filesystem::remove(ui::cash_file);
  // The load tied the table's stamp to the file that has just been removed. The default stamp cuts
  // that tie, so the save makes a new file.
  form.cash_items.stamp() = core::FileStamp{};
  ASSERT_FALSE(cash::save_cash(form, 5));
  const std::string made = read_bytes(ui::cash_file);
  ASSERT_EQ(form.history.undo_step()->files.size(), 1u);
  // No value means that there was no file, which an empty string could not tell from an empty
  // file. It is what makes the undo remove the file.
  EXPECT_EQ(form.history.undo_step()->files[0].before, std::nullopt);
  cash::undo_click(form);
  EXPECT_FALSE(std::filesystem::exists(ui::cash_file));
  cash::redo_click(form);
  EXPECT_EQ(read_bytes(ui::cash_file), made);
  cash::undo_click(form);
  // A file put there meanwhile is never removed.
  write_bytes(ui::cash_file, "\"SLUT\"\r\n");
  tf.dialogs.messages.clear();
  cash::redo_click(form);
  EXPECT_EQ(read_bytes(ui::cash_file), "\"SLUT\"\r\n");
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
}

TEST_P(EveryChange, ASaveOutsideAnyScopeIsAStepOfItsOwn) {
  form.budget_items.set(0, cp("ut2024Tovard Bio"));
  ASSERT_FALSE(budget::save_budget(form, 7));
  // With no scope open to name the change, the save makes a step labelled with the file's name.
  EXPECT_EQ(label(form.history.undo_step()), cp("Ändring i kronbudg"));
}

TEST_P(EveryChange, AFileThatCannotBeWrittenBackLeavesEveryFileAsItWas) {
  {
    const ui::ChangeScope step(form.history, "Flytta");
    form.budget_items.set(0, cp("ut2024Tovard Bio"));
    ASSERT_FALSE(budget::save_budget(form, 7));
    form.cash_items.set(0, cp("ut06-02-2024Tovard Bio"));
    ASSERT_FALSE(cash::save_cash(form, 5));
  }
  const Files after = on_disk();
  // The undo writes kronkass first, then stops at kronbudg.
  ASSERT_EQ(::chmod(ui::budget_file, 0444), 0);
  cash::undo_click(form);
  ::chmod(ui::budget_file, 0644);
  // The cash book had already been undone when the budget failed, so this holds only if its bytes
  // were put back. The step stays on the undo side and can be tried again.
  EXPECT_EQ(on_disk(), after);
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_NE(tf.dialogs.messages[0].text.find(cp("Inget har ångrats.")), std::string::npos);
  expect_tables_are_the_files();
  EXPECT_EQ(label(form.history.undo_step()), "Flytta");
}

// ---- The window after an undo ----------------------------------------------

TEST_P(EveryChange, TheYearSummaryAndTheBrowserShowTheFileAgain) {
  const std::vector<std::string> list1_before = form.List1.lines();
  const std::string sums_before = form.antal.caption() + "|" + form.fa_sum.caption() + "|" +
                                  form.in_sum.caption() + "|" + form.kv_sum.caption();
  form.HScroll2.set_value(3);  // the last post
  form.Command4.click();
  // The scroll bar's top is the last position: three posts left give 0 to 2, and the undo brings
  // it back to 3.
  ASSERT_EQ(form.HScroll2.max(), 2);

  cash::undo_click(form);
  EXPECT_EQ(form.List1.lines(), list1_before);
  EXPECT_EQ(form.antal.caption() + "|" + form.fa_sum.caption() + "|" + form.in_sum.caption() + "|" +
                form.kv_sum.caption(),
            sums_before);
  EXPECT_EQ(form.HScroll2.max(), 3);
  EXPECT_EQ(form.post_line(3), "ut2024Familj Mat  3200");

  // Redo: the browser's selection is clamped to the posts that remain.
  form.HScroll2.set_value(3);
  // The selection stands at 3 when the post there disappears, so it moves to 2, which is the 2023
  // post. List1 then has two lines, since only two of the three posts left are of 2024.
  cash::redo_click(form);
  EXPECT_EQ(form.HScroll2.max(), 2);
  EXPECT_EQ(form.HScroll2.value(), 2);
  EXPECT_EQ(form.v_post.caption(), cp("ut2023Nelma Kläder  450"));
  EXPECT_EQ(form.List1.lines().size(), 2u);
}

TEST_P(EveryChange, List2IsListedAgainByTheViewThatFilledIt) {
  for (const ui::CashListing view : {ui::CashListing::Month, ui::CashListing::All}) {
    SCOPED_TRACE(view == ui::CashListing::Month ? "month" : "all");
    // The month view is set to June 2024, where the clock's date also falls. The registered post
    // therefore shows in both views, and each grows by one line.
    form.HScroll3.set_value(2024);
    form.HScroll4.set_value(6);
    const auto list = [&] {
      if (view == ui::CashListing::Month) {
        cash::command7_click(form);
      } else {
        cash::command8_click(form);
      }
    };
    list();
    const std::vector<std::string> before = form.List2.lines();
    const std::string count_before = form.checker1.caption();
    form.HScroll2.set_value(0);
    tf.dialogs.answers.push_back("300");
    form.Command6.click();
    // Listed again after the registration, so that List2 shows the new post before the undo has to
    // take it away.
    list();
    ASSERT_EQ(form.List2.lines().size(), before.size() + 1);

    cash::undo_click(form);
    EXPECT_EQ(form.list2_listing, view);
    EXPECT_EQ(form.List2.lines(), before);
    EXPECT_EQ(form.checker1.caption(), count_before);
    cash::redo_click(form);
    EXPECT_EQ(form.List2.lines().size(), before.size() + 1);
    // Puts the cash book back so that the second view starts from the same posts as the first.
    cash::undo_click(form);
  }
}

INSTANTIATE_TEST_SUITE_P(Separators, EveryChange, ::testing::Values(',', '.'), separator_name);

}  // namespace

namespace {

// The steps kept are bounded by their bytes: the oldest go first, the newest
// stays however large it is.
TEST(HistoryBound, TheOldestStepsGoPastTheBoundAndNeverTheNewest) {
  const std::string label = ui::plain_change_label("kronkass");
  // One step: the label, the name, 40 bytes before and 40 after.
  const std::size_t step = label.size() + 8 + 80;
  ui::History history(3 * step);
  // Five steps, from a to e, each beginning with the bytes the one before ended with. Those of a
  // and b are dropped, c, d and e stay, and the newest ends in f.
  for (char c = 'a'; c <= 'e'; ++c) {
    history.record("kronkass", std::string(40, c), std::string(40, static_cast<char>(c + 1)));
  }
  EXPECT_EQ(history.undo_steps(), 3u);
  ASSERT_NE(history.undo_step(), nullptr);
  EXPECT_EQ(history.undo_step()->files.front().after, std::string(40, 'f'));

  // A step larger than the bound is kept alone.
  history.record("kronkass", std::string(4 * step, 'x'), "y");
  EXPECT_EQ(history.undo_steps(), 1u);
  EXPECT_EQ(history.undo_step()->files.front().after, "y");

  // Within the bound nothing is forgotten.
  ui::History roomy;
  // The default bound has room for a thousand such steps, each with at most seven bytes of
  // content: the last goes from 999 to 1000.
  for (int i = 0; i < 1000; ++i) roomy.record("kronkass", std::to_string(i), std::to_string(i + 1));
  EXPECT_EQ(roomy.undo_steps(), 1000u);
}

}  // namespace
