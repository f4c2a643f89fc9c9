// What a screen reader finds in the window: walked through Qt's accessibility
// tree, as the AT-SPI bridge walks it.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <map>
#include <set>

#include "core/cp1252.h"
#include "tests/qt/qt_test_support.h"
#include "tests/support/fake_platform.h"
#include "qt/main_view.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to stand in the
// namespace QString belongs to. The macros open that namespace when Qt is built with one and
// expand to nothing otherwise.
QT_BEGIN_NAMESPACE
// Readable failures: a text as its UTF-8.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using testing_support::TestForm;

// The order of the members matters: the form is built before the view that refers to it and
// destroyed after it. The node pointers are not owned here; Qt drops an interface together with
// its widget, so none may be used once the view is gone.
struct Window {
  // The comma operator makes sure the QApplication exists before the first widget is constructed,
  // then passes on the form.
  Window() : view((testing_support::qt_application(), *tf)) {
    view.show();
    QApplication::processEvents();
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&view);
    // Only direct children of the view are recorded, so a control nested inside another widget
    // would count as missing. The object name is the key; of two children with the same name the
    // later one would win.
    for (int i = 0; i < root->childCount(); ++i) {
      QAccessibleInterface* child = root->child(i);
      nodes[child->object()->objectName().toStdString()] = child;
    }
  }
  // The node of a control, found by walking the tree.
  QAccessibleInterface* node(const std::string& name) {
    // A lookup with [] would insert a null entry for an unknown name, and the loop over all nodes
    // would then meet it.
    const auto found = nodes.find(name);
    return found == nodes.end() ? nullptr : found->second;
  }
  // Keeps the order in which Qt reports the relations; no relation gives an empty list.
  static std::vector<std::string> names_of(
      const QList<QPair<QAccessibleInterface*, QAccessible::Relation>>& relations) {
    std::vector<std::string> names;
    for (const auto& [other, relation] : relations) {
      names.push_back(other->object()->objectName().toStdString());
    }
    return names;
  }
  // Qt's flag tells what the other object is to this one: with Label the objects returned are the
  // captions of the named control. The name must be in the tree, as the node is used without a
  // check.
  std::vector<std::string> labels_of(const std::string& name) {
    return names_of(node(name)->relations(QAccessible::Label));
  }
  // The opposite direction, asked of a caption: labelled_by("Label4") gives {"antal"}, the field
  // it names.
  std::vector<std::string> labelled_by(const std::string& name) {
    return names_of(node(name)->relations(QAccessible::Labelled));
  }
  QString name_of(const std::string& control) { return node(control)->text(QAccessible::Name); }

  TestForm tf;
  ui::qt::MainView view;
  std::map<std::string, QAccessibleInterface*> nodes;
};

// The form's own list of controls is the measure, so a control added to the form is covered
// without touching this test.
TEST(ScreenReader, FindsEveryControlOfTheWindowInTheTree) {
  Window w;
  for (const ui::Control* control : w.tf->controls()) {
    EXPECT_NE(w.node(control->name()), nullptr) << control->name();
  }
}

struct Labelling {
  const char* field;
  const char* caption;
  const char* caption_text;  // UTF-8
};

// Every value field, the text boxes and the check box with what names them.
const Labelling labellings[] = {
    {"antal", "Label4", "Totalt antal poster"},
    {"tv_sum", "Label5", "Tovard ut"},
    {"nm_sum", "Label6", "Nelma ut"},
    {"fa_sum", "Label7", "Familj ut"},
    {"in_sum", "Label9", "Totalt in"},
    {"to_sum", "Label8", "Totalt ut"},
    {"byear", "Label1", "Budget år"},
    {"v_post", "HScroll2", "Budget post"},
    {"Text1", "Label2", "in/utåååå/Tovard/Nelma/Familj benämning p?"},
    {"Text2", "Label3", "Summa"},
    {"Check1", "Label12", "Visa enbart vald budget post (se vänster)"},
    {"v_year", "Label10", "Årtal"},
    {"v_manad", "Label11", "Månad"},
    {"checker1", "Label20", "Antal registrerade poster"},
    {"Label21", "Label23", "Budget poster totalt in"},
    {"Label14", "Label22", "Budget poster totalt ut"},
    {"v_kin", "Label17", "Registrerade inkomster"},
    {"Label18", "Label24", "+- jämfört mot Budget"},
    {"Label13", "Label16", "Registrerade utgifter"},
    {"Label15", "Label25", "+- jämfört mot Budget"},
};

TEST(ScreenReader, EachFieldIsLabelledByItsCaptionAndTheCaptionKnowsIt) {
  Window w;
  for (const Labelling& l : labellings) {
    SCOPED_TRACE(l.field);
    // Stops at a field that is absent, because the lines below dereference its node.
    ASSERT_NE(w.node(l.field), nullptr);
    // Comparing whole lists also catches a second label on the same field.
    EXPECT_EQ(w.labels_of(l.field), std::vector<std::string>{l.caption});
    EXPECT_EQ(w.name_of(l.caption), QString::fromUtf8(l.caption_text));
    // A caption label names its field back; a scroll bar cannot.
    if (w.node(l.caption)->role() == QAccessible::StaticText) {
      // In the table this leaves out HScroll2, the scroll bar that names v_post.
      EXPECT_EQ(w.labelled_by(l.caption), std::vector<std::string>{l.field});
    }
  }
}

// This pair is not in the table above, so both directions are checked here. Only the start of the
// long help text is compared.
TEST(ScreenReader, TheOverallResultIsLabelledByTheHelpTextAboveIt) {
  Window w;
  EXPECT_EQ(w.labels_of("visa_totalen"), std::vector<std::string>{"Label26"});
  EXPECT_TRUE(w.name_of("Label26").startsWith(QStringLiteral("Rutan nedanför så ser du")));
  EXPECT_EQ(w.labelled_by("Label26"), std::vector<std::string>{"visa_totalen"});
}

// With no label to lean on, the description is what tells a listener the meaning of the number.
TEST(ScreenReader, TheSurplusWithoutCaptionIsDescribedAsTheDifferenceItShows) {
  Window w;
  EXPECT_TRUE(w.labels_of("kv_sum").empty());
  EXPECT_EQ(w.node("kv_sum")->text(QAccessible::Description),
            QStringLiteral("Totalt in - Totalt ut"));
}

TEST(ScreenReader, NoValueFieldIsLeftWithoutCaptionOrDescription) {
  Window w;
  for (ui::Control* control : w.tf->controls()) {
    // The cast gives null for scroll bars, buttons and other controls that are not labels; the
    // looks then sort out the captions, which leaves the value fields.
    auto* label = dynamic_cast<ui::Label*>(control);
    if (!label || label->look() == ui::LabelLook::Caption ||
        label->look() == ui::LabelLook::CaptionCentred ||
        label->look() == ui::LabelLook::PlainCaption) {
      continue;
    }
    SCOPED_TRACE(label->name());
    QAccessibleInterface* node = w.node(label->name());
    ASSERT_NE(node, nullptr);
    // kv_sum passes by its description, a field from the table by its single label.
    EXPECT_TRUE(w.labels_of(label->name()).size() == 1 ||
                !node->text(QAccessible::Description).isEmpty());
  }
}

// The reverse of the table: a static text outside it must not claim to name a field.
TEST(ScreenReader, CaptionsThatNameNothingHaveNoLabelledRelation) {
  Window w;
  std::set<std::string> captions;
  for (const Labelling& l : labellings) captions.insert(l.caption);
  captions.insert("Label26");
  for (const auto& [name, node] : w.nodes) {
    // The entry for HScroll2 in the set does no harm, since its role would exclude it anyway.
    if (captions.count(name) || node->role() != QAccessible::StaticText) continue;
    EXPECT_TRUE(w.labelled_by(name).empty()) << name;
  }
}

struct Named {
  const char* control;
  const char* name;  // UTF-8
  QAccessible::Role role;
};

// The name can differ from the label's text: Text1 is labelled by Label2 but is called
// "Beskrivning".
TEST(ScreenReader, ScrollBarsListsTextBoxesAndThePictureHaveNames) {
  const Named cases[] = {
      {"HScroll1", "Budget år", QAccessible::ScrollBar},
      {"List1", "Budget poster", QAccessible::List},
      {"List2", "Kassa poster", QAccessible::List},
      {"HScroll3", "Årtal", QAccessible::ScrollBar},
      {"HScroll4", "Månad", QAccessible::ScrollBar},
      {"HScroll2", "Budget post", QAccessible::ScrollBar},
      {"Text1", "Beskrivning", QAccessible::EditableText},
      {"Text2", "Summa", QAccessible::EditableText},
      {"Picture1", "Kronvakt", QAccessible::Graphic},
      {"Check1", "Visa enbart vald budget post (se vänster)", QAccessible::CheckBox},
      // Buttons keep their captions.
      {"Command1", "Hämta samtliga budget poster", QAccessible::Button},
      {"Command9", "Avsluta", QAccessible::Button},
  };
  Window w;
  for (const Named& c : cases) {
    SCOPED_TRACE(c.control);
    ASSERT_NE(w.node(c.control), nullptr);
    EXPECT_EQ(w.name_of(c.control), QString::fromUtf8(c.name));
    EXPECT_EQ(w.node(c.control)->role(), c.role);
  }
}

// A field is named by what it shows; while it shows nothing, by its caption.
TEST(ScreenReader, AFieldIsNamedByTheTextItShowsAsItChanges) {
  Window w;
  struct Case {
    // A reference into the form inside the window, so that setting the caption below changes the
    // very control the node stands for.
    ui::Label& field;
    const char* shown;       // UTF-8
    // A null pointer skips the check of the empty state, while "" demands that the name really is
    // empty.
    const char* when_empty;  // UTF-8
  } cases[] = {
      {w.tf->tv_sum, "-150", "Tovard ut"},
      {w.tf->v_post, "ut2026Tovard Nöjen p  600", "Budget post"},
      {w.tf->Label18, "1200,5", "+- jämfört mot Budget"},
      {w.tf->Label15, "-7.25", "+- jämfört mot Budget"},
      {w.tf->visa_totalen, "-3 & 4", nullptr},
      {w.tf->kv_sum, "2 500", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field.name());
    // Before anything is set the fields are still blank, so the fallback name is expected already
    // here.
    if (c.when_empty) {
      EXPECT_EQ(w.name_of(c.field.name()), QString::fromUtf8(c.when_empty));
    }
    // The "&" in one of the cases must come through as an ordinary character, not be taken for a
    // shortcut mark.
    c.field.set_caption(core::w1252(c.shown));
    EXPECT_EQ(w.name_of(c.field.name()), QString::fromUtf8(c.shown));
    // Clearing the field has to bring the fallback back, so the name cannot be one that was stored
    // when text was shown.
    c.field.set_caption("");
    if (c.when_empty) {
      EXPECT_EQ(w.name_of(c.field.name()), QString::fromUtf8(c.when_empty));
    }
  }
}

}  // namespace
