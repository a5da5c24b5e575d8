#include "terminal/restore_bytes.h"

#include "terminal/bell.h"

namespace vlnoskop {

namespace {

constexpr std::string_view kUnderlineCursor = "\x1b[4 q";
constexpr std::string_view kDefaultCursor = "\x1b[0 q";
constexpr std::string_view kBracketedPasteOn = "\x1b[?2004h";
constexpr std::string_view kBracketedPasteOff = "\x1b[?2004l";
// Focus reports, asked for while a pixel page shows inside tmux (the Linux
// console has none).
constexpr std::string_view kFocusReportsOff = "\x1b[?1004l";

// The program's screen is cleared before the terminal leaves it: tmux,
// resized while its alternate screen is on, moves the alternate screen's top
// rows onto the normal screen as it leaves, where they would push the
// shell's lines up. Where there is no alternate screen the program's screen
// is the normal one, and what it showed stays.
std::string ClearBeforeLeaving(const TerminalTraits& t) {
  return t.alternate_screen ? t.sgr0 + t.clear : std::string();
}

std::string PastCursesBack(const TerminalTraits& t) {
  std::string bytes(kBracketedPasteOff);
  if (!t.linux_console) bytes += kFocusReportsOff;
  if (t.cursor_shape) bytes += kDefaultCursor;
  if (t.linux_console) bytes += kLinuxBellDefaults;
  return bytes;
}

}  // namespace

RestoreBytes BuildRestoreBytes(const TerminalTraits& traits, std::string_view tail) {
  RestoreBytes r;
  r.before_curses = std::string(kCancelString) + ClearBeforeLeaving(traits);
  r.curses = traits.sgr0 + traits.cnorm + traits.rmkx + traits.rmcup;
  r.after_curses = std::string(tail) + PastCursesBack(traits);
  return r;
}

std::string StartBytes(const TerminalTraits& traits) {
  std::string bytes(kBracketedPasteOn);
  if (traits.cursor_shape) bytes += kUnderlineCursor;
  if (traits.linux_console) bytes += kLinuxBellSetup;
  return bytes;
}

std::string SuspendBytes(const TerminalTraits& traits) {
  // A stop may cut an image as a signal may: the shell's "Stopped" line and
  // prompt must not vanish into the image's string.
  return std::string(kCancelString) + ClearBeforeLeaving(traits) + PastCursesBack(traits);
}

}  // namespace vlnoskop
