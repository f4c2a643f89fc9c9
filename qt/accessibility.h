#pragma once
// What a screen reader hears in the window. Every value field is labelled by
// the caption beside it (QLabel::setBuddy gives the accessible label
// relation) and keeps the text it shows as its name; scroll bars, lists, text
// boxes and the picture get names of their own.

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace ui::qt {

// A value field and the control whose caption names it.
struct FieldLabel {
  const char* field;
  const char* caption;
};
const std::vector<FieldLabel>& field_labels();

// A control and its accessible name.
struct AccessibleName {
  const char* control;
  const char* name;  // UTF-8
};
const std::vector<AccessibleName>& accessible_names();

// Applies both tables to the window's widgets, found by control name.
void label_for_screen_readers(const std::function<QWidget*(const std::string&)>& widget);

}  // namespace ui::qt
