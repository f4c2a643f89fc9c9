// The budget or the cash post readers on any file (the first input byte
// chooses which file and the separator): opening a year, browsing every post,
// the month report and the list of all cash posts never crash and never
// write the file they read.

#include <cstdint>

#include "tests/fuzz/fuzz_form.h"

namespace {

const std::string budget_bytes =
    "\"ut1999Tovard N\xF6jen p\"\r\n\"600\"\r\n\"in1999Familj L\xF6n\"\r\n\"20000\"\r\n\"SLUT\"\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool cash = (data[0] & 1) != 0;
  const char separator = (data[0] & 2) != 0 ? ',' : '.';
  const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
  fuzzing::fresh_folder();
  fuzzing::write_file("kronbudg", cash ? std::string_view(budget_bytes) : file);
  fuzzing::write_file("kronkass", cash ? file : std::string_view("\"SLUT\"\r\n"));
  const std::string budget_before = fuzzing::read_file("kronbudg");
  const std::string cash_before = fuzzing::read_file("kronkass");

  fuzzing::Form f(separator);
  ui::MainWindow& form = *f.form;
  form.HScroll1.set_value(2000);
  form.HScroll1.set_value(1999);  // opens the year
  form.Command2.click();          // the browser over every post
  for (int v = form.HScroll2.min(); v <= form.HScroll2.max() && v <= 1000; ++v) {
    form.HScroll2.set_value(v);
    form.Command7.click();
    form.Check1.set_value(1 - form.Check1.value());
  }
  for (int month = 1; month <= 12; ++month) {
    form.HScroll4.set_value(month);
    form.Command7.click();
  }
  form.Command8.click();
  form.Check1.set_value(1 - form.Check1.value());
  form.Command8.click();

  FUZZ_CHECK(fuzzing::read_file("kronbudg") == budget_before);
  FUZZ_CHECK(fuzzing::read_file("kronkass") == cash_before);
  return 0;
}
