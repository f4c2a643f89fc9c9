#pragma once
// The budget post form: a window of its own for a new post or a change of
// the selected one, field by field instead of a coded description. It shows
// what it will store and, on OK, refuses a mistake with its own message and
// stays open; the caller stores what entry() gives.

#include <QDialog>

#include "core/holders.h"

#include "ui/post_forms.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace ui::qt {

class BudgetPostForm : public QDialog {
  Q_OBJECT
 public:
  BudgetPostForm(const QString& title, const BudgetPostEntry& entry, char decimal_separator,
                 const core::Holders& holders = core::Holders::standard(), QWidget* parent = nullptr);

  BudgetPostEntry entry() const;
  // The line it shows it will store, as the post browser will show it.
  QString preview() const;

  void accept() override;

 private:
  void show_preview();

  char decimal_separator_;
  core::Holders holders_;
  QComboBox* direction_ = nullptr;
  QSpinBox* year_ = nullptr;
  QComboBox* holder_ = nullptr;
  QLineEdit* designation_ = nullptr;
  QCheckBox* in_binder_ = nullptr;
  QLineEdit* amount_ = nullptr;
  QLabel* preview_ = nullptr;
};

}  // namespace ui::qt
