// Years of use by a household that registers twice a day, about 730 posts a
// year, in a cash book of 500: closed months move to the archive in July and
// the rest of the year in January. No move is ever refused, kronkass never
// fills, and every archived month is reported whole by Command7, the year
// overview and the export, each reading the year's archive files in order.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cash/archive.h"
#include "cash/period_report.h"
#include "cash/registration.h"
#include "export/folder_export.h"
#include "overview/year_overview.h"
#include "tests/cash/cash_test_support.h"
#include "ui/cash_archive.h"

namespace {

using namespace cash_testing;

// Posts registered in a month: 61 in January to October, 60 in November and
// December, 730 in all.
int posts_in(int month) { return month <= 10 ? 61 : 60; }

// Post k of a month, two a day, each of the month of its own amount, k + 1.
Post post_of(int year, int month, int k) {
  char date[11];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", month, k / 2 + 1, year);
  return {std::string("ut") + date + "Familj Mat", std::to_string(k + 1)};
}

std::vector<Post> months_of(int year, int first, int last) {
  std::vector<Post> posts;
  for (int m = first; m <= last; ++m) {
    for (int k = 0; k < posts_in(m); ++k) posts.push_back(post_of(year, m, k));
  }
  return posts;
}

// The sum of a month's amounts, 1 to n.
int month_sum(int month) { return posts_in(month) * (posts_in(month) + 1) / 2; }

// A registration of the household's, as kronkass would take it: never past
// its 500 posts.
void register_posts(std::vector<Post>& kronkass, const std::vector<Post>& posts) {
  kronkass.insert(kronkass.end(), posts.begin(), posts.end());
  ASSERT_LE(kronkass.size(), 500u) << "kronkass would be full";
  write_cash(kronkass);
}

// The move on `today`, with or without this year's closed months: every
// post it names moves, and the household is told so, no refusal.
void move(std::vector<Post>& kronkass, const std::string& today, bool closed_months, std::size_t moving) {
  SCOPED_TRACE("move on " + today);
  testing_support::TestForm tf{',', today};
  std::string shown;
  cash::move_to_archive(*tf, [&](const ui::ArchiveChoice& choice) {
    shown = closed_months ? choice.months_text : choice.years_text;
    return std::optional<bool>(closed_months);
  });
  EXPECT_EQ(shown.find(cp("flyttas inte")), std::string::npos) << shown;
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  const std::size_t left = kronkass.size() - moving;
  EXPECT_EQ(tf.dialogs.messages[0].text,
            cp(std::to_string(moving) + " poster har flyttats till arkivet i mappen kassaarkiv. Kvar i kassafilen " +
               "kronkass: " + std::to_string(left) + (left == 1 ? " post." : " poster.")));
  kronkass.erase(kronkass.begin(), kronkass.begin() + static_cast<std::ptrdiff_t>(moving));
  EXPECT_EQ(read_bytes(ui::cash_file), cash_bytes(kronkass));
}

TEST(ArchiveYearByYear, ThreeYearsOf730PostsNeverFillTheCashBook) {
  testing_support::TemporaryFolder folder;
  write_bytes(ui::budget_file, cash_bytes({}));
  std::vector<Post> kronkass;
  for (int year = 2024; year <= 2026; ++year) {
    const std::string y = std::to_string(year);
    // January's first 20 posts, then the year gone by moves.
    const std::vector<Post> january = months_of(year, 1, 1);
    register_posts(kronkass, {january.begin(), january.begin() + 20});
    if (year > 2024) move(kronkass, "01-21-" + y, false, 364);
    std::vector<Post> rest = {january.begin() + 20, january.end()};
    for (const Post& post : months_of(year, 2, 6)) rest.push_back(post);
    register_posts(kronkass, rest);
    // July: January to June move, and the cash book is empty again.
    move(kronkass, "07-01-" + y, true, 366);
    register_posts(kronkass, months_of(year, 7, 12));
  }
  const std::vector<Post> january_2027 = months_of(2027, 1, 1);
  register_posts(kronkass, {january_2027.begin(), january_2027.begin() + 20});
  move(kronkass, "01-21-2027", false, 364);

  EXPECT_EQ(ui::archived_years("."), (std::vector<int>{2024, 2025, 2026}));
  for (int year = 2024; year <= 2026; ++year) {
    SCOPED_TRACE(year);
    // The first file filled in January, the rest in a second one.
    EXPECT_EQ(ui::archive_parts(".", year), (std::vector<int>{1, 2}));
    const std::vector<Post> all = months_of(year, 1, 12);
    EXPECT_EQ(read_bytes(ui::archive_file(year)), cash_bytes({all.begin(), all.begin() + 500}));
    EXPECT_EQ(read_bytes(ui::archive_file(year, 2)), cash_bytes({all.begin() + 500, all.end()}));
  }

  // Every archived month, whole, in the window's report and the overview;
  // September falls on both sides of the second file.
  testing_support::TestForm tf{',', "01-22-2027"};
  ui::MainWindow& form = *tf;
  hold_budget(form, {{"ut2027Familj Mat", "4000"}}, 0);
  for (int year = 2024; year <= 2026; ++year) {
    const overview::LoadedOverview loaded = overview::load_year_overview(year, ',', "01-22-2027");
    ASSERT_TRUE(loaded.overview) << year;
    for (int month = 1; month <= 12; ++month) {
      SCOPED_TRACE(std::to_string(month) + "/" + std::to_string(year));
      form.v_year.set_caption(std::to_string(year));
      form.v_manad.set_caption(std::to_string(month));
      cash::command7_click(form);
      EXPECT_EQ(form.checker1.caption(), std::to_string(posts_in(month)));
      EXPECT_EQ(form.Label13.caption(), std::to_string(month_sum(month)));
      ASSERT_EQ(form.List2.lines().size(), static_cast<std::size_t>(posts_in(month)));
      EXPECT_EQ(form.List2.lines().front(), "Familj Mat  1");
      EXPECT_EQ(form.List2.lines().back(), "Familj Mat  " + std::to_string(posts_in(month)));
      const overview::MonthFigures& figures = loaded.overview->months[static_cast<std::size_t>(month - 1)];
      EXPECT_EQ(figures.posts, posts_in(month));
      EXPECT_EQ(figures.expense.value, month_sum(month));
    }
  }

  // The export has every post once, the archive's years first.
  const auto exported = exporting::render_export(".", ',', core::Holders::standard());
  ASSERT_TRUE(std::holds_alternative<exporting::RenderedExport>(exported));
  const std::string& book = std::get<exporting::RenderedExport>(exported).cash_book;
  std::size_t lines = 0;
  for (char c : book) lines += c == '\n' ? 1 : 0;
  EXPECT_EQ(lines, 1 + 3u * 730 + 20);  // the heading, the archive, kronkass

  // And the cash book takes the next registration without a word of room.
  form.antal.set_caption("1");
  tf.dialogs.answers = {"55"};
  cash::command6_click(form);
  EXPECT_TRUE(tf.dialogs.messages.empty());
  kronkass.push_back({"ut01-22-2027Familj Mat", "55"});
  EXPECT_EQ(read_bytes(ui::cash_file), cash_bytes(kronkass));
}

}  // namespace
