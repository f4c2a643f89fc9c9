#include "qt/window_icon.h"

#include <gtest/gtest.h>

#include <QColorSpace>

#include "tests/qt/qt_test_support.h"
#include "tests/support/fake_platform.h"
#include "qt/main_view.h"

namespace {

// The pictures are registered by the view's library when a view is built.
void register_pictures() {
  static testing_support::TestForm tf;
  static ui::qt::MainView view((testing_support::qt_application(), *tf));
}

// The pixels as they are painted (premultiplied, as a pixmap holds them) and
// nothing else: the PNG files also name their colour space (sRGB, which raw
// pixels are taken to be in), and QImage compares that too.
QImage argb(const QImage& image) {
  QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  pixels.setColorSpace(QColorSpace());
  return pixels;
}

// The raw pixels are drawn from the PNG files; both must stay the same picture.
TEST(WindowIcon, ShowsThePngPicturesAtBothSizes) {
  register_pictures();
  const QIcon icon = ui::qt::window_icon();
  for (const int side : {32, 16}) {
    SCOPED_TRACE(side);
    const QImage png(QStringLiteral(":/kronvakt/icon-%1.png").arg(side));
    ASSERT_EQ(png.size(), QSize(side, side));
    const QImage raw = ui::qt::raw_rgba_picture(QStringLiteral(":/kronvakt/icon-%1.rgba").arg(side), QSize(side, side));
    ASSERT_FALSE(raw.isNull());
    EXPECT_EQ(argb(raw), argb(png));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side)));
    EXPECT_EQ(argb(icon.pixmap(QSize(side, side)).toImage()), argb(png));
  }
}

TEST(WindowIcon, RawPixelsOfAnotherSizeAreRefused) {
  register_pictures();
  EXPECT_TRUE(ui::qt::raw_rgba_picture(QStringLiteral(":/kronvakt/icon-32.rgba"), QSize(16, 16)).isNull());
  EXPECT_TRUE(ui::qt::raw_rgba_picture(QStringLiteral(":/kronvakt/no-such.rgba"), QSize(16, 16)).isNull());
}

}  // namespace
