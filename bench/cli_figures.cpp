// Figures of the command-line edition, run as a user runs it: the widest
// listing of days (1.1.-32768 to 31.12.32767, every category) and the widest
// search with every candidate a match (23.9 million of them) written to
// /dev/null in every format, in seconds, lines and megabytes per second; the
// widest search with the minimum 100 (the interactive search benchmark's
// question); 1,000 couples answered by agreement --batch in one process
// against 1,000 processes of one couple each; 100,000 one-month questions of
// days --batch; the peak memory of each run, and of a batch with a line of
// 100 MB. Every figure is the median of five runs of the real binary (three
// for the widest search).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
  double seconds = 0;
  long peak_kib = 0;
};

// Runs the binary with the arguments, its output to /dev/null (or to the
// given descriptor); wall time and peak resident memory from wait4.
Figures RunOnce(const std::vector<std::string>& args, int out_fd = -1,
                const char* input = nullptr) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = out_fd >= 0 ? out_fd : open("/dev/null", O_WRONLY);
    dup2(fd, STDOUT_FILENO);
    const int in = open(input != nullptr ? input : "/dev/null", O_RDONLY);
    dup2(in, STDIN_FILENO);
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

struct Written {
  long long lines = 0, bytes = 0;
};

// The lines and bytes the command writes, counted through a pipe (not
// timed).
Written CountWritten(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return {-1, -1};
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
  Written written;
  static char buffer[1 << 20];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
    written.lines += std::count(buffer, buffer + n, '\n');
    written.bytes += n;
  }
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return written;
}

long long CountLines(const std::vector<std::string>& args) {
  return CountWritten(args).lines;
}

// A file of the text, removed by the caller; its name.
std::string TemporaryFile(const std::string& text) {
  char name[] = "/tmp/vlnoskop-figures-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) {
    std::fprintf(stderr, "cli_figures: cannot make a temporary file\n");
    std::exit(1);
  }
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t n = write(fd, text.data() + at, text.size() - at);
    if (n <= 0) {
      std::fprintf(stderr, "cli_figures: cannot write a temporary file\n");
      std::exit(1);
    }
    at += static_cast<std::size_t>(n);
  }
  close(fd);
  return name;
}

Figures Median(const std::vector<std::string>& args, int runs = 5, const char* input = nullptr) {
  std::vector<Figures> all;
  for (int i = 0; i < runs; ++i) all.push_back(RunOnce(args, -1, input));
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
  std::printf("%-38s %9s %12s %12s %9s %10s\n", "command", "seconds", "lines", "lines/s", "MB/s",
              "peak KiB");
  const auto report = [](const std::string& name, const Figures& f, const Written& w) {
    std::printf("%-38s %9.3f %12lld %12.0f %9.0f %10ld\n", name.c_str(), f.seconds, w.lines,
                static_cast<double>(w.lines) / f.seconds,
                static_cast<double>(w.bytes) / 1e6 / f.seconds, f.peak_kib);
  };
  for (const char* format : {"text", "csv", "json", "jsonl", "results"}) {
    const std::vector<std::string> args = {binary,        "days",     "1.1.-32768", "1.1.-32768",
                                           "31.12.32767", "--format", format};
    report(std::string("days widest --format ") + format, Median(args), CountWritten(args));
  }
  for (const char* format : {"text", "csv", "json", "jsonl", "results"}) {
    const std::vector<std::string> args = {
        binary,     "search", "1.1.-32768", "31.12.32767", "--seek", "woman",    "--known",
        "1.1.2000", "--kind", "D",          "--min",       "0",      "--format", format};
    report(std::string("search widest D 0 --format ") + format, Median(args, 3),
           CountWritten(args));
  }
  const std::vector<std::string> search = {
      binary, "search", "--seek", "woman",      "--known",     "1.1.-32768", "--kind",
      "D",    "--min",  "100",    "1.1.-32768", "31.12.32767", "--format",   "csv"};
  const Figures f = Median(search);
  const long long lines = CountLines(search);
  std::printf("%-38s %9.3f %12lld %12s %9s %10ld\n", "search widest D 100 --format csv", f.seconds,
              lines - 1, "(matches)", "", f.peak_kib);
  // 1,000 couples of random birth dates of the 20th century, the same for
  // every run: in one process with --batch, and in one process each.
  std::vector<std::pair<std::string, std::string>> couples;
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % range;
  };
  const auto date = [&next] {
    return std::to_string(1 + next(28)) + "." + std::to_string(1 + next(12)) + "." +
           std::to_string(1900 + next(100));
  };
  for (int i = 0; i < 1000; ++i) couples.emplace_back(date(), date());
  char input[] = "/tmp/vlnoskop-couples-XXXXXX";
  const int input_fd = mkstemp(input);
  std::string couple_lines;
  for (const auto& [woman, man] : couples) couple_lines += woman + " " + man + "\n";
  if (input_fd < 0 || write(input_fd, couple_lines.data(), couple_lines.size()) !=
                          static_cast<ssize_t>(couple_lines.size())) {
    std::fprintf(stderr, "cli_figures: cannot write the couples\n");
    return 1;
  }
  close(input_fd);
  for (const char* format : {"text", "csv"}) {
    const std::vector<std::string> batch = {binary, "agreement", "--batch", "--format", format};
    const Figures one = Median(batch, 5, input);
    std::vector<double> totals;
    for (int run = 0; run < 3; ++run) {
      const auto start = Clock::now();
      for (const auto& [woman, man] : couples)
        RunOnce({binary, "agreement", woman, man, "--format", format});
      totals.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(totals.begin(), totals.end());
    std::printf("%-38s %9.3f %12d %12.0f %9s %10ld\n",
                (std::string("agreement --batch 1000 ") + format).c_str(), one.seconds, 1000,
                1000 / one.seconds, "", one.peak_kib);
    std::printf("%-38s %9.3f %12d %12.0f %9s %10s\n",
                (std::string("agreement 1000 processes ") + format).c_str(), totals[1], 1000,
                1000 / totals[1], "", "");
  }
  unlink(input);
  // 100,000 one-month questions of people born in the 20th century.
  std::string questions;
  for (int i = 0; i < 100000; ++i) {
    const std::string month = std::to_string(1 + next(12));
    questions += date() + " 1." + month + ".2020 28." + month + ".2020\n";
  }
  const std::string days_input = TemporaryFile(questions);
  const Figures days_batch =
      Median({binary, "days", "--batch", "--format", "csv"}, 5, days_input.c_str());
  std::printf("%-38s %9.3f %12d %12.0f %9s %10ld\n", "days --batch 100000 csv", days_batch.seconds,
              100000, 100000 / days_batch.seconds, "", days_batch.peak_kib);
  unlink(days_input.c_str());
  // A line of 100 MB between two right ones: read to its end, not kept.
  const std::string long_input = TemporaryFile(
      "1.1.2000 2.2.2000\n" + std::string(100'000'000, '7') + "\n3.3.2003 4.4.2004\n");
  const Figures long_line = [&] {
    std::vector<Figures> all;
    for (int run = 0; run < 3; ++run) {
      std::vector<std::string> args = {binary, "agreement", "--batch", "--format", "csv"};
      std::vector<char*> words;
      for (std::string& a : args) words.push_back(a.data());
      words.push_back(nullptr);
      const auto start = Clock::now();
      const pid_t pid = fork();
      if (pid == 0) {
        const int out = open("/dev/null", O_WRONLY);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        const int in = open(long_input.c_str(), O_RDONLY);
        dup2(in, STDIN_FILENO);
        execv(words[0], words.data());
        _exit(127);
      }
      int status = 0;
      rusage usage{};
      wait4(pid, &status, 0, &usage);
      // The long line is a wrong line: status 2.
      all.push_back({std::chrono::duration<double>(Clock::now() - start).count(), usage.ru_maxrss});
    }
    std::sort(all.begin(), all.end(),
              [](const Figures& a, const Figures& b) { return a.seconds < b.seconds; });
    return all[1];
  }();
  std::printf("%-38s %9.3f %12s %12s %9.0f %10ld\n", "agreement --batch, a 100 MB line",
              long_line.seconds, "", "", 100.0 / long_line.seconds, long_line.peak_kib);
  unlink(long_input.c_str());
  const std::vector<std::string> nothing = {binary, "help"};
  const Figures start = Median(nothing);
  std::printf("%-38s %9.3f %12s %12s %9s %10ld\n", "help (process start-up)", start.seconds, "", "",
              "", start.peak_kib);
  return 0;
}
