#pragma once
// The real window: one Qt widget per control of the form, at the control's
// place and size, mirroring it. A control's observer updates its widget (with
// signals blocked, so code never re-enters a handler); user actions go to the
// form: a click calls the button's handler, a released scroll bar sets Value.

#include <QRect>
#include <QWidget>
#include <cstddef>
#include <map>
#include <string>

#include "ui/main_window.h"


namespace ui::qt {

// A control's place and size in pixels, from its row of the form.
QRect pixels(const FormRow& row);

inline constexpr int client_width = client_width_twips / twips_per_pixel;    // 987
inline constexpr int client_height = client_height_twips / twips_per_pixel;  // 489

// The characters of a list line or a caption that its widget shows; a longer
// one ends in an ellipsis there. Far more than fits, or is ever scrolled to.
inline constexpr std::size_t list_line_shown = 1000;

class MainView : public QWidget {
  Q_OBJECT
 public:
  explicit MainView(MainWindow& form, QWidget* parent = nullptr);
  ~MainView() override;

  // The widget of a control, by the control's name.
  QWidget* widget(const std::string& name) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build_label(Label& label);
  void build_list(ListBox& list);
  void build_scroll_bar(ScrollBar& bar);
  void build_text_box(TextBox& box);
  void build_check_box(CheckBox& box);
  void build_button(Button& button);
  void build_picture(Control& picture);
  void place(Control& control, QWidget* widget);
  void set_tab_order();

  MainWindow& form_;
  std::map<std::string, QWidget*> widgets_;
  bool focused_once_ = false;
};

// Colour of a label's background as Qt paints it.
QColor qcolor(Colour colour);

}  // namespace ui::qt
