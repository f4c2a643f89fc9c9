/*
 * Translates between a BudgetPostEntry and the widgets that edit it. The constructor fills the
 * widgets from the entry given, and entry() reads them back. Both the preview and the check in
 * accept() start from that reading, so the line shown and the verdict rest on the same input.
 */
#include "qt/budget_post_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "qt/form_dialog.h"
#include "qt/text_codec.h"

namespace ui::qt {
// The form keeps its own copy of the holders, so the combo box, the preview and the check use one
// list whatever the caller does with its own.
BudgetPostForm::BudgetPostForm(const QString& title, const BudgetPostEntry& entry, char decimal_separator,
                               const core::Holders& holders, QWidget* parent)
    : QDialog(parent), decimal_separator_(decimal_separator), holders_(holders) {
  setWindowTitle(title);
  setAccessibleName(title);

  direction_ = new QComboBox;
  direction_->addItems({QStringLiteral("Inkomst"), QStringLiteral("Utgift")});
  // Row 0 is income and row 1 expense; entry() relies on this order, so the two must change
  // together.
  direction_->setCurrentIndex(entry.income ? 0 : 1);

  year_ = new QSpinBox;
  // The range comes before the value, as QSpinBox clamps to the range it has: with its default of
  // 0 to 99, a year such as 2025 would become 99.
  year_->setRange(first_form_year, last_form_year);
  year_->setValue(entry.year);

  holder_ = new QComboBox;
  // Rows follow the order of holders_.all(), so the row number is also the index that entry.holder
  // carries in and out.
  for (const core::Holder& holder : holders_.all()) holder_->addItem(to_qstring(holder.name));
  holder_->setCurrentIndex(entry.holder);

  designation_ = new QLineEdit(to_qstring(entry.designation));
  designation_->setValidator(new StorableTextValidator(designation_));
  designation_->setMinimumWidth(260);

  in_binder_ = new QCheckBox(QStringLiteral("Kvitto i &pärmen"));
  // The ampersand in the caption only marks the shortcut key, so the accessible name is given
  // without it.
  in_binder_->setAccessibleName(QStringLiteral("Kvitto i pärmen"));
  in_binder_->setChecked(entry.in_binder);

  amount_ = new QLineEdit(to_qstring(entry.amount));
  amount_->setValidator(new StorableTextValidator(amount_));
  amount_->setPlaceholderText(QStringLiteral("till exempel 1 250,50"));

  auto* fields = new QFormLayout;
  add_row(fields, QStringLiteral("&Riktning"), direction_);
  add_row(fields, QStringLiteral("Budget&år"), year_);
  add_row(fields, QStringLiteral("Budget&hållare"), holder_);
  add_row(fields, QStringLiteral("&Benämning"), designation_);
  fields->addRow(QString(), in_binder_);
  add_row(fields, QStringLiteral("&Summa"), amount_);

  preview_ = lay_out_form(*this, fields);

  // Connected only now, since show_preview reads every field and writes to preview_, which is null
  // until lay_out_form has returned.
  connect(direction_, &QComboBox::currentIndexChanged, this, &BudgetPostForm::show_preview);
  connect(year_, &QSpinBox::valueChanged, this, &BudgetPostForm::show_preview);
  connect(holder_, &QComboBox::currentIndexChanged, this, &BudgetPostForm::show_preview);
  connect(designation_, &QLineEdit::textChanged, this, &BudgetPostForm::show_preview);
  connect(in_binder_, &QCheckBox::toggled, this, &BudgetPostForm::show_preview);
  connect(amount_, &QLineEdit::textChanged, this, &BudgetPostForm::show_preview);
  show_preview();
  designation_->setFocus();
}

// Reads the widgets as they stand, without judging them: an amount typed as 1 250,50 is handed on
// in just that form.
BudgetPostEntry BudgetPostForm::entry() const {
  BudgetPostEntry entry;
  entry.income = direction_->currentIndex() == 0;
  entry.year = year_->value();
  entry.holder = holder_->currentIndex();
  // The validators let through only what Windows-1252 holds.
  entry.designation = from_qstring(designation_->text()).value_or(std::string());
  entry.in_binder = in_binder_->isChecked();
  entry.amount = from_qstring(amount_->text()).value_or(std::string());
  return entry;
}

QString BudgetPostForm::preview() const { return preview_->text(); }

void BudgetPostForm::show_preview() {
  preview_->setText(QStringLiteral("Sparas som: ") +
                    to_qstring(budget_entry_preview(entry(), decimal_separator_, holders_)));
}

// Replaces QDialog's accept, which would close the form at once; the verdict goes to finish_accept
// together with the two text fields.
void BudgetPostForm::accept() {
  finish_accept(*this, budget_entry_problem(entry(), decimal_separator_, holders_), amount_, designation_);
}

}  // namespace ui::qt
