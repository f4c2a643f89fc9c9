#pragma once
// The window's icon, 32 x 32 and 16 x 16. It is built from raw pixels kept
// beside the PNG files: the first PNG decode of a process sets up the
// toolkit's picture readers, which took 1.6 ms of a start of about 40 ms.

#include <QIcon>
#include <QImage>
#include <QString>

namespace ui::qt {

QIcon window_icon();

// A square picture of `side` pixels from raw 8-bit red, green, blue and alpha
// in the resource `path`; a null image when the resource has another size.
QImage raw_rgba_picture(const QString& path, int side);

}  // namespace ui::qt
