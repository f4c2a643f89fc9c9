// A month of a closed year is reported from its archive file as well as from
// kronkass, in the window and on paper; the list of all posts shows kronkass
// alone, and a line that came from the archive is never removed.

#include <gtest/gtest.h>

#include <filesystem>

#include "cash/all_cash_posts.h"
#include "cash/month_report.h"
#include "cash/period_report.h"
#include "cash/post_removal.h"
#include "tests/cash/cash_test_support.h"
#include "ui/cash_archive.h"

namespace {

using namespace cash_testing;
namespace fs = std::filesystem;

// The only expense budget sums to 50, while the fixture holds a total of 500 in the window. The
// gap shows which of the two a report compares with.
const std::vector<Post> budget = {
    {"ut2025Tovard Kaffe", "50"},
    {"in2025Familj Lön", "20000"},
};

// kronkass after a move: one post of 2025 came in after it (registered with
// the clock set back), and this year's.
const std::vector<Post> kronkass = {
    {"in02-20-2025Familj Lön", "100"},
    {"ut03-01-2026Nelma Mat", "300"},
};

// Puts the same year in both places: three posts of 2025 in the archive file and a late one in
// kronkass. February 2025 therefore has to be gathered from both. gtest builds a new fixture for
// each test and separator, so a test may overwrite these files freely.
class ArchivedMonth : public CashTest {
 protected:
  ArchivedMonth() {
    write_cash(kronkass);
    fs::create_directory(ui::archive_folder);
    write_bytes(ui::archive_file(2025), cash_bytes(archive_2025()));
    hold_budget(form, budget, 0);
    // The window's month report takes its expense difference from this held 500, not from the
    // budget posts.
    hold_totals(form, "20000", "500", "19500", ui::green);
  }
  // A method and not a constant like kronkass, because n() writes 410.5 with the decimal separator
  // the running test was given.
  std::vector<Post> archive_2025() const {
    return {{"in01-25-2025Familj Lön", "20000"},
            {"ut02-03-2025Nelma Mat", n("410.5")},
            {"ut02-28-2025Tovard Kaffe", "35"}};
  }
  // Sets only the captions the report reads; nothing is listed until command7_click runs, so call
  // this first.
  void choose(int year, int month) {
    form.v_year.set_caption(std::to_string(year));
    form.v_manad.set_caption(std::to_string(month));
  }
};

// One month to report and what the window should then show. The entries of archived match those of
// lines one to one, and single is the state of Check1.
struct MonthCase {
  const char* name;
  int year, month;
  bool single;
  std::vector<std::string> lines;  // UTF-8, amounts with a point
  std::vector<bool> archived;
  std::string count, expenses, income, expense_difference;
};

TEST_P(ArchivedMonth, Command7ListsAndCountsTheArchiveAndKronkass) {
  // February 2025 gives 410.5 + 35 = 445.5 out and 500 - 445.5 = 54.5 left. With Check1 set, only
  // Tovard Kaffe counts, against its own budget: 50 - 35 = 15.
  const MonthCase cases[] = {
      {"archive and kronkass", 2025, 2, false,
       {"Nelma Mat  410.5", "Tovard Kaffe  35", "Familj Lön  100"}, {true, true, false},
       "3", "445.5", "100", "54.5"},
      {"archive alone", 2025, 1, false, {"Familj Lön  20000"}, {true}, "1", "0", "20000", "500"},
      {"single post", 2025, 2, true, {"Tovard Kaffe  35"}, {true}, "1", "35", "0", "15"},
      {"a year without an archive file", 2026, 3, false, {"Nelma Mat  300"}, {false}, "1", "300", "0", "200"},
      {"a month the archive has no post of", 2025, 7, false, {}, {}, "0", "0", "0", "500"},
  };
  for (const MonthCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set in both directions, since the cases share one form and the single-post case would
    // otherwise carry over to those after it.
    form.Check1.set_value(c.single ? 1 : 0);
    choose(c.year, c.month);
    cash::command7_click(form);

    std::vector<std::string> lines;
    for (const std::string& line : c.lines) lines.push_back(cp(n(line)));
    EXPECT_EQ(form.List2.lines(), lines);
    // The flag kept with each listed post is what later decides whether its line may be removed,
    // so it is checked line by line.
    std::vector<bool> archived;
    for (const ui::ListedCashPost& post : form.list2_posts) archived.push_back(post.archived);
    EXPECT_EQ(archived, c.archived);
    EXPECT_EQ(form.checker1.caption(), c.count);
    EXPECT_EQ(form.Label13.caption(), n(c.expenses));
    EXPECT_EQ(form.v_kin.caption(), n(c.income));
    EXPECT_EQ(form.Label15.caption(), n(c.expense_difference));
    // Holds for 2026 as well: a year with no archive file is a normal case and gives no message.
    EXPECT_TRUE(tf.dialogs.messages.empty());
  }
  // Reading changed no file.
  EXPECT_EQ(read_bytes(ui::cash_file), cash_bytes(kronkass));
  EXPECT_EQ(read_bytes(ui::archive_file(2025)), cash_bytes(archive_2025()));
}

TEST_P(ArchivedMonth, ThePrintedReportHasTheSamePosts) {
  choose(2025, 2);
  core::ItemTable cash;
  const core::LoadResult loaded = core::load_items(ui::cash_file, cash);
  core::ItemTable archive;
  const core::LoadResult archived = ui::load_archive_part(".", 2025, 1, archive);
  // The end indexes below bound the tables, so both loads must have succeeded before they are
  // used.
  ASSERT_TRUE(loaded.ok() && archived.ok());
  const cash::MonthReport printed =
      cash::printed_month_report(form, cash, loaded.end_index, form.budget_items, form.budget_last + 1,
                                 {{&archive, archived.end_index, true}});
  std::vector<std::string> lines;
  for (const cash::ReportPost& post : printed.posts) lines.push_back(post.line);
  // The archive's posts come before those of kronkass, although kronkass is passed first and the
  // archive last.
  EXPECT_EQ(lines, (std::vector<std::string>{cp("Nelma Mat  " + n("410.5")), "Tovard Kaffe  35",
                                             cp("Familj Lön  100")}));
  EXPECT_EQ(printed.posts.at(0).date, "02-03-2025");
  EXPECT_EQ(printed.count, "3");
  EXPECT_EQ(printed.registered_expenses, n("445.5"));
  EXPECT_EQ(printed.registered_income, "100");
  // Against the 2025 budget summed from the posts: 50 out, 20000 in.
  EXPECT_EQ(printed.budgeted_expenses, "50");
  // 50 - 445.5 = -395.5, where the window shows 54.5 for the same posts because it starts from the
  // held 500.
  EXPECT_EQ(printed.expense_difference.text, n("-395.5"));
}

// kronkass is still readable and has a post of this month, yet nothing is listed: a report without
// the archive's share would look complete and be wrong.
TEST_P(ArchivedMonth, AnUnreadableArchiveFileIsReportedAndTheWindowStays) {
  write_bytes(ui::archive_file(2025), "\"ut02-03-2025Nelma Mat\"\r\n");  // no end marker
  choose(2025, 2);
  cash::command7_click(form);
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_NE(tf.dialogs.messages[0].text.find("kassaarkiv/kronkass-2025"), std::string::npos);
  EXPECT_TRUE(form.List2.lines().empty());
  EXPECT_EQ(form.list2_listing, ui::CashListing::None);
}

TEST_P(ArchivedMonth, AllCashPostsListsKronkassAlone) {
  cash::command8_click(form);
  // These lines keep the date and the in/ut prefix, which the month report leaves out.
  EXPECT_EQ(form.List2.lines(),
            (std::vector<std::string>{cp("in02-20-2025Familj Lön  100"), cp("ut03-01-2026Nelma Mat  300")}));
  EXPECT_EQ(form.checker1.caption(), "2");
}

TEST_P(ArchivedMonth, ALineFromTheArchiveIsNotRemovedAndOneFromKronkassIs) {
  choose(2025, 2);
  cash::command7_click(form);
  form.List2.select(0);
  cash::remove_selected_cash_post(form);
  // The refusal comes before the yes/no question, so the user is never asked to confirm a removal
  // that will not happen.
  EXPECT_TRUE(tf.dialogs.questions.empty());
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text,
            cp("Kassaposten ut02-03-2025Nelma Mat ligger i arkivet (kassaarkiv/kronkass-2025) och tas inte bort "
               "härifrån. Bara posterna i kassafilen kronkass kan tas bort."));
  EXPECT_EQ(read_bytes(ui::archive_file(2025)), cash_bytes(archive_2025()));
  EXPECT_EQ(read_bytes(ui::cash_file), cash_bytes(kronkass));

  // The line of kronkass in the same listing goes, asked first.
  form.List2.select(2);
  // Queued before the call, which asks its question while it runs. The line chosen is third in the
  // listing but first in kronkass, so the removal cannot go by list position.
  tf.dialogs.yes_no_answers = {true};
  cash::remove_selected_cash_post(form);
  EXPECT_EQ(tf.dialogs.questions.size(), 1u);
  EXPECT_EQ(read_bytes(ui::cash_file), cash_bytes({kronkass[1]}));
  EXPECT_EQ(read_bytes(ui::archive_file(2025)), cash_bytes(archive_2025()));
  // The listing is rebuilt after the removal: 3 lines less the one from kronkass.
  EXPECT_EQ(form.List2.lines().size(), 2u);  // listed again: the two archived posts
}

// A year kept in two files: the window's report and the printed one read
// both in order, each line knows its file, and a second file that cannot be
// read is named.
TEST_P(ArchivedMonth, AYearInTwoFilesIsReadInOrderAndEachLineKnowsItsFile) {
  const std::vector<Post> all = archive_2025();
  // The split falls inside February: 02-03 stays in the first file and 02-28 goes to the second,
  // so the month is whole only if both are read.
  write_bytes(ui::archive_file(2025), cash_bytes({all[0], all[1]}));
  write_bytes(ui::archive_file(2025, 2), cash_bytes({all[2]}));
  choose(2025, 2);
  cash::command7_click(form);
  EXPECT_EQ(form.List2.lines(), (std::vector<std::string>{cp("Nelma Mat  " + n("410.5")), "Tovard Kaffe  35",
                                                          cp("Familj Lön  100")}));
  EXPECT_EQ(form.checker1.caption(), "3");
  EXPECT_EQ(form.Label13.caption(), n("445.5"));
  ASSERT_EQ(form.list2_posts.size(), 3u);
  // Second in the listing but number 0, since the post is the first in its own file; the part, 2,
  // tells which file that is.
  EXPECT_EQ(form.list2_posts[1], (ui::ListedCashPost{0, cp("ut02-28-2025Tovard Kaffe"), "35", true, 2}));
  EXPECT_EQ(form.list2_posts[0].part, 1);

  form.List2.select(1);
  cash::remove_selected_cash_post(form);
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(tf.dialogs.messages[0].text,
            cp("Kassaposten ut02-28-2025Tovard Kaffe ligger i arkivet (kassaarkiv/kronkass-2025-2) och tas inte "
               "bort härifrån. Bara posterna i kassafilen kronkass kan tas bort."));
  EXPECT_EQ(read_bytes(ui::archive_file(2025, 2)), cash_bytes({all[2]}));

  ui::ArchiveYear year;
  // A true result is an error, so false means every file of the year was loaded.
  ASSERT_FALSE(ui::load_archive_year(".", 2025, year));
  core::ItemTable cash;
  const core::LoadResult loaded = core::load_items(ui::cash_file, cash);
  // cash_parts() hands over all the year's files at once, where the earlier printed report lists
  // its single part by hand.
  const cash::MonthReport printed = cash::printed_month_report(form, cash, loaded.end_index, form.budget_items,
                                                               form.budget_last + 1, year.cash_parts());
  EXPECT_EQ(printed.count, "3");
  EXPECT_EQ(printed.registered_expenses, n("445.5"));

  write_bytes(ui::archive_file(2025, 2), "\"ut02-28-2025Tovard Kaffe\"\r\n");  // no end marker
  // The refusal from the removal above is still held and would make the count below 2.
  tf.dialogs.messages.clear();
  cash::command7_click(form);
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  // The full name with -2 is searched for, as kronkass-2025 alone would also match a message about
  // the first file.
  EXPECT_NE(tf.dialogs.messages[0].text.find("kassaarkiv/kronkass-2025-2"), std::string::npos);
}

// Runs each test of the fixture twice, with 410,5 and with 410.5 in the files and captions.
INSTANTIATE_TEST_SUITE_P(Separators, ArchivedMonth, ::testing::Values(',', '.'), separator_name);

}  // namespace
