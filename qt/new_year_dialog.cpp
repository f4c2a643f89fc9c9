/*
 * Two modal dialogs for copying a budget year: one gathers the choice, the other shows the
 * resulting lines and asks for consent. Each has a free function that runs it on the stack and
 * turns the outcome into a plain value, so callers need not touch a widget. In the first, the
 * widgets themselves hold the state, and the choice is read from them only after acceptance. The
 * holder boxes and the table of holders are tied together by position alone, so both must keep the
 * same order.
 */
#include "qt/new_year_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/holders.h"
#include "qt/text_codec.h"

namespace ui::qt {

NewYearDialog::NewYearDialog(int from_year, char decimal_separator, const core::Holders& holders, QWidget* parent)
    : QDialog(parent), holders_table_(holders) {
  setWindowTitle(QStringLiteral("Nytt budgetår"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(QStringLiteral("Budgetposterna för ett år kopieras till året efter. En post "
                                          "som redan finns där lämnas som den är."),
                           this);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  auto* form = new QFormLayout;
  year_ = new QSpinBox(this);
  // The window's year selector reaches 1999 to 2060: the copy too.
  year_->setRange(1999, 2059);
  // A window standing at 2060 is offered 2059 here, since the copy goes to the year after and 2060
  // is the last one reachable.
  year_->setValue(std::clamp(from_year, 1999, 2059));
  form->addRow(QStringLiteral("Kopiera från &år:"), year_);
  target_ = new QLabel(this);
  form->addRow(QStringLiteral("Till år:"), target_);

  auto* holder_column = new QVBoxLayout;
  for (const core::Holder& holder : holders_table_.all()) {
    auto* box = new QCheckBox(to_qstring(holder.name), this);
    box->setChecked(true);
    // Box i stands for holder i of the dialog's own copy of the table; choice() finds the codes by
    // this index, so no box may be skipped or reordered.
    holders_.push_back(box);
    holder_column->addWidget(box);
  }
  form->addRow(QStringLiteral("Personer:"), holder_column);

  percent_ = new QDoubleSpinBox(this);
  // The number is shown with the system's decimal mark.
  percent_->setLocale(decimal_separator == ',' ? QLocale(QLocale::Swedish, QLocale::Sweden) : QLocale::c());
  percent_->setDecimals(1);
  percent_->setRange(-100.0, 1000.0);
  percent_->setValue(0.0);
  percent_->setSuffix(QStringLiteral(" %"));
  form->addRow(QStringLiteral("Ändring av &summorna:"), percent_);
  layout->addLayout(form);
  layout->addWidget(new QLabel(QStringLiteral("Summorna avrundas till hela kronor."), this));

  auto* buttons = new QDialogButtonBox(this);
  next_ = buttons->addButton(QStringLiteral("&Visa posterna…"), QDialogButtonBox::AcceptRole);
  next_->setDefault(true);
  buttons->addButton(QStringLiteral("Avbryt"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // Connected after the first value was set, so the target year has to be filled in once by hand
  // at the end of the constructor.
  connect(year_, &QSpinBox::valueChanged, this, [this] { show_target_year(); });
  // With no holder ticked there is nothing to copy, so the way forward is closed until one is
  // ticked again. The button starts enabled because every box starts ticked.
  for (QCheckBox* box : holders_) {
    connect(box, &QCheckBox::toggled, this, [this] {
      bool any = false;
      for (QCheckBox* b : holders_) any = any || b->isChecked();
      next_->setEnabled(any);
    });
  }
  show_target_year();
}

void NewYearDialog::show_target_year() { target_->setText(QString::number(year_->value() + 1)); }

// Codes come out in the table's order, whatever order the user ticked in. With the first and third
// of three boxes ticked, the codes at 0 and 2 are given.
NewYearChoice NewYearDialog::choice() const {
  NewYearChoice choice;
  choice.from_year = year_->value();
  choice.percent = percent_->value();
  for (std::size_t i = 0; i < holders_.size(); ++i) {
    if (holders_[i]->isChecked()) choice.holder_codes.push_back(holders_table_.at(i).code);
  }
  return choice;
}

std::optional<NewYearChoice> ask_new_year(int from_year, char decimal_separator, const core::Holders& holders,
                                          QWidget* parent) {
  NewYearDialog dialog(from_year, decimal_separator, holders, parent);
  // Escape and the window's close button count as a rejection too, and give no choice.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.choice();
}

NewPostsDialog::NewPostsDialog(const QString& heading, const std::vector<std::string>& lines, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Nytt budgetår: poster som läggs till"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(heading, this);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* list = new QListWidget(this);
  for (const std::string& line : lines) list->addItem(to_qstring(line));
  list->setAccessibleName(QStringLiteral("Poster som läggs till"));
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* add = buttons->addButton(QStringLiteral("&Lägg till"), QDialogButtonBox::AcceptRole);
  add->setDefault(true);
  buttons->addButton(QStringLiteral("Avbryt"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(520, 360);
}

// True only for an explicit acceptance; Avbryt, Escape and closing the window all give false, so
// the caller can write on true alone.
bool confirm_new_posts(const QString& heading, const std::vector<std::string>& lines, QWidget* parent) {
  NewPostsDialog dialog(heading, lines, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace ui::qt
