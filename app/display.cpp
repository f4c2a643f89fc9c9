#include "app/display.h"

#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace app {
namespace {

// A held message; the context's strings are static in the toolkit.
struct HeldMessage {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString text;
};

QtMessageHandler previous_handler = nullptr;
QString guarded_display;
std::vector<HeldMessage> held;

void guard_handler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // The toolkit's own reason follows, for whoever has to find out why: the
    // warning it gave before giving up says more than its last words.
    const QString reason = held.empty() ? text : held.back().text;
    std::fprintf(stderr, "%s (%s)\n", unreachable_display(guarded_display).toLocal8Bit().constData(),
                 reason.section(QLatin1Char('\n'), 0, 0).trimmed().toLocal8Bit().constData());
    std::fflush(stderr);
    // The toolkit is half started: leave at once, without running its teardown.
    std::_Exit(1);
  }
  held.push_back({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

QString system_variable(const char* name) { return qEnvironmentVariable(name); }

QString missing_display(const Environment& environment) {
  const QStringList platforms = environment("QT_QPA_PLATFORM").split(';', Qt::SkipEmptyParts);
  const bool x11 = !environment("DISPLAY").isEmpty();
  const bool wayland = !environment("WAYLAND_DISPLAY").isEmpty();
  if (platforms.isEmpty()) {
    if (x11 || wayland) return {};
    return QStringLiteral(
        "kronvakt: ingen bildskärm att visa fönstret på (varken DISPLAY eller WAYLAND_DISPLAY är "
        "satt)");
  }
  // Each platform in the list is tried in turn. Wayland finds its default
  // socket by itself, and the others (offscreen, vnc, framebuffers) need no
  // display: only a list of nothing but X11 is judged here.
  for (const QString& platform : platforms) {
    if (platform.section(':', 0, 0) != QStringLiteral("xcb")) return {};
  }
  if (x11) return {};
  return QStringLiteral("kronvakt: ingen bildskärm att visa fönstret på (DISPLAY är inte satt)");
}

QString unreachable_display(const QString& display) {
  if (display.isEmpty())
    return QStringLiteral("kronvakt: ingen bildskärm kan nås, fönstret kan inte visas");
  return QStringLiteral("kronvakt: bildskärmen \"%1\" kan inte nås, fönstret kan inte visas")
      .arg(display);
}

DisplayGuard::DisplayGuard(QString display) {
  guarded_display = std::move(display);
  held.clear();
  previous_handler = qInstallMessageHandler(guard_handler);
}

DisplayGuard::~DisplayGuard() {
  qInstallMessageHandler(previous_handler);
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(message.file, message.line, message.function,
                                     message.category);
    if (previous_handler) {
      previous_handler(message.type, context, message.text);
    } else {
      qt_message_output(message.type, context, message.text);
    }
  }
  held.clear();
}

}  // namespace app
