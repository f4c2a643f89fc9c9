#pragma once
// The Qt widgets of the window where Qt's own do not behave as the window
// must: the layout font, scroll bars whose keys go the way of their arrows and
// that never repeat past a message box, buttons that Return clicks, and a
// visible mark on the control that has the focus.

#include <QFont>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

namespace ui::qt {

// The fixed layout's boxes hold every caption, the two long help texts and
// the button texts whole in this face at this size (Arial's metrics, from
// Debian's fonts-liberation2), at 96 dots per inch and at any scale factor.
inline constexpr const char* layout_font_family = "Liberation Sans";
inline constexpr int layout_font_pixels = 10;
QFont layout_font(const QFont& toolkit_font);

// Makes the layout font's face the program's own, at the toolkit's size, for
// its dialogs, menus and other windows too. A start then opens one font file:
// a line edit lays its text out in the application's font before its own.
void use_layout_typeface();

// Esc and Ctrl+W close the window, as in any viewer window; its focused
// widget may be anything in it.
void close_on_escape_and_ctrl_w(QWidget* window);

// Modal windows opened since the program started; a press that outlives one
// has lost its release to it.
int modal_windows_opened();

class ScrollBarWidget : public QScrollBar {
  Q_OBJECT
 public:
  explicit ScrollBarWidget(QWidget* parent);
  // Whether a held arrow or track goes on changing Value.
  bool repeating() const { return repeatAction() != SliderNoAction; }
  // Whether a press on it has had no release yet.
  bool pressed() const { return held_; }
  // Lets go of a held arrow or track as a release of the button would: no
  // more repeats, nothing drawn pressed. A dragged thumb is left alone.
  void let_go();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool held_ = false;
};

class ButtonWidget : public QPushButton {
  Q_OBJECT
 public:
  ButtonWidget(const QString& text, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A ring drawn over the edge of the focused control of its parent, whatever
// the style draws (or does not draw) itself: scroll bars, the check box that
// shows only its square and the picture show no focus of their own.
class FocusMark : public QWidget {
  Q_OBJECT
 public:
  explicit FocusMark(QWidget* parent);
  // The control it stands on, or none.
  QWidget* marked() const { return marked_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow(QWidget* now);

  QPointer<QWidget> marked_;
};

}  // namespace ui::qt
