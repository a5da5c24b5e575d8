#!/bin/bash
# A signal that comes while the program gives the terminal back at its end
# still restores the terminal and ends the program by that signal. To hold
# the program there, the terminal's output is stopped (Ctrl+S) in the pause
# after C: giving the modes back waits until the output is drained, and
# Ctrl+Q lets it go on after the signal was sent.
source "$(dirname "$0")/lib.sh"
MARK_AFTER=1

MENU_ROW_22_WITH_C="${MENU_ROW_22:0:37}C${MENU_ROW_22:38}"
# The system call numbers of write and ioctl on this machine.
case $(uname -m) in
  x86_64) WRITE_NR=1 IOCTL_NR=16 ;;
  aarch64) WRITE_NR=64 IOCTL_NR=29 ;;
  i?86) WRITE_NR=4 IOCTL_NR=54 ;;
  *)
    echo "skipped: system call numbers of $(uname -m) unknown"
    exit 0
    ;;
esac
# The program is held up giving the terminal back: blocked writing to it,
# or in tcsetattr(TCSADRAIN) (the ioctl TCSETSW, 0x5403) waiting for its
# output to drain. Not in the pause, which waits in poll.
draining() {
  local nr fd request rest terminal
  read -r nr fd request rest <"/proc/$1/syscall" 2>/dev/null || return 1
  terminal=$(readlink "/proc/$1/fd/1")
  case $nr in
    "$WRITE_NR") [ "$(readlink "/proc/$1/fd/$((fd))")" = "$terminal" ] ;;
    "$IOCTL_NR") [ "$request" = 0x5403 ] ;;
    *) return 1 ;;
  esac
}

echo_of_c_or_past_it() { row_is 22 "$MENU_ROW_22_WITH_C" || exited; }
draining_or_gone() { draining "$1" || process_gone "$1"; }

for sig in TERM HUP INT; do
  hit=""
  for attempt in 1 2 3 4 5; do
    start tmux-256color 80 25
    wait_for_menu
    pid=$(program_pid)
    keys c
    wait_closely "the echo of C" echo_of_c_or_past_it
    keys C-s
    # Should the pause have run out first, the program ends on its own.
    wait_for "the program to wait for its output or end" draining_or_gone "$pid"
    if process_gone "$pid"; then
      keys C-q
      echo "note: $sig: the pause was over before Ctrl+S (attempt $attempt), again"
      continue
    fi
    case $sig in
      INT) keys C-c ;;
      *) kill -s "$sig" "$pid" ;;
    esac
    keys C-q
    expect_ended_by "$sig"
    hit=yes
    break
  done
  [ -n "$hit" ] || fail "$sig: the program never waited for its output"
  echo "ok: $sig"
done
echo "ok"
