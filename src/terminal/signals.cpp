#include "terminal/signals.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/edition_exit.h"

namespace vlnoskop {

bool WriteAll(int fd, std::string_view bytes) {
  // A failure means that the terminal is gone: nothing more to say to it.
  return WriteEveryByte(fd, bytes) == 0;
}

namespace {

// The fixed ones and the real-time ones (SIGRTMIN is only known at run time).
constexpr int kFixedEndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1,
    SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#if defined(SIGIO)
    SIGIO,
#elif defined(SIGPOLL)
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
};
constexpr std::size_t kMaxEndingSignals = 128;

struct SignalList {
  std::array<int, kMaxEndingSignals> signals{};
  std::size_t count = 0;
};

SignalList MakeEndingSignals() {
  SignalList list;
  for (int sig : kFixedEndingSignals) list.signals[list.count++] = sig;
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int sig = SIGRTMIN; sig <= SIGRTMAX && list.count < kMaxEndingSignals; ++sig)
    list.signals[list.count++] = sig;
#endif
  return list;
}

const SignalList& Ending() {
  static const SignalList list = MakeEndingSignals();
  return list;
}

// ---- What the handlers use: set before they are armed ------------------

char g_restore[1024];
std::size_t g_restore_len = 0;
struct termios g_termios;
bool g_termios_valid = false;
int g_in_fd = 0;
int g_out_fd = 1;
volatile std::sig_atomic_t g_armed = 0;
struct sigaction g_previous[kMaxEndingSignals];

// A stack of the handlers' own: enough for the handler under the
// sanitizers too, whose frames are larger.
constexpr std::size_t kAltStackBytes = 64 * 1024;
alignas(16) char g_alt_stack[kAltStackBytes];
stack_t g_previous_alt_stack;
bool g_alt_stack_set = false;

void EndBy(int sig) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  // Blocked while the handler runs: delivered, with the default action,
  // as soon as it returns. A fault that raised it would come back at once
  // on return anyway, now with the default action too.
  raise(sig);
}

extern "C" void OnEndingSignal(int sig) {
  const int saved_errno = errno;
  if (g_armed) {
    g_armed = 0;
    WriteAll(g_out_fd, std::string_view(g_restore, g_restore_len));
    if (g_termios_valid) tcsetattr(g_in_fd, TCSANOW, &g_termios);
  }
  EndBy(sig);
  errno = saved_errno;
}

// ---- Ctrl+Z -------------------------------------------------------------

char g_suspend[64];
std::size_t g_suspend_len = 0;
char g_resume[64];
std::size_t g_resume_len = 0;
int g_suspend_fd = 1;
struct sigaction g_curses_suspend;
struct sigaction g_our_suspend;

extern "C" void OnSuspend(int sig) {
  const int saved_errno = errno;
  WriteAll(g_suspend_fd, std::string_view(g_suspend, g_suspend_len));
  if ((g_curses_suspend.sa_flags & SA_SIGINFO) == 0 && g_curses_suspend.sa_handler != SIG_DFL &&
      g_curses_suspend.sa_handler != SIG_IGN) {
    g_curses_suspend.sa_handler(sig);  // stops here; returns once continued
    // curses puts its own handler back on its way out: ours again.
    sigaction(SIGTSTP, &g_our_suspend, nullptr);
  } else {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGTSTP, &dfl, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &g_our_suspend, nullptr);
  }
  WriteAll(g_suspend_fd, std::string_view(g_resume, g_resume_len));
  errno = saved_errno;
}

std::size_t CopyInto(char* buffer, std::size_t size, std::string_view bytes) {
  const std::size_t n = std::min(bytes.size(), size);
  std::memcpy(buffer, bytes.data(), n);
  return n;
}

}  // namespace

std::span<const int> EndingSignals() {
  const SignalList& list = Ending();
  return {list.signals.data(), list.count};
}

void SaveEndingSignalActions() {
  const SignalList& list = Ending();
  for (std::size_t i = 0; i < list.count; ++i) sigaction(list.signals[i], nullptr, &g_previous[i]);
}

void ArmEndingSignals(std::string_view restore, const struct termios* modes, int in_fd,
                      int out_fd) {
  const SignalList& list = Ending();
  g_armed = 0;
  g_restore_len = CopyInto(g_restore, sizeof g_restore, restore);
  g_termios_valid = modes != nullptr;
  if (modes != nullptr) g_termios = *modes;
  g_in_fd = in_fd;
  g_out_fd = out_fd;

  stack_t alt{};
  alt.ss_sp = g_alt_stack;
  alt.ss_size = sizeof g_alt_stack;
  g_alt_stack_set = sigaltstack(&alt, &g_previous_alt_stack) == 0;

  struct sigaction sa {};
  sa.sa_handler = OnEndingSignal;
  sa.sa_flags = SA_ONSTACK;
  // One handler at a time: a second signal waits until the first has
  // restored the terminal, and then the program has ended.
  sigemptyset(&sa.sa_mask);
  for (std::size_t i = 0; i < list.count; ++i) sigaddset(&sa.sa_mask, list.signals[i]);
  for (std::size_t i = 0; i < list.count; ++i) sigaction(list.signals[i], &sa, nullptr);
  g_armed = 1;
}

void DisarmEndingSignals() {
  const SignalList& list = Ending();
  g_armed = 0;
  for (std::size_t i = 0; i < list.count; ++i) sigaction(list.signals[i], &g_previous[i], nullptr);
  if (g_alt_stack_set) {
    sigaltstack(&g_previous_alt_stack, nullptr);
    g_alt_stack_set = false;
  }
}

void ArmSuspend(std::string_view suspend, std::string_view resume, int out_fd) {
  g_suspend_len = CopyInto(g_suspend, sizeof g_suspend, suspend);
  g_resume_len = CopyInto(g_resume, sizeof g_resume, resume);
  g_suspend_fd = out_fd;
  sigaction(SIGTSTP, nullptr, &g_curses_suspend);
  g_our_suspend = {};
  g_our_suspend.sa_handler = OnSuspend;
  sigemptyset(&g_our_suspend.sa_mask);
  sigaction(SIGTSTP, &g_our_suspend, nullptr);
}

void DisarmSuspend() {
  sigaction(SIGTSTP, &g_curses_suspend, nullptr);
}

}  // namespace vlnoskop
