#pragma once
// A QApplication on the offscreen platform for widget tests.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>

namespace testing_support {

QApplication& qt_application();

// The widget as painted, for reading colours.
QImage painted(QWidget* widget);

}  // namespace testing_support
