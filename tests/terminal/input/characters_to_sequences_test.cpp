#include "terminal/input/characters_to_sequences.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#define NCURSES_NOMACROS
#include <curses.h>

#include "platform/kamenicky.h"
#include "terminal/graphics_probe.h"

namespace vlnoskop {
namespace {

// A piece of input: its characters (each one curses read) arriving at ms.
struct Piece {
  std::int64_t ms;
  std::string utf8;
};

// What came out, written readably: keys as their characters ("<ESC>" for
// the escape), replies as [reply], pastes as {line}.
std::string Decode(SequenceDecoder& d, const std::vector<Piece>& pieces, std::int64_t end_ms) {
  std::string out;
  const auto drain = [&] {
    while (d.HasEvent()) {
      const InputEvent e = d.PopEvent();
      switch (e.kind) {
        case InputEvent::Kind::kKey:
          if (e.key.is_key_code) {
            out += "<key " + std::to_string(e.key.value) + ">";
          } else if (e.key.value == 0x1B) {
            out += "<ESC>";
          } else {
            AppendUtf8(out, e.key.value);
          }
          break;
        case InputEvent::Kind::kTerminalReply:
          out += "[reply]";
          break;
        case InputEvent::Kind::kPaste:
          out += "{" + KamToUtf8(e.text) + "}";
          break;
      }
    }
  };
  // As the terminal input waits: until the next piece, or until what is
  // held must be given up, whichever comes first.
  const auto advance_to = [&](std::int64_t ms, std::int64_t& now) {
    for (;;) {
      const int left = d.MsUntilExpiry(now);
      if (left < 0 || now + left >= ms) break;
      now += left;
      d.Expire(now);
    }
    now = ms;
  };
  std::int64_t now = 0;
  for (const Piece& p : pieces) {
    advance_to(p.ms, now);
    for (std::size_t i = 0; i < p.utf8.size();) {
      const Utf8Char c = DecodeUtf8(std::string_view(p.utf8).substr(i));
      d.Feed({false, c.cp}, now);
      i += c.length;
    }
    drain();
  }
  advance_to(end_ms, now);
  d.Expire(now);
  drain();
  return out;
}

std::string Decode(const std::vector<Piece>& pieces) {
  SequenceDecoder d;
  return Decode(d, pieces, 10000);
}

TEST(SequenceDecoder, TerminalRepliesAreNeverKeys) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"\x1b[?65;1;9c", "[reply]"},        // xterm's device attributes
      {"\x1b[?62;4;22c", "[reply]"},       // with sixel
      {"\x1b[?1;2c", "[reply]"},           // tmux's own
      {"\x1b_Gi=31;OK\x1b\\", "[reply]"},  // kitty graphics
      {"\x1b_Gi=31;ENOTSUPPORTED:x\x1b\\", "[reply]"},
      {"\x1b_Gi=31;OK\x07", "[reply]"},     // ended by BEL
      {"\x1b[?2;0;1000;1000S", "[reply]"},  // XTSMGRAPHICS
      {"\x1b[?2;3;0S", "[reply]"},
      {"\x1b[6;20;10t", "[reply]"},    // cell size
      {"\x1b[4;600;800t", "[reply]"},  // window size
      {"\x1b[?65;1;9cc", "[reply]c"},  // the key after it stays a key
      {"a\x1b[?65;1;9cb", "a[reply]b"},
      {"\x1b[?2;0;1000;1000S\x1b[?65;4c", "[reply][reply]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode({{0, c.input}}), c.expected) << c.input.substr(1);
}

TEST(SequenceDecoder, WhatIsNoReplyStaysTheKeysItWas) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"abc", "abc"},
      {"\x1b", "<ESC>"},    // the Escape key, once its rest is overdue
      {"\x1bx", "<ESC>x"},  // Alt+x
      {"\x1b\x1b", "<ESC><ESC>"},
      {"\x1b[1;5P", "<ESC>[1;5P"},  // a key curses does not know
      {"\x1b[", "<ESC>["},
      {"\x1b[12", "<ESC>[12"},
      {"\x1b[1\r", "<ESC>[1\r"},          // a control character breaks it
      {"\x1b[6;20;10", "<ESC>[6;20;10"},  // no final byte: kept as typed
      {"\x1b[5t", "<ESC>[5t"},            // not a report the probe asks for
      {"\x1b_x", "<ESC>_x"},              // Alt+_ and a key
      {"ž\x1b[?6", "ž"},                  // a reply's start only: dropped
  };
  for (const Case& c : cases) EXPECT_EQ(Decode({{0, c.input}}), c.expected) << c.input.substr(1);
}

TEST(SequenceDecoder, AKeyCodeCutsAHeldSequenceShort) {
  SequenceDecoder d;
  d.Feed({false, 0x1B}, 0);
  d.Feed({true, static_cast<std::uint32_t>(KEY_UP)}, 1);
  ASSERT_TRUE(d.HasEvent());
  EXPECT_EQ(d.PopEvent().key.value, 0x1Bu);
  EXPECT_EQ(d.PopEvent().key.value, static_cast<std::uint32_t>(KEY_UP));
  EXPECT_FALSE(d.HasEvent());
  EXPECT_EQ(d.MsUntilExpiry(1), -1);
}

TEST(SequenceDecoder, AReplyInPiecesWhileOneIsExpected) {
  const std::string reply = "\x1b[?65;1;9c";
  for (const int gap_ms : {0, 30, 300, 600, 1500}) {
    for (std::size_t cut = 1; cut < reply.size(); ++cut) {
      SequenceDecoder d;
      d.ExpectReplies(10000);
      EXPECT_EQ(Decode(d, {{0, reply.substr(0, cut)}, {gap_ms, reply.substr(cut) + "x"}}, 20000),
                "[reply]x")
          << "cut " << cut << ", gap " << gap_ms;
    }
  }
  // The start of an answer waits for its rest as long as answers are
  // expected, and is never typed.
  const std::string kitty = "\x1b_Gi=31;OK\x1b\\";
  for (const auto& [whole, begun] : std::vector<std::pair<std::string, std::string>>{
           {reply, "\x1b[?"}, {reply, "\x1b[?65;1"}, {kitty, "\x1b_G"}, {kitty, "\x1b_Gi=31;O"}}) {
    SequenceDecoder d;
    d.ExpectReplies(10000);
    EXPECT_EQ(Decode(d, {{0, begun}, {8000, whole.substr(begun.size()) + "x"}}, 20000), "[reply]x")
        << begun.substr(1);
    // An Enter breaks the answer cut short (dropped) and is the key it was.
    SequenceDecoder cut;
    cut.ExpectReplies(10000);
    EXPECT_EQ(Decode(cut, {{0, begun}, {9000, "\r"}}, 20000), "\r") << begun.substr(1);
  }
  // Nothing expected: a lone ESC is the Escape key soon.
  SequenceDecoder d;
  EXPECT_EQ(Decode(d, {{0, "\x1b"}, {300, "x"}}, 1000), "<ESC>x");
}

TEST(SequenceDecoder, TheDeviceAttributesEndTheLongWait) {
  SequenceDecoder d;
  d.ExpectReplies(10000);
  d.Feed({false, 0x1B}, 0);
  EXPECT_EQ(d.MsUntilExpiry(0), SequenceDecoder::kReplyGapMs);
  for (const char c : std::string("[?65c")) d.Feed({false, static_cast<unsigned char>(c)}, 1);
  d.Feed({false, 0x1B}, 2);
  EXPECT_EQ(d.MsUntilExpiry(2), SequenceDecoder::kSequenceGapMs);
}

TEST(SequenceDecoder, APasteIsItsFirstLineInKamenicky) {
  struct Case {
    std::vector<Piece> pieces;
    std::string expected;
  };
  const Case cases[] = {
      {{{0, "\x1b[200~1.2.1990\x1b[201~"}}, "{1.2.1990}"},
      {{{0, "\x1b[200~5.3.1990\r\n6.3.1990\r\n\x1b[201~x"}}, "{5.3.1990}x"},
      {{{0, "\x1b[200~\nsecond\x1b[201~"}}, "{}"},
      {{{0, "\x1b[200~Žena ľúbi\x1b[201~"}}, "{Žena ľúbi}"},
      // The end mark in pieces, and a partial one inside the text.
      {{{0, "\x1b[200~ab\x1b[20"}, {5, "1~c"}}, "{ab}c"},
      {{{0, "\x1b[200~a\x1b[20x\x1b[201~"}}, "{a\x1b[20x}"},
      // No end mark: the paste ends after a second without input.
      {{{0, "\x1b[200~abc"}, {3000, "d"}}, "{abc}d"},
      // Replies and keys inside a paste are its text.
      {{{0, "\x1b[200~a\x1b[?65c\x1b[201~"}}, "{a\x1b[?65c}"},
  };
  for (const Case& c : cases) {
    const std::string got = Decode(c.pieces);
    EXPECT_EQ(got, c.expected) << c.pieces[0].utf8.substr(1);
  }
}

TEST(SequenceDecoder, AHugePasteKeepsABoundedLine) {
  SequenceDecoder d;
  const std::string paste = "\x1b[200~" + std::string(1 << 20, '7') + "\x1b[201~";
  for (const char c : paste) d.Feed({false, static_cast<unsigned char>(c)}, 0);
  ASSERT_TRUE(d.HasEvent());
  const InputEvent e = d.PopEvent();
  EXPECT_EQ(e.kind, InputEvent::Kind::kPaste);
  EXPECT_EQ(e.text, std::string(SequenceDecoder::kPasteLineLimit, '7'));
  EXPECT_FALSE(d.HasEvent());
}

// The probe as the terminal input runs it: what arrives before its time is
// up goes to the probe's parser, a sequence begun then is handed on, and
// the rest comes through the decoder whenever it arrives. Returns every key
// either produced (raw bytes from the parser, characters from the decoder).
std::string ProbeThenInput(const std::vector<Piece>& pieces, int timeout_ms) {
  ProbeParser parser;
  std::vector<Piece> later;
  for (const Piece& p : pieces) {
    if (p.ms < timeout_ms && !parser.Done()) {
      parser.Feed(p.utf8);
    } else {
      later.push_back(p);
    }
  }
  const std::string begun = parser.TakeUnfinished();
  parser.Finish();
  SequenceDecoder d;
  std::string keys = parser.Keys();
  d.Resume(begun, timeout_ms);
  if (!parser.Done()) d.ExpectReplies(timeout_ms + 10000);
  std::vector<Piece> shifted;
  for (Piece p : later) {
    p.ms = std::max<std::int64_t>(p.ms, timeout_ms);
    shifted.push_back(p);
  }
  std::string decoded = Decode(d, shifted, 30000);
  for (std::size_t at; (at = decoded.find("[reply]")) != std::string::npos;) decoded.erase(at, 7);
  return keys + decoded;
}

TEST(ProbeReplies, NoKeyIsInventedWheneverAndHoweverTheRepliesCome) {
  // The answers of the probe as terminals give them, in order.
  const std::vector<std::string> answers = {
      "\x1b_Gi=31;OK\x1b\\\x1b[?2;0;1000;1000S\x1b[?62;4;22c",  // kitty-like, sixel
      "\x1b[?2;0;1000;1000S\x1b[?65;1;9c",                      // xterm
      "\x1b[?1;2;4c",                                           // tmux's
      "\x1b[?65;1;9c",
  };
  std::mt19937 random(20261221);
  for (int run = 0; run < 4000; ++run) {
    const std::string& answer = answers[random() % answers.size()];
    // Cut into one to four pieces, each arriving at its own time on either
    // side of the probe's timeout (250 ms), none more than a second after
    // the one before.
    const int pieces = 1 + static_cast<int>(random() % 4);
    std::vector<std::size_t> cuts;
    for (int i = 1; i < pieces; ++i) cuts.push_back(1 + random() % (answer.size() - 1));
    std::sort(cuts.begin(), cuts.end());
    std::vector<Piece> delivered;
    std::size_t from = 0;
    std::int64_t at = random() % 1600;
    for (std::size_t i = 0; i <= cuts.size(); ++i) {
      const std::size_t to = i < cuts.size() ? cuts[i] : answer.size();
      if (to == from) continue;
      delivered.push_back({at, answer.substr(from, to - from)});
      from = to;
      at += random() % 1000;
    }
    std::string described;
    for (const Piece& p : delivered) described += std::to_string(p.ms) + "ms ";
    EXPECT_EQ(ProbeThenInput(delivered, 250), "") << described << answer.substr(1);
    // A key typed after the answers is that key, once.
    delivered.push_back({at + 10, "c"});
    EXPECT_EQ(ProbeThenInput(delivered, 250), "c") << described << answer.substr(1);
  }
}

}  // namespace
}  // namespace vlnoskop
