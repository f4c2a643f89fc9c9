#pragma once
// What the post forms share: a field with its caption, which names it for
// screen readers too, and the form laid out with the line it will store
// and OK / Avbryt under its fields.

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QString>

namespace ui::qt {

// A row of `layout`: the caption (with its & key) as the field's buddy.
void add_row(QFormLayout* layout, const QString& caption, QWidget* field);

// Lays `dialog` out: `fields`, then the line that shows what is stored
// (given back, for the form to fill), then OK and Avbryt, which accept and
// reject the dialog.
QLabel* lay_out_form(QDialog& dialog, QFormLayout* fields);

}  // namespace ui::qt
