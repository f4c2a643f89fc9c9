#pragma once
// The budget holders the post forms offer: full name and the three-letter
// code that characters 7 to 9 of a budget description hold. The one place
// the forms take them from.

#include <string>
#include <vector>

namespace ui {

struct FormHolder {
  std::string name;  // Windows-1252
  std::string code;
};

const std::vector<FormHolder>& form_holders();

}  // namespace ui
