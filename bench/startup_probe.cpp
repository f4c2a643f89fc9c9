// Starts a program under the X server of $DISPLAY and reports how long it took
// from the exec to the first mapped top-level window, then, after a settle,
// the program's resident memory. It listens to the root window's map events
// instead of polling in a loop, so the figure is exact to the event.
//
//   startup_probe [--timeout-ms N] [--settle-ms N] -- PROGRAM [ARGS...]
//
// Prints one line "map_ms=12.3 cpu_ms=10.1 rss_kib=31000" (cpu_ms: the time
// the main thread ran until the window was mapped) and ends the program again.
// Exits non-zero when no window was mapped in time or the program died.

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

double now_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// The time the program's main thread has spent running, in ms: unlike the
// time to the window it leaves out waiting for the processor, so two builds
// compare by it on a machine whose load changes.
double cpu_ms(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  double running_ns = -1;
  if (!(schedstat >> running_ns)) return -1;
  return running_ns / 1e6;
}

long vm_rss_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// Ends the child: politely first, then for certain; never waits unbounded.
void end_child(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    usleep(10'000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

int usage() {
  std::fprintf(stderr, "usage: startup_probe [--timeout-ms N] [--settle-ms N] -- PROGRAM [ARGS...]\n");
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  int timeout_ms = 10'000;
  int settle_ms = 1000;
  int first = 1;
  for (; first < argc; ++first) {
    const std::string arg = argv[first];
    if (arg == "--") {
      ++first;
      break;
    }
    if (first + 1 >= argc) return usage();
    if (arg == "--timeout-ms") {
      timeout_ms = std::atoi(argv[++first]);
    } else if (arg == "--settle-ms") {
      settle_ms = std::atoi(argv[++first]);
    } else {
      return usage();
    }
  }
  if (first >= argc) return usage();

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "startup_probe: cannot open the display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  // Without a window manager a top-level window is a child of the root, so
  // its mapping arrives here.
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const double start = now_ms();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("startup_probe: fork");
    return 1;
  }
  if (pid == 0) {
    close(ConnectionNumber(display));
    execvp(argv[first], argv + first);
    std::fprintf(stderr, "startup_probe: cannot run %s: %s\n", argv[first], std::strerror(errno));
    _exit(127);
  }

  double mapped = -1;
  double cpu = -1;
  while (mapped < 0) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
        mapped = now_ms() - start;
        cpu = cpu_ms(pid);
        break;
      }
    }
    if (mapped >= 0) break;
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      std::fprintf(stderr, "startup_probe: %s ended before it showed a window\n", argv[first]);
      return 1;
    }
    const double left = timeout_ms - (now_ms() - start);
    if (left <= 0) {
      std::fprintf(stderr, "startup_probe: no window within %d ms\n", timeout_ms);
      end_child(pid);
      return 1;
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, left < 20 ? static_cast<int>(left) + 1 : 20);
  }

  usleep(static_cast<useconds_t>(settle_ms) * 1000);
  const long rss = vm_rss_kib(pid);
  end_child(pid);
  XCloseDisplay(display);
  std::printf("map_ms=%.2f cpu_ms=%.2f rss_kib=%ld\n", mapped, cpu, rss);
  return rss < 0 ? 1 : 0;
}
