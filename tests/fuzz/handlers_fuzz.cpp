// The handlers driven without Qt on arbitrary files: the input holds the
// budget file, the cash file, then a script of user steps (clicks, scroll
// bar moves, typed texts, answers to input boxes, taking back a cash post,
// outside edits of a file, another day, undo and redo, a click on List1, the
// post forms). Whatever happens, nothing crashes, and a file that a handler
// changed always loads (an undo may rightly bring back a file that does not).

#include <cstdint>

#include "budget/post_browser.h"
#include "budget/post_editing.h"
#include "cash/post_removal.h"
#include "cash/registration.h"
#include "cash/take_back.h"
#include "tests/fuzz/fuzz_form.h"
#include "ui/startup.h"

namespace {

void set_bar(ui::ScrollBar& bar, int value) {
  if (bar.visible()) bar.set_value(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  if (rest.empty()) return 0;
  const char separator = (rest[0] & 1) != 0 ? ',' : '.';
  rest.remove_prefix(1);
  fuzzing::fresh_folder();
  const std::string_view budget = fuzzing::take_part(rest);
  const std::string_view cash = fuzzing::take_part(rest);
  if (!budget.empty()) fuzzing::write_file("kronbudg", budget);
  if (!cash.empty()) fuzzing::write_file("kronkass", cash);

  fuzzing::Form f(separator);
  ui::MainWindow& form = *f.form;
  // The first-run answers, if it comes to that, are the first parts.
  for (int i = 0; i < 5 && !rest.empty(); ++i) f.dialogs.answers.emplace_back(fuzzing::take_part(rest));
  ui::form_load(form);

  for (int steps = 0; !rest.empty() && !f.program.ended && steps < 64; ++steps) {
    const unsigned char op = static_cast<unsigned char>(rest[0]);
    const int arg = rest.size() > 1 ? static_cast<unsigned char>(rest[1]) : 0;
    rest.remove_prefix(std::min<std::size_t>(2, rest.size()));
    const std::string budget_before = fuzzing::read_file("kronbudg");
    const std::string cash_before = fuzzing::read_file("kronkass");
    bool outside = false;
    bool taken_back = false;
    switch (op % 23) {
      case 0: form.Command1.click(); break;
      case 1: form.Command2.click(); break;
      case 2: set_bar(form.HScroll1, 1999 + arg % 62); break;
      case 3: set_bar(form.HScroll2, arg % 40); break;
      case 4: if (form.Text1.visible()) form.Text1.set_text(std::string(fuzzing::take_part(rest))); break;
      case 5: if (form.Text2.visible()) form.Text2.set_text(std::string(fuzzing::take_part(rest))); break;
      case 6: form.Command3.click(); break;
      case 7: form.Command4.click(); break;
      case 8: form.Command5.click(); break;
      case 9:
        f.dialogs.answers.emplace_back(fuzzing::take_part(rest));
        form.Command6.click();
        break;
      case 10: form.Command7.click(); break;
      case 11: form.Command8.click(); break;
      case 12: form.Check1.set_value(1 - form.Check1.value()); break;
      case 13:
        set_bar(form.HScroll3, 1999 + arg % 62);
        set_bar(form.HScroll4, 1 + arg % 12);
        break;
      case 14:  // someone edits a file outside the program
        fuzzing::write_file((arg & 1) != 0 ? "kronkass" : "kronbudg", fuzzing::take_part(rest));
        outside = true;
        break;
      case 16: form.List2.select(arg % 40); break;
      case 17:  // taking back the selected cash post, answered Ja or Nej
        f.dialogs.answers.emplace_back(fuzzing::take_part(rest));
        cash::remove_selected_cash_post(form);
        break;
      case 18:
        cash::undo_click(form);
        taken_back = true;
        break;
      case 19:
        cash::redo_click(form);
        taken_back = true;
        break;
      case 20:
        form.List1.select(arg % 40);
        form.List1.click();
        break;
      case 21: {  // the budget post form, opened only with the browser open
        if (!form.HScroll2.visible()) break;
        ui::BudgetPostEntry entry{(arg & 1) != 0, 1998 + arg % 64, arg % 4,
                                  std::string(fuzzing::take_part(rest)), (arg & 2) != 0,
                                  std::string(fuzzing::take_part(rest))};
        if ((arg & 4) != 0) {
          budget::add_post_from_form(form, entry);
        } else {
          budget::replace_post_from_form(form, entry);
        }
        break;
      }
      case 22: {  // the cash post form
        if (!form.HScroll2.visible()) break;
        const ui::CashPostEntry entry{arg % 40, {1998 + arg % 64, 1 + arg % 13, 1 + arg % 31},
                                      std::string(fuzzing::take_part(rest))};
        cash::register_from_form(form, entry);
        break;
      }
      case 15: {  // another day, for the backups
        const int day = 1 + arg % 28;
        f.clock.date = std::string("03-") + (day < 10 ? "0" : "") + std::to_string(day) + "-1999";
        break;
      }
    }
    if (outside || taken_back) continue;
    for (const char* name : {"kronbudg", "kronkass"}) {
      const std::string& before = std::string(name) == "kronbudg" ? budget_before : cash_before;
      if (fuzzing::read_file(name) != before) fuzzing::check_loads(name);
    }
  }
  return 0;
}
