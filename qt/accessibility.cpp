#include "qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>

#include "ui/form_inventory.h"

namespace ui::qt {
namespace {

// A field labelled by a control that is not a QLabel (v_post by its scroll
// bar) names that control here; the buddy mechanism only knows QLabels.
const char* const labelled_by = "kronvakt_labelled_by";

// The accessible face of such a field: a static text named by what it
// shows, like any label, and while it shows nothing by its control, as a
// field with a caption is; with the label relation to that control added.
class LabelledField : public QAccessibleWidget {
 public:
  explicit LabelledField(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) {
      if (const QString name = widget()->accessibleName(); !name.isEmpty()) return name;
      if (const QString shown = static_cast<QLabel*>(widget())->text(); !shown.isEmpty())
        return shown;
      QAccessibleInterface* label = labelling();
      return label ? label->text(QAccessible::Name) : QString();
    }
    return QAccessibleWidget::text(kind);
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    if (match & QAccessible::Label) {
      if (QAccessibleInterface* label = labelling()) found.append({label, QAccessible::Label});
    }
    return found;
  }

 private:
  QAccessibleInterface* labelling() const {
    auto* by = widget()->property(labelled_by).value<QObject*>();
    return by ? QAccessible::queryAccessibleInterface(by) : nullptr;
  }
};

QAccessibleInterface* labelled_field_factory(const QString& key, QObject* object) {
  if (key != QLatin1String("QLabel") || !object->property(labelled_by).isValid()) return nullptr;
  return new LabelledField(static_cast<QLabel*>(object));
}

}  // namespace

void label_for_screen_readers(const std::function<QWidget*(const std::string&)>& widget) {
  static const bool factory_installed = [] {
    QAccessible::installFactory(labelled_field_factory);
    return true;
  }();
  (void)factory_installed;

  for (const FormRow& row : form_inventory()) {
    QWidget* control = widget(row.name);
    if (!control) continue;
    if (row.buddy) {
      if (QWidget* caption = widget(row.buddy)) {
        if (auto* label = qobject_cast<QLabel*>(caption)) {
          label->setBuddy(control);
          // A check box is only as wide as its square, so its own caption
          // never shows: it is called what the caption beside it says.
          if (row.kind == ControlKind::CheckBox) control->setAccessibleName(label->text());
        } else {
          control->setProperty(labelled_by, QVariant::fromValue<QObject*>(caption));
        }
      }
    }
    if (row.accessible_name) control->setAccessibleName(QString::fromUtf8(row.accessible_name));
    if (row.description) control->setAccessibleDescription(QString::fromUtf8(row.description));
  }
}

}  // namespace ui::qt
