// --batch as a script drives it: a spreadsheet's empty cells, an input that
// cannot be read, a program that writes one line and waits for its answer,
// a line of any length, and a CSV that has its header whatever the lines
// give.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cli_test_support.h"

namespace vlnoskop {
namespace {

using cli_test::CliRun;
using cli_test::RunCli;
using cli_test::RunShell;
using cli_test::SplitLines;

CliRun RunBatch(const std::vector<std::string>& args, cli::Input& input) {
  cli::StringOutput out;
  CliRun run;
  cli::CommandIo io;
  io.input = &input;
  run.status = cli::RunCommand(args, out, run.err, cli_test::kClockToday, io);
  run.out = out.Text();
  return run;
}

CliRun RunBatch(const std::vector<std::string>& args, const std::string& text) {
  cli::StringInput input(text);
  return RunBatch(args, input);
}

// The rows of a CSV without the header.
std::vector<std::string> Rows(const std::string& csv) {
  std::vector<std::string> rows = SplitLines(csv);
  if (!rows.empty()) rows.erase(rows.begin());
  return rows;
}

// An empty field of a tab-separated line is an empty operand: FROM and TO of
// days stand for their defaults, any other is a wrong line; the fields after
// it keep their places, and a field of blanks is empty.
TEST(Batch, AnEmptyTabSeparatedFieldKeepsTheOthersInPlace) {
  const std::vector<std::string> days = {"days",   "--batch",  "--format", "csv",
                                         "--only", "critical", "--today",  "10.3.1995"};
  const struct {
    std::string line;
    std::vector<std::string> alone;  // the same question on the command line
  } answered[] = {
      {"1.3.1995\t\t5.4.1995", {"1.3.1995", "10.3.1995", "5.4.1995"}},
      {"1.3.1995\t \t 5.4.1995", {"1.3.1995", "10.3.1995", "5.4.1995"}},
      {"1.3.1995\t12.3.1995\t", {"1.3.1995", "12.3.1995"}},
      {"1.3.1995\t\t", {"1.3.1995"}},
      {"1.3.1995\t12.3.1995\t20.4.1995\r", {"1.3.1995", "12.3.1995", "20.4.1995"}},
  };
  for (const auto& c : answered) {
    const CliRun run = RunBatch(days, c.line + "\n");
    EXPECT_EQ(run.status, 0) << c.line << ": " << run.err;
    std::vector<std::string> alone_args = {"days"};
    alone_args.insert(alone_args.end(), c.alone.begin(), c.alone.end());
    alone_args.insert(alone_args.end(),
                      {"--format", "csv", "--only", "critical", "--today", "10.3.1995"});
    const CliRun alone = RunCli(alone_args);
    ASSERT_EQ(alone.status, 0) << alone.err;
    const std::vector<std::string> rows = Rows(run.out), alone_rows = Rows(alone.out);
    ASSERT_EQ(rows.size(), alone_rows.size()) << c.line << "\n" << run.out;
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The batch's rows begin with the question's birth, from and to.
      EXPECT_EQ(rows[i].substr(33), alone_rows[i]) << c.line;
    }
    EXPECT_EQ(rows[0].substr(0, 11), "1995-03-01,") << rows[0];
  }
  // The question's dates as the command line's defaults give them.
  EXPECT_EQ(Rows(RunBatch(days, "1.3.1995\t\t5.4.1995\n").out)[0].substr(0, 33),
            "1995-03-01,1995-03-10,1995-04-05,");
  EXPECT_EQ(Rows(RunBatch(days, "1.3.1995\t\t\n").out)[0].substr(0, 33),
            "1995-03-01,1995-03-10,1995-04-10,");

  const struct {
    std::vector<std::string> args;
    std::string line;
    std::string error;
  } wrong[] = {
      {{"agreement", "--batch"}, "1.3.1995\t \t2.3.1995", "line 1: MAN is empty"},
      {{"agreement", "--batch"}, "\t1.3.1995\t2.3.1995", "line 1: WOMAN is empty"},
      {{"agreement", "--batch"}, "1.3.1995\t2.3.1995\t", "line 1: one argument too many: ''"},
      {{"child", "--batch"}, "1.1.1970\t2.2.1971\t", "line 1: YEAR is empty"},
      {{"days", "--batch"}, "\t1.3.1995\t5.4.1995", "line 1: BIRTH is empty"},
  };
  for (const auto& c : wrong) {
    const CliRun run = RunBatch(c.args, c.line + "\n");
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_EQ(run.out, "") << c.line;
    EXPECT_NE(run.err.find(": " + c.error), std::string::npos) << run.err;
  }
  // A row of empty cells is an empty line, as a blank line is.
  const CliRun empty_rows = RunBatch({"agreement", "--batch"}, "\t\t\n \t\n1.3.1995\t2.3.1995\n");
  EXPECT_EQ(empty_rows.status, 0) << empty_rows.err;
  EXPECT_EQ(empty_rows.out, RunCli({"agreement", "1.3.1995", "2.3.1995"}).out);
}

// An input that fails after some lines: the command fails with one line
// that says why, status 1, and what was answered before stays written.
class FailingInput final : public cli::Input {
 public:
  explicit FailingInput(std::string first) : first_(std::move(first)) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    if (given_) throw cli::InputFailed("Input/output error");
    given_ = true;
    const std::size_t n = std::min(size, first_.size());
    first_.copy(buffer, n);
    return n;
  }

 private:
  std::string first_;
  bool given_ = false;
};

TEST(Batch, AReadErrorIsTheCommandsFailure) {
  FailingInput input("15.3.1970 10.5.1968\n");
  const CliRun run = RunBatch({"agreement", "--batch", "--format", "jsonl"}, input);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vlnoskop agreement: cannot read the input: Input/output error\n");
  EXPECT_EQ(run.out, RunCli({"agreement", "15.3.1970", "10.5.1968", "--format", "json"}).out);

  // The real binary with a folder (EISDIR) and with no standard input at
  // all (EBADF): only the error is said, on standard error.
  const std::string binary = "'" + std::string(VLNOSKOP_BINARY) + "'";
  const struct {
    std::string redirection;
    std::string why;
  } cases[] = {
      {"< /", "Is a directory"},
      {"<&-", "Bad file descriptor"},
  };
  for (const auto& c : cases) {
    const auto [status, err] =
        RunShell(binary + " agreement --batch --format jsonl " + c.redirection + " 2>&1");
    EXPECT_EQ(status, 1) << c.redirection;
    EXPECT_EQ(err, "vlnoskop agreement: cannot read the input: " + c.why + "\n") << c.redirection;
  }
}

// The binary run with its standard input and output on pipes of ours.
struct Piped {
  pid_t pid = -1;
  int in = -1;   // what we write, the program reads
  int out = -1;  // what the program writes, we read
};

Piped StartPiped(const std::vector<std::string>& args) {
  int to_child[2], from_child[2];
  if (pipe2(to_child, O_CLOEXEC) != 0 || pipe2(from_child, O_CLOEXEC) != 0) return {};
  std::vector<char*> argv;
  std::string binary = VLNOSKOP_BINARY;
  argv.push_back(binary.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(to_child[0], STDIN_FILENO);
    dup2(from_child[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(to_child[0]);
  close(from_child[1]);
  return {pid, to_child[1], from_child[0]};
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    ASSERT_GT(n, 0);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Bytes waiting in a pipe, from either of its ends.
int Waiting(int fd) {
  int bytes = 0;
  return ioctl(fd, FIONREAD, &bytes) == 0 ? bytes : -1;
}

// The process sleeps (as it does in a read that waits for input).
bool Sleeping(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t after_name = text.rfind(')');
  return after_name != std::string::npos && after_name + 2 < text.size() &&
         text[after_name + 2] == 'S';
}

// What the program writes until it has written `expected` bytes, or nothing
// when it has taken all the input written so far and sleeps without having
// written them: the answer waits in a buffer, for input that will not come
// before the answer.
std::optional<std::string> AnswerOrStall(const Piped& p, std::size_t expected) {
  std::string got;
  int stalled = 0;
  while (got.size() < expected) {
    pollfd ready{p.out, POLLIN, 0};
    if (poll(&ready, 1, 20) > 0) {
      char buffer[4096];
      const ssize_t n = read(p.out, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
      stalled = 0;
      continue;
    }
    // Asleep with its input taken and nothing written, seen three times in
    // a row: the state it stays in for good when the answer is held back.
    const bool stall = Sleeping(p.pid) && Waiting(p.in) == 0 && Waiting(p.out) == 0;
    stalled = stall ? stalled + 1 : 0;
    if (stalled == 3) return std::nullopt;
  }
  return got;
}

std::string ReadToEnd(int fd) {
  std::string got;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

// A program that writes a line and reads its answer before it writes the
// next: each answer reaches the pipe as its line is answered, in every
// format, a wrong line's answer (on standard error) too.
TEST(Batch, EachAnswerReachesAPipeBeforeTheNextLine) {
  for (const char* format : {"jsonl", "csv", "text"}) {
    const Piped p = StartPiped({"agreement", "--batch", "--format", format});
    ASSERT_GT(p.pid, 0);
    const std::vector<std::string> args = {"agreement", "--batch", "--format", format};
    const std::string first_answer = RunBatch(args, "1.1.2000 2.2.2000\n").out;
    const std::string both = RunBatch(args, "1.1.2000 2.2.2000\n3.3.2003 4.4.2004\n").out;
    WriteAll(p.in, "1.1.2000 2.2.2000\n");
    const std::optional<std::string> first = AnswerOrStall(p, first_answer.size());
    EXPECT_EQ(first, first_answer) << format << ": the first answer waits for more input";
    WriteAll(p.in, "3.3.2003 4.4.2004\n");
    close(p.in);
    const std::string rest = first.value_or("") + ReadToEnd(p.out);
    close(p.out);
    int status = 0;
    waitpid(p.pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << format;
    if (first) {
      EXPECT_EQ(rest, both) << format;
    }
  }
}

// The peak resident memory of a run of the binary that reads the input from
// a pipe fed by another process, and what it wrote on standard output and
// error.
struct MeasuredRun {
  long peak_kib = 0;
  int status = -1;
  std::string out, err;
};

MeasuredRun RunFedBy(const std::vector<std::string>& args, std::size_t long_line_bytes) {
  const Piped p = StartPiped(args);
  MeasuredRun run;
  if (p.pid <= 0) return run;
  const pid_t feeder = fork();
  if (feeder == 0) {
    close(p.out);
    const std::string block(1 << 16, '7');
    for (std::size_t left = long_line_bytes; left > 0;) {
      const std::size_t n = std::min(left, block.size());
      if (write(p.in, block.data(), n) != static_cast<ssize_t>(n)) _exit(1);
      left -= n;
    }
    const std::string rest = "\n1.1.2000 2.2.2000\n";
    _exit(write(p.in, rest.data(), rest.size()) == static_cast<ssize_t>(rest.size()) ? 0 : 1);
  }
  close(p.in);
  run.out = ReadToEnd(p.out);
  close(p.out);
  rusage usage{};
  int status = 0;
  wait4(p.pid, &status, 0, &usage);
  waitpid(feeder, nullptr, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peak_kib = usage.ru_maxrss;
  return run;
}

// A line of 64 MB costs no more memory than a short one: it is reported as
// too long, and the line after it is answered.
TEST(Batch, AnOverLongLineIsReadWithoutBeingKept) {
  const std::vector<std::string> args = {"agreement", "--batch", "--format", "jsonl"};
  const MeasuredRun short_line = RunFedBy(args, 8);
  const MeasuredRun long_line = RunFedBy(args, std::size_t{64} << 20);
  EXPECT_EQ(short_line.status, 2);
  EXPECT_EQ(long_line.status, 2);
  const std::string answer = RunCli({"agreement", "1.1.2000", "2.2.2000", "--format", "json"}).out;
  EXPECT_EQ(long_line.out, answer);
  EXPECT_EQ(short_line.out, answer);
  // A few MB of slack for what a longer run maps besides: the line itself
  // would be 64.
  EXPECT_LT(long_line.peak_kib, short_line.peak_kib + 16 * 1024)
      << short_line.peak_kib << " KiB for a short line";

  // The message names the line and the bound, and shows none of its bytes.
  const CliRun run = RunBatch(args, std::string(5000, 'x') + "\n1.1.2000 2.2.2000\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "vlnoskop agreement: line 1: longer than 4096 bytes: no question needs as many\n");
  EXPECT_EQ(run.out, answer);
  // A comment of any length is no question, after a byte order mark too.
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    const CliRun comment =
        RunBatch(args, mark + " # " + std::string(5000, 'x') + "\n1.1.2000 2.2.2000\n");
    EXPECT_EQ(comment.status, 0) << comment.err;
    EXPECT_EQ(comment.out, answer);
  }
  // The bound itself is a line like any other.
  const CliRun at_bound = RunBatch(args, "1.1.2000 2.2.2000" + std::string(4096 - 17, ' ') + "\n");
  EXPECT_EQ(at_bound.status, 0) << at_bound.err;
  EXPECT_EQ(at_bound.out, answer);
  const CliRun past_bound =
      RunBatch(args, "1.1.2000 2.2.2000" + std::string(4096 - 16, ' ') + "\n");
  EXPECT_EQ(past_bound.status, 2);
  EXPECT_EQ(past_bound.out, "");
}

// A batch CSV has its header whatever the lines give: none, only comments,
// only wrong lines. (A wrong argument still leaves the output empty.)
TEST(Batch, CsvHasItsHeaderWithoutAnyAnswer) {
  const struct {
    std::vector<std::string> args;
    std::string header;
  } commands[] = {
      {{"agreement", "--batch", "--format", "csv"},
       "woman,man,days_apart,physical,emotional,intellectual,factor,woman_sign,man_sign\r\n"},
      {{"child", "--batch", "--format", "csv"}, "woman,man,year,month,days,verdict,text\r\n"},
      {{"days", "--batch", "--format", "csv"},
       "birth,from,to,date,day_offset,category,name,text\r\n"},
  };
  const struct {
    std::string input;
    int status;
  } inputs[] = {{"", 0}, {"# woman man\n\n", 0}, {"bad\n31.2.1970 1.1.1970 1990\n", 2}};
  for (const auto& command : commands) {
    for (const auto& input : inputs) {
      const CliRun run = RunBatch(command.args, input.input);
      EXPECT_EQ(run.status, input.status) << command.args[0] << " " << input.input;
      EXPECT_EQ(run.out, command.header) << command.args[0] << " " << input.input;
    }
    std::vector<std::string> wrong = command.args;
    wrong.push_back("1.1.1970");
    EXPECT_EQ(RunBatch(wrong, "").out, "") << command.args[0];
  }
}

}  // namespace
}  // namespace vlnoskop
