// The yardstick for Kronvakt's start-up: a plain Qt window of the same size
// with the same number and kinds of widgets (40 labels, 9 buttons, 4 scroll
// bars, 2 lists, 2 line edits, a check box and a picture label), with the
// toolkit's defaults for everything else.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.resize(987, 489);

  int slot = 0;
  // Five columns of small cells down the right, two lists on the left.
  auto cell = [&slot] {
    const int column = slot % 5;
    const int row = slot / 5;
    ++slot;
    return QRect(260 + column * 140, 10 + row * 34, 130, 24);
  };
  for (int i = 0; i < 40; ++i) {
    auto* label = new QLabel(QStringLiteral("Etikett %1").arg(i), &window);
    label->setGeometry(cell());
  }
  for (int i = 0; i < 9; ++i) {
    auto* button = new QPushButton(QStringLiteral("Knapp %1").arg(i), &window);
    button->setGeometry(cell());
  }
  for (int i = 0; i < 4; ++i) {
    auto* bar = new QScrollBar(Qt::Horizontal, &window);
    bar->setGeometry(cell());
  }
  for (int i = 0; i < 2; ++i) {
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(cell());
  }
  auto* check = new QCheckBox(QStringLiteral("Kryss"), &window);
  check->setGeometry(cell());
  auto* picture = new QLabel(&window);
  picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  picture->setGeometry(cell());
  for (int i = 0; i < 2; ++i) {
    auto* list = new QListWidget(&window);
    list->setGeometry(10 + i * 120, 10, 110, 460);
  }

  window.show();
  return QApplication::exec();
}
