/*
 * Stores what is written to the controls and tells the view through changed(), called once the new
 * state is in place. The caption, colour, text, tick and visibility setters stay silent when the
 * value is already held, while adding to or clearing a list notifies regardless. A scroll bar has
 * a second callback, the change handler, raised only when Value really moves.
 */
#include "ui/controls.h"

#include <algorithm>

#include "core/cp1252.h"
#include "ui/form_inventory.h"

namespace ui {
namespace {

bool is_field(LabelLook look) {
  return look == LabelLook::Field || look == LabelLook::FieldLeft || look == LabelLook::FieldDefaultText;
}

std::string start_caption(const FormRow& row) {
  return row.long_caption ? row.long_caption() : core::w1252(row.caption);
}

}  // namespace

// Joins the roll in construction order, the order check_against_inventory compares with the rows.
Control::Control(const FormSeat& seat) : name_(seat.row.name), visible_(seat.row.shown) {
  seat.roll.push_back(this);
}

void Control::set_visible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  changed();
}

Label::Label(std::string name, LabelLook look, std::string caption, bool visible)
    : Control(std::move(name), visible),
      look_(look),
      caption_(std::move(caption)),
      background_(is_field(look) ? white : grey) {}

// look_ is declared before background_, so it is already set when is_field reads it.
Label::Label(const FormSeat& seat)
    : Control(seat),
      look_(seat.row.look),
      caption_(start_caption(seat.row)),
      background_(is_field(look_) ? white : grey) {}

CheckBox::CheckBox(const FormSeat& seat) : Control(seat), caption_(start_caption(seat.row)) {}

Button::Button(const FormSeat& seat) : Control(seat), caption_(start_caption(seat.row)) {}

ScrollBar::ScrollBar(const FormSeat& seat)
    : Control(seat), min_(seat.row.range.min), max_(seat.row.range.max), value_(seat.row.range.value) {}

void Label::set_caption(std::string caption) {
  if (caption_ == caption) return;
  caption_ = std::move(caption);
  changed();
}

void Label::set_background(Colour colour) {
  if (background_ == colour) return;
  background_ = colour;
  changed();
}

void TextBox::set_text(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  changed();
}

void ListBox::clear() {
  lines_.clear();
  selected_ = -1;
  changed();
}

// An index outside the list becomes -1 before the comparison, so select(7) on three lines with
// nothing selected notifies no one.
void ListBox::select(int line) {
  if (line < 0 || line >= static_cast<int>(lines_.size())) line = -1;
  if (selected_ == line) return;
  selected_ = line;
  changed();
}

void ListBox::add(std::string line) {
  lines_.push_back(std::move(line));
  changed();
}

void CheckBox::set_value(int value) {
  value = value != 0 ? 1 : 0;
  if (value_ == value) return;
  value_ = value;
  changed();
}

void ListBox::click() const {
  if (visible() && click_) click_();
}

void Button::click() const {
  if (visible() && click_) click_();
}

// The ends are sorted first, so Min 10 with Max 0 accepts 4.
bool ScrollBar::accepts(int value) const {
  return value >= std::min(min_, max_) && value <= std::max(min_, max_);
}

// The observer runs even for an unmoved Value, because set_min and set_max have altered the range.
// Value is stored first, so either callback reads the new one.
void ScrollBar::move_value(int value) {
  if (value == value_) {
    changed();
    return;
  }
  value_ = value;
  changed();
  if (change_) change_();
}

bool ScrollBar::set_value(int value) {
  if (!accepts(value)) return false;
  if (value == value_) return true;
  move_value(value);
  return true;
}

void ScrollBar::set_max(int max) {
  max_ = max;
  move_value(value_ > max_ ? max_ : value_);
}

// std::clamp requires its low end first, hence the sorting. Raising Min from 1999 to 2005 under
// Max 2060 moves a Value of 2000 to 2005.
void ScrollBar::set_min(int min) {
  min_ = min;
  const int low = std::min(min_, max_);
  const int high = std::max(min_, max_);
  move_value(std::clamp(value_, low, high));
}

}  // namespace ui
