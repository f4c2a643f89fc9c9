/*
 * Serves the form's table at run time: looks up rows, checks the built controls against them,
 * converts places to pixels and sorts the tab stops. The row pointers handed out point into the
 * constant table, so they stay valid for the whole run. It also builds the two long help texts.
 */
#include "ui/form_inventory.h"

#include <algorithm>
#include <stdexcept>

#include "core/cp1252.h"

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
      ("Rutan nedanför så ser du hur mycket pengar det blev i över/under skott. Uträknat utifrån "
       "(se höger sida) summan i de två rutorna "),
      "+- jämfört mot Budget",
      " samt på Budget sidan (se vänster sida) rutan längst ned (summan av ",
      "Totalt in",
      "-",
      "Totalt ut",
      ").",
  };
  std::string caption;
  for (const char* piece : pieces) {
    // A quote goes between pieces, never before the first, so every second piece ends up quoted.
    // The count must stay odd, as the seven here, or the last quote is left open.
    if (!caption.empty()) caption += '"';
    caption += core::w1252(piece);
  }
  return caption;
}

const FormRow* find_form_row(std::string_view name) {
  for (const FormRow& row : form_inventory()) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

void check_against_inventory(const std::vector<Control*>& controls) {
  const auto rows = form_inventory();
  // Runs to the longer of the two lists, so a missing row or control shows up as a mismatch
  // instead of being passed over.
  for (std::size_t i = 0; i < std::max(rows.size(), controls.size()); ++i) {
    const std::string row = i < rows.size() ? rows[i].name : "no row";
    const std::string control = i < controls.size() ? controls[i]->name() : "no control";
    if (row != control) {
      throw std::logic_error("the form's control " + std::to_string(i) + " is " + control +
                             " where its inventory has " + row);
    }
  }
}

PixelRect pixel_rect(const Twips& place) {
  // Integer division drops any remainder. List1 at {120, 120, 3735, 5130} comes out as 8, 8, 249,
  // 342.
  return {place.left / twips_per_pixel, place.top / twips_per_pixel, place.width / twips_per_pixel,
          place.height / twips_per_pixel};
}

std::vector<const FormRow*> tab_order() {
  std::vector<const FormRow*> order;
  for (const FormRow& row : form_inventory()) {
    if (row.tab >= 0) order.push_back(&row);
  }
  // std::sort keeps no order between equal keys, so each tab index must be used once, as the table
  // does with 0 to 18.
  std::sort(order.begin(), order.end(), [](const FormRow* a, const FormRow* b) { return a->tab < b->tab; });
  return order;
}

}  // namespace ui
