#include "qt/view_widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace ui::qt {
namespace {

int modal_count = 0;

// Counts every window that a modal window blocks, application-wide, so that
// the count also sees boxes opened by others than this window's handlers.
class ModalWatch : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowBlocked) ++modal_count;
    return QObject::eventFilter(watched, event);
  }
};

void watch_modal_windows() {
  static bool installed = false;
  if (installed || !qApp) return;
  installed = true;
  qApp->installEventFilter(new ModalWatch(qApp));
}

}  // namespace

QFont layout_font(const QFont& toolkit_font) {
  QFont font = toolkit_font;
  font.setFamilies({QString::fromLatin1(layout_font_family), QStringLiteral("Arial"), toolkit_font.family()});
  font.setPixelSize(layout_font_pixels);
  return font;
}

void use_layout_typeface() {
  QFont font = QApplication::font();
  font.setFamilies({QString::fromLatin1(layout_font_family), QStringLiteral("Arial"), font.family()});
  QApplication::setFont(font);
}

int modal_windows_opened() { return modal_count; }

ScrollBarWidget::ScrollBarWidget(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
  watch_modal_windows();
  // Qt's scroll bar turns its keys round by default: Right would lower Value.
  setInvertedControls(false);
}

void ScrollBarWidget::mousePressEvent(QMouseEvent* event) {
  const int before = modal_windows_opened();
  const Qt::MouseButton button = event->button();
  // A press on an arrow or the track changes Value at once, then repeats
  // while the button is held. When the change opened a box, the release went
  // to the box: without this the repeat would run on behind it.
  QScrollBar::mousePressEvent(event);
  if (modal_windows_opened() != before || !(QGuiApplication::mouseButtons() & button)) {
    setRepeatAction(SliderNoAction);
  }
}

ButtonWidget::ButtonWidget(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void ButtonWidget::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    // As Space does; a held key clicks once.
    if (!event->isAutoRepeat()) click();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

FocusMark::FocusMark(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusMark::follow(QWidget* now) {
  marked_ = now != nullptr && now != this && now->parentWidget() == parentWidget() ? now : nullptr;
  if (!marked_) {
    hide();
    return;
  }
  setGeometry(marked_->geometry());
  raise();
  show();
  update();
}

void FocusMark::paintEvent(QPaintEvent*) {
  if (!marked_ || !marked_->isVisible()) return;
  QPainter painter(this);
  // Two pixels of the selection colour, inside the control's edge, where
  // the neighbouring controls never reach.
  QPen pen(palette().color(QPalette::Active, QPalette::Highlight), 2);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

}  // namespace ui::qt
