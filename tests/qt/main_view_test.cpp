/*
 * Checks that the view and the form's model stay in step in both directions. Most tests build a
 * ShownView, change a control of the model and read the widget, or send mouse and key events to a
 * widget and read the model; the widgets are found by the control's name. Painted pixels are
 * compared where a property alone would not prove what is seen. Two further parts stand apart: the
 * rule for which text the files can carry, and a run of Command1 on a budget file written for the
 * case, with the handlers wired.
 */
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
  // The key code is Key_unknown, so the widget can go by nothing but the text of the event. That
  // lets letters such as å be typed whatever the keyboard layout, one press and release for each
  // character.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

// No handlers are wired here, so what changes in the model comes from the test or from the view
// itself. As tf is declared before view, the form outlives the view that refers to it.
struct ShownView {
  ShownView() : view((testing_support::qt_application(), *tf)) {
    view.show();
    QApplication::processEvents();
  }
  template <class W = QWidget>
  W* widget(const char* name) {
    // qobject_cast gives null when the control's widget is of another class than W, so asking for
    // the wrong kind does not give a usable pointer.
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

// The places and sizes of the laid-out form in twips, written out here as
// the independent check of the form's inventory, which the view reads.
struct Place {
  // Twips are divided by 15 to get pixels. Command6 at 4200, 2760 with size 3855 x 495 becomes
  // 280, 184 with size 257 x 33.
  const char* name;
  int left, top, width, height;
};
const Place laid_out[] = {
    {"List1", 120, 120, 3735, 5130},        {"Label4", 240, 5280, 1335, 255},
    {"antal", 1800, 5280, 855, 255},        {"Label5", 240, 5520, 735, 255},
    {"tv_sum", 1800, 5520, 855, 255},       {"Label6", 240, 5760, 615, 255},
    {"nm_sum", 1800, 5760, 855, 255},       {"Label7", 240, 6000, 735, 255},
    {"fa_sum", 1800, 6000, 855, 255},       {"Label9", 240, 6360, 735, 255},
    {"in_sum", 1800, 6360, 855, 255},       {"Label8", 240, 6600, 735, 255},
    {"to_sum", 1800, 6600, 855, 255},       {"kv_sum", 1800, 6960, 855, 255},
    {"HScroll2", 4200, 120, 4095, 255},     {"v_post", 4200, 480, 4095, 255},
    {"Label19", 4200, 840, 3735, 1815},     {"Command6", 4200, 2760, 3855, 495},
    {"Command4", 4200, 3360, 3855, 375},    {"Command3", 4200, 3840, 3855, 375},
    {"Command5", 4200, 4320, 3855, 375},    {"Label2", 4200, 4800, 3255, 255},
    {"Label3", 7440, 4800, 615, 255},       {"Text1", 4200, 5040, 3135, 285},
    {"Text2", 7320, 5040, 735, 285},        {"Label1", 3000, 5520, 735, 255},
    {"HScroll1", 3000, 5760, 1095, 255},    {"byear", 4200, 5760, 735, 255},
    {"Command1", 3000, 6360, 5055, 375},    {"Command2", 3000, 6840, 5055, 495},
    {"Check1", 8400, 480, 255, 255},        {"Label12", 8760, 480, 2895, 255},
    {"Command7", 8280, 840, 1815, 375},     {"Command8", 10200, 840, 1815, 375},
    {"List2", 8160, 1320, 3975, 5715},      {"Label10", 12240, 600, 375, 255},
    {"HScroll3", 12240, 840, 735, 255},     {"v_year", 12960, 840, 495, 255},
    {"Label11", 13440, 600, 495, 255},      {"HScroll4", 13560, 840, 735, 255},
    {"v_manad", 14280, 840, 495, 255},      {"Label20", 12240, 2040, 1815, 255},
    {"checker1", 14040, 2040, 735, 255},    {"Label23", 12360, 2520, 1575, 255},
    {"Label21", 14040, 2520, 735, 255},     {"Label22", 12360, 2760, 1575, 255},
    {"Label14", 14040, 2760, 735, 255},     {"Label17", 12360, 3240, 1695, 255},
    {"v_kin", 14040, 3240, 735, 255},       {"Label24", 12360, 3480, 1575, 255},
    {"Label18", 14040, 3480, 735, 255},     {"Label16", 12360, 3960, 1455, 255},
    {"Label13", 14040, 3960, 735, 255},     {"Label25", 12360, 4200, 1575, 255},
    {"Label15", 14040, 4200, 735, 255},     {"Label26", 12240, 4800, 2415, 1815},
    {"visa_totalen", 12480, 6480, 1095, 255}, {"Command9", 12480, 6960, 1335, 375},
    {"Picture1", 13920, 6960, 855, 345},
};

TEST(MainView, EveryControlHasAWidgetAtItsPlace) {
  ShownView v;
  for (const Place& p : laid_out) {
    QWidget* widget = v.view.widget(p.name);
    ASSERT_NE(widget, nullptr) << p.name;
    EXPECT_EQ(widget->geometry(), QRect(p.left / 15, p.top / 15, p.width / 15, p.height / 15)) << p.name;
    // Some controls start hidden, so the widget is compared with the model's own state and not
    // with plain true.
    EXPECT_EQ(widget->isVisible(), v.tf->find(p.name)->visible()) << p.name;
  }
  // The loop above finds a control that is listed but has no widget; equal counts also catch a
  // control of the form that the list leaves out.
  EXPECT_EQ(std::size(laid_out), v.tf->controls().size());
  EXPECT_EQ(v.view.widget("Command6")->geometry(), QRect(280, 184, 257, 33));
}

TEST(MainView, ControlsKeepTheirPlacesWhenTheWindowIsResized) {
  ShownView v;
  const QRect before = v.view.widget("Command9")->geometry();
  // Command9 stands at 832, 464 in pixels, wholly outside a window of 600 x 300, so a layout that
  // fitted its controls to the window would have to move it.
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
  // Repainting waits in the event queue, so the events are run before the pixels are read.
  QApplication::processEvents();
  EXPECT_EQ(painted(v.widget("kv_sum")).pixelColor(3, 3), QColor(255, 0, 0));
  // name() gives the colour as #rrggbb, so this comparison leaves the alpha out.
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
  // The alignment also holds a vertical flag, so one bit is tested with & instead of comparing the
  // whole value.
  EXPECT_TRUE(v.widget<QLabel>("Label10")->alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(v.widget<QLabel>("v_post")->alignment() & Qt::AlignLeft);
  EXPECT_TRUE(v.widget<QLabel>("Label19")->wordWrap());
  EXPECT_TRUE(v.widget<QLabel>("Label26")->text().startsWith(QStringLiteral("Rutan nedanför")));
  EXPECT_EQ(v.widget<QLabel>("Label26")->text().count(QLatin1Char('"')), 6);
  // "antal" is a field with a box around it, while "Label4" is a plain caption without a frame.
  EXPECT_EQ(v.widget<QLabel>("antal")->frameShape(), QFrame::Box);
  EXPECT_EQ(v.widget<QLabel>("Label4")->frameShape(), QFrame::NoFrame);
}

TEST(MainView, PictureShowsTheTopLeftOfTheLogo) {
  ShownView v;
  auto* picture = v.widget<QLabel>("Picture1");
  // 855 x 345 twips make 57 x 23 pixels, far less than the logo's 640 x 442, so just its top left
  // corner has room.
  EXPECT_EQ(picture->size(), QSize(57, 23));
  // The logo as the toolkit decodes the whole file: every pixel inside the
  // frame is the logo's pixel at that place.
  const QImage logo = QImage(QString::fromStdString(testing_support::fixture("../../assets/logo.bmp").string()))
                          .convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(logo.size(), QSize(640, 442));
  const QImage shown = painted(picture);
  // The logo starts inside the frame: the widget's pixel at (frame, frame) is the logo's pixel (0,
  // 0). The frame's own pixels are left out on all four sides.
  const int frame = picture->frameWidth();
  ASSERT_GT(frame, 0);
  for (int y = frame; y < picture->height() - frame; ++y) {
    for (int x = frame; x < picture->width() - frame; ++x) {
      // ASSERT ends the test at the first wrong pixel, instead of reporting hundreds when the
      // whole picture is shifted.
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
  // Each Tab is sent to the widget that has the focus at that moment, as a keyboard would, so a
  // wrong stop also affects the steps after it.
  for (const char* name : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), v.view.widget(name)) << name;
  }
}

TEST(MainView, TabGoesThroughEveryControlThatTakesTheFocusInOrder) {
  ShownView v;
  // Hidden widgets are passed over by Tab, so every control is shown first to bring the full order
  // to light.
  for (ui::Control* control : v.tf->controls()) control->show();
  v.view.activateWindow();
  QApplication::processEvents();
  const char* order[] = {"Command1", "List1",    "HScroll1", "Command2", "HScroll2", "Text1", "Text2",
                         "Command3", "Command4", "Command5", "Command6", "HScroll3", "HScroll4",
                         "Command7", "Command8", "Check1",   "List2",    "Picture1", "Command9",
                         "Command1"};
  v.view.widget("Command1")->setFocus(Qt::TabFocusReason);
  // Starts at 1 because order[0] already has the focus. The last entry is Command1 again, which
  // proves that the order closes into a ring.
  for (std::size_t i = 1; i < std::size(order); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), v.view.widget(order[i])) << "after " << order[i - 1];
  }
}

TEST(MainView, ModelChangesReachTheWidgets) {
  ShownView v;
  // The model holds Windows-1252 bytes and the widget Unicode, so the ö shows that the text is
  // converted on its way.
  v.tf->List2.add(core::w1252("Tovard Nöjen p  600"));
  v.tf->List2.add("b");
  auto* list = v.widget<QListWidget>("List2");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("Tovard Nöjen p  600"));
  // Clearing and then adding leaves one line, so the old lines must be gone from the widget and
  // not just written over.
  v.tf->List2.clear();
  v.tf->List2.add("c");
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("c"));

  // A maximum of -1 lies below 0, and a Qt scroll bar cannot run backwards. The widget gets the
  // range the right way round, -1 to 0, and stands at the -1 end.
  v.tf->HScroll2.set_max(-1);
  auto* bar = v.widget<QScrollBar>("HScroll2");
  EXPECT_EQ(bar->minimum(), -1);
  EXPECT_EQ(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), -1);
}

// A line or caption of megabytes (a damaged file's) is shown cut, so the
// widgets never lay it out whole; the model keeps it whole, and a line of
// just the limit is shown as it is.
TEST(MainView, AVeryLongLineOrCaptionIsShownCut) {
  ShownView v;
  // Exactly the limit, to catch an error of one: this line must come out without the ellipsis.
  const std::string limit(ui::qt::list_line_shown, 'a');
  const std::string huge = "Nelma " + std::string(10'000'000, 'x');
  v.tf->List2.add(limit);
  v.tf->List2.add(huge);
  v.tf->v_post.set_caption(huge);
  QApplication::processEvents();
  auto* list = v.widget<QListWidget>("List2");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), QString::fromStdString(limit));
  // The text is plain ASCII, so the first list_line_shown bytes are as many characters. The
  // ellipsis, U+2026, comes on top of the limit and is not counted in it.
  const QString cut = QString::fromStdString(huge.substr(0, ui::qt::list_line_shown)) + QChar(0x2026);
  EXPECT_EQ(list->item(1)->text(), cut);
  EXPECT_EQ(v.widget<QLabel>("v_post")->text(), cut);
  EXPECT_EQ(v.tf->List2.lines()[1], huge);
  EXPECT_EQ(v.tf->v_post.caption(), huge);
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

  // A hidden field cannot take the focus, so the model shows it before the typing starts.
  v.tf->Text1.show();
  auto* text = v.widget<QLineEdit>("Text1");
  text->setFocus();
  type_text(text, QStringLiteral("ut2026Nelma Bio å"));
  EXPECT_EQ(v.tf->Text1.text(), core::w1252("ut2026Nelma Bio å"));
  // The quote and the ł are refused one by one, and the text typed before them stays as it was.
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
  // The selection is read inside the handler, at the moment of the click. Were the click raised
  // before the selection moved, the list would hold the previous lines and not 2 and 0.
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
  // ö and the euro sign both have a place in Windows-1252, so the text passes.
  EXPECT_TRUE(ui::qt::StorableTextValidator::storable(QStringLiteral("Nöjen p, 600 kr €")));
  // A quote and a line break are refused although Windows-1252 has both; Ł and ź are refused
  // because it has neither.
  for (const QString& bad : {QStringLiteral("a\"b"), QStringLiteral("a\nb"), QStringLiteral("Łódź")}) {
    EXPECT_FALSE(ui::qt::StorableTextValidator::storable(bad)) << bad.toStdString();
  }
  const std::string all_bytes = [] {
    std::string s;
    // The counter is an int because a char cannot reach 256, and the loop would not end. Byte 0 is
    // among the values, so the string must be carried by its length and not up to a zero.
    for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
    return s;
  }();
  // Windows-1252 leaves five byte values without a character; those must survive the way to
  // Unicode and back as well.
  EXPECT_EQ(ui::qt::from_qstring(ui::qt::to_qstring(all_bytes)), all_bytes);
}

}  // namespace

namespace {

// The items come in pairs: a line of kind, year, holder and name, then its amount as text. The
// separator is the decimal sign the form is set up with, and surplus is the text expected in
// kv_sum.
struct BudgetCase {
  char separator;
  std::vector<std::string> items;
  QColor surplus_colour;
  QString surplus;
};

class Command1InTheWindow : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(Command1InTheWindow, OpensTheYearAndPaintsTheSurplus) {
  testing_support::TemporaryFolder folder;
  // The file must be there before the click, since the handler of Command1 reads it then.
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
  // Opening the year does not show everything: the scroll bar HScroll2 stays hidden.
  EXPECT_FALSE(view.widget("HScroll2")->isVisible());
  auto* kv_sum = qobject_cast<QLabel*>(view.widget("kv_sum"));
  EXPECT_EQ(kv_sum->text(), GetParam().surplus);
  EXPECT_EQ(painted(kv_sum).pixelColor(3, 3), GetParam().surplus_colour);
  EXPECT_EQ(qobject_cast<QListWidget*>(view.widget("List1"))->item(0)->text(),
            QStringLiteral("Tovard Nöjen p  600,50"));
}

// With a comma as separator 600,50 counts in full: 1000 - 600,5 = 399,5, green. With a point the
// reading stops at the comma and gives 600: 500 - 600 = -100, red. In the third case the income
// belongs to 2025 and is left out of 2026: 0 - 600 = -600. The list shows "600,50" as written in
// each case.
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
