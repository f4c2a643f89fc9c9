/*
 * Runs the load handler against real files in a temporary folder, with dialogs and program end
 * replaced by recorders. A test sets up the folder, queues the answers, calls form_load and then
 * reads back messages, questions, file bytes and captions. The budget file kronbudg is looked at
 * first: if it is missing, five questions create it and the program ends. The cash file kronkass
 * is looked at after that and, if missing, is created empty while the start goes on. The report
 * year and month are set last, so empty captions show that a start stopped early. The last test
 * covers the quit button.
 */
#include "ui/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/cp1252.h"
#include "tests/support/fake_platform.h"

namespace {

using testing_support::item_file_bytes;
using testing_support::read_bytes;
using testing_support::ShownMessage;
using testing_support::TemporaryFolder;
using testing_support::TestForm;
using testing_support::write_bytes;
namespace fs = std::filesystem;

// The run of blanks is part of the title and is compared exactly.
const std::string missing_title = "INFORMATION     (fil saknas)";

// The form as the load handler meets it, with the report scroll bars'
// change events recorded.
struct Started {
  Started(char separator, std::string date) : tf(separator, std::move(date)) {
    // The handlers are attached once the form is built, so the counters see only changes made from
    // here on. They hold a pointer to this object, which must therefore stay where it is.
    tf->HScroll3.on_change([this] { ++year_changes; });
    tf->HScroll4.on_change([this] { ++month_changes; });
  }
  TestForm tf;
  int year_changes = 0;
  int month_changes = 0;
};

class StartUp : public ::testing::TestWithParam<char> {
 protected:
  // The tests use bare file names and check that "." is empty, so this folder has to be the
  // current directory while a test runs.
  TemporaryFolder folder;
};

// Each StartUp test runs once per separator, with the same expected files and texts both times.
INSTANTIATE_TEST_SUITE_P(Separators, StartUp, ::testing::Values(',', '.'));

TEST_P(StartUp, WithBothFilesSetsTheReportMonthWithoutDialogs) {
  write_bytes("kronbudg", item_file_bytes({"in2026Familj L\xF6n", "30000"}));
  write_bytes("kronkass", item_file_bytes({}));
  // The date is month-day-year: 03 is the month to show and 09 the day, which must not be mistaken
  // for it.
  Started s(GetParam(), "03-09-2026");
  ui::form_load(*s.tf);
  EXPECT_TRUE(s.tf.dialogs.messages.empty());
  EXPECT_TRUE(s.tf.dialogs.inputs.empty());
  EXPECT_EQ(s.tf.program.ends, 0);
  EXPECT_EQ(s.tf->HScroll3.value(), 2026);
  EXPECT_EQ(s.tf->v_year.caption(), "2026");
  EXPECT_EQ(s.tf->HScroll4.value(), 3);
  EXPECT_EQ(s.tf->v_manad.caption(), "3");  // no leading zero
  // The bar moves from 1999 to 2026 in one step, so a single change is raised, not one per year
  // passed.
  EXPECT_EQ(s.year_changes, 1);
  EXPECT_EQ(s.month_changes, 1);
  // The budget file above holds a post, so an empty first item shows that the handler checks for
  // the file without reading its posts into the form.
  EXPECT_EQ(s.tf->budget_items.at(0), "");  // nothing loaded
}

TEST_P(StartUp, JanuaryIn1999RaisesNoChangeYetShowsTheDate) {
  write_bytes("kronbudg", item_file_bytes({}));
  write_bytes("kronkass", item_file_bytes({}));
  // Both bars already stand at 1999 and 1, so setting them changes nothing and no event is raised.
  // The captions cannot depend on the change handlers alone and have to be written by the load
  // itself.
  Started s(GetParam(), "01-31-1999");
  ui::form_load(*s.tf);
  EXPECT_EQ(s.year_changes, 0);
  EXPECT_EQ(s.month_changes, 0);
  EXPECT_EQ(s.tf->v_year.caption(), "1999");
  EXPECT_EQ(s.tf->v_manad.caption(), "1");
}

TEST_P(StartUp, AYearOutsideTheRangeTakesTheNearestEnd) {
  write_bytes("kronbudg", item_file_bytes({}));
  write_bytes("kronkass", item_file_bytes({}));
  // The year is pulled to the nearest end of the bar's range, 2071 to 2060 and 1990 to 1999, while
  // the month 6 is kept as it is.
  for (const auto& [date, year] : {std::pair{"06-01-2071", 2060}, std::pair{"06-01-1990", 1999}}) {
    Started s(GetParam(), date);
    ui::form_load(*s.tf);
    EXPECT_EQ(s.tf->HScroll3.value(), year);
    EXPECT_EQ(s.tf->v_year.caption(), std::to_string(year));
    EXPECT_EQ(s.tf->v_manad.caption(), "6");
    EXPECT_EQ(s.tf.program.ends, 0);
  }
  EXPECT_EQ(read_bytes("kronkass"), item_file_bytes({}));
}

TEST_P(StartUp, AMissingBudgetFileIsCreatedFromFiveAnswersAndTheProgramEnds) {
  Started s(GetParam(), "03-15-1999");
  // The answers are taken in the order of the questions: direction, year, holder, designation,
  // amount. The year in the file comes from the second answer, not from the start date.
  s.tf.dialogs.answers = {"ut", "1999", "Familj", "N\xF6jen p", "600"};
  ui::form_load(*s.tf);

  EXPECT_EQ(s.tf.dialogs.messages,
            (std::vector<ShownMessage>{
                {"Du saknar en fil som heter kronbudg . Jag kommer nu att skapa filen.",
                 ui::MessageStyle::Warning, missing_title},
                {core::w1252("Jag har nu skapat filen kronbudg!  Var vänlig och starta om programmet!"),
                 ui::MessageStyle::Plain, "Information"}}));

  const char* prompts[] = {
      "Ange in eller ut", "Ange årtal ex/ 1999", "Ange Namn ex/ Tovard Nelma eller Familj",
      ("Ange namn på budgetposten. Om sparas i pärmen så anges ett blank+p på slutet, om ej så "
       "lämna det  ex/ Nöjen p"),
      "Ange summan för budgetposten  ex/ 600"};
  // This has to stop the test on failure, because the loop below indexes five recorded inputs.
  ASSERT_EQ(s.tf.dialogs.inputs.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s.tf.dialogs.inputs[i].prompt, core::w1252(prompts[i]));
    EXPECT_EQ(s.tf.dialogs.inputs[i].title, core::w1252("INFORMATION skapa första Budget fil"));
    EXPECT_EQ(s.tf.dialogs.inputs[i].default_text, "");
  }

  // The first four answers are joined into one description, with a blank between holder and
  // designation, and the amount is an item of its own. Each item stands in quotation marks on a
  // line ended by CR LF, and SLUT closes the file.
  EXPECT_EQ(read_bytes("kronbudg"),
            std::string("\"ut1999Familj N\xF6jen p\"\r\n\"600\"\r\n\"SLUT\"\r\n"));
  EXPECT_FALSE(fs::exists("kronkass"));  // not looked at on this start
  EXPECT_EQ(s.tf.program.ends, 1);
  // The recorded end does not stop the test process, so the handler has to return by itself. An
  // empty caption shows that it did not go on to set the report month.
  EXPECT_EQ(s.tf->v_year.caption(), "");
  EXPECT_EQ(s.year_changes + s.month_changes, 0);
}

// A household with holders of its own is asked for them and checked by
// them: the prompt names them, a standard name is refused, and a two-letter
// name stands in the description as it was answered.
TEST_P(StartUp, TheFirstStartAsksForTheFormsHolders) {
  const ui::MessageStyle warning = ui::MessageStyle::Warning;
  {
    Started s(GetParam(), "03-15-1999");
    // The holders must be replaced before the load, since both the third prompt and the check of
    // its answer are built from them.
    s.tf->holders = core::Holders::named({"Bo", "Ann", "Hem"});
    s.tf.dialogs.answers = {"ut", "1999", "Tovard", "Mat", "600"};
    ui::form_load(*s.tf);
    // The third answer is already wrong here, yet all five questions are asked: answers are
    // checked together after the last one.
    ASSERT_EQ(s.tf.dialogs.inputs.size(), 5u);
    EXPECT_EQ(s.tf.dialogs.inputs[2].prompt, "Ange Namn ex/ Bo Ann eller Hem");
    ASSERT_EQ(s.tf.dialogs.messages.size(), 2u);
    EXPECT_EQ(s.tf.dialogs.messages[1].text,
              core::w1252("Svar 3 ska börja med Bo, Ann eller Hem, skrivet just så; du svarade \"Tovard\". "
                          "Ingen fil har skapats. Starta programmet igen för att skapa filen kronbudg."));
    EXPECT_EQ(s.tf.dialogs.messages[1].style, warning);
    EXPECT_FALSE(fs::exists("kronbudg"));
  }
  // The second start uses the same folder and relies on the first having left no file; otherwise
  // no question would be asked.
  Started s(GetParam(), "03-15-1999");
  s.tf->holders = core::Holders::named({"Bo", "Ann", "Hem"});
  s.tf.dialogs.answers = {"ut", "1999", "Bo", "Mat", "600"};
  ui::form_load(*s.tf);
  EXPECT_EQ(read_bytes("kronbudg"), std::string("\"ut1999Bo Mat\"\r\n\"600\"\r\n\"SLUT\"\r\n"));
  EXPECT_EQ(s.tf.program.ends, 1);
}

// Cancel on any of the five questions ends the first start at once: no
// further question, no file, a message, the program ends.
TEST_P(StartUp, CancelOnAnyQuestionCreatesNothingAndEnds) {
  const std::vector<std::optional<std::string>> answers = {"ut", "1999", "Familj", "N\xF6jen p", "600"};
  for (std::size_t cancelled = 0; cancelled < answers.size(); ++cancelled) {
    Started s(GetParam(), "03-15-1999");
    // With cancelled at 2 the queue is "ut", "1999", a cancel and the spare answer, and three
    // questions are expected. An empty optional stands for Cancel.
    s.tf.dialogs.answers.assign(answers.begin(), answers.begin() + static_cast<long>(cancelled));
    s.tf.dialogs.answers.push_back(std::nullopt);
    // This gives a question that should not come something to take; the input count would then
    // exceed cancelled + 1.
    s.tf.dialogs.answers.push_back("never asked");
    ui::form_load(*s.tf);
    EXPECT_EQ(s.tf.dialogs.inputs.size(), cancelled + 1);
    EXPECT_EQ(s.tf.dialogs.messages,
              (std::vector<ShownMessage>{
                  {"Du saknar en fil som heter kronbudg . Jag kommer nu att skapa filen.",
                   ui::MessageStyle::Warning, missing_title},
                  {core::w1252("Du avbröt frågorna, så ingen fil har skapats. Starta programmet igen för att "
                               "skapa filen kronbudg."),
                   ui::MessageStyle::Warning, std::nullopt}}))
        << cancelled;
    EXPECT_EQ(s.tf.program.ends, 1);
    // The folder is shared by all rounds, so a file left behind would also keep the next round
    // from asking anything.
    EXPECT_TRUE(fs::is_empty(".")) << cancelled;
  }
}

// An empty answer given with OK is no cancel; a description that the window's
// "Lägg upp" would refuse is not written, and the message names the answer.
TEST_P(StartUp, AnswersTheWindowWouldRefuseCreateNothing) {
  struct Case {
    std::vector<std::optional<std::string>> answers;
    const char* message;
  };
  // Each row has one bad answer. The direction and the holder are case-sensitive, "utt" shows that
  // the whole first answer must match, and the year must have exactly four digits as well as be
  // later than 1998.
  const Case cases[] = {
      {{"Ut", "2026", "Tovard", "Bio", "600"},
       "Svar 1 ska vara in eller ut, med små bokstäver; du svarade \"Ut\"."},
      {{"", "2026", "Tovard", "Bio", "600"}, "Svar 1 ska vara in eller ut, med små bokstäver; du svarade \"\"."},
      {{"utt", "2026", "Tovard", "Bio", "600"},
       "Svar 1 ska vara in eller ut, med små bokstäver; du svarade \"utt\"."},
      {{"ut", "1998", "Tovard", "Bio", "600"},
       "Svar 2 ska vara ett årtal efter 1998 med fyra siffror, till exempel 1999; du svarade \"1998\"."},
      {{"in", "26", "Tovard", "Bio", "600"},
       "Svar 2 ska vara ett årtal efter 1998 med fyra siffror, till exempel 1999; du svarade \"26\"."},
      {{"in", "20260", "Familj", "Bio", "600"},
       "Svar 2 ska vara ett årtal efter 1998 med fyra siffror, till exempel 1999; du svarade \"20260\"."},
      {{"ut", "2026", "tovard", "Bio", "600"},
       "Svar 3 ska börja med Tovard, Nelma eller Familj, skrivet just så; du svarade \"tovard\"."},
      {{"ut", "2026", "", "Bio", "600"},
       "Svar 3 ska börja med Tovard, Nelma eller Familj, skrivet just så; du svarade \"\"."},
      {{"ut", "2026", "Tovard", "Bio", ""}, "Svar 5, summan för budgetposten, saknas."},
  };
  for (const Case& c : cases) {
    Started s(GetParam(), "03-15-2026");
    s.tf.dialogs.answers.assign(c.answers.begin(), c.answers.end());
    ui::form_load(*s.tf);
    // Even a wrong first answer does not cut the questions short; only a cancel does.
    EXPECT_EQ(s.tf.dialogs.inputs.size(), 5u);
    ASSERT_EQ(s.tf.dialogs.messages.size(), 2u) << c.message;
    // The message is the row's own sentence followed by a tail that is the same for every refused
    // answer.
    EXPECT_EQ(s.tf.dialogs.messages[1],
              (ShownMessage{core::w1252(std::string(c.message) +
                                        " Ingen fil har skapats. Starta programmet igen för att skapa filen "
                                        "kronbudg."),
                            ui::MessageStyle::Warning, std::nullopt}));
    EXPECT_EQ(s.tf.program.ends, 1);
    EXPECT_TRUE(fs::is_empty(".")) << c.message;
  }
}

// What the window accepts is written as typed, an empty designation too.
TEST_P(StartUp, AnswersTheWindowAcceptsAreWrittenAsTyped) {
  Started s(GetParam(), "03-15-2026");
  s.tf.dialogs.answers = {"in", "2026", "Nelma", "", "0"};
  ui::form_load(*s.tf);
  // The blank after the holder is written even when no designation follows it, and an amount of 0
  // counts as given.
  EXPECT_EQ(read_bytes("kronbudg"), item_file_bytes({"in2026Nelma ", "0"}));
  EXPECT_EQ(s.tf.program.ends, 1);
}

TEST_P(StartUp, AnswersTheFileCannotCarryCreateNothing) {
  // Items are quoted and the file ends with SLUT, so a quotation mark inside an item, or an item
  // that reads SLUT, could not be told from the file's own marks.
  for (const char* bad : {"N\"p", "SLUT"}) {
    Started s(GetParam(), "03-15-1999");
    s.tf.dialogs.answers = {"ut", "1999", "Familj", "x", bad};
    ui::form_load(*s.tf);
    EXPECT_FALSE(fs::exists("kronbudg")) << bad;
    ASSERT_EQ(s.tf.dialogs.messages.size(), 2u);
    EXPECT_NE(s.tf.dialogs.messages[1].text.find("Ingen fil har skapats"), std::string::npos);
    EXPECT_EQ(s.tf.program.ends, 1);
  }
  EXPECT_TRUE(fs::is_empty("."));
}

TEST_P(StartUp, AMissingCashFileIsCreatedEmptyAndTheWindowOpens) {
  const std::string budget = item_file_bytes({"ut1999Familj N\xF6jen p", "600"});
  write_bytes("kronbudg", budget);
  Started s(GetParam(), "12-22-2026");
  // Unlike a missing budget file, a missing cash file needs no answers, so the same start carries
  // on and sets the report month.
  ui::form_load(*s.tf);
  EXPECT_EQ(s.tf.dialogs.messages,
            (std::vector<ShownMessage>{
                {"Du saknar en fil som heter kronkass . Jag kommer nu att skapa filen.",
                 ui::MessageStyle::Warning, missing_title},
                {"Jag har nu skapat filen kronkass!", ui::MessageStyle::Plain, "Information"}}));
  EXPECT_EQ(read_bytes("kronkass"), "\"SLUT\"\r\n");
  // Creating the cash file must leave the existing budget file as it was, byte for byte.
  EXPECT_EQ(read_bytes("kronbudg"), budget);
  EXPECT_EQ(s.tf.program.ends, 0);
  EXPECT_EQ(s.tf->v_year.caption(), "2026");
  EXPECT_EQ(s.tf->v_manad.caption(), "12");
}

TEST_P(StartUp, AnUnreadableFileIsNeverReplaced) {
  for (const char* name : {"kronbudg", "kronkass"}) {
    // Each round gets a folder of its own, so the directory made for kronbudg is not in the way
    // when kronkass is tried.
    TemporaryFolder inner;
    // The cash file is reached only when the budget file is there; without this the round would
    // end up in the first-start questions.
    if (std::string(name) == "kronkass") write_bytes("kronbudg", item_file_bytes({}));
    // A directory exists under the name but cannot be read as a file, so the handler has to tell
    // "unreadable" from "missing" and must not create anything in its place.
    fs::create_directory(name);  // something by that name that cannot be read
    Started s(GetParam(), "03-15-1999");
    ui::form_load(*s.tf);
    ASSERT_EQ(s.tf.dialogs.messages.size(), 1u) << name;
    const std::string& text = s.tf.dialogs.messages[0].text;
    EXPECT_NE(text.find(std::string("Filen ") + name + " kan inte l\xE4sas"), std::string::npos) << text;
    EXPECT_EQ(s.tf.dialogs.messages[0].style, ui::MessageStyle::Warning);
    EXPECT_TRUE(s.tf.dialogs.inputs.empty());
    EXPECT_TRUE(fs::is_directory(name));
    EXPECT_EQ(s.tf.program.ends, 1);
    EXPECT_EQ(s.tf->v_year.caption(), "");
    // An unreadable budget file stops the start before the cash file is looked at; otherwise
    // kronkass would have been created. In the kronkass round the condition is false from the
    // start and checks nothing.
    EXPECT_FALSE(std::string(name) == "kronbudg" && fs::exists("kronkass"));
  }
}

TEST_P(StartUp, AvslutaAsksItsQuestionAndEndsWhateverTheAnswer) {
  for (const char* answer : {"J", "N", ""}) {
    // Inputs and ends add up over the life of a form, so each answer needs a new one for the
    // counts of 1 to hold.
    TestForm tf(GetParam());
    tf.dialogs.answers = {answer};
    ui::command9_click(*tf);
    ASSERT_EQ(tf.dialogs.inputs.size(), 1u);
    EXPECT_EQ(tf.dialogs.inputs[0].prompt, "Vill du spara undan information till en fil ( J/N ) ?");
    EXPECT_EQ(tf.dialogs.inputs[0].title,
              core::w1252("INFORMATION Spara till en data fil för ev. senare utskrift"));
    EXPECT_EQ(tf.dialogs.inputs[0].default_text, "");
    EXPECT_EQ(tf.program.ends, 1);
  }
  EXPECT_TRUE(fs::is_empty("."));
}

}  // namespace
