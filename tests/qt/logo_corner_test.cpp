#include "qt/logo_corner.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include "tests/qt/qt_test_support.h"
#include "tests/support/fake_platform.h"
#include "qt/main_view.h"

namespace {

// The pictures are registered by the view's library when a view is built.
void register_pictures() {
  static testing_support::TestForm tf;
  static ui::qt::MainView view((testing_support::qt_application(), *tf));
}

QByteArray resource_bytes(const char* path) {
  QFile file(QString::fromLatin1(path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  return file.readAll();
}

// A 256-colour picture with a different value in every pixel of its corner,
// written by the toolkit as a plain (not run-length encoded) BMP.
QByteArray plain_bmp8() {
  QImage image(70, 40, QImage::Format_Indexed8);
  QList<QRgb> table;
  for (int i = 0; i < 256; ++i) table.append(qRgb(i, 255 - i, (i * 7) % 256));
  image.setColorTable(table);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.scanLine(y)[x] = static_cast<uchar>(x * 3 + y * 5);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "BMP"));
  return bytes;
}

// A 5 x 3 run-length encoded BMP built code by code: an odd run of pixels as
// they are (with its pad byte), repeated pixels, a move and the end codes.
QByteArray run_length_bmp8() {
  const QByteArray codes = QByteArray::fromHex(
      "0003010203"  "00"  "0204" "0000"  // bottom row: 1 2 3 as they are, pad, two 4s
      "0505" "0000"                      // middle row: five 5s
      "00020100" "0306" "0000"           // top row: move one right, three 6s
      "0001");
  QByteArray bytes(54, '\0');
  auto put32 = [&bytes](int at, quint32 v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(10, 54 + 256 * 4);
  put32(14, 40);
  put32(18, 5);
  put32(22, 3);
  bytes[26] = 1;  // planes
  bytes[28] = 8;  // bits per pixel
  put32(30, 1);   // run-length, 8 bits
  put32(34, static_cast<quint32>(codes.size()));
  put32(46, 256);
  for (int i = 0; i < 256; ++i) {
    const char entry[4] = {static_cast<char>(i), static_cast<char>(255 - i), static_cast<char>(i / 2), 0};
    bytes.append(entry, 4);
  }
  bytes.append(codes);
  put32(2, static_cast<quint32>(bytes.size()));
  return bytes;
}

QImage argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

struct CornerCase {
  const char* what;
  QByteArray bytes;
  QSize size;
  QSize expected;
};

TEST(LogoCorner, EqualsTheCornerOfTheWholeDecode) {
  register_pictures();
  const QByteArray logo = resource_bytes(":/kronvakt/logo.bmp");
  const QByteArray plain = plain_bmp8();
  QFile coded_file(QString::fromStdString(testing_support::fixture("picture_rle8.bmp").string()));
  ASSERT_TRUE(coded_file.open(QIODevice::ReadOnly));
  const QByteArray coded = coded_file.readAll();  // run-length encoded, 70 x 40
  const CornerCase cases[] = {
      {"logo, the window's box", logo, {57, 23}, {57, 23}},
      {"logo, one pixel", logo, {1, 1}, {1, 1}},
      {"logo, wider than the picture", logo, {641, 300}, {640, 300}},
      {"logo, every row", logo, {640, 442}, {640, 442}},
      {"plain BMP, corner", plain, {57, 23}, {57, 23}},
      {"plain BMP, every row", plain, {100, 100}, {70, 40}},
      {"coded BMP, corner", coded, {57, 23}, {57, 23}},
      {"coded BMP, every row", coded, {70, 40}, {70, 40}},
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage whole = QImage::fromData(c.bytes);
    ASSERT_FALSE(whole.isNull());
    const QImage corner = ui::qt::bmp8_corner(c.bytes, c.size);
    ASSERT_EQ(corner.size(), c.expected);
    EXPECT_EQ(argb(corner), argb(whole.copy(QRect(QPoint(0, 0), c.expected))));
  }
}

// The toolkit leaves the pixels that a move skips undefined; here they hold
// the first colour, so the expected pixels are written out.
TEST(LogoCorner, ReadsEveryRunLengthCode) {
  const QByteArray coded = run_length_bmp8();
  const int expected[3][5] = {{0, 6, 6, 6, 0}, {5, 5, 5, 5, 5}, {1, 2, 3, 4, 4}};
  for (const QSize size : {QSize(5, 3), QSize(4, 2)}) {
    const QImage corner = ui::qt::bmp8_corner(coded, size);
    ASSERT_EQ(corner.size(), size);
    ASSERT_EQ(corner.format(), QImage::Format_Indexed8);
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        EXPECT_EQ(corner.pixelIndex(x, y), expected[y][x]) << x << ", " << y;
      }
    }
    EXPECT_EQ(corner.color(6), qRgb(3, 249, 6));  // blue, green, red in the file
  }
}

TEST(LogoCorner, OtherPicturesAreDecodedWholeAndCut) {
  register_pictures();
  QImage rgb(30, 20, QImage::Format_RGB32);
  rgb.fill(qRgb(10, 20, 30));
  QByteArray rgb_bmp;
  QBuffer buffer(&rgb_bmp);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(rgb.save(&buffer, "BMP"));
  EXPECT_TRUE(ui::qt::bmp8_corner(rgb_bmp, {10, 10}).isNull());
  EXPECT_TRUE(ui::qt::bmp8_corner(resource_bytes(":/kronvakt/icon-32.png"), {10, 10}).isNull());
  EXPECT_TRUE(ui::qt::bmp8_corner(QByteArray("BM"), {10, 10}).isNull());

  const QImage icon(QStringLiteral(":/kronvakt/icon-32.png"));
  EXPECT_EQ(argb(ui::qt::logo_corner(QStringLiteral(":/kronvakt/icon-32.png"), {20, 10})),
            argb(icon.copy(0, 0, 20, 10)));
}

}  // namespace
