#include "qt/deferred_icons.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>
#include <memory>

#include "tests/qt/qt_test_support.h"

namespace {

struct IconCase {
  QStyle::StandardPixmap which;
  bool deferred;
};

class DeferredIconStyleTest : public ::testing::TestWithParam<IconCase> {};

// Deferred or not, every icon draws as the wrapped style's own.
TEST_P(DeferredIconStyleTest, DrawsTheWrappedStylesPicture) {
  testing_support::qt_application();
  const IconCase c = GetParam();
  const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
  ui::qt::DeferredIconStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
  EXPECT_EQ(ui::qt::DeferredIconStyle::defers(c.which), c.deferred);

  const QIcon expected = plain->standardIcon(c.which);
  const QIcon icon = style.standardIcon(c.which);
  ASSERT_FALSE(expected.isNull());
  EXPECT_FALSE(icon.isNull());
  for (const int size : {8, 16, 32}) {
    SCOPED_TRACE(size);
    const QImage want = expected.pixmap(size).toImage();
    ASSERT_FALSE(want.isNull());
    EXPECT_EQ(icon.actualSize(QSize(size, size)), expected.actualSize(QSize(size, size)));
    EXPECT_EQ(icon.pixmap(size).toImage(), want);
    EXPECT_EQ(icon.pixmap(size, QIcon::Disabled).toImage(), expected.pixmap(size, QIcon::Disabled).toImage());
  }
  // A copy made before the first use draws the same.
  const QIcon copy = style.standardIcon(c.which);
  const QIcon second = copy;
  EXPECT_EQ(second.pixmap(16).toImage(), expected.pixmap(16).toImage());
}

INSTANTIATE_TEST_SUITE_P(Pictures, DeferredIconStyleTest,
                         ::testing::Values(IconCase{QStyle::SP_ToolBarHorizontalExtensionButton, true},
                                           IconCase{QStyle::SP_ToolBarVerticalExtensionButton, true},
                                           IconCase{QStyle::SP_MessageBoxWarning, false},
                                           IconCase{QStyle::SP_DialogOkButton, false}));

// A menu bar made under the style still has the picture on its overflow
// button, for when its menus do not fit.
TEST(DeferredIconStyle, TheMenuBarsOverflowButtonKeepsItsPicture) {
  testing_support::qt_application();
  QStyle* before = QApplication::style();
  const QImage expected = before->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage();
  ui::qt::defer_standard_icons();
  ASSERT_NE(qobject_cast<ui::qt::DeferredIconStyle*>(QApplication::style()), nullptr);
  QStyle* wrapped = QApplication::style();
  ui::qt::defer_standard_icons();  // once is enough
  EXPECT_EQ(QApplication::style(), wrapped);

  QMenuBar bar;
  auto* overflow = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  ASSERT_NE(overflow, nullptr);
  EXPECT_EQ(overflow->icon().pixmap(16).toImage(), expected);
}

}  // namespace

namespace {

// Style sheets wrap the application's style in one of the toolkit's own; under
// the deferring style they still paint what they say, on a plain widget and
// on a menu bar, whose overflow button keeps its picture.
TEST(DeferredIconStyle, StyleSheetsStillApply) {
  testing_support::qt_application();
  ui::qt::defer_standard_icons();
  ASSERT_NE(qobject_cast<ui::qt::DeferredIconStyle*>(QApplication::style()), nullptr);

  QLabel label(QStringLiteral("x"));
  label.setStyleSheet(QStringLiteral("QLabel { background-color: rgb(10, 200, 30); }"));
  label.resize(40, 20);
  EXPECT_EQ(label.grab().toImage().pixelColor(30, 10), QColor(10, 200, 30));

  QMenuBar bar;
  bar.setStyleSheet(QStringLiteral("QMenuBar { background-color: rgb(200, 10, 30); }"));
  bar.addMenu(QStringLiteral("Arkiv"));
  bar.resize(300, 30);
  EXPECT_EQ(bar.grab().toImage().pixelColor(290, 15), QColor(200, 10, 30));
  auto* overflow = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  ASSERT_NE(overflow, nullptr);
  EXPECT_FALSE(overflow->icon().pixmap(16).toImage().isNull());
}

}  // namespace
