/*
 * Builds the holder list once, on first call, and shares it.
 */
#include "ui/form_holders.h"

namespace ui {

const std::vector<FormHolder>& form_holders() {
  static const std::vector<FormHolder> holders = {
      {"Tovard", "Tov"}, {"Nelma", "Nel"}, {"Familj", "Fam"}};
  return holders;
}

}  // namespace ui
