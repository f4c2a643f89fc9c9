#pragma once
// The windows of "Arkiv > Nytt budgetår…": the choice of year, holders and
// change in percent, and the list of what will be added, asked before
// anything is written. Plain choices in and out; the budget does the rest.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "core/holders.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace ui::qt {

struct NewYearChoice {
  int from_year = 0;
  std::vector<std::string> holder_codes;  // codes of the form's holders
  double percent = 0;
};

class NewYearDialog : public QDialog {
  Q_OBJECT
 public:
  // Offers `from_year` to copy, every holder ticked, no change in percent.
  NewYearDialog(int from_year, char decimal_separator, const core::Holders& holders,
                QWidget* parent = nullptr);
  NewYearChoice choice() const;

  QSpinBox* year_box() const { return year_; }
  QDoubleSpinBox* percent_box() const { return percent_; }
  const std::vector<QCheckBox*>& holder_boxes() const { return holders_; }

 private:
  void show_target_year();

  QSpinBox* year_ = nullptr;
  QDoubleSpinBox* percent_ = nullptr;
  std::vector<QCheckBox*> holders_;
  QLabel* target_ = nullptr;
  core::Holders holders_table_;
  QPushButton* next_ = nullptr;
};

// Asks the choice; nothing when the user cancels.
std::optional<NewYearChoice> ask_new_year(int from_year, char decimal_separator, const core::Holders& holders,
                                          QWidget* parent);

// The list of the posts to add (Windows-1252 lines) under a heading; true
// when the user chooses "Lägg till".
class NewPostsDialog : public QDialog {
  Q_OBJECT
 public:
  NewPostsDialog(const QString& heading, const std::vector<std::string>& lines, QWidget* parent = nullptr);
};
bool confirm_new_posts(const QString& heading, const std::vector<std::string>& lines, QWidget* parent);

}  // namespace ui::qt
