/*
 * Builds the common parts of a form dialog and ends its accept step. Rows are added to a form
 * layout first, then that layout is set into the dialog above the preview line and the buttons.
 * When OK is pressed, the virtual accept() runs, and a form that overrides it hands its verdict to
 * finish_accept, which either closes the dialog or keeps it open.
 */
#include "qt/form_dialog.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/text_codec.h"
#include "ui/form_amount.h"

namespace ui::qt {

void add_row(QFormLayout* layout, const QString& caption, QWidget* field) {
  auto* label = new QLabel(caption);
  label->setBuddy(field);
  // The & only marks the shortcut letter, so a copy without it becomes the spoken name: "&Belopp:"
  // is read as "Belopp:".
  field->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
  layout->addRow(label, field);
}

QLabel* lay_out_form(QDialog& dialog, QFormLayout* fields) {
  auto* preview = new QLabel;
  preview->setTextFormat(Qt::PlainText);
  preview->setAccessibleName(QStringLiteral("Sparas som"));
  preview->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  // Swedish also where Qt's own translations are not installed.
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Avbryt"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(fields);
  layout->addWidget(preview);
  layout->addWidget(buttons);
  return preview;
}

void finish_accept(QDialog& dialog, const std::string& problem, QWidget* amount, QWidget* other) {
  if (problem.empty()) {
    // QDialog's own, not the form's override that called this.
    dialog.QDialog::accept();
    return;
  }
  // The box runs until it is dismissed, so the focus is moved after it.
  QMessageBox::warning(&dialog, QStringLiteral("Kronvakt"), to_qstring(problem));
  // Back to the field the message is about.
  if (problem == form_amount_problem()) {
    amount->setFocus();
  } else {
    other->setFocus();
  }
}

}  // namespace ui::qt
