#include "tests/qt/qt_test_support.h"

#include <QPixmap>

namespace testing_support {

QApplication& qt_application() {
  static int argc = 1;
  static char name[] = "kronvakt-tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(argc, argv);
  return application;
}

QImage painted(QWidget* widget) { return widget->grab().toImage(); }

}  // namespace testing_support
