#pragma once
// Showing and hiding groups of controls, as the budget handlers do in turn.

#include <initializer_list>

#include "ui/controls.h"

namespace budget {

inline void set_visible(std::initializer_list<ui::Control*> controls, bool visible) {
  for (ui::Control* control : controls) control->set_visible(visible);
}

}  // namespace budget
