#include "qt/startup_trace.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

namespace ui::qt {

void startup_mark(const char* what) {
  static const bool on = std::getenv("KRONVAKT_STARTUP_TRACE") != nullptr;
  if (!on) return;
  static QElapsedTimer timer;
  static qint64 previous = 0;
  if (!timer.isValid()) timer.start();
  const qint64 now = timer.nsecsElapsed();
  std::fprintf(stderr, "startup %8.2f ms %+8.2f ms  %s\n", now / 1e6, (now - previous) / 1e6, what);
  previous = now;
}

}  // namespace ui::qt
