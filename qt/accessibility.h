#pragma once
// What a screen reader hears in the window. Every value field is labelled by
// the caption beside it (QLabel::setBuddy gives the accessible label
// relation) and keeps the text it shows as its name; scroll bars, lists, text
// boxes and the picture get names of their own. Which caption and which name
// is each control's row of the form's inventory (ui/form_inventory.h).

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

namespace ui::qt {

// Gives the window's widgets, found by control name, what their rows of the
// form's inventory say: the caption that names each (its buddy), names and
// descriptions of their own.
void label_for_screen_readers(const std::function<QWidget*(const std::string&)>& widget);

}  // namespace ui::qt
