#include "qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>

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

const std::vector<FieldLabel>& field_labels() {
  static const std::vector<FieldLabel> table = {
      // Budget side: each sum beside its caption.
      {"antal", "Label4"},
      {"tv_sum", "Label5"},
      {"nm_sum", "Label6"},
      {"fa_sum", "Label7"},
      {"in_sum", "Label9"},
      {"to_sum", "Label8"},
      // Middle: the year under "Budget år", the post shown by the post
      // scroll bar, the two boxes under their captions.
      {"byear", "Label1"},
      {"v_post", "HScroll2"},
      {"Text1", "Label2"},
      {"Text2", "Label3"},
      // Cash side.
      {"Check1", "Label12"},
      {"v_year", "Label10"},
      {"v_manad", "Label11"},
      {"checker1", "Label20"},
      {"Label21", "Label23"},
      {"Label14", "Label22"},
      {"v_kin", "Label17"},
      {"Label18", "Label24"},
      {"Label13", "Label16"},
      {"Label15", "Label25"},
      // The help text above it says what the overall result is.
      {"visa_totalen", "Label26"},
  };
  return table;
}

const std::vector<AccessibleName>& accessible_names() {
  static const std::vector<AccessibleName> table = {
      {"HScroll1", "Budget år"}, {"List1", "Budget poster"}, {"List2", "Kassa poster"},
      {"HScroll3", "Årtal"},     {"HScroll4", "Månad"},      {"HScroll2", "Budget post"},
      {"Text1", "Beskrivning"},  {"Text2", "Summa"},         {"Picture1", "Kronvakt"},
  };
  return table;
}

void label_for_screen_readers(const std::function<QWidget*(const std::string&)>& widget) {
  static const bool factory_installed = [] {
    QAccessible::installFactory(labelled_field_factory);
    return true;
  }();
  (void)factory_installed;

  for (const FieldLabel& pair : field_labels()) {
    QWidget* field = widget(pair.field);
    QWidget* caption = widget(pair.caption);
    if (!field || !caption) continue;
    if (auto* label = qobject_cast<QLabel*>(caption)) {
      label->setBuddy(field);
    } else {
      field->setProperty(labelled_by, QVariant::fromValue<QObject*>(caption));
    }
  }
  for (const AccessibleName& entry : accessible_names()) {
    if (QWidget* control = widget(entry.control)) {
      control->setAccessibleName(QString::fromUtf8(entry.name));
    }
  }
  // The check box is only as wide as its square, so its own caption never
  // shows: it is called what the caption beside it says.
  if (auto* caption = qobject_cast<QLabel*>(widget("Label12"))) {
    if (QWidget* check = widget("Check1")) check->setAccessibleName(caption->text());
  }
  // kv_sum has no caption beside it; the cash side's help text calls it the
  // sum of "Totalt in"-"Totalt ut".
  if (QWidget* surplus = widget("kv_sum")) {
    surplus->setAccessibleDescription(QStringLiteral("Totalt in - Totalt ut"));
  }
}

}  // namespace ui::qt
