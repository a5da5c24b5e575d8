/*
 * Exercises the shared console questions and the grouped writing to a results file, using a
 * scripted console and files held in memory. The console is loaded with keys or pastes, the
 * question runs, and the test then reads back the screen, the keys left over and the recorded
 * events. Those events carry the cursor's place and visibility at that moment, which is how the
 * order of echo, beep and hiding is checked. The file tests count openings and writes and can make
 * a chosen one fail.
 */
#include "ui/conventions.h"

#include <gtest/gtest.h>

#include "platform/memory_files.h"
#include "platform/results_file.h"
#include "platform/runtime_error.h"
#include "platform/scripted_console.h"

namespace vlnoskop {
namespace {

struct YesNoCase {
  std::string keys;
  bool yes;
  char echo;
};

// The first key settles the answer, whatever it is: Enter, Escape and "x" all count as no and echo
// 'N'. The echo is the capital of the answer, not the key typed.
TEST(AskYesNo, OnlyAOrSmallAMeansYes) {
  const YesNoCase cases[] = {
      {"a", true, 'A'},   {"A", true, 'A'},     {"n", false, 'N'}, {"N", false, 'N'},
      {"\r", false, 'N'}, {"\x1b", false, 'N'}, {"x", false, 'N'},
  };
  for (const auto& c : cases) {
    ScriptedConsole console(c.keys);
    console.Screen().GotoXY(10, 5);
    EXPECT_EQ(AskYesNo(console), c.yes) << c.keys;
    EXPECT_EQ(console.Screen().At(10, 5).ch, c.echo) << c.keys;
    EXPECT_EQ(console.BeepCount(), 1) << c.keys;
    EXPECT_FALSE(console.Screen().CursorVisible());
    // For "a" the whole trace is "key:97 beep delay:300", so an extra key read, beep or pause
    // would fail here too.
    EXPECT_EQ(console.EventTrace(),
              "key:" + std::to_string(static_cast<int>(c.keys[0])) + " beep delay:300");
    // the key was awaited with the cursor shown
    EXPECT_TRUE(console.Events()[0].cursor_visible);
  }
}

// The leading 0 is not an A, so it answers no by itself. Just one key is consumed, and 0x48 is
// what the next ReadKey gets.
TEST(AskYesNo, SpecialKeyAnswersNoAndLeavesItsScanCodeWaiting) {
  ScriptedConsole console(std::string("\0\x48", 2));
  EXPECT_FALSE(AskYesNo(console));
  EXPECT_EQ(console.KeysLeft(), 1u);
  EXPECT_EQ(console.ReadKey(), 0x48);
}

TEST(AskYesNo, VariantsChangeOnlyTheirStep) {
  ScriptedConsole beep_first("a");
  beep_first.Screen().GotoXY(5, 5);
  AskYesNo(beep_first, {.beep_before_echo = true});
  EXPECT_EQ(beep_first.Events()[1].kind, ScriptedConsole::Event::kBeep);
  // Still column 5, where the cursor was put; an echo written first would have moved it on to 6.
  EXPECT_EQ(beep_first.Events()[1].col, 5) << "beep before the echo";

  ScriptedConsole keep_cursor("n");
  AskYesNo(keep_cursor, {.hide_cursor = false, .pause = false});
  EXPECT_TRUE(keep_cursor.Screen().CursorVisible());
  EXPECT_TRUE(keep_cursor.Delays().empty());
}

// Keys outside the set are read and passed over, and a small letter matches its capital. In "1dD"
// the 1 is skipped and d answers 'D' after two keys, which leaves the last D unread.
TEST(AskLetter, WaitsForOneOfItsLettersWithoutEchoOrBeepForOthers) {
  const struct {
    std::string keys;
    std::string_view letters;
    char answer;
    std::size_t keys_read;
  } cases[] = {
      {"xb", "AB", 'B', 2},
      {std::string("\0\x48z", 3), "ZM", 'Z', 3},  // a special key is two keys, both passed
      {"1dD", "ABCD", 'D', 2},
      {"\ram", "ZM", 'M', 3},
  };
  for (const auto& c : cases) {
    ScriptedConsole console(c.keys);
    console.Screen().GotoXY(10, 5);
    EXPECT_EQ(AskLetter(console, c.letters), c.answer) << c.keys;
    EXPECT_EQ(console.Screen().At(10, 5).ch, c.answer) << c.keys;
    // The cell after the answer must stay blank, which shows that the refused keys were not echoed
    // either.
    EXPECT_EQ(console.Screen().At(11, 5).ch, ' ') << "one echo only: " << c.keys;
    EXPECT_EQ(console.BeepCount(), 1) << c.keys;
    EXPECT_EQ(console.KeysLeft(), c.keys.size() - c.keys_read) << c.keys;
  }
}

TEST(AskLetter, TheCursorHiddenBeforeTheBeepWhenTheStyleSaysSo) {
  for (const bool beep_first : {false, true}) {
    ScriptedConsole console("c");
    AskLetter(console, "ABC", {.beep_before_echo = beep_first, .hide_before_beep = true});
    const auto& events = console.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[0].cursor_visible) << "the key awaited with the cursor shown";
    EXPECT_EQ(events[1].kind, ScriptedConsole::Event::kBeep);
    EXPECT_FALSE(events[1].cursor_visible) << beep_first;
    // The console starts in column 1 and the echo takes one cell, so the column at the beep tells
    // which came first.
    EXPECT_EQ(events[1].col, beep_first ? 1 : 2) << "beep before or after the echo";
  }
}

TEST(PressAnyKey, PromptOnRow24WhateverRowThePageEndedOn) {
  // Row 25 is the case below the prompt, where the cursor has to go back up to reach row 24.
  for (int row : {1, 12, 25}) {
    ScriptedConsole console(std::string("\0\x3b", 2));
    console.Screen().GotoXY(7, row);
    PressAnyKey(console);
    EXPECT_EQ(console.Screen().RowText(24),
              "                    < Ak si si prečítal stlač klávesu. >");
    EXPECT_EQ(console.Screen().At(21, 24).ch, '<');
    EXPECT_EQ(console.Screen().WhereX(), 1);
    EXPECT_EQ(console.Screen().WhereY(), 25);
    // The scan code is read with its 0 (a paste would be dropped here) and
    // still waits for the next read.
    EXPECT_EQ(console.EventTrace(), "delay:100 key:0 key:59 beep");
    EXPECT_EQ(console.KeysLeft(), 1u) << "the scan code waits for the next read";
  }
}

// The paste "ano" begins with a letter that would mean yes if it were taken as typing. The answer
// has to come from the "n" after it.
TEST(Paste, AQuestionOfOneKeyAndAPauseTakeNothingFromIt) {
  ScriptedConsole question;
  question.AddPaste("ano");
  question.AddKeys("n");
  question.Screen().GotoXY(10, 5);
  EXPECT_FALSE(AskYesNo(question));
  EXPECT_EQ(question.Screen().RowText(5), "         N");
  EXPECT_EQ(question.KeysLeft(), 0u);

  ScriptedConsole pause;
  pause.AddPaste("x");
  pause.AddKeys("y");
  pause.Screen().GotoXY(1, 5);
  PressAnyKey(pause);
  EXPECT_EQ(pause.KeysLeft(), 0u) << "the pause ended by the key, not the paste";
  EXPECT_EQ(pause.Screen().RowText(5), "");
  // The paste is gone once the pause ends, so a later question cannot pick it up.
  EXPECT_EQ(pause.TakePaste(), "");
}

// Counts append openings only; the Create that makes the file is not among them.
int Openings(const MemoryFiles& files) {
  return files.Count(FileOperation::kAppend);
}

TEST(WriteGroups, EachGroupInAnOpeningOfItsOwnAndTheFileClosed) {
  MemoryFiles files;
  ResultsFile file;
  file.Create(files, "groups.txt");
  file.Write("x");
  file.Close();
  // The file is handed over closed, and WriteGroups opens and closes it for each group by itself.
  WriteGroups(file, {{"date"}, {" tag\r\n"}, {"\r\ntable\r\n"}});
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(Openings(files), 3);
  // The "x" is one write and the three groups are three more, so no group is split or joined with
  // another.
  EXPECT_EQ(files.Count(FileOperation::kWrite), 4) << "the opening's bytes and one per group";
  EXPECT_EQ(files.Contents("groups.txt").value_or("(no file)"), "xdate tag\r\n\r\ntable\r\n");
}

TEST(WriteGroups, AFailedOpeningEndsWithItsRuntimeErrorAndKeepsTheGroupsBefore) {
  MemoryFiles files;
  ResultsFile file;
  file.Create(files, "groups.txt");
  file.Close();
  // The second append is the one that fails, so "one" is already in the file and "two" never gets
  // there.
  files.FailAt(FileOperation::kAppend, 2, FileError{dos_error::kAccessDenied, FileCause::kNoRight});
  try {
    WriteGroups(file, {{"one"}, {"two"}});
    // Reached only if WriteGroups returns normally; without it a missing exception would go
    // unnoticed.
    ADD_FAILURE() << "no runtime error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Code(), dos_error::kAccessDenied);
  }
  EXPECT_EQ(files.Contents("groups.txt").value_or("(no file)"), "one");
}

}  // namespace
}  // namespace vlnoskop
