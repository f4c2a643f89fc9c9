/*
 * Times the start with one timer that the first mark sets going, holding marks back in a small
 * array until an application object exists.
 */
#include "qt/startup_trace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <array>

Q_LOGGING_CATEGORY(startup_log, "kronvakt.startup", QtInfoMsg)

namespace ui::qt {
namespace {

struct Mark {
  const char* what;
  qint64 at;
};

void write(const Mark& mark, qint64 previous) {
  qCDebug(startup_log, "%8.2f ms %+8.2f ms  %s", mark.at / 1e6, (mark.at - previous) / 1e6, mark.what);
}

}  // namespace

void startup_mark(const char* what) {
  static QElapsedTimer timer;
  static std::array<Mark, 8> early{};
  static std::size_t early_count = 0;
  static qint64 previous = 0;
  if (!timer.isValid()) timer.start();
  const Mark mark{what, timer.nsecsElapsed()};
  if (QCoreApplication::instance() == nullptr) {
    // Past eight, early marks are dropped. Only the pointer `what` is kept, so its text must live
    // on, as a literal does.
    if (early_count < early.size()) early[early_count++] = mark;
    return;
  }
  if (!startup_log().isDebugEnabled()) return;
  for (std::size_t i = 0; i < early_count; ++i) {
    write(early[i], previous);
    previous = early[i].at;
  }
  // Emptied, so the early marks are written once.
  early_count = 0;
  write(mark, previous);
  previous = mark.at;
}

}  // namespace ui::qt
