#include "qt/view_widgets.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QWindow>

namespace ui::qt {
namespace {

int modal_count = 0;

// The widget window behind what a modal window blocked.
QWidget* blocked_window(QObject* watched) {
  if (auto* widget = qobject_cast<QWidget*>(watched)) return widget->isWindow() ? widget : nullptr;
  if (auto* handle = qobject_cast<QWindow*>(watched)) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->windowHandle() == handle) return top;
    }
  }
  return nullptr;
}

// As a release of the button would; a bar that is not held ignores it.
void let_go(QScrollBar* bar) {
  if (auto* own = qobject_cast<ScrollBarWidget*>(bar)) {
    own->let_go();
  } else if (!bar->isSliderDown()) {
    const QPointF at = bar->mapFromGlobal(QCursor::pos());
    QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &release);
  }
}

// Counts every window that a modal window blocks, application-wide, so that
// the count also sees boxes opened by others than this window's handlers.
// Every scroll bar of a blocked window is let go at once: a box opened by a
// press's change opens while the press is still being handled, Qt's repeat
// timer would go on firing inside the box's event loop, and the release goes
// to the box.
class ModalWatch : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowBlocked) {
      ++modal_count;
      if (QWidget* window = blocked_window(watched)) {
        for (QScrollBar* bar : window->findChildren<QScrollBar*>()) let_go(bar);
      }
    }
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

void close_on_escape_and_ctrl_w(QWidget* window) {
  for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    auto* shortcut = new QShortcut(keys, window, window, &QWidget::close);
    shortcut->setContext(Qt::WindowShortcut);
  }
}

int modal_windows_opened() { return modal_count; }

ScrollBarWidget::ScrollBarWidget(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
  watch_modal_windows();
  // Qt's scroll bar turns its keys round by default: Right would lower Value.
  setInvertedControls(false);
}

void ScrollBarWidget::let_go() {
  if (!held_ || isSliderDown()) return;
  held_ = false;
  // Qt's own release ends the repeat and the pressed look together.
  const QPointF at = mapFromGlobal(QCursor::pos());
  QMouseEvent release(QEvent::MouseButtonRelease, at, mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QScrollBar::mouseReleaseEvent(&release);
  setRepeatAction(SliderNoAction);
}

void ScrollBarWidget::mousePressEvent(QMouseEvent* event) {
  const int before = modal_windows_opened();
  const Qt::MouseButton button = event->button();
  held_ = true;
  // A press on an arrow or the track changes Value at once, then repeats
  // while the button is held. A box opened by the change has let go of the
  // bar already; a button that came up meanwhile lets go too.
  QScrollBar::mousePressEvent(event);
  if (!repeating() && !isSliderDown()) held_ = false;  // a press it ignores
  if (modal_windows_opened() != before || !(QGuiApplication::mouseButtons() & button)) let_go();
}

void ScrollBarWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!(event->buttons() & (Qt::LeftButton | Qt::MiddleButton))) held_ = false;
  QScrollBar::mouseReleaseEvent(event);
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
