#include "qt/logo_corner.h"

#include <QResource>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ui::qt {
namespace {

std::uint32_t le32(const uchar* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const uchar* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::uint32_t plain = 0;
constexpr std::uint32_t run_length_8 = 1;

// Walks the run-length codes from the bottom row up (the picture's top rows
// come last) and keeps only the pixels inside `corner`. False on bytes that
// end early or break the format.
bool decode_rle8(const uchar* codes, qsizetype length, int rows, QImage& corner) {
  const int w = corner.width();
  const int h = corner.height();
  int row = 0;  // counted from the bottom
  int x = 0;
  // Most rows lie below the corner: their runs are only counted, not drawn.
  auto wanted = [&] { return rows - 1 - row < h && x < w; };
  auto put = [&](uchar index) {
    if (x < w) corner.scanLine(rows - 1 - row)[x] = index;
    ++x;
  };
  qsizetype i = 0;
  while (i + 1 < length) {
    const uchar count = codes[i];
    const uchar value = codes[i + 1];
    i += 2;
    if (count > 0) {
      if (!wanted()) {
        x += count;
      } else {
        for (int k = 0; k < count; ++k) put(value);
      }
    } else if (value == 0) {  // end of row
      ++row;
      x = 0;
    } else if (value == 1) {  // end of picture
      return true;
    } else if (value == 2) {  // move right and up
      if (i + 1 >= length) return false;
      x += codes[i];
      row += codes[i + 1];
      i += 2;
    } else {  // `value` pixels as they are, padded to an even count
      if (i + value > length) return false;
      if (!wanted()) {
        x += value;
      } else {
        for (int k = 0; k < value; ++k) put(codes[i + k]);
      }
      i += value + (value & 1);
    }
    if (row >= rows) return true;
  }
  return true;
}

}  // namespace

QImage bmp8_corner(const QByteArray& bytes, QSize size) {
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  const qsizetype length = bytes.size();
  if (length < 54 || data[0] != 'B' || data[1] != 'M') return {};
  const std::uint32_t pixels_at = le32(data + 10);
  const std::uint32_t header_size = le32(data + 14);
  const auto width = static_cast<std::int32_t>(le32(data + 18));
  const auto height = static_cast<std::int32_t>(le32(data + 22));
  const std::uint16_t bits = le16(data + 28);
  const std::uint32_t compression = le32(data + 30);
  std::uint32_t colours = le32(data + 46);
  if (header_size < 40 || bits != 8 || width <= 0 || height == 0 || height == INT32_MIN) return {};
  // Run-length pictures are always stored bottom-up.
  if (compression != plain && (compression != run_length_8 || height < 0)) return {};
  if (colours == 0 || colours > 256) colours = 256;
  const qsizetype palette_at = 14 + static_cast<qsizetype>(header_size);
  const bool bottom_up = height > 0;
  const int rows = bottom_up ? height : -height;
  const qsizetype stride = (static_cast<qsizetype>(width) + 3) / 4 * 4;
  if (palette_at + 4 * static_cast<qsizetype>(colours) > length || pixels_at > length) return {};
  if (compression == plain && static_cast<qsizetype>(pixels_at) + stride * rows > length) return {};

  const int w = std::min(size.width(), static_cast<int>(width));
  const int h = std::min(size.height(), rows);
  if (w <= 0 || h <= 0) return {};
  QList<QRgb> table(256, qRgb(0, 0, 0));
  for (std::uint32_t i = 0; i < colours; ++i) {
    const uchar* entry = data + palette_at + 4 * i;  // blue, green, red, unused
    table[static_cast<qsizetype>(i)] = qRgb(entry[2], entry[1], entry[0]);
  }
  QImage corner(w, h, QImage::Format_Indexed8);
  corner.setColorTable(table);
  if (compression == plain) {
    for (int y = 0; y < h; ++y) {
      const qsizetype row = bottom_up ? rows - 1 - y : y;
      std::memcpy(corner.scanLine(y), data + pixels_at + row * stride, static_cast<std::size_t>(w));
    }
    return corner;
  }
  corner.fill(0);  // pixels that the codes skip have the first colour
  if (!decode_rle8(data + pixels_at, length - pixels_at, rows, corner)) return {};
  return corner;
}

QImage logo_corner(const QString& path, QSize size) {
  QResource resource(path);
  if (resource.isValid()) {
    // Uncompressed in the resource, so these are the bytes in place, not a copy.
    QImage corner = bmp8_corner(resource.uncompressedData(), size);
    if (!corner.isNull()) return corner;
  }
  const QImage whole(path);
  return whole.copy(QRect(QPoint(0, 0), size.boundedTo(whole.size())));
}

}  // namespace ui::qt
