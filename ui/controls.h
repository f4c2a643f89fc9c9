#pragma once
// The controls of the main window as plain objects. The handlers keep much of
// the program's state in them (counts and sums as captions, colours as marks),
// so they read back exactly what was written. A view mirrors them through the
// one observer each control has.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ui {

struct Colour {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour white{255, 255, 255};
inline constexpr Colour yellow{255, 255, 0};
inline constexpr Colour green{0, 255, 0};
inline constexpr Colour red{255, 0, 0};
inline constexpr Colour grey{192, 192, 192};
inline constexpr Colour black{0, 0, 0};

class Control;
struct FormRow;

// Where a control of the main window comes from: the row of the form's
// inventory it is built from, and the form's roll of controls, which it joins
// as it is built.
struct FormSeat {
  const FormRow& row;
  std::vector<Control*>& roll;
};

class Control {
 public:
  Control(std::string name, bool visible) : name_(std::move(name)), visible_(visible) {}
  // Named and shown or hidden as its row says.
  explicit Control(const FormSeat& seat);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  const std::string& name() const { return name_; }
  bool visible() const { return visible_; }
  void set_visible(bool visible);
  void show() { set_visible(true); }
  void hide() { set_visible(false); }

  // Called after every change of the control's state; a view installs it.
  void set_observer(std::function<void()> observer) { observer_ = std::move(observer); }

 protected:
  void changed() const {
    if (observer_) observer_();
  }

 private:
  std::string name_;
  bool visible_;
  std::function<void()> observer_;
};

// How a label looks; the view draws it, the handlers never read it.
enum class LabelLook { Caption, CaptionCentred, PlainCaption, Field, FieldLeft, FieldDefaultText };

class Label : public Control {
 public:
  Label(std::string name, LabelLook look, std::string caption, bool visible);
  explicit Label(const FormSeat& seat);  // the row's look and start caption

  const std::string& caption() const { return caption_; }
  void set_caption(std::string caption);
  Colour background() const { return background_; }
  void set_background(Colour colour);
  LabelLook look() const { return look_; }

 private:
  LabelLook look_;
  std::string caption_;
  Colour background_;
};

class TextBox : public Control {
 public:
  using Control::Control;
  const std::string& text() const { return text_; }
  void set_text(std::string text);

 private:
  std::string text_;
};

class ListBox : public Control {
 public:
  using Control::Control;
  const std::vector<std::string>& lines() const { return lines_; }
  void clear();
  void add(std::string line);

  // The line the user has selected, counted from 0; -1 for none. Clearing
  // the list drops the selection.
  int selected() const { return selected_; }
  // A line outside the list selects none.
  void select(int line);

  // A click on a line, after the line was selected; a hidden list has none.
  void on_click(std::function<void()> handler) { click_ = std::move(handler); }
  void click() const;

 private:
  std::vector<std::string> lines_;
  int selected_ = -1;
  std::function<void()> click_;
};

class CheckBox : public Control {
 public:
  CheckBox(std::string name, std::string caption, bool visible)
      : Control(std::move(name), visible), caption_(std::move(caption)) {}
  explicit CheckBox(const FormSeat& seat);
  const std::string& caption() const { return caption_; }
  int value() const { return value_; }
  void set_value(int value);  // 0 or 1; the user's tick

 private:
  std::string caption_;
  int value_ = 0;
};

class Button : public Control {
 public:
  Button(std::string name, std::string caption, bool visible)
      : Control(std::move(name), visible), caption_(std::move(caption)) {}
  explicit Button(const FormSeat& seat);
  const std::string& caption() const { return caption_; }
  void on_click(std::function<void()> handler) { click_ = std::move(handler); }
  // A hidden button cannot be activated.
  void click() const;

 private:
  std::string caption_;
  std::function<void()> click_;
};

// Min, Max and Value. Max may lie below Min; Value then lies anywhere between
// the two. Every change of Value raises the change handler at once, inside the
// assignment; setting the value it holds raises nothing.
class ScrollBar : public Control {
 public:
  ScrollBar(std::string name, int min, int max, int value, bool visible)
      : Control(std::move(name), visible), min_(min), max_(max), value_(value) {}
  explicit ScrollBar(const FormSeat& seat);  // the row's Min, Max and Value

  int min() const { return min_; }
  int max() const { return max_; }
  int value() const { return value_; }

  // False, and nothing changes, for a value outside the range.
  bool set_value(int value);
  // A Max below Value moves Value to it and raises one change.
  void set_max(int max);
  // A Min that leaves Value outside the range moves Value to the nearest end.
  void set_min(int min);
  bool accepts(int value) const;

  void on_change(std::function<void()> handler) { change_ = std::move(handler); }

 private:
  void move_value(int value);

  int min_, max_, value_;
  std::function<void()> change_;
};

}  // namespace ui
