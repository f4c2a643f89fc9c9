#include "qt/main_view.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QValidator>

#include "core/cp1252.h"
#include "tests/qt/qt_test_support.h"
#include "tests/support/fake_platform.h"
#include "qt/text_codec.h"
#include "app/wiring.h"

namespace {

using testing_support::painted;
using testing_support::TestForm;

// Types text as key presses carrying it, as a keyboard with those keys would.
void type_text(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

struct ShownView {
  ShownView() : view((testing_support::qt_application(), *tf)) {
    view.show();
    QApplication::processEvents();
  }
  template <class W = QWidget>
  W* widget(const char* name) {
    return qobject_cast<W*>(view.widget(name));
  }
  TestForm tf;
  ui::qt::MainView view;
};

TEST(MainView, IsTheRegistrationWindowOfTheRightSize) {
  ShownView v;
  EXPECT_EQ(v.view.windowTitle(), QStringLiteral("Kronvakt v2.1 Registrera"));
  EXPECT_EQ(v.view.size(), QSize(987, 489));
  EXPECT_FALSE(v.view.windowIcon().isNull());
  EXPECT_EQ(painted(&v.view).pixelColor(500, 300), QColor(192, 192, 192));
}

TEST(MainView, EveryControlHasAWidgetAtItsPlace) {
  ShownView v;
  for (const ui::qt::Placement& p : ui::qt::placements()) {
    QWidget* widget = v.view.widget(p.name);
    ASSERT_NE(widget, nullptr) << p.name;
    EXPECT_EQ(widget->geometry(), QRect(p.left / 15, p.top / 15, p.width / 15, p.height / 15)) << p.name;
    EXPECT_EQ(widget->isVisible(), v.tf->find(p.name)->visible()) << p.name;
  }
  EXPECT_EQ(ui::qt::placements().size(), v.tf->controls().size());
  EXPECT_EQ(v.view.widget("Command6")->geometry(), QRect(280, 184, 257, 33));
}

TEST(MainView, ControlsKeepTheirPlacesWhenTheWindowIsResized) {
  ShownView v;
  const QRect before = v.view.widget("Command9")->geometry();
  v.view.resize(600, 300);
  QApplication::processEvents();
  EXPECT_EQ(v.view.widget("Command9")->geometry(), before);
}

TEST(MainView, FieldsPaintTheirColours) {
  ShownView v;
  v.tf->kv_sum.set_caption("-5");
  v.tf->kv_sum.set_background(ui::red);
  v.tf->kv_sum.show();
  v.tf->v_post.show();
  v.tf->v_post.set_background(ui::yellow);
  QApplication::processEvents();
  EXPECT_EQ(painted(v.widget("kv_sum")).pixelColor(3, 3), QColor(255, 0, 0));
  EXPECT_EQ(painted(v.widget("v_post")).pixelColor(50, 3).name(), QColor(255, 255, 0).name());
  v.tf->kv_sum.set_background(ui::green);
  QApplication::processEvents();
  EXPECT_EQ(painted(v.widget("kv_sum")).pixelColor(3, 3), QColor(0, 255, 0));
  // A field is white with black text; a caption is grey.
  EXPECT_EQ(painted(v.widget("checker1")).pixelColor(3, 3), QColor(255, 255, 255));
  EXPECT_EQ(v.widget<QLabel>("checker1")->palette().color(QPalette::WindowText), QColor(0, 0, 0));
  EXPECT_EQ(painted(v.widget("Label20")).pixelColor(1, 1), QColor(192, 192, 192));
}

TEST(MainView, CaptionsAndLooksAreAsLaidOut) {
  ShownView v;
  auto* check = v.widget<QCheckBox>("Check1");
  EXPECT_EQ(check->text(), QStringLiteral("Check1"));
  EXPECT_EQ(check->width(), 17);  // only the square shows
  EXPECT_EQ(v.widget<QAbstractButton>("Command1")->text(), QStringLiteral("Hämta samtliga budget poster"));
  EXPECT_EQ(v.widget<QLabel>("Label10")->text(), QStringLiteral("Årtal"));
  EXPECT_TRUE(v.widget<QLabel>("Label10")->alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(v.widget<QLabel>("v_post")->alignment() & Qt::AlignLeft);
  EXPECT_TRUE(v.widget<QLabel>("Label19")->wordWrap());
  EXPECT_TRUE(v.widget<QLabel>("Label26")->text().startsWith(QStringLiteral("Rutan nedanför")));
  EXPECT_EQ(v.widget<QLabel>("Label26")->text().count(QLatin1Char('"')), 6);
  EXPECT_EQ(v.widget<QLabel>("antal")->frameShape(), QFrame::Box);
  EXPECT_EQ(v.widget<QLabel>("Label4")->frameShape(), QFrame::NoFrame);
}

TEST(MainView, PictureShowsTheTopLeftOfTheLogo) {
  ShownView v;
  auto* picture = v.widget<QLabel>("Picture1");
  EXPECT_EQ(picture->size(), QSize(57, 23));
  // The logo as the toolkit decodes the whole file: every pixel inside the
  // frame is the logo's pixel at that place.
  const QImage logo = QImage(QString::fromStdString(testing_support::fixture("../../assets/logo.bmp").string()))
                          .convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(logo.size(), QSize(640, 442));
  const QImage shown = painted(picture);
  const int frame = picture->frameWidth();
  ASSERT_GT(frame, 0);
  for (int y = frame; y < picture->height() - frame; ++y) {
    for (int x = frame; x < picture->width() - frame; ++x) {
      ASSERT_EQ(shown.pixelColor(x, y), logo.pixelColor(x - frame, y - frame)) << x << ", " << y;
    }
  }
}

TEST(MainView, FocusStartsOnCommand1AndFollowsTheTabOrder) {
  ShownView v;
  v.view.activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), v.view.widget("Command1"));
  // Visible controls only: from Command1 the next stops are on the cash side.
  const char* expected[] = {"HScroll3", "HScroll4", "Command7", "Command8", "List2", "Picture1", "Command9"};
  for (const char* name : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), v.view.widget(name)) << name;
  }
}

TEST(MainView, ModelChangesReachTheWidgets) {
  ShownView v;
  v.tf->List2.add(core::w1252("Tovard Nöjen p  600"));
  v.tf->List2.add("b");
  auto* list = v.widget<QListWidget>("List2");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("Tovard Nöjen p  600"));
  v.tf->List2.clear();
  v.tf->List2.add("c");
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("c"));

  v.tf->HScroll2.set_max(-1);
  auto* bar = v.widget<QScrollBar>("HScroll2");
  EXPECT_EQ(bar->minimum(), -1);
  EXPECT_EQ(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), -1);
}

TEST(MainView, UserActionsReachTheModel) {
  ShownView v;
  int changes = 0;
  v.tf->HScroll4.on_change([&] { ++changes; });
  auto* bar = v.widget<QScrollBar>("HScroll4");
  // Dragging raises nothing until the thumb is let go.
  bar->setSliderDown(true);
  bar->setSliderPosition(5);
  bar->setSliderPosition(7);
  EXPECT_EQ(changes, 0);
  bar->setSliderDown(false);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(v.tf->HScroll4.value(), 7);
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);  // a click on the track: one step
  EXPECT_EQ(v.tf->HScroll4.value(), 8);

  v.tf->Text1.show();
  auto* text = v.widget<QLineEdit>("Text1");
  text->setFocus();
  type_text(text, QStringLiteral("ut2026Nelma Bio å"));
  EXPECT_EQ(v.tf->Text1.text(), core::w1252("ut2026Nelma Bio å"));
  type_text(text, QStringLiteral("\"ł"));  // refused as typed
  EXPECT_EQ(v.tf->Text1.text(), core::w1252("ut2026Nelma Bio å"));

  v.tf->Check1.show();
  v.widget<QCheckBox>("Check1")->click();
  EXPECT_EQ(v.tf->Check1.value(), 1);

  int clicks = 0;
  v.tf->Command7.on_click([&] { ++clicks; });
  QTest::mouseClick(v.view.widget("Command7"), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

// A click on a line of a list selects it and then raises the list's click,
// which reads the line just selected.
TEST(MainView, AClickOnAListLineSelectsItThenRaisesTheClick) {
  ShownView v;
  v.tf->List1.show();
  for (const char* line : {"Tovard Nöjen p  600", "Familj Lön  25000", "Familj Mat  3200"}) {
    v.tf->List1.add(core::w1252(line));
  }
  QApplication::processEvents();
  std::vector<int> seen;
  v.tf->List1.on_click([&] { seen.push_back(v.tf->List1.selected()); });
  auto* list = v.widget<QListWidget>("List1");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(2)).center());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
  EXPECT_EQ(seen, (std::vector<int>{2, 0}));
  // Arrow keys move the selection only: no click.
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(v.tf->List1.selected(), 1);
  EXPECT_EQ(seen.size(), 2u);
}

TEST(StorableText, RefusesWhatTheFilesCannotCarry) {
  EXPECT_TRUE(ui::qt::StorableTextValidator::storable(QStringLiteral("Nöjen p, 600 kr €")));
  for (const QString& bad : {QStringLiteral("a\"b"), QStringLiteral("a\nb"), QStringLiteral("Łódź")}) {
    EXPECT_FALSE(ui::qt::StorableTextValidator::storable(bad)) << bad.toStdString();
  }
  const std::string all_bytes = [] {
    std::string s;
    for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
    return s;
  }();
  EXPECT_EQ(ui::qt::from_qstring(ui::qt::to_qstring(all_bytes)), all_bytes);
}

}  // namespace

namespace {

struct BudgetCase {
  char separator;
  std::vector<std::string> items;
  QColor surplus_colour;
  QString surplus;
};

class Command1InTheWindow : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(Command1InTheWindow, OpensTheYearAndPaintsTheSurplus) {
  testing_support::TemporaryFolder folder;
  testing_support::write_bytes("kronbudg", testing_support::item_file_bytes(GetParam().items));
  TestForm tf(GetParam().separator, "12-22-2026");
  app::wire_handlers(*tf);
  ui::qt::MainView view(*tf);
  view.show();
  QTest::mouseClick(view.widget("Command1"), Qt::LeftButton);
  QApplication::processEvents();

  for (const char* name : {"List1", "antal", "kv_sum", "byear", "HScroll1", "Command2", "to_sum"}) {
    EXPECT_TRUE(view.widget(name)->isVisible()) << name;
  }
  EXPECT_FALSE(view.widget("HScroll2")->isVisible());
  auto* kv_sum = qobject_cast<QLabel*>(view.widget("kv_sum"));
  EXPECT_EQ(kv_sum->text(), GetParam().surplus);
  EXPECT_EQ(painted(kv_sum).pixelColor(3, 3), GetParam().surplus_colour);
  EXPECT_EQ(qobject_cast<QListWidget*>(view.widget("List1"))->item(0)->text(),
            QStringLiteral("Tovard Nöjen p  600,50"));
}

INSTANTIATE_TEST_SUITE_P(
    Surplus, Command1InTheWindow,
    ::testing::Values(
        BudgetCase{',', {"ut2026Tovard N\xF6jen p", "600,50", "in2026Familj L\xF6n", "1000"}, QColor(0, 255, 0),
                   QStringLiteral("399,5")},
        BudgetCase{'.', {"ut2026Tovard N\xF6jen p", "600,50", "in2026Familj L\xF6n", "500"}, QColor(255, 0, 0),
                   QStringLiteral("-100")},
        BudgetCase{'.', {"ut2026Tovard N\xF6jen p", "600,50", "in2025Familj L\xF6n", "9000"}, QColor(255, 0, 0),
                   QStringLiteral("-600")}));

}  // namespace
