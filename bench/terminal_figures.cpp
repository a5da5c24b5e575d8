// Figures of the real program in a terminal: start-up time from exec to the
// first painted menu (median of 20 runs), the bytes written for the menu's
// first paint and for one echoed menu key, and the peak memory of a whole
// session. The program runs on a pseudo-terminal of 80 x 25 cells.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  pid_t pid = -1;
  int master = -1;
};

Run Start(const char* binary) {
  Run run;
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  run.pid = forkpty(&run.master, nullptr, nullptr, &ws);
  if (run.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("VLNOSKOP_GRAPHICS", "cells", 1);
    execl(binary, binary, static_cast<char*>(nullptr));
    _exit(127);
  }
  return run;
}

// Reads until the program has been quiet for quiet_ms; returns the bytes and
// the time of the last byte.
std::string ReadBurst(int fd, int quiet_ms, Clock::time_point* last_byte) {
  std::string out;
  char buf[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, quiet_ms) <= 0) break;
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    if (last_byte) *last_byte = Clock::now();
  }
  return out;
}

void Write(int fd, const std::string& keys) {
  std::size_t at = 0;
  while (at < keys.size()) {
    const ssize_t n = write(fd, keys.data() + at, keys.size() - at);
    if (n <= 0) return;
    at += static_cast<std::size_t>(n);
  }
}

long Finish(Run& run) {
  int status = 0;
  rusage usage{};
  for (int i = 0; i < 200; ++i) {
    ReadBurst(run.master, 10, nullptr);
    if (wait4(run.pid, &status, WNOHANG, &usage) == run.pid) {
      close(run.master);
      return usage.ru_maxrss;
    }
  }
  kill(run.pid, SIGKILL);
  wait4(run.pid, &status, 0, &usage);
  close(run.master);
  return -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: terminal_figures PATH/TO/vlnoskop\n");
    return 2;
  }
  const char* binary = argv[1];

  std::vector<double> startup_ms;
  std::size_t paint_bytes = 0, echo_bytes = 0;
  for (int i = 0; i < 20; ++i) {
    const auto t0 = Clock::now();
    Run run = Start(binary);
    Clock::time_point last = t0;
    const std::string first = ReadBurst(run.master, 150, &last);
    startup_ms.push_back(std::chrono::duration<double, std::milli>(last - t0).count());
    paint_bytes = first.size();
    Write(run.master, "x");  // ignored: nothing is painted
    const std::string ignored = ReadBurst(run.master, 50, nullptr);
    Write(run.master, "c");  // echoed, then the 300 ms pause
    const std::string echo = ReadBurst(run.master, 100, nullptr);
    echo_bytes = echo.size();
    (void)ignored;
    Finish(run);
  }

  // A whole session: item A with the example range and a chart, item B mode
  // A with a child sex table, then quit.
  Run run = Start(binary);
  ReadBurst(run.master, 150, nullptr);
  std::string keys = "an1.3.1995\r1.3.1995\r5.4.1995\ran";
  keys += "axn";  // chart of page 1 in cells, any key, then no
  keys += "axn";  // the same for page 2
  keys += "bnnA1.1.1970\r2.2.1972\rxa1995\rxnn";
  keys += "c";
  for (char k : keys) {
    Write(run.master, std::string(1, k));
    ReadBurst(run.master, 40, nullptr);
  }
  const long peak_kib = Finish(run);

  std::printf("terminal: start-up to the painted menu, median of 20: %.1f ms\n",
              Median(startup_ms));
  std::printf("terminal: bytes of the first paint (terminal set-up included): %zu\n", paint_bytes);
  std::printf("terminal: bytes for one echoed menu key: %zu\n", echo_bytes);
  std::printf("terminal: peak memory of a whole session: %.1f MiB\n", peak_kib / 1024.0);
  return 0;
}
