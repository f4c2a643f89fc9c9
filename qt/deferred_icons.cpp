/*
 * Postpones loading two tool bar extension pictures until one is really used. DeferredIconStyle
 * answers requests for them with a QIcon around a DeferredIconEngine, which remembers the request,
 * and passes other requests to the base style. The first drawing or size question reaches real(),
 * which fetches the icon once; later ones are forwarded to the icon it kept.
 */
#include "qt/deferred_icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace ui::qt {
namespace {

// Asks the style for the real icon the first time anything needs it.
class DeferredIconEngine : public QIconEngine {
 public:
  // The const is cast away only because the QPointer members hold non-const types; the engine
  // changes neither object.
  DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
      : style_(const_cast<QStyle*>(style)), widget_(const_cast<QWidget*>(widget)), which_(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    real().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return real().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return real().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return real().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return real().availableSizes(mode, state);
  }
  // The style has these pictures; asking would read them.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("kronvakt-deferred"); }
  // A copy made before the first use fetches the icon for itself; one made afterwards carries the
  // loaded icon along.
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  // loaded_ is set before the style is asked, so even an empty answer is not asked for again. The
  // QPointers turn null if their object is deleted: the application's current style then steps in,
  // and the widget is passed as null.
  const QIcon& real() {
    if (!loaded_) {
      loaded_ = true;
      const QStyle* style = style_ ? style_.data() : QApplication::style();
      icon_ = style->standardIcon(which_, nullptr, widget_);
    }
    return icon_;
  }

  QPointer<QStyle> style_;
  QPointer<QWidget> widget_;
  QStyle::StandardPixmap which_;
  bool loaded_ = false;
  QIcon icon_;
};

}  // namespace

DeferredIconStyle::DeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

bool DeferredIconStyle::defers(StandardPixmap which) {
  return which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton;
}

// The engine gets baseStyle() and not this style, which would answer real() with yet another
// deferred icon, without end. The QIcon owns the engine.
QIcon DeferredIconStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                      const QWidget* widget) const {
  // An option may carry what the picture depends on; such a call is made
  // while drawing anyway.
  if (defers(which) && option == nullptr) return QIcon(new DeferredIconEngine(baseStyle(), which, widget));
  return QProxyStyle::standardIcon(which, option, widget);
}

void defer_standard_icons() {
  // A second call does nothing, so the wrappers never nest this way.
  if (qobject_cast<DeferredIconStyle*>(QApplication::style())) return;
  QApplication::setStyle(new DeferredIconStyle(QApplication::style()));
}

}  // namespace ui::qt
