/*
 * Asks whether cash posts are to be moved to the archive and turns the answer into one of three
 * outcomes. The texts and the permissions to move come ready in the ArchiveChoice, which the
 * dialog copies; the check box picks between its years and months variants. Each toggle runs
 * show_choice, and ask_archive_move reads the same state through closed_months once the dialog is
 * accepted.
 */
#include "qt/archive_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/text_codec.h"

namespace ui::qt {

ArchiveDialog::ArchiveDialog(const ArchiveChoice& choice, QWidget* parent) : QDialog(parent), choice_(choice) {
  setWindowTitle(QStringLiteral("Flytta till arkivet"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(QStringLiteral(
      "Kassafilen kronkass rymmer högst 500 poster. Poster från avslutade år flyttas därför till "
      "arkivet i mappen kassaarkiv: en fil för varje år, och när den har 500 poster en fil till "
      "(kronkass-2025-2 efter kronkass-2025). Månadsrapporten, utskriften, årsöversikten och "
      "exporten läser arkivet också."));
  intro->setWordWrap(true);
  layout->addWidget(intro);

  plan_ = new QLabel;
  // Plain text keeps QLabel from guessing that the plan is markup.
  plan_->setTextFormat(Qt::PlainText);
  plan_->setWordWrap(true);
  plan_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(plan_);

  months_ = new QCheckBox(to_qstring(choice.months_caption));
  months_->setVisible(choice.months_possible);
  layout->addWidget(months_);

  auto* buttons = new QDialogButtonBox;
  move_ = buttons->addButton(QStringLiteral("&Flytta"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Avbryt"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(months_, &QCheckBox::toggled, this, [this] { show_choice(); });
  // toggled reports changes only, so the first state has to be drawn by a direct call.
  show_choice();
  setMinimumWidth(460);
}

bool ArchiveDialog::closed_months() const { return choice_.months_possible && months_->isChecked(); }

// With years_movable false and months_movable true, the button starts disabled and becomes enabled
// and default when the box is ticked.
void ArchiveDialog::show_choice() {
  const bool months = closed_months();
  plan_->setText(to_qstring(months ? choice_.months_text : choice_.years_text));
  move_->setEnabled(months ? choice_.months_movable : choice_.years_movable);
  move_->setDefault(move_->isEnabled());
}

std::optional<bool> ask_archive_move(const ArchiveChoice& choice, QWidget* parent) {
  ArchiveDialog dialog(choice, parent);
  // Escape and closing the window end as a rejection too, so they give nothing, which is not the
  // same as false.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.closed_months();
}

}  // namespace ui::qt
