// The window as a user meets it: every caption whole in its box, keys that
// work as on any desktop, a visible focus mark, one change per press, and
// text boxes whose text is what the handlers read.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <algorithm>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "app/wiring.h"
#include "core/cp1252.h"
#include "tests/qt/qt_test_support.h"
#include "tests/support/fake_platform.h"
#include "qt/household_dialog.h"
#include "qt/main_view.h"
#include "ui/household_names.h"
#include "qt/overview_window.h"
#include "qt/qt_platform.h"
#include "qt/text_codec.h"
#include "qt/view_widgets.h"

namespace {

using testing_support::TestForm;

struct View {
  View() : view((testing_support::qt_application(), *tf)) {
    view.show();
    view.activateWindow();
    QApplication::processEvents();
  }
  template <class W = QWidget>
  W* widget(const char* name) {
    return qobject_cast<W*>(view.widget(name));
  }
  TestForm tf;
  ui::qt::MainView view;
};

// What a caption needs against what its box offers, at a scale factor: the
// screen then draws the font at that many times its pixels in a box that
// many times as large.
struct Fit {
  std::string name;
  QSize needed, offered;
};

std::vector<Fit> misfits(View& v, int scale) {
  std::vector<Fit> out;
  for (ui::Control* control : v.tf->controls()) {
    QWidget* widget = v.view.widget(control->name());
    QFont font = widget->font();
    font.setPixelSize(font.pixelSize() * scale);
    const QFontMetrics metrics(font);
    const auto scaled = [scale](const QRect& r) {
      return QRect(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
    };
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
      // As the label draws it: wrapped at word boundaries in its contents.
      const QRect box = scaled(label->contentsRect());
      const QRect text = metrics.boundingRect(box, int(label->alignment()) | Qt::TextWordWrap, label->text());
      if (text.width() > box.width() || text.height() > box.height()) {
        out.push_back({control->name(), text.size(), box.size()});
      }
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
      // One line inside the frame, with the style's margin around the text.
      QStyleOptionButton option;
      option.initFrom(button);
      option.text = button->text();
      const QRect box = scaled(button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button));
      const QSize text(metrics.horizontalAdvance(button->text()) +
                           scale * button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button),
                       metrics.height());
      if (text.width() > box.width() || text.height() > box.height()) {
        out.push_back({control->name(), text, box.size()});
      }
    }
  }
  return out;
}

TEST(Captions, EveryCaptionFitsItsBoxWholeAtScaleOneAndTwo) {
  View v;
  const QFontInfo used(v.view.widget("Label19")->font());
  ASSERT_EQ(used.family().toStdString(), ui::qt::layout_font_family)
      << "the layout font is not installed (Debian package fonts-liberation2); every caption is "
         "measured in it";
  ASSERT_EQ(used.pixelSize(), ui::qt::layout_font_pixels);
  for (int scale : {1, 2}) {
    std::ostringstream table;
    for (const Fit& fit : misfits(v, scale)) {
      table << "\n  " << fit.name << ": needs " << fit.needed.width() << "x" << fit.needed.height()
            << ", box " << fit.offered.width() << "x" << fit.offered.height();
    }
    EXPECT_TRUE(table.str().empty()) << "captions that do not fit at scale " << scale << ":" << table.str();
  }
}

// The measure itself catches a caption that does not fit: in the toolkit's
// larger default size the long help text and "Månad" do not.
TEST(Captions, TheMeasureCatchesACutCaption) {
  View v;
  QFont larger = v.view.font();
  larger.setPixelSize(14);
  v.view.setFont(larger);
  std::vector<std::string> names;
  for (const Fit& fit : misfits(v, 1)) names.push_back(fit.name);
  for (const char* cut : {"Label19", "Label11", "Label6", "Command5"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), cut), names.end()) << cut;
  }
}

// The household's own names: the longest the dialog takes for each place, of
// wide letters and of narrow ones, still fit their boxes at scale one and
// two; one letter more is refused.
TEST(Captions, TheLongestHouseholdNamesTakenFitTheirBoxes) {
  View v;
  const ui::qt::LayoutCaptionFit fit;
  for (const char* letter : {"W", "m", "a", "i"}) {
    SCOPED_TRACE(letter);
    ui::HouseholdNames names;
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
      // Each a letter different first, so that the codes differ.
      std::string name = std::string(1, "ABC"[slot]) + letter;
      ui::HouseholdNames tried = {"Xa", "Ya", "Za"};
      for (;;) {
        tried[slot] = name + letter;
        if (ui::household_names_fault(tried, &fit) || name.size() >= 40) break;
        name += letter;
      }
      names[slot] = name;
      tried[slot] = name + letter;
      EXPECT_TRUE(ui::household_names_fault(tried, &fit).has_value()) << tried[slot];
    }
    // Together they may be too long for the caption above the description;
    // then each is shortened until the three are taken.
    while (ui::household_names_fault(names, &fit)) {
      auto longest = std::max_element(names.begin(), names.end(),
                                      [](const auto& a, const auto& b) { return a.size() < b.size(); });
      longest->pop_back();
    }
    v.tf->holders = core::Holders::named(names);
    ui::show_household_names(*v.tf);
    for (ui::Label* label : {&v.tf->Label5, &v.tf->Label6, &v.tf->Label7, &v.tf->Label2}) label->show();
    QApplication::processEvents();
    for (int scale : {1, 2}) {
      std::ostringstream table;
      for (const Fit& fit : misfits(v, scale)) {
        table << "\n  " << fit.name << ": needs " << fit.needed.width() << "x" << fit.needed.height() << ", box "
              << fit.offered.width() << "x" << fit.offered.height();
      }
      EXPECT_TRUE(table.str().empty()) << names[0] << "/" << names[1] << "/" << names[2] << " at scale " << scale
                                       << ":" << table.str();
    }
  }
  // Twelve letters of an ordinary name are more than any box holds.
  EXPECT_TRUE(ui::household_names_fault({"Christoffers", "Erik", "Hemmet"}, &fit).has_value());
  EXPECT_FALSE(ui::household_names_fault({"Anna", "Erik", "Hemmet"}, &fit).has_value());
}

// ---- Keys ----------------------------------------------------------------

struct BarCase {
  const char* name;
  int min, max, start;
};

TEST(Keys, ArrowKeysMoveEveryScrollBarAsItsArrowsDo) {
  const BarCase cases[] = {{"HScroll1", 1999, 2060, 2026},
                           {"HScroll2", 0, 5, 2},
                           {"HScroll3", 1999, 2060, 2026},
                           {"HScroll4", 1, 12, 6}};
  for (const BarCase& c : cases) {
    View v;
    auto* bar = static_cast<ui::ScrollBar*>(v.tf->find(c.name));
    bar->set_min(c.min);
    bar->set_max(c.max);
    bar->set_value(c.start);
    bar->show();
    std::vector<int> changes;
    bar->on_change([&] { changes.push_back(bar->value()); });
    QWidget* widget = v.view.widget(c.name);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Right);
    QTest::keyClick(widget, Qt::Key_Right);
    QTest::keyClick(widget, Qt::Key_Left);
    EXPECT_EQ(changes, (std::vector<int>{c.start + 1, c.start + 2, c.start + 1})) << c.name;
    EXPECT_EQ(qobject_cast<QScrollBar*>(widget)->value(), c.start + 1) << c.name;
  }
}

TEST(Keys, ReturnAndEnterClickAFocusedButtonAsSpaceDoes) {
  View v;
  for (const char* name : {"Command1", "Command7", "Command9"}) {
    int clicks = 0;
    static_cast<ui::Button*>(v.tf->find(name))->on_click([&] { ++clicks; });
    QWidget* button = v.view.widget(name);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 1) << name;
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks, 2) << name;
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 3) << name;
    // A held key clicks once.
    QTest::keyPress(button, Qt::Key_Return);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(button, &repeat);
    QTest::keyRelease(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 4) << name;
  }
}

TEST(Keys, TheFocusedControlShowsAMark) {
  View v;
  for (ui::Control* control : v.tf->controls()) control->show();
  QApplication::processEvents();
  const QColor mark = v.view.palette().color(QPalette::Active, QPalette::Highlight);
  const char* focusable[] = {"Command1", "List1",   "HScroll1", "Command2", "HScroll2", "Text1", "Text2",
                             "Command3", "Command4", "Command5", "Command6", "HScroll3", "HScroll4",
                             "Command7", "Command8", "Check1",   "List2",    "Picture1", "Command9"};
  for (const char* name : focusable) {
    QWidget* widget = v.view.widget(name);
    const QRect place = widget->geometry();
    const QPoint left_edge(place.left() + 1, place.center().y());
    const QPoint top_edge(place.center().x(), place.top() + 1);
    v.view.widget(std::string(name) == "Command9" ? "Command1" : "Command9")->setFocus();
    QApplication::processEvents();
    EXPECT_NE(testing_support::painted(&v.view).pixelColor(left_edge), mark) << name << " without focus";
    widget->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), widget) << name;
    const QImage image = testing_support::painted(&v.view);
    EXPECT_EQ(image.pixelColor(left_edge), mark) << name;
    EXPECT_EQ(image.pixelColor(top_edge), mark) << name;
  }
}

// ---- One press, one change -------------------------------------------------

// The real dialogs, so that a handler's message box runs its own event loop
// while the mouse button that changed the scroll bar is still down.
struct RealDialogsWindow {
  RealDialogsWindow()
      : form(ui::Platform{dialogs, clock, program, ','}), view((testing_support::qt_application(), form)) {
    dialogs.set_parent(&view);
    view.show();
    QApplication::processEvents();
  }
  ui::qt::QtDialogs dialogs;
  testing_support::FixedClock clock{"03-15-2026"};
  testing_support::RecordedEnd program;
  ui::MainWindow form;
  ui::qt::MainView view;
};

// Where the style draws an arrow of the bar as it stands now.
QRect arrow_rect(QScrollBar* bar, QStyle::SubControl arrow) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.upsideDown = bar->invertedAppearance();
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar);
}

QPoint arrow_of(QScrollBar* bar, QStyle::SubControl arrow) { return arrow_rect(bar, arrow).center(); }

// How an arrow is drawn now: sunken while held.
QImage arrow_look(QScrollBar* bar, QStyle::SubControl arrow) {
  return bar->grab(arrow_rect(bar, arrow)).toImage();
}

TEST(OnePress, AnArrowWhoseHandlerOpensABoxChangesOnceAndStopsRepeating) {
  testing_support::TemporaryFolder folder;
  std::filesystem::create_directory("kronbudg");  // a budget file that cannot be loaded
  RealDialogsWindow w;
  w.form.HScroll1.show();
  ASSERT_TRUE(w.form.HScroll1.set_value(2026));
  app::wire_handlers(w.form);
  QApplication::processEvents();
  auto* bar = qobject_cast<QScrollBar*>(w.view.widget("HScroll1"));

  for (const auto& [arrow, expected] : {std::pair{QStyle::SC_ScrollBarAddLine, 2027},
                                        std::pair{QStyle::SC_ScrollBarSubLine, 2026}}) {
    std::vector<QString> boxes;
    // Each box shown is read and closed with a click on its OK button, which
    // also lets the mouse button go, as the user does.
    std::function<void()> close_box = [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) {
        QTimer::singleShot(0, close_box);
        return;
      }
      boxes.push_back(box->text());
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    };
    QTimer::singleShot(0, close_box);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, arrow_of(bar, arrow));

    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(w.form.HScroll1.value(), expected);
    EXPECT_EQ(bar->value(), expected);
    // No repeat left running behind the box: nothing more will change.
    EXPECT_FALSE(static_cast<ui::qt::ScrollBarWidget*>(bar)->repeating());
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, arrow_of(bar, arrow));
  }
}

// How many message boxes a press brings up when each is read for well over
// the repeat's first delay (half a second) and its later ones, then closed.
std::size_t boxes_read_slowly(const std::function<void()>& press) {
  std::set<QMessageBox*> boxes;
  bool closing = false;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    boxes.insert(box);
    if (closing) QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  watch.start();
  QTimer::singleShot(1500, [&] { closing = true; });
  press();
  watch.stop();
  return boxes.size();
}

// A user reads the box for longer than the arrow's repeat delay while Qt's
// repeat timer would go on firing inside the box's own event loop; the
// release goes to the box. Still one box, and the arrow is let go: once the
// file is back, the next press steps the year by one.
TEST(OnePress, AnArrowWhoseBoxIsReadForASecondChangesOnceAndIsLetGo) {
  testing_support::TemporaryFolder folder;
  std::filesystem::create_directory("kronbudg");  // a budget file that cannot be loaded
  RealDialogsWindow w;
  w.form.HScroll1.show();
  ASSERT_TRUE(w.form.HScroll1.set_value(2026));
  app::wire_handlers(w.form);
  QApplication::processEvents();
  auto* bar = qobject_cast<QScrollBar*>(w.view.widget("HScroll1"));
  const QPoint right = arrow_of(bar, QStyle::SC_ScrollBarAddLine);
  const QImage released = arrow_look(bar, QStyle::SC_ScrollBarAddLine);

  EXPECT_EQ(boxes_read_slowly([&] { QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, right); }), 1u);
  EXPECT_EQ(w.form.HScroll1.value(), 2027);
  EXPECT_EQ(bar->value(), 2027);
  EXPECT_FALSE(static_cast<ui::qt::ScrollBarWidget*>(bar)->repeating());
  EXPECT_FALSE(static_cast<ui::qt::ScrollBarWidget*>(bar)->pressed());
  EXPECT_EQ(arrow_look(bar, QStyle::SC_ScrollBarAddLine), released);

  // The file is back; the mouse button came up over the box long ago.
  std::filesystem::remove("kronbudg");
  testing_support::write_bytes("kronbudg", testing_support::item_file_bytes({"in2028Familj Lon", "900"}));
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, right);
  EXPECT_EQ(w.form.HScroll1.value(), 2028);
  EXPECT_EQ(w.form.byear.caption(), "2028");
  EXPECT_EQ(w.form.in_sum.caption(), "900");
}

// The year overview's own scroll bar, a plain one, is let go as well.
TEST(OnePress, TheOverviewsArrowWhoseBoxIsReadForASecondChangesOnce) {
  testing_support::TemporaryFolder folder;
  testing_support::write_bytes("kronbudg", testing_support::item_file_bytes({"in2026Familj Lon", "900"}));
  testing_support::write_bytes("kronkass", testing_support::item_file_bytes({}));
  RealDialogsWindow w;
  ui::qt::OverviewWindow overview(2026, ',', &w.view);
  overview.show();
  QApplication::processEvents();
  std::filesystem::remove("kronbudg");
  std::filesystem::create_directory("kronbudg");  // no longer readable
  QScrollBar* bar = overview.year_bar();
  const QPoint right = arrow_of(bar, QStyle::SC_ScrollBarAddLine);

  EXPECT_EQ(boxes_read_slowly([&] { QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, right); }), 1u);
  EXPECT_EQ(overview.year(), 2027);

  std::filesystem::remove("kronbudg");
  testing_support::write_bytes("kronbudg", testing_support::item_file_bytes({"in2028Familj Lon", "900"}));
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, right);
  EXPECT_EQ(overview.year(), 2028);
  EXPECT_EQ(overview.windowTitle(), QStringLiteral("Kronvakt Årsöversikt 2028"));
}

// Without a box, holding the arrow still repeats as everywhere.
TEST(OnePress, AnArrowWithoutABoxRepeatsWhileHeld) {
  View v;
  v.tf->HScroll4.set_value(6);
  auto* bar = qobject_cast<QScrollBar*>(v.view.widget("HScroll4"));
  const QImage released = arrow_look(bar, QStyle::SC_ScrollBarAddLine);
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, arrow_of(bar, QStyle::SC_ScrollBarAddLine));
  EXPECT_EQ(v.tf->HScroll4.value(), 7);
  EXPECT_TRUE(static_cast<ui::qt::ScrollBarWidget*>(bar)->repeating());
  EXPECT_TRUE(static_cast<ui::qt::ScrollBarWidget*>(bar)->pressed());
  EXPECT_NE(arrow_look(bar, QStyle::SC_ScrollBarAddLine), released);
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, arrow_of(bar, QStyle::SC_ScrollBarAddLine));
  EXPECT_FALSE(static_cast<ui::qt::ScrollBarWidget*>(bar)->repeating());
  EXPECT_FALSE(static_cast<ui::qt::ScrollBarWidget*>(bar)->pressed());
  EXPECT_EQ(arrow_look(bar, QStyle::SC_ScrollBarAddLine), released);
}

// ---- Text boxes -------------------------------------------------------------

TEST(TextBoxes, TheModelFollowsEveryChangeOfTheShownText) {
  View v;
  v.tf->Text1.show();
  auto* box = v.widget<QLineEdit>("Text1");

  // Set through the accessibility interface, as assistive technology does.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
  ASSERT_NE(accessible, nullptr);
  accessible->setText(QAccessible::Value, QStringLiteral("ut2026Nelma Bio å"));
  EXPECT_EQ(box->text(), QStringLiteral("ut2026Nelma Bio å"));
  EXPECT_EQ(v.tf->Text1.text(), core::w1252("ut2026Nelma Bio å"));

  // Set by code of the toolkit's own, such as undo.
  box->setText(QStringLiteral("in2026Familj Lön"));
  EXPECT_EQ(v.tf->Text1.text(), core::w1252("in2026Familj Lön"));
  box->undo();
  EXPECT_EQ(ui::qt::from_qstring(box->text()), v.tf->Text1.text());

  // A text the files cannot hold never shows in the box.
  box->setText(QStringLiteral("Łódź"));
  EXPECT_EQ(ui::qt::from_qstring(box->text()), v.tf->Text1.text());

  // The view's own update reaches the box and raises nothing back.
  int changes = 0;
  v.tf->Text1.set_observer([&] { ++changes; });
  v.tf->Text2.set_text("600");
  EXPECT_EQ(v.widget<QLineEdit>("Text2")->text(), QStringLiteral("600"));
  EXPECT_EQ(changes, 0);
}

TEST(TextBoxes, HaveNoLengthLimit) {
  View v;
  const QString long_text(40000, QLatin1Char('a'));
  for (const char* name : {"Text1", "Text2"}) {
    auto* box = v.widget<QLineEdit>(name);
    box->setText(long_text);
    EXPECT_EQ(box->text().size(), long_text.size()) << name;
    EXPECT_EQ(static_cast<ui::TextBox*>(v.tf->find(name))->text().size(), 40000u) << name;
  }
}

}  // namespace
