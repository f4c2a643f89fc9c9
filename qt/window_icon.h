#pragma once
// The window's icon, 32 x 32 and 16 x 16. It is built from raw pixels kept
// beside the PNG files: the first PNG decode of a process sets up the
// toolkit's picture readers, which took 1.6 ms of a start of about 40 ms.

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

namespace ui::qt {

QIcon window_icon();

// A picture of `size` pixels from raw 8-bit red, green, blue and alpha in the
// resource `path`; a null image when the resource holds another number of
// pixels. The window's icon and the logo's corner are kept so.
QImage raw_rgba_picture(const QString& path, QSize size);

}  // namespace ui::qt
