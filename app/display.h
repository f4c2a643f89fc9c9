#pragma once
// Whether a window can be shown at all, decided before the toolkit starts:
// without a display the toolkit would abort with a long message and a core
// dump; the program says so in one line instead.

#include <QString>
#include <functional>

namespace app {

// Looks up an environment variable; empty when unset.
using Environment = std::function<QString(const char* name)>;
QString system_variable(const char* name);

// The one line (without line break) to print when no window can be shown,
// judged from the environment; empty when a display looks available.
QString missing_display(const Environment& environment);

// While it lives, a failure of the toolkit to reach the display ends the
// program with one clear line and exit code 1 instead of an abort; the
// toolkit's warnings meanwhile are held back and passed on when it started.
class DisplayGuard {
 public:
  explicit DisplayGuard(QString display);
  ~DisplayGuard();
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;
};

// The text of the line printed when the display cannot be reached.
QString unreachable_display(const QString& display);

}  // namespace app
