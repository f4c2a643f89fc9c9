#include "ui/main_window.h"

namespace ui {

std::string label19_caption() {
  return core::w1252(
      "INFORMATION! OM POSTEN I RUTAN OVANFÖR VÄLJS FÖR REGISTRERING: Gult= Skriv in antalet "
      "kronor du gjort av med, månaden som gått. Normalt tagits ifrån pärmen och som du "
      "registrerat ned.  Kommer att jämföras med denna månads inkomster. Vit= Antalet kronor "
      "som tas direkt från denna månads inkomster. Därför skriver Vi in budget summan nu på en "
      "gång. Vid inkomst registrering så skriv in den verkliga netto summan för denna månad.");
}

std::string label26_caption() {
  const char* pieces[] = {
      "Rutan nedanför så ser du hur mycket pengar det blev i över/under skott. Uträknat utifrån "
      "(se höger sida) summan i de två rutorna ",
      "+- jämfört mot Budget",
      " samt på Budget sidan (se vänster sida) rutan längst ned (summan av ",
      "Totalt in",
      "-",
      "Totalt ut",
      ").",
  };
  std::string caption;
  for (const char* piece : pieces) {
    if (!caption.empty()) caption += '"';
    caption += core::w1252(piece);
  }
  return caption;
}

MainWindow::MainWindow(Platform platform) : platform_(platform) {}

void MainWindow::end_program() {
  if (ended_) return;
  ended_ = true;
  platform_.program.end();
}

std::vector<Control*> MainWindow::controls() {
  return {&List1,    &Label4,   &antal,   &Label5,   &tv_sum,   &Label6,   &nm_sum,   &Label7,
          &fa_sum,   &Label9,   &in_sum,  &Label8,   &to_sum,   &kv_sum,   &HScroll2, &v_post,
          &Label19,  &Command6, &Command4, &Command3, &Command5, &Label2,  &Label3,   &Text1,
          &Text2,    &Label1,   &HScroll1, &byear,   &Command1, &Command2, &Check1,   &Label12,
          &Command7, &Command8, &List2,   &Label10,  &HScroll3, &v_year,   &Label11,  &HScroll4,
          &v_manad,  &Label20,  &checker1, &Label23, &Label21,  &Label22,  &Label14,  &Label17,
          &v_kin,    &Label24,  &Label18,  &Label16, &Label13,  &Label25,  &Label15,  &Label26,
          &visa_totalen, &Command9, &Picture1};
}

Control* MainWindow::find(const std::string& name) {
  for (Control* control : controls()) {
    if (control->name() == name) return control;
  }
  return nullptr;
}

const std::string& MainWindow::post_line(int index) const {
  static const std::string none;
  if (index < 0 || index >= core::ItemTable::size) return none;
  return post_lines[static_cast<std::size_t>(index)];
}

void MainWindow::set_post_line(int index, std::string line) {
  if (index < 0 || index >= core::ItemTable::size) return;
  post_lines[static_cast<std::size_t>(index)] = std::move(line);
}

}  // namespace ui
