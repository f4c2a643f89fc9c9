#pragma once
// What the post forms share: a field with its caption, which names it for
// screen readers too, the form laid out with the line it will store and
// OK / Avbryt under its fields, and how OK ends.

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QString>
#include <string>

namespace ui::qt {

// A row of `layout`: the caption (with its & key) as the field's buddy.
void add_row(QFormLayout* layout, const QString& caption, QWidget* field);

// Lays `dialog` out: `fields`, then the line that shows what is stored
// (given back, for the form to fill), then OK and Avbryt, which accept and
// reject the dialog.
QLabel* lay_out_form(QDialog& dialog, QFormLayout* fields);

// The end of a form's accept(), given what the form found wrong with its
// fields: nothing closes `dialog` as accepted; a mistake is shown and the
// form stays open with the focus on the field the message is about,
// `amount` for an amount that cannot be read and `other` for the rest.
void finish_accept(QDialog& dialog, const std::string& problem, QWidget* amount, QWidget* other);

}  // namespace ui::qt
