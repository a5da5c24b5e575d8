// Figures of the command-line edition, run as a user runs it: the widest
// listing of days (1.1.-32768 to 31.12.32767, every category) written to
// /dev/null in text, CSV and JSON, in seconds and lines per second; the
// widest search with the minimum 100 (the interactive search benchmark's
// question); and the peak memory of each run. Every figure is the median of
// five runs of the real binary.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
  double seconds = 0;
  long peak_kib = 0;
};

// Runs the binary with the arguments, its output to /dev/null (or to the
// given descriptor); wall time and peak resident memory from wait4.
Figures RunOnce(const std::vector<std::string>& args, int out_fd = -1) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = out_fd >= 0 ? out_fd : open("/dev/null", O_WRONLY);
    dup2(fd, STDOUT_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Figures f;
  f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  f.peak_kib = usage.ru_maxrss;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "cli_figures: %s failed\n", args[1].c_str());
    std::exit(1);
  }
  return f;
}

// The lines the command writes, counted through a pipe (not timed).
long long CountLines(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], STDOUT_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  long long lines = 0;
  char buffer[1 << 16];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
    lines += std::count(buffer, buffer + n, '\n');
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return lines;
}

Figures Median(const std::vector<std::string>& args, int runs = 5) {
  std::vector<Figures> all;
  for (int i = 0; i < runs; ++i) all.push_back(RunOnce(args));
  std::sort(all.begin(), all.end(),
            [](const Figures& a, const Figures& b) { return a.seconds < b.seconds; });
  Figures median = all[all.size() / 2];
  for (const Figures& f : all) median.peak_kib = std::max(median.peak_kib, f.peak_kib);
  return median;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cli_figures PATH-TO-VLNOSKOP\n");
    return 2;
  }
  const std::string binary = argv[1];
  std::printf("%-34s %10s %12s %14s %10s\n", "command", "seconds", "lines", "lines/s", "peak KiB");
  for (const char* format : {"text", "csv", "json", "results"}) {
    const std::vector<std::string> args = {binary,        "days",     "1.1.-32768", "1.1.-32768",
                                           "31.12.32767", "--format", format};
    const Figures f = Median(args);
    const long long lines = CountLines(args);
    std::printf("%-34s %10.3f %12lld %14.0f %10ld\n",
                (std::string("days widest --format ") + format).c_str(), f.seconds, lines,
                static_cast<double>(lines) / f.seconds, f.peak_kib);
  }
  const std::vector<std::string> search = {
      binary, "search", "--seek", "woman",      "--known",     "1.1.-32768", "--kind",
      "D",    "--min",  "100",    "1.1.-32768", "31.12.32767", "--format",   "csv"};
  const Figures f = Median(search);
  const long long lines = CountLines(search);
  std::printf("%-34s %10.3f %12lld %14s %10ld\n", "search widest D 100 --format csv", f.seconds,
              lines - 1, "(matches)", f.peak_kib);
  const std::vector<std::string> nothing = {binary, "help"};
  const Figures start = Median(nothing);
  std::printf("%-34s %10.3f %12s %14s %10ld\n", "help (process start-up)", start.seconds, "", "",
              start.peak_kib);
  return 0;
}
