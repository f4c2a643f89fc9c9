#pragma once
// "Hushållets namn": the dialog that sets the names of the household's two
// persons and of the household as a whole, and the fit of captions in the
// window's font that the names are checked by.

#include <QDialog>
#include <array>
#include <functional>

#include "ui/household_names.h"
#include "ui/main_window.h"

class QLineEdit;

namespace ui::qt {

// Whether a caption fits its control's box whole on one line, in the
// window's layout font: the font is sized in the window's own pixels, so a
// scale factor scales text and box alike.
class LayoutCaptionFit : public CaptionFit {
 public:
  bool fits(std::string_view control, const std::string& caption) const override;
  // The caption's width and its box's, in the window's pixels.
  static double caption_width(const std::string& caption);
  static int box_width(std::string_view control);
};

class HouseholdDialog : public QDialog {
  Q_OBJECT
 public:
  // `renamed` runs after the names were changed, for the views to follow.
  HouseholdDialog(MainWindow& form, std::function<void()> renamed, QWidget* parent = nullptr);

  QLineEdit* field(std::size_t slot) const { return fields_.at(slot); }
  // What OK does: the names are checked and, when they can be, set; the
  // dialog closes only then.
  void try_accept();

 private:
  MainWindow& form_;
  std::function<void()> renamed_;
  std::array<QLineEdit*, core::Holders::count> fields_{};
};

}  // namespace ui::qt
