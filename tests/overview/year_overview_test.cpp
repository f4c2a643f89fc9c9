#include "overview/year_overview.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "app/wiring.h"
#include "budget/year_summary.h"
#include "cash/period_report.h"
#include "core/conversions.h"
#include "core/cp1252.h"
#include "tests/support/fake_platform.h"
#include "tests/support/posts.h"
#include "ui/data_files.h"

namespace {

using testing_support::fixture;
using testing_support::num;
using testing_support::read_bytes;
using testing_support::TemporaryFolder;
using testing_support::TestForm;
using testing_support::write_bytes;

// The fixture year: budget and cash posts of 2026 and 2025, amounts with a
// comma, a point and a word, posts of no holder, of no direction, of a
// thirteenth month and too short to carry a date.
void write_fixture_files() {
  write_bytes(ui::budget_file, read_bytes(fixture("overview_budget")));
  write_bytes(ui::cash_file, read_bytes(fixture("overview_cash")));
}

// By default a day after the fixture years, when every month of them has begun.
overview::YearOverview load(int year, char separator, const std::string& today = "01-15-2027") {
  const overview::LoadedOverview loaded = overview::load_year_overview(year, separator, today);
  EXPECT_FALSE(loaded.error.has_value());
  return loaded.overview.value_or(overview::YearOverview{});
}

struct ParityCase {
  char separator;
  std::string today;  // Command1 opens this year
  int year;           // the budget year and the report year
};

class ParityWithTheMonthReport : public ::testing::TestWithParam<ParityCase> {};

// Each month as Command7 shows it, with the budget panel on the same year,
// against the model: every field's caption and both comparison colours.
TEST_P(ParityWithTheMonthReport, EveryMonthOfTheYear) {
  const ParityCase& c = GetParam();
  TemporaryFolder folder;
  write_fixture_files();
  TestForm tf(c.separator, c.today);
  ui::MainWindow& form = *tf;
  app::wire_handlers(form);
  form.Command1.click();
  form.HScroll1.set_value(c.year);
  ASSERT_EQ(form.byear.caption(), std::to_string(c.year));
  form.HScroll3.set_value(c.year);
  cash::hscroll3_change(form);

  const overview::YearOverview model = load(c.year, c.separator);
  ASSERT_EQ(model.year, c.year);
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE("month " + std::to_string(m));
    form.HScroll4.set_value(m);
    cash::hscroll4_change(form);
    form.Command7.click();
    const overview::MonthFigures& month = model.months[m - 1];
    EXPECT_EQ(month.month, m);
    EXPECT_EQ(month.expense.text, form.Label13.caption());
    EXPECT_EQ(month.income.text, form.v_kin.caption());
    EXPECT_EQ(month.budget_expense.text, form.Label14.caption());
    EXPECT_EQ(month.budget_income.text, form.Label21.caption());
    EXPECT_EQ(month.expense_difference.text, form.Label15.caption());
    EXPECT_EQ(month.income_difference.text, form.Label18.caption());
    EXPECT_EQ(month.expense_difference.held() ? ui::green : ui::red, form.Label15.background());
    EXPECT_EQ(month.income_difference.held() ? ui::green : ui::red, form.Label18.background());
    EXPECT_EQ(core::number_text(month.posts, c.separator), form.checker1.caption());
  }
  // The budget lines are the year summary's own fields.
  const core::Holders holders = core::Holders::standard();
  const auto slot = [&](const char* name) { return holders.slot_of_word(name).value(); };
  EXPECT_EQ(model.expenses_of(slot("Tovard")).budget_month.text, form.tv_sum.caption());
  EXPECT_EQ(model.expenses_of(slot("Nelma")).budget_month.text, form.nm_sum.caption());
  EXPECT_EQ(model.expenses_of(slot("Familj")).budget_month.text, form.fa_sum.caption());
  EXPECT_EQ(model.income.budget_month.text, form.in_sum.caption());
  EXPECT_EQ(model.expense.budget_month.text, form.to_sum.caption());
  EXPECT_EQ(model.result.budget_month.text, form.kv_sum.caption());
  EXPECT_EQ(model.result.budget_month.held() ? ui::green : ui::red, form.kv_sum.background());
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, ParityWithTheMonthReport,
                         ::testing::Values(ParityCase{',', "03-15-2026", 2026},
                                           ParityCase{'.', "03-15-2026", 2026},
                                           ParityCase{',', "03-15-2026", 2025},
                                           ParityCase{'.', "11-30-2025", 2025}));

// Months of the fixture year worked out by hand, under both separators: with
// a point, "450,50" is worth 450 and "0,2" nothing.
struct MonthCase {
  char separator;
  int month;
  int posts;
  const char* income;
  const char* expense;
  const char* income_difference;
  const char* expense_difference;
  bool income_held, expense_held;
};

class FixtureMonths : public ::testing::TestWithParam<MonthCase> {};

TEST_P(FixtureMonths, AsWorkedOut) {
  const MonthCase& c = GetParam();
  TemporaryFolder folder;
  write_fixture_files();
  const overview::MonthFigures month = load(2026, c.separator).months[c.month - 1];
  const char s = c.separator;
  EXPECT_EQ(month.posts, c.posts);
  EXPECT_EQ(month.income.text, num(c.income, s));
  EXPECT_EQ(month.expense.text, num(c.expense, s));
  EXPECT_EQ(month.budget_income.text, "26200");
  EXPECT_EQ(month.budget_expense.text, s == ',' ? "12250" : "12249.5");
  EXPECT_EQ(month.income_difference.text, num(c.income_difference, s));
  EXPECT_EQ(month.expense_difference.text, num(c.expense_difference, s));
  EXPECT_EQ(month.income_difference.held(), c.income_held);
  EXPECT_EQ(month.expense_difference.held(), c.expense_held);
}

INSTANTIATE_TEST_SUITE_P(
    Year2026, FixtureMonths,
    ::testing::Values(
        MonthCase{',', 1, 2, "25000", "8000", "-1200", "4250", false, true},
        MonthCase{'.', 1, 2, "25000", "8000", "-1200", "4249.5", false, true},
        MonthCase{',', 2, 3, "25000", "650.5", "-1200", "11599.5", false, true},
        MonthCase{'.', 2, 3, "25000", "650", "-1200", "11599.5", false, true},
        MonthCase{',', 3, 4, "1200", "700.3", "-25000", "11549.7", false, true},
        MonthCase{'.', 3, 4, "1200", "700.1", "-25000", "11549.4", false, true},
        // A post of no direction is counted and summed nowhere.
        MonthCase{',', 4, 1, "0", "0", "-26200", "12250", false, true},
        // A post of no holder is still an expense of its month.
        MonthCase{'.', 6, 1, "0", "300", "-26200", "11949.5", false, true},
        MonthCase{',', 7, 0, "0", "0", "-26200", "12250", false, true},
        MonthCase{',', 12, 1, "0", "30000", "-26200", "-17750", false, false},
        MonthCase{'.', 12, 1, "0", "30000", "-26200", "-17750.5", false, false}));

struct LineCase {
  char separator;
  std::vector<std::array<const char*, 4>> lines;  // budget month, year, registered, difference
};

class FixtureYearLines : public ::testing::TestWithParam<LineCase> {};

// Tovard, Nelma, Familj, all incomes, all expenses, the result: the budget
// counts for each of the twelve months.
TEST_P(FixtureYearLines, AsWorkedOut) {
  const LineCase& c = GetParam();
  TemporaryFolder folder;
  write_fixture_files();
  const overview::YearOverview o = load(2026, c.separator);
  const auto slot = [&](const char* name) { return o.holders.slot_of_word(name).value(); };
  const overview::YearLine* lines[] = {&o.expenses_of(slot("Tovard")), &o.expenses_of(slot("Nelma")),
                                       &o.expenses_of(slot("Familj")), &o.income, &o.expense, &o.result};
  ASSERT_EQ(c.lines.size(), std::size(lines));
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i));
    EXPECT_EQ(lines[i]->budget_month.text, num(c.lines[i][0], c.separator));
    EXPECT_EQ(lines[i]->budget_year.text, num(c.lines[i][1], c.separator));
    EXPECT_EQ(lines[i]->registered.text, num(c.lines[i][2], c.separator));
    EXPECT_EQ(lines[i]->difference.text, num(c.lines[i][3], c.separator));
    EXPECT_EQ(lines[i]->difference.held(), c.lines[i][3][0] != '-');
  }
}

INSTANTIATE_TEST_SUITE_P(
    Year2026, FixtureYearLines,
    ::testing::Values(LineCase{',',
                               {{{"600", "7200", "1150.5", "6049.5"}},
                                {{"150.5", "1806", "200", "1606"}},
                                {{"11499.5", "137994", "38000.3", "99993.7"}},
                                {{"26200", "314400", "51200", "-263200"}},
                                {{"12250", "147000", "39650.8", "107349.2"}},
                                {{"13950", "167400", "11549.2", "-155850.8"}}}},
                      LineCase{'.',
                               {{{"600", "7200", "1150", "6050"}},
                                {{"150", "1800", "200", "1600"}},
                                {{"11499.5", "137994", "38000.1", "99993.9"}},
                                {{"26200", "314400", "51200", "-263200"}},
                                {{"12249.5", "146994", "39650.1", "107343.9"}},
                                {{"13950.5", "167406", "11549.9", "-155856.1"}}}}));

// Which months are a result, and what the year lines then compare, by the
// day the overview is made: only months with registrations that have begun,
// and the year lines from January to the last of them.
struct SoFarCase {
  const char* name;
  const char* today;
  int year;
  std::vector<int> compared;
  const char* months;  // the months the year lines name
  // The result line and the income line: budget, registered, difference,
  // under a comma and then under a point.
  std::array<const char*, 3> result_comma, result_point, income_comma, income_point;
};

class MonthsSoFar : public ::testing::TestWithParam<std::tuple<SoFarCase, char>> {};

TEST_P(MonthsSoFar, AreTheOnesCompared) {
  const auto& [c, separator] = GetParam();
  TemporaryFolder folder;
  write_fixture_files();
  const overview::YearOverview o = load(c.year, separator, c.today);
  std::vector<int> compared;
  for (const overview::MonthFigures& month : o.months) {
    if (month.compared) compared.push_back(month.month);
  }
  EXPECT_EQ(compared, c.compared);
  EXPECT_EQ(o.months_compared, c.compared.empty() ? 0 : c.compared.back());
  EXPECT_EQ(overview::compared_months_text(o), core::w1252(c.months));
  const bool comma = separator == ',';
  const auto& result = comma ? c.result_comma : c.result_point;
  const auto& income = comma ? c.income_comma : c.income_point;
  EXPECT_EQ(o.result.budget_year.text, num(result[0], separator));
  EXPECT_EQ(o.result.registered.text, num(result[1], separator));
  EXPECT_EQ(o.result.difference.text, num(result[2], separator));
  EXPECT_EQ(o.income.budget_year.text, num(income[0], separator));
  EXPECT_EQ(o.income.registered.text, num(income[1], separator));
  EXPECT_EQ(o.income.difference.text, num(income[2], separator));
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, MonthsSoFar,
    ::testing::Combine(
        ::testing::Values(
            // April has a post but has not begun; May is empty; December is to come.
            SoFarCase{"InMarch", "03-15-2026", 2026, {1, 2, 3}, "januari–mars",
                      // To the öre: 41849.2 less 41850 is not the floating-point -0.80000000000291.
                      {"41850", "41849.2", "-0.8"}, {"41851.5", "41849.9", "-1.6"},
                      {"78600", "51200", "-27400"}, {"78600", "51200", "-27400"}},
            SoFarCase{"InJune", "06-20-2026", 2026, {1, 2, 3, 4, 6}, "januari–juni",
                      {"83700", "41549.2", "-42150.8"}, {"83703", "41549.9", "-42153.1"},
                      {"157200", "51200", "-106000"}, {"157200", "51200", "-106000"}},
            SoFarCase{"FirstMonth", "01-10-2026", 2026, {1}, "januari",
                      {"13950", "17000", "3050"}, {"13950.5", "17000", "3049.5"},
                      {"26200", "25000", "-1200"}, {"26200", "25000", "-1200"}},
            // A year still to come compares nothing: its budget for the year, nothing registered.
            SoFarCase{"YearToCome", "12-01-2025", 2026, {}, "",
                      {"167400", "0", "-167400"}, {"167406", "0", "-167406"},
                      {"314400", "0", "-314400"}, {"314400", "0", "-314400"}},
            SoFarCase{"YearGoneBy", "01-15-2027", 2026, {1, 2, 3, 4, 6, 12}, "januari–december",
                      {"167400", "11549.2", "-155850.8"}, {"167406", "11549.9", "-155856.1"},
                      {"314400", "51200", "-263200"}, {"314400", "51200", "-263200"}},
            // A past year whose registrations end in June compares January to June.
            SoFarCase{"PastYearEndingInJune", "03-15-2026", 2025, {5, 6}, "januari–juni",
                      {"8998.2", "2499.7", "-6498.5"}, {"8998.2", "2499.7", "-6498.5"},
                      {"54000", "9500", "-44500"}, {"54000", "9500", "-44500"}}),
        ::testing::Values(',', '.')),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == ',' ? "_comma" : "_point");
    });

TEST(YearOverview, AYearWithoutPostsIsAllZeroAndTheIncomeFallsShortOfNothing) {
  TemporaryFolder folder;
  write_fixture_files();
  const overview::YearOverview o = load(2030, ',');
  for (const overview::MonthFigures& month : o.months) {
    EXPECT_EQ(month.posts, 0);
    EXPECT_EQ(month.income_difference.text, "0");
    EXPECT_TRUE(month.income_difference.held());
    EXPECT_EQ(month.expense_difference.text, "0");
  }
  EXPECT_EQ(o.result.difference.text, "0");
}

// A household's own holders: the holder lines sum by the table's codes, in
// its places, budget and cash alike, and the standard names are nobody's.
TEST(YearOverview, HolderLinesFollowTheHoldersTable) {
  const core::Holders household = core::Holders::named({"Bo", "Ann", "Hem"});
  core::ItemTable budget, cash;
  const std::vector<std::string> budget_items = {"ut2026Bo Mat",   "1200", "ut2026Ann Bok", "600",
                                                 "ut2026Tovard X", "9999", "ut2026Hemmet Hyra", "24000"};
  const std::vector<std::string> cash_items = {"ut01-05-2026Bo Mat",    "90",  "ut01-06-2026Ann Bok", "40",
                                               "ut01-07-2026Tovard X",  "500", "ut01-08-2026Hem Hyra", "2000"};
  for (std::size_t i = 0; i < budget_items.size(); ++i) budget.set(static_cast<int>(i), budget_items[i]);
  budget.set(static_cast<int>(budget_items.size()), std::string(core::end_marker));
  for (std::size_t i = 0; i < cash_items.size(); ++i) cash.set(static_cast<int>(i), cash_items[i]);
  cash.set(static_cast<int>(cash_items.size()), std::string(core::end_marker));

  const overview::YearOverview o =
      overview::year_overview(budget, static_cast<int>(budget_items.size()), cash,
                              static_cast<int>(cash_items.size()), 2026, ',', "01-20-2026", household);
  EXPECT_EQ(o.holders.at(0).name, "Bo");
  // The budget line is the year summary's own field for the holder.
  const std::pair<const char*, const char*> expected[] = {{"1200", "90"}, {"600", "40"}, {"24000", "2000"}};
  for (std::size_t slot = 0; slot < core::Holders::count; ++slot) {
    EXPECT_EQ(o.expenses_of(slot).budget_month.text, expected[slot].first) << slot;
    EXPECT_EQ(o.expenses_of(slot).registered.text, expected[slot].second) << slot;
  }
  // Tovard's post counts in the totals but in no holder's line.
  EXPECT_EQ(o.months[0].expense.text, "2630");
}

struct FileCase {
  const char* missing_or_bad;   // the file that cannot be read
  std::string bytes;            // its bytes; none: missing, or a folder
  bool folder;                  // a folder by the file's name
  core::FileProblem problem;
  bool fifo = false;            // a FIFO by the file's name, which no load may wait on
};

class UnreadableFiles : public ::testing::TestWithParam<FileCase> {};

// Either file that cannot be read gives its problem and no figures, and
// neither file is written.
TEST_P(UnreadableFiles, GiveTheProblemAndWriteNothing) {
  const FileCase& c = GetParam();
  TemporaryFolder folder;
  write_fixture_files();
  if (c.bytes.empty()) {
    std::filesystem::remove(c.missing_or_bad);
    if (c.folder) std::filesystem::create_directory(c.missing_or_bad);
    if (c.fifo) {
      ASSERT_EQ(::mkfifo(c.missing_or_bad, 0600), 0);
    }
  } else {
    write_bytes(c.missing_or_bad, c.bytes);
  }
  const auto listing = [] {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      files.emplace_back(entry.path().filename().string(),
                         entry.is_regular_file() ? read_bytes(entry.path()) : std::string("(folder)"));
    }
    std::sort(files.begin(), files.end());
    return files;
  };
  const auto before = listing();
  const overview::LoadedOverview loaded = overview::load_year_overview(2026, ',', "03-15-2026");
  EXPECT_FALSE(loaded.overview.has_value());
  ASSERT_TRUE(loaded.error.has_value());
  EXPECT_EQ(loaded.error->problem, c.problem);
  EXPECT_EQ(loaded.error->file, c.missing_or_bad);
  EXPECT_EQ(listing(), before);
}

INSTANTIATE_TEST_SUITE_P(
    BothFiles, UnreadableFiles,
    ::testing::Values(FileCase{ui::budget_file, "", false, core::FileProblem::Missing},
                      FileCase{ui::cash_file, "", false, core::FileProblem::Missing},
                      FileCase{ui::budget_file, "\"in2026Familj L\xF6n\"\r\n\"100\"\r\n", false,
                               core::FileProblem::NoEndMarker},
                      FileCase{ui::cash_file, "\"ut01-01-2026Familj Hyra\"\r\n\"5\"\r\n", false,
                               core::FileProblem::NoEndMarker},
                      FileCase{ui::cash_file, "", true, core::FileProblem::NotReadable},
                      FileCase{ui::budget_file, "", false, core::FileProblem::NotRegular, true},
                      FileCase{ui::cash_file, "", false, core::FileProblem::NotRegular, true}));

TEST(YearOverview, LoadsReadBothFilesAndLeaveThemAsTheyWere) {
  TemporaryFolder folder;
  write_fixture_files();
  const auto budget_before = std::filesystem::last_write_time(ui::budget_file);
  load(2026, ',');
  EXPECT_EQ(read_bytes(ui::budget_file), read_bytes(fixture("overview_budget")));
  EXPECT_EQ(read_bytes(ui::cash_file), read_bytes(fixture("overview_cash")));
  EXPECT_EQ(std::filesystem::last_write_time(ui::budget_file), budget_before);
}

}  // namespace

namespace {

// A closed year moved to its archive file is counted from there, with the
// posts of the same year still in kronkass, under either separator.
class ArchivedYear : public ::testing::TestWithParam<char> {};

TEST_P(ArchivedYear, OverviewCountsTheArchiveAndKronkass) {
  const char sep = GetParam();
  TemporaryFolder folder;
  write_bytes(ui::budget_file, testing_support::post_file_bytes({{"ut2025Familj Mat", "1200"},
                                                                 {"in2025Familj Lön", "24000"}}));
  std::filesystem::create_directory("kassaarkiv");
  write_bytes("kassaarkiv/kronkass-2025",
              testing_support::post_file_bytes({{"ut01-10-2025Familj Mat", num("80.5", sep)},
                                                {"in01-25-2025Familj Lön", "2000"},
                                                {"ut02-03-2025Familj Mat", "90"}}));
  write_bytes(ui::cash_file, testing_support::post_file_bytes({{"ut01-30-2025Familj Mat", "19"},
                                                               {"ut01-05-2026Familj Mat", "7"}}));
  const overview::YearOverview year = load(2025, sep, "03-15-2026");
  EXPECT_EQ(year.months[0].posts, 3);
  EXPECT_EQ(year.months[0].expense.text, num("99.5", sep));
  EXPECT_EQ(year.months[0].income.text, "2000");
  EXPECT_EQ(year.months[1].posts, 1);
  EXPECT_EQ(year.months[1].expense.text, "90");
  EXPECT_EQ(year.months[2].posts, 0);
  // The next year has no archive file and reads kronkass alone.
  EXPECT_EQ(load(2026, sep, "03-15-2026").months[0].posts, 1);
}

INSTANTIATE_TEST_SUITE_P(Separators, ArchivedYear, ::testing::Values(',', '.'),
                         [](const auto& info) { return std::string(info.param == ',' ? "comma" : "point"); });

}  // namespace
