/*
 * Asks tmux about the pane by running its command line with a pipe on standard output. One
 * function builds the command, one runs it under a deadline and one parses the answer; building
 * and parsing touch no process, so they work on plain values. The answer counts only when the
 * output ended in time and the command exited with status 0.
 */
#include "terminal/tmux_pane.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

extern char** environ;

namespace vlnoskop {

std::vector<std::string> TmuxPaneStateCommand(const char* pane) {
  if (pane == nullptr || *pane == '\0') return {};
  // The nested condition prints 1 only when the pane is active in its window and that window is
  // active too; the second digit tells of a mode.
  return {"tmux", "display-message",
          "-p",   "-t",
          pane,   "#{?pane_active,#{?window_active,1,0},0} #{?pane_in_mode,1,0}"};
}

std::optional<TmuxPaneState> ParseTmuxPaneState(const std::string& output) {
  // Exactly four bytes are accepted: "1 0\n" gives active and not in a mode, while "1 0" without
  // the line end or "2 0\n" gives nullopt.
  if (output.size() != 4 || output[1] != ' ' || output[3] != '\n') return std::nullopt;
  const auto flag = [](char c) -> std::optional<bool> {
    if (c == '1') return true;
    if (c == '0') return false;
    return std::nullopt;
  };
  const auto active = flag(output[0]);
  const auto in_mode = flag(output[2]);
  if (!active || !in_mode) return std::nullopt;
  return TmuxPaneState{*active, *in_mode};
}

std::optional<TmuxPaneState> AskTmuxPaneState(int timeout_ms) {
  const std::vector<std::string> command = TmuxPaneStateCommand(std::getenv("TMUX_PANE"));
  if (command.empty() || std::getenv("TMUX") == nullptr) return std::nullopt;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The terminal is the program's: tmux gets nothing of it.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Both pipe ends are close-on-exec; the copy made on descriptor 1 is not, so the command keeps
  // just that one.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  // The pointers lead into the strings of `command`, which must stay alive and unchanged until the
  // spawn has returned.
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed before reading: while it is open, the pipe never reports
  // its end and the loop would run to the deadline.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return std::nullopt;
  }
  std::string output;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  bool ended = false;
  // A valid answer has 4 bytes, so output that reaches 16 stops the loop with `ended` still false,
  // and the command is killed as after a timeout.
  while (!ended && output.size() < 16) {
    // The time left is worked out anew each round, so interrupted or partial reads do not extend
    // the total wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) break;
    pollfd p{out[0], POLLIN, 0};
    const int r = poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    char buf[16];
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ended = true;
    } else {
      output.append(buf, static_cast<std::size_t>(n));
    }
  }
  close(out[0]);
  if (!ended) kill(pid, SIGKILL);
  int status = 0;
  // The child is waited for even after the kill, or it would remain as a zombie; a signal only
  // repeats the wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return ParseTmuxPaneState(output);
}

}  // namespace vlnoskop
