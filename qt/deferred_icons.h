#pragma once
// A menu bar builds its overflow button, with the style's picture for it, as
// soon as it is made, though the button shows only when the menus do not fit.
// The style reads that picture from a PNG file, and the first picture read
// from a file loads every image format plugin. Wrapped in this style, the
// application's style hands out those pictures as icons that read their
// files only when first drawn or measured.

#include <QProxyStyle>

namespace ui::qt {

class DeferredIconStyle : public QProxyStyle {
  Q_OBJECT
 public:
  // Takes over `base`, as QProxyStyle does.
  explicit DeferredIconStyle(QStyle* base);

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;

  // The pictures it hands out deferred.
  static bool defers(StandardPixmap which);
};

// Puts the application's style inside a DeferredIconStyle; before the first
// window is made.
void defer_standard_icons();

}  // namespace ui::qt
