#pragma once
// Start-up timing marks in the logging category "kronvakt.startup", off unless
// enabled, for instance with QT_LOGGING_RULES="kronvakt.startup.debug=true":
// milliseconds since the first mark, and since the previous one. Marks made
// before the application object exists (whose start reads the logging rules)
// are kept and written with the first mark after it.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(startup_log)

namespace ui::qt {
void startup_mark(const char* what);
}
