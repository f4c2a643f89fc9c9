/*
 * Builds the icon from two square pictures, each read from raw RGBA bytes in the Qt resources, or
 * from the PNG of the same name when those bytes are absent or of the wrong length.
 */
#include "qt/window_icon.h"

#include <QPixmap>
#include <QResource>

namespace ui::qt {

QImage raw_rgba_picture(const QString& path, QSize size) {
  QResource resource(path);
  const QByteArray pixels = resource.uncompressedData();
  // Four bytes a pixel: side 32 needs exactly 4096. The check keeps QImage from reading past the
  // data.
  if (!resource.isValid() || size.isEmpty() ||
      pixels.size() != static_cast<qsizetype>(size.width()) * size.height() * 4) {
    return {};
  }
  // A deep copy: the bytes may be a temporary decompressed copy.
  return QImage(reinterpret_cast<const uchar*>(pixels.constData()), size.width(), size.height(),
                size.width() * 4, QImage::Format_RGBA8888)
      .copy();
}

QIcon window_icon() {
  QIcon icon;
  for (const int side : {32, 16}) {
    const QString name = QStringLiteral(":/kronvakt/icon-%1").arg(side);
    const QImage raw = raw_rgba_picture(name + QStringLiteral(".rgba"), QSize(side, side));
    if (raw.isNull()) {
      icon.addFile(name + QStringLiteral(".png"), QSize(side, side));
    } else {
      icon.addPixmap(QPixmap::fromImage(raw));
    }
  }
  return icon;
}

}  // namespace ui::qt
