#include "tests/qt/qt_test_support.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace testing_support {

namespace {
QApplication* running_application = nullptr;
}

QApplication& qt_application() { return *running_application; }

QImage painted(QWidget* widget) { return widget->grab().toImage(); }

}  // namespace testing_support

// The widget tests' own main: the application lives on main's stack, so it is
// torn down before the library's globals are.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  testing_support::running_application = &application;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
