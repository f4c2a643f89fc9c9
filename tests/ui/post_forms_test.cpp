// The post forms' fields: the budget description they put together and read
// back, and the mistakes they refuse, each with its own message.

#include "ui/post_forms.h"

#include <gtest/gtest.h>

#include "core/cp1252.h"
#include "ui/form_amount.h"

namespace {

// The literals here are UTF-8 while the form functions take and return Windows-1252, so ö has to
// become the single byte F6 before a comparison. Plain ASCII texts are the same in both and can be
// compared without it.
std::string cp(const char* utf8) { return core::w1252(utf8); }

ui::BudgetPostEntry entry(bool income, int year, int holder, const char* designation, bool in_binder,
                          const char* amount) {
  // The values go in by position, so they must stay in the order BudgetPostEntry takes them. The
  // amount is handed over as the raw text a user would type.
  return {income, year, holder, cp(designation), in_binder, cp(amount)};
}

TEST(BudgetPostEntry, PutsTheDescriptionTogetherFromItsFields) {
  // A description is in or ut, the year, the holder's name, a blank and the designation, with " p"
  // at the end when the receipt is in the binder. The last row shows the trimming: outer blanks
  // go, the blanks inside "Bio och fika" stay.
  const struct {
    ui::BudgetPostEntry entry;
    const char* description;
  } cases[] = {
      {entry(false, 2026, 2, "Hyra", true, "8000"), "ut2026Familj Hyra p"},
      {entry(true, 2026, 2, "Lön", false, "25000"), "in2026Familj Lön"},
      {entry(false, 1999, 0, "Nöjen", true, "600"), "ut1999Tovard Nöjen p"},
      {entry(false, 2060, 1, "  Bio och fika ", false, "150"), "ut2060Nelma Bio och fika"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::budget_entry_description(c.entry), cp(c.description));
  }
}

TEST(BudgetPostEntry, ShowsTheLineItWillStoreWithTheAmountAsStored) {
  // The amount is typed with a blank between the thousands and a decimal comma. The blank is
  // dropped, and the comma is understood under both separators but written as the one passed in:
  // 8000,50 or 8000.50.
  const ui::BudgetPostEntry hyra = entry(false, 2026, 2, "Hyra", true, "8 000,50");
  EXPECT_EQ(ui::budget_entry_preview(hyra, ','), "ut2026Familj Hyra p  8000,50");
  EXPECT_EQ(ui::budget_entry_preview(hyra, '.'), "ut2026Familj Hyra p  8000.50");
  // The composed post keeps description and amount apart; the two blanks between them belong to
  // the preview line.
  EXPECT_EQ(ui::compose_budget_post(hyra, '.'), (ui::ComposedPost{"ut2026Familj Hyra p", "8000.50"}));
}

TEST(BudgetPostEntry, EachMistakeHasItsOwnMessage) {
  // Each refused row has a single mistake, so its message can be tied to one field. The table
  // therefore does not settle which message wins when two mistakes meet.
  const struct {
    ui::BudgetPostEntry entry;
    const char* message;  // empty: accepted
  } cases[] = {
      {entry(false, 2026, 2, "Hyra", false, "8000"), ""},
      {entry(false, 2026, 2, "", false, "8000"), "Ange en benämning"},
      {entry(false, 2026, 2, "   ", false, "8000"), "Ange en benämning"},
      {entry(false, 2026, 2, "Hyra", false, ""), "Summan ska vara ett belopp i kronor, till exempel 1 250,50"},
      {entry(false, 2026, 2, "Hyra", false, "åtta tusen"),
       "Summan ska vara ett belopp i kronor, till exempel 1 250,50"},
      {entry(false, 1998, 2, "Hyra", false, "8000"), "Budgetåret ska vara ett år från 1999 till 2060"},
      {entry(false, 2061, 2, "Hyra", false, "8000"), "Budgetåret ska vara ett år från 1999 till 2060"},
      {entry(false, 2026, 3, "Hyra", false, "8000"), "Välj en budgethållare"},
      {entry(false, 2026, -1, "Hyra", false, "8000"), "Välj en budgethållare"},
      {entry(false, 2026, 2, "Hyra \"stor\"", false, "8000"),
       "Benämningen kan inte sparas. Texten får inte innehålla citattecken (\")."},
      // The browser would take these for the binder mark.
      {entry(false, 2026, 2, "Hyra p", false, "8000"),
       "Benämningen får inte innehålla ett ensamt p mellan blanksteg: det är pärmens märke. "
       "Kryssa i \"Kvitto i pärmen\" i stället."},
      {entry(false, 2026, 2, "Resa P Gotland", true, "8000"),
       "Benämningen får inte innehålla ett ensamt p mellan blanksteg: det är pärmens märke. "
       "Kryssa i \"Kvitto i pärmen\" i stället."},
      {entry(false, 2026, 2, "Hyrap", false, "8000"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(ui::budget_entry_problem(c.entry, ','), cp(c.message));
    // The outcome must not depend on the decimal separator in use, so each row runs with both.
    EXPECT_EQ(ui::budget_entry_problem(c.entry, '.'), cp(c.message));
  }
  // A mistake the form's own messages name is never the window's.
  for (const auto& c : cases) EXPECT_NE(ui::budget_entry_problem(c.entry, ','), "Fel inmatning");
}

TEST(BudgetPostEntry, IsFilledFromAStoredPost) {
  // Reading back takes the direction, the year and the holder off the front and the binder mark
  // off the end. In the last row neither year nor holder is recognised, so the passed year 2030
  // and holder 0 are used, and "Hund Foder" stays whole instead of being cut at its first blank.
  const struct {
    const char* description;
    bool income;
    int year;
    int holder;
    const char* designation;
    bool in_binder;
  } cases[] = {
      {"ut2026Familj Hyra p", false, 2026, 2, "Hyra", true},
      {"in2025Familj Lön", true, 2025, 2, "Lön", false},
      {"ut1999Nelma Bio och fika", false, 1999, 1, "Bio och fika", false},
      {"ut2026Tovard Nöjen p", false, 2026, 0, "Nöjen", true},
      // Forms the layout allows but the form does not write: the code alone,
      // a longer name; the designation starts after the first blank.
      {"ut2026Tov Bio", false, 2026, 0, "Bio", false},
      {"ut2026Tovardsson Bio", false, 2026, 0, "Bio", false},
      // No year, no holder: the defaults stay.
      {"utxxxxHund Foder", false, 2030, 0, "Hund Foder", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const ui::BudgetPostEntry read = ui::budget_entry_from_post(cp(c.description), "600", 2030);
    EXPECT_EQ(read.income, c.income);
    EXPECT_EQ(read.year, c.year);
    EXPECT_EQ(read.holder, c.holder);
    EXPECT_EQ(read.designation, cp(c.designation));
    EXPECT_EQ(read.in_binder, c.in_binder);
    EXPECT_EQ(read.amount, "600");
  }
  // A post the form wrote comes back as it was.
  const ui::BudgetPostEntry hyra = ui::budget_entry_from_post(cp("ut2026Familj Hyra p"), "8000", 2030);
  // Composing the parts again must give the stored text exactly, or opening a post and saving it
  // unchanged would alter it.
  EXPECT_EQ(ui::budget_entry_description(hyra), cp("ut2026Familj Hyra p"));
}

TEST(FormDate, ReadsTodayAndWritesTheDateACashDescriptionCarries) {
  // The text is month-day-year with fixed widths, so "03-15-2026" becomes {2026, 3, 15}. The day
  // is checked against the calendar: February 29 passes in 2024, a leap year, and is refused in
  // 2025.
  EXPECT_EQ(ui::form_date_from_text("03-15-2026"), (ui::FormDate{2026, 3, 15}));
  EXPECT_EQ(ui::form_date_from_text("02-29-2024"), (ui::FormDate{2024, 2, 29}));
  for (const char* text : {"02-29-2025", "13-01-2026", "00-10-2026", "04-31-2026", "2026-03-15", "3-15-2026", ""}) {
    EXPECT_FALSE(ui::form_date_from_text(text).has_value()) << text;
  }
  EXPECT_EQ(ui::form_date_text({2026, 3, 5}), "03-05-2026");
  EXPECT_EQ(ui::form_date_text({1999, 12, 31}), "12-31-1999");
  // The full date takes the place of the four year characters, so "ut2026" becomes "ut03-05-2026"
  // and the rest of the description is kept.
  EXPECT_EQ(ui::registered_description(cp("ut2026Familj Hyra p"), "03-05-2026"), cp("ut03-05-2026Familj Hyra p"));
}

TEST(CashPostEntry, EachMistakeHasItsOwnMessage) {
  // The year in this description, 2026, is the one the cash dates below have to fall in.
  const std::string hyra = cp("ut2026Familj Hyra");
  // The first value is the chosen budget post, and -1 means none is chosen. The two rows outside
  // the year lie one day beyond each end of 2026, and the message names the year of the date
  // entered: 2025 in one, 2027 in the other. "1 250 kr" shows that a blank and the unit are
  // tolerated in an amount.
  const struct {
    ui::CashPostEntry entry;
    const char* message;
  } cases[] = {
      {{2, {2026, 3, 5}, "799,50"}, ""},
      {{2, {2026, 12, 31}, "1 250 kr"}, ""},
      {{2, {2025, 12, 31}, "799,50"},
       "Datumet ligger inte i budgetpostens år 2026. Välj ett datum i 2026 eller en budgetpost för 2025."},
      {{2, {2027, 1, 1}, "799,50"},
       "Datumet ligger inte i budgetpostens år 2026. Välj ett datum i 2026 eller en budgetpost för 2027."},
      {{2, {2026, 2, 30}, "799,50"}, "Datumet finns inte i almanackan"},
      {{2, {2026, 3, 5}, ""}, "Summan ska vara ett belopp i kronor, till exempel 1 250,50"},
      {{2, {2026, 3, 5}, "mycket"}, "Summan ska vara ett belopp i kronor, till exempel 1 250,50"},
      {{-1, {2026, 3, 5}, "799,50"}, "Välj en budgetpost"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(ui::cash_entry_problem(hyra, c.entry, ','), cp(c.message));
    EXPECT_EQ(ui::cash_entry_problem(hyra, c.entry, '.'), cp(c.message));
  }
}

}  // namespace
