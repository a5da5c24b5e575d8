// The ending signals in a child process of their own: each gives the
// terminal back (the prepared bytes, the saved modes) and ends the process
// by that same signal, a stack overflow included.
#include "terminal/signals.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>

namespace vlnoskop {
namespace {

struct ChildEnd {
  bool signalled = false;
  int signal = 0;
  int status = -1;      // the exit status when it exited
  std::string written;  // what it wrote to the descriptor it was given
};

// Runs `body` in a child process with a pipe's write end as its output.
ChildEnd RunInChild(const std::function<void(int out_fd)>& body) {
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return {};
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const struct rlimit no_core {};  // ends by a signal without a core file
    setrlimit(RLIMIT_CORE, &no_core);
    body(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  ChildEnd end;
  char buf[256];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
    end.written.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) {
    ADD_FAILURE() << "waitpid failed";
    return end;
  }
  end.signalled = WIFSIGNALED(status);
  end.signal = end.signalled ? WTERMSIG(status) : 0;
  end.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return end;
}

constexpr std::string_view kRestore = "\x18<restored>";

TEST(EndingSignals, EveryOneWhoseDefaultEndsTheProcess) {
  const auto list = EndingSignals();
  const auto has = [&](int sig) { return std::find(list.begin(), list.end(), sig) != list.end(); };
  for (int sig : {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,  SIGBUS,
                  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM,  SIGTERM,
                  SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS,  SIGIO,   SIGRTMIN, SIGRTMAX})
    EXPECT_TRUE(has(sig)) << strsignal(sig);
  // The file-size limit is left to fail the write; the others do not end
  // the program (or cannot be caught).
  for (int sig :
       {SIGXFSZ, SIGKILL, SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT, SIGCHLD, SIGWINCH, SIGURG})
    EXPECT_FALSE(has(sig)) << strsignal(sig);
}

TEST(ArmEndingSignals, EachRestoresTheTerminalAndEndsByThatSignal) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  struct termios before {};
  ASSERT_EQ(tcgetattr(slave, &before), 0);
  for (const int sig : EndingSignals()) {
    const ChildEnd end = RunInChild([&](int out_fd) {
      SaveEndingSignalActions();
      ArmEndingSignals(kRestore, &before, slave, out_fd);
      struct termios raw = before;
      cfmakeraw(&raw);
      tcsetattr(slave, TCSANOW, &raw);
      raise(sig);
      _exit(3);  // still alive: a fault
    });
    EXPECT_TRUE(end.signalled && end.signal == sig)
        << strsignal(sig) << ": ended by " << end.signal << ", status " << end.status;
    EXPECT_EQ(end.written, kRestore) << strsignal(sig);
    struct termios after {};
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag) << strsignal(sig);
    EXPECT_EQ(after.c_iflag, before.c_iflag) << strsignal(sig);
    EXPECT_EQ(after.c_oflag, before.c_oflag) << strsignal(sig);
    tcsetattr(slave, TCSANOW, &before);
  }
  close(master);
  close(slave);
}

volatile int g_depth_limit = -1;  // never reached: the stack ends first

int Deep(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  if (depth == g_depth_limit) return 0;
  return Deep(depth + 1) + frame[0];
}

TEST(ArmEndingSignals, AStackOverflowRestoresToo) {
  const ChildEnd end = RunInChild([](int out_fd) {
    SaveEndingSignalActions();
    ArmEndingSignals(kRestore, nullptr, -1, out_fd);
    Deep(0);
    _exit(3);
  });
  EXPECT_TRUE(end.signalled && end.signal == SIGSEGV)
      << "ended by " << end.signal << ", status " << end.status;
  EXPECT_EQ(end.written, kRestore) << "the handler had no stack to run on";
}

TEST(DisarmEndingSignals, TheActionsFromBeforeAreBack) {
  const ChildEnd end = RunInChild([](int out_fd) {
    signal(SIGUSR1, SIG_IGN);
    SaveEndingSignalActions();
    ArmEndingSignals(kRestore, nullptr, -1, out_fd);
    DisarmEndingSignals();
    raise(SIGUSR1);  // ignored again
    raise(SIGTERM);  // the default: ended, with nothing written
    _exit(3);
  });
  EXPECT_TRUE(end.signalled && end.signal == SIGTERM)
      << "ended by " << end.signal << ", status " << end.status;
  EXPECT_EQ(end.written, "");
}

TEST(WriteAll, EverythingOrFalse) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_TRUE(WriteAll(fds[1], "abc"));
  EXPECT_TRUE(WriteAll(fds[1], ""));
  char buf[8];
  ASSERT_EQ(read(fds[0], buf, sizeof buf), 3);
  EXPECT_EQ(std::string(buf, 3), "abc");
  close(fds[0]);
  close(fds[1]);
  EXPECT_FALSE(WriteAll(fds[1], "x")) << "a closed descriptor";
}

}  // namespace
}  // namespace vlnoskop
