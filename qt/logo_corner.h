#pragma once
// The window shows only the top-left corner of the 640 x 442 logo. Decoding
// the whole picture took longer than building the rest of the window and kept
// over a mebibyte of pixels that are never seen, so only the corner is built.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace ui::qt {

// The top-left `size` (clipped to the picture) of the picture in the resource
// `path`, pixel for pixel as the full decode would give it. A 256-colour BMP
// is read straight from the resource's bytes; any other picture is decoded
// whole and cut.
QImage logo_corner(const QString& path, QSize size);

// The same for the bytes of a 256-colour BMP, plain or run-length encoded; a
// null image for any other bytes.
QImage bmp8_corner(const QByteArray& bytes, QSize size);

}  // namespace ui::qt
