#include "terminal/restore_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace vlnoskop {
namespace {

TerminalTraits Xterm() {
  TerminalTraits t;
  t.sgr0 = "<sgr0>";
  t.cnorm = "<cnorm>";
  t.rmkx = "<rmkx>";
  t.rmcup = "<rmcup>";
  t.clear = "<clear>";
  t.alternate_screen = true;
  t.cursor_shape = true;
  return t;
}

TEST(RestoreBytes, EveryWayOutBeginsByEndingAStringCutShort) {
  TerminalTraits linux_console;
  linux_console.sgr0 = "<sgr0>";
  linux_console.cnorm = "<cnorm>";
  linux_console.linux_console = true;
  for (const TerminalTraits& t : {Xterm(), linux_console, TerminalTraits{}}) {
    const RestoreBytes r = BuildRestoreBytes(t, "<tail>");
    // CAN alone is not enough: tmux ends a DCS string (a sixel image) at ST
    // only, and would swallow the rest of the restore.
    EXPECT_TRUE(r.before_curses.starts_with("\x18\x1b\\"));
    EXPECT_TRUE(r.Whole().starts_with("\x18\x1b\\"));
    // A stop with Ctrl+Z may cut an image too.
    EXPECT_TRUE(SuspendBytes(t).starts_with("\x18\x1b\\")) << "a stop leaves the string open";
    EXPECT_EQ(r.Whole(), r.before_curses + r.curses + r.after_curses);
    EXPECT_TRUE(r.after_curses.starts_with("<tail>")) << "the image kept goes first";
    EXPECT_NE(r.after_curses.find("\x1b[?2004l"), std::string::npos) << "bracketed paste left on";
  }
}

TEST(RestoreBytes, WhatEachTraitAdds) {
  const RestoreBytes xterm = BuildRestoreBytes(Xterm());
  EXPECT_EQ(xterm.before_curses, "\x18\x1b\\<sgr0><clear>");
  EXPECT_EQ(xterm.curses, "<sgr0><cnorm><rmkx><rmcup>");
  EXPECT_EQ(xterm.after_curses, "\x1b[?2004l\x1b[?1004l\x1b[0 q");

  TerminalTraits plain = Xterm();
  plain.alternate_screen = false;  // the program's screen is the normal one: it stays
  plain.cursor_shape = false;
  plain.linux_console = true;
  const RestoreBytes r = BuildRestoreBytes(plain);
  EXPECT_EQ(r.before_curses, "\x18\x1b\\");
  EXPECT_EQ(r.after_curses, "\x1b[?2004l\x1b[10]\x1b[11]");
}

TEST(RestoreBytes, TheStartAndAStopSetUpAndUndoTheSame) {
  TerminalTraits t = Xterm();
  t.linux_console = true;
  EXPECT_EQ(StartBytes(t), "\x1b[?2004h\x1b[4 q\x1b[10;1000]\x1b[11;10]");
  EXPECT_EQ(SuspendBytes(t), "\x18\x1b\\<sgr0><clear>\x1b[?2004l\x1b[0 q\x1b[10]\x1b[11]");
  EXPECT_EQ(StartBytes(TerminalTraits{}), "\x1b[?2004h");
  // Both fit what the stop handler keeps (64 bytes each).
  EXPECT_LE(SuspendBytes(t).size(), 64u);
  EXPECT_LE(StartBytes(t).size(), 64u);
}

}  // namespace
}  // namespace vlnoskop
