#include "ui/startup.h"

#include <algorithm>

#include "core/conversions.h"
#include "core/cp1252.h"
#include "core/description_layout.h"
#include "ui/cash_archive.h"
#include "ui/change_journal.h"
#include "ui/data_files.h"
#include "ui/data_safety.h"
#include "ui/file_messages.h"
#include "ui/household_names.h"
#include "ui/household_rename.h"

namespace ui {
namespace {

const std::string missing_title = "INFORMATION     (fil saknas)";

std::string last_chars(const std::string& text, std::size_t count) {
  return text.size() <= count ? text : text.substr(text.size() - count);
}

// A data file that exists but cannot be opened is not missing: the user is
// told why, and nothing is created or replaced.
void refuse_unreadable(MainWindow& form, const core::FileError& error) {
  form.dialogs().message_box(
      file_error_text(error) + core::w1252(" Programmet avslutas utan att ändra något."),
      MessageStyle::Warning, std::nullopt);
  form.end_program();
}

// Ends a first start that wrote nothing: the next start asks again.
void end_first_start(MainWindow& form, const std::string& why) {
  form.dialogs().message_box(why + core::w1252(" Starta programmet igen för att skapa filen kronbudg."),
                             MessageStyle::Warning, std::nullopt);
  form.end_program();
}

// Which answer makes a first post that the window would refuse to add, in
// Swedish, or empty when all are right. The fields of the description stand
// at fixed places, so an answer of the wrong length shifts the ones after it:
// the first answer out of place is the one named.
std::string wrong_answer(const std::string (&answers)[5], const std::string& description,
                         char decimal_separator, const core::Holders& holders) {
  const auto quoted = [](const std::string& answer) { return "\"" + answer + "\""; };
  const char* const direction = "Svar 1 ska vara in eller ut, med små bokstäver; du svarade ";
  const char* const year = "Svar 2 ska vara ett årtal efter 1998 med fyra siffror, till exempel 1999; du svarade ";
  if (const auto fault = core::description_layout_fault(description, decimal_separator, holders)) {
    if (*fault == core::LayoutFault::Direction || answers[0].size() != 2) {
      return core::w1252(direction) + quoted(answers[0]) + ".";
    }
    if (*fault == core::LayoutFault::Year || answers[1].size() != 4) {
      return core::w1252(year) + quoted(answers[1]) + ".";
    }
    return core::w1252("Svar 3 ska börja med ") + holders.names_text(", ", " eller ") +
           core::w1252(", skrivet just så; du svarade ") + quoted(answers[2]) + ".";
  }
  if (answers[4].empty()) return core::w1252("Svar 5, summan för budgetposten, saknas.");
  return {};
}

void create_budget_file(MainWindow& form) {
  Dialogs& dialogs = form.dialogs();
  dialogs.message_box(
      "Du saknar en fil som heter kronbudg . Jag kommer nu att skapa filen.",
      MessageStyle::Warning, missing_title);

  const std::string title = core::w1252("INFORMATION skapa första Budget fil");
  const std::string prompts[] = {
      "Ange in eller ut",
      core::w1252("Ange årtal ex/ 1999"),
      "Ange Namn ex/ " + form.holders.names_text(" ", " eller "),
      core::w1252("Ange namn på budgetposten. Om sparas i pärmen så anges ett blank+p på slutet, om ej så "
                  "lämna det  ex/ Nöjen p"),
      core::w1252("Ange summan för budgetposten  ex/ 600"),
  };
  std::string answers[5];
  for (int i = 0; i < 5; ++i) {
    auto answer = dialogs.input_box_or_cancel(prompts[i], title, "");
    if (!answer) {
      // A file made of cancelled answers would hold a post of no year, and
      // the window could never reach the button that adds a real one.
      end_first_start(form, core::w1252("Du avbröt frågorna, så ingen fil har skapats."));
      return;
    }
    answers[i] = std::move(*answer);
  }

  const std::string description = answers[0] + answers[1] + answers[2] + " " + answers[3];
  const std::string& amount = answers[4];
  if (const std::string wrong = wrong_answer(answers, description, form.decimal_separator(), form.holders); !wrong.empty()) {
    end_first_start(form, wrong + core::w1252(" Ingen fil har skapats."));
    return;
  }

  core::SaveRequest request;
  request.extra_items = {description, amount};
  if (auto error = core::save_items(budget_file, form.budget_items, request)) {
    std::string text = file_error_text(*error);
    if (error->problem == core::FileProblem::BadItem) {
      text = core::w1252(
          "Svaren kan inte sparas: filen kronbudg kan inte lagra citattecken, radbrytningar "
          "eller texten SLUT. Ingen fil har skapats. Starta programmet igen och svara på nytt.");
    }
    dialogs.message_box(text, MessageStyle::Warning, std::nullopt);
    form.end_program();
    return;
  }
  dialogs.message_box(core::w1252("Jag har nu skapat filen kronbudg!  Var vänlig och starta om programmet!"),
                      MessageStyle::Plain, std::string("Information"));
  form.end_program();
}

// True when the window may go on to open.
bool create_cash_file(MainWindow& form) {
  Dialogs& dialogs = form.dialogs();
  dialogs.message_box(
      "Du saknar en fil som heter kronkass . Jag kommer nu att skapa filen.",
      MessageStyle::Warning, missing_title);
  if (auto error = core::save_items(cash_file, form.cash_items, core::SaveRequest{})) {
    dialogs.message_box(file_error_text(*error) + core::w1252(" Programmet avslutas."),
                        MessageStyle::Warning, std::nullopt);
    form.end_program();
    return false;
  }
  dialogs.message_box("Jag har nu skapat filen kronkass!", MessageStyle::Plain,
                      std::string("Information"));
  return true;
}

}  // namespace

int report_year_of(const std::string& date, char decimal_separator) {
  const auto year = core::strict_small_int(last_chars(date, 4), decimal_separator);
  return std::clamp<int>(year.value_or(1999), 1999, 2060);
}

int report_month_of(const std::string& date, char decimal_separator) {
  const auto month = core::strict_small_int(date.substr(0, 2), decimal_separator);
  return std::clamp<int>(month.value_or(1), 1, 12);
}

void form_load(MainWindow& form) {
  if (!take_data_folder(form)) return;  // before anything touches the files
  // An undo or a rename of several files that a killed run left halfway is
  // finished before any file is read, and one an earlier version left is
  // taken back.
  finish_journaled_change(form);
  if (form.ended() || !take_back_interrupted_rename(form)) return;
  // The first start's questions name the household too.
  read_household_names(form);
  if (auto problem = core::check_readable(budget_file)) {
    if (problem->problem == core::FileProblem::Missing) {
      create_budget_file(form);
    } else {
      refuse_unreadable(form, *problem);
    }
    return;
  }
  if (auto problem = core::check_readable(cash_file)) {
    if (problem->problem != core::FileProblem::Missing) {
      refuse_unreadable(form, *problem);
      return;
    }
    if (!create_cash_file(form)) return;
  }
  // A move to the archive that a killed run left halfway is finished before
  // anything reads the cash book, so no post is seen twice or not at all.
  finish_archive_move(form);

  const char separator = form.decimal_separator();
  form.HScroll3.set_value(report_year_of(form.today(), separator));
  form.v_year.set_caption(core::small_int_text(static_cast<std::int16_t>(form.HScroll3.value())));
  form.HScroll4.set_value(report_month_of(form.today(), separator));
  form.v_manad.set_caption(core::small_int_text(static_cast<std::int16_t>(form.HScroll4.value())));
}

void command9_click(MainWindow& form) {
  form.dialogs().input_box("Vill du spara undan information till en fil ( J/N ) ?",
                           core::w1252("INFORMATION Spara till en data fil för ev. senare utskrift"),
                           "");
  form.end_program();
}

}  // namespace ui
