#pragma once
// The cash post form: a cash post registered against one of the budget
// year's posts on a date of its own, today by default. The date reads
// ÅÅÅÅ-MM-DD whatever the system's settings; the form shows what it will
// store and, on OK, refuses a mistake with its own message and stays open.

#include <QDialog>
#include <vector>

#include "ui/post_forms.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace ui::qt {

class CashPostForm : public QDialog {
  Q_OBJECT
 public:
  // `posts` as List1 shows them, `selected` the one offered first.
  CashPostForm(std::vector<PostChoice> posts, int selected, const FormDate& today, char decimal_separator,
               QWidget* parent = nullptr);

  CashPostEntry entry() const;
  QString preview() const;

  void accept() override;

 private:
  void show_preview();
  const PostChoice* chosen() const;

  std::vector<PostChoice> posts_;
  char decimal_separator_;
  QComboBox* post_ = nullptr;
  QDateEdit* date_ = nullptr;
  QLineEdit* amount_ = nullptr;
  QLabel* budgeted_ = nullptr;
  QLabel* preview_ = nullptr;
};

}  // namespace ui::qt
