#include "ui/startup.h"

#include <algorithm>

#include "core/conversions.h"
#include "core/cp1252.h"
#include "ui/data_files.h"
#include "ui/data_safety.h"
#include "ui/file_messages.h"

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

void create_budget_file(MainWindow& form) {
  Dialogs& dialogs = form.dialogs();
  dialogs.message_box(
      "Du saknar en fil som heter kronbudg . Jag kommer nu att skapa filen.",
      MessageStyle::Warning, missing_title);

  const std::string title = core::w1252("INFORMATION skapa första Budget fil");
  const char* prompts[] = {
      "Ange in eller ut",
      "Ange årtal ex/ 1999",
      "Ange Namn ex/ Tovard Nelma eller Familj",
      "Ange namn på budgetposten. Om sparas i pärmen så anges ett blank+p på slutet, om ej så "
      "lämna det  ex/ Nöjen p",
      "Ange summan för budgetposten  ex/ 600",
  };
  std::string answers[5];
  for (int i = 0; i < 5; ++i) answers[i] = dialogs.input_box(core::w1252(prompts[i]), title, "");

  const std::string description = answers[0] + answers[1] + answers[2] + " " + answers[3];
  const std::string& amount = answers[4];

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
