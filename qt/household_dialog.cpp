/*
 * Measures captions against the boxes of the main window's layout and runs the dialog that renames
 * the household's holders. OK goes to try_accept, which turns the typed text into names, has them
 * set on the main window's form and then tells the views. The dialog closes as accepted only when
 * all of that has gone through.
 */
#include "qt/household_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/main_view.h"
#include "qt/text_codec.h"
#include "qt/view_widgets.h"
#include "ui/household_rename.h"

namespace ui::qt {

double LayoutCaptionFit::caption_width(const std::string& caption) {
  return QFontMetricsF(layout_font(QApplication::font())).horizontalAdvance(to_qstring(caption));
}

// A control without a form row has width 0, the same control for which fits() answers false.
int LayoutCaptionFit::box_width(std::string_view control) {
  const FormRow* row = find_form_row(control);
  return row ? pixels(*row).width() : 0;
}

bool LayoutCaptionFit::fits(std::string_view control, const std::string& caption) const {
  const FormRow* row = find_form_row(control);
  if (!row) return false;
  const QRect box = pixels(*row);
  const QString text = to_qstring(caption);
  // On one line, whole, at scale one and two: the screen draws the font at
  // that many times its pixels in a box that many times as large, and a
  // hinted face does not grow quite in step.
  for (int scale : {1, 2}) {
    QFont font = layout_font(QApplication::font());
    font.setPixelSize(font.pixelSize() * scale);
    const QFontMetrics metrics(font);
    // Both sides are scaled: a box of 100 by 20 must hold the text within 200 by 40 at scale two.
    // Failing at either scale is enough to refuse the caption.
    if (metrics.horizontalAdvance(text) > box.width() * scale || metrics.height() > box.height() * scale) {
      return false;
    }
  }
  return true;
}

HouseholdDialog::HouseholdDialog(MainWindow& form, std::function<void()> renamed, QWidget* parent)
    : QDialog(parent), form_(form), renamed_(std::move(renamed)) {
  setWindowTitle(QStringLiteral("Hushållets namn"));
  setMinimumWidth(440);
  auto* layout = new QVBoxLayout(this);
  auto* about = new QLabel(QStringLiteral(
      "Namnen står i varje beskrivning efter årtalet (budget) eller datumet (kassa). De tre första "
      "tecknen är namnets kod och måste skilja namnen åt. Ett nytt namn skrivs in i alla "
      "beskrivningar som har det gamla."),
                           this);
  about->setWordWrap(true);
  layout->addWidget(about);
  auto* form_layout = new QFormLayout;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    auto* field = new QLineEdit(to_qstring(form.holders.at(i).name), this);
    field->setValidator(new StorableTextValidator(field));
    const QString role = to_qstring(household_role(i));
    field->setAccessibleName(role);
    // The & makes the role's first letter the shortcut that moves to the field through the buddy.
    auto* caption = new QLabel(QStringLiteral("&") + role + QStringLiteral(":"), this);
    caption->setBuddy(field);
    form_layout->addRow(caption, field);
    fields_[i] = field;
  }
  layout->addLayout(form_layout);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Avbryt"));
  layout->addWidget(buttons);
  // Connected to try_accept and not to accept, so OK cannot close the dialog before the names are
  // checked.
  connect(buttons, &QDialogButtonBox::accepted, this, &HouseholdDialog::try_accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void HouseholdDialog::try_accept() {
  std::array<std::string, core::Holders::count> typed;
  for (std::size_t i = 0; i < typed.size(); ++i) typed[i] = fields_[i]->text().toStdString();
  const TypedNames names = household_names_from_utf8(typed);
  if (!names.names) {
    form_.dialogs().message_box(names.fault, MessageStyle::Warning, std::nullopt);
    return;
  }
  // Taken before the rename, which changes the holders in the form; afterwards there would be
  // nothing to compare with.
  const HouseholdNames before = names_of(form_.holders);
  if (!rename_household(form_, *names.names)) {
    // A refused rename leaves the dialog open for another try, unless the main form has ended
    // meanwhile; then the dialog closes as rejected.
    if (form_.ended()) reject();
    return;
  }
  // Pressing OK with unchanged names still accepts, but the views are not asked to update.
  if (*names.names != before && renamed_) renamed_();
  accept();
}

}  // namespace ui::qt
