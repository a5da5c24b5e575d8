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

// A terminal's key table as curses answers for it: a key's code for a whole
// sequence, -1 for the start of one, 0 for what begins no key.
const SequenceLookup kTerminalKeys = [](std::string_view seq) {
  static const std::pair<std::string_view, int> kKeys[] = {
      {"\x1b[A", 500},   {"\x1b[D", 501},     {"\x1b[1;5D", 502}, {"\x1b[4~", 503},
      {"\x1b[15~", 504}, {"\x1b[15;2~", 505}, {"\x1b[1;5R", 506},  // Ctrl+F3, a position's twin
      {"\x1bOP", 507},
  };
  int found = 0;
  for (const auto& [key, code] : kKeys) {
    if (key == seq) return code;
    if (key.starts_with(seq)) found = -1;
  }
  return found;
};

std::string Decode(const SequenceLookup& lookup, const std::vector<Piece>& pieces) {
  SequenceDecoder d(lookup);
  return Decode(d, pieces, 20000);
}

TEST(SequenceDecoder, TerminalRepliesAndReportsAreNeverKeys) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"\x1b[?65;1;9c", "[reply]"},        // xterm's device attributes
      {"\x1b[?62;4;22c", "[reply]"},       // with sixel
      {"\x1b[?1;2c", "[reply]"},           // tmux's own
      {"\x1b[>0;276;0c", "[reply]"},       // the secondary attributes
      {"\x1b_Gi=31;OK\x1b\\", "[reply]"},  // kitty graphics
      {"\x1b_Gi=31;ENOTSUPPORTED:x\x1b\\", "[reply]"},
      {"\x1b_Gi=31;OK\x07", "[reply]"},     // ended by BEL
      {"\x1b[?2;0;1000;1000S", "[reply]"},  // XTSMGRAPHICS
      {"\x1b[?2;3;0S", "[reply]"},
      {"\x1b[6;20;10t", "[reply]"},    // cell size
      {"\x1b[4;600;800t", "[reply]"},  // window size
      {"\x1b[5t", "[reply]"},          // any other window report
      {"\x1b[12;40R", "[reply]"},      // the cursor's position
      {"\x1b[?12;40;1R", "[reply]"},
      {"\x1b[<0;10;5M\x1b[<0;10;5m", "[reply][reply]"},  // a click as the newer mouse reports it
      {"\x1b[<35;200;60M", "[reply]"},                   // a motion
      {"\x1b[M !\"", "[reply]"},                         // a click in the old form
      {"\x1b[M\xc3\xbf\xc3\xbf!x", "[reply]x"},          // its bytes past the 7-bit range
      {"\x1b]11;rgb:0000/0000/0000\x1b\\", "[reply]"},   // the background colour
      {"\x1b]11;rgb:ffff/ffff/ffff\x07", "[reply]"},
      {"\x1bP1$r0m\x1b\\", "[reply]"},                           // a DCS answer
      {"\x1bP>|XTerm(388)\x1b\\", "[reply]"},                    // the terminal's name
      {"\x1b^private\x1b\\\x1bXstart\x1b\\", "[reply][reply]"},  // PM, SOS
      {"\x1b[?1004;1$y", "[reply]"},                             // a mode report
      {"\x1b[I\x1b[O", "[reply][reply]"},  // focus reports curses did not take
      {"\x1b[1;5P", "[reply]"},            // a key no table knows: nothing
      {"\x1b[?65;1;9cc", "[reply]c"},      // the key after it stays a key
      {"a\x1b[?65;1;9cb", "a[reply]b"},
      {"\x1b[?2;0;1000;1000S\x1b[?65;4c", "[reply][reply]"},
      {"\x1b]0;title\x1b[?65c", "[reply][reply]"},  // a string cut by an ESC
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
      {"\x1bOx", "<ESC>Ox"},  // no key that a table knows
      {"\x1b[", "<ESC>["},
      {"\x1b[15", "<ESC>[15"},    // the start of a key: once it has waited, typed
      {"\x1b[1\r", "<ESC>[1\r"},  // a control character breaks it
      {"\x1b[12", ""},            // what begins no key is a report's start
      {"\x1b[6;20;10", ""},       // a window report without its final byte
      {"\x1b[12;40\r", "\r"},     // a key inside it is a key
      {"ž\x1b[?6", "ž"},          // a reply's start only: never typed
      {"\x1b[?6\r", "\r"},        // a key inside it is a key
  };
  for (const Case& c : cases)
    EXPECT_EQ(Decode(kTerminalKeys, {{0, c.input}}), c.expected) << c.input.substr(1);
}

TEST(SequenceDecoder, CompleteSequencesThatATableKnowsAreItsKeys) {
  struct Case {
    std::vector<Piece> pieces;
    std::string expected;
  };
  const Case cases[] = {
      {{{0, "\x1b[1;5Dx"}}, "<key 502>x"},
      {{{0, "\x1bOPx"}}, "<key 507>x"},
      {{{0, "\x1b[1;6D"}}, "[reply]"},  // a key no table knows
      // Cut: the key, when its rest comes while the start waits; else the
      // keys it was typed as. A key typed meanwhile is kept.
      {{{0, "\x1b[1;5"}, {200, "D"}}, "<key 502>"},
      {{{0, "\x1b"}, {100, "[1;5D"}}, "<key 502>"},
      {{{0, "\x1b[1;5"}, {3000, "D"}}, "<ESC>[1;5D"},
      {{{0, "\x1b[1;5"}, {200, "x"}}, "x<ESC>[1;5"},
      {{{0, "\x1b[1;5"}, {200, "x"}, {300, "D"}}, "x<key 502>"},
      // A position whose start looks like a key's: no key once its rest comes.
      {{{0, "\x1b[1"}, {600, "2;40R"}}, "[reply]"},
      {{{0, "\x1b[4"}, {600, ";325;480t"}}, "[reply]"},
      {{{0, "\x1b"}, {600, "OP"}}, "<ESC>OP"},
  };
  for (const Case& c : cases) {
    SequenceDecoder d(kTerminalKeys);
    EXPECT_EQ(Decode(d, c.pieces, 30000), c.expected) << c.pieces[0].utf8.substr(1);
  }
}

TEST(SequenceDecoder, MouseReportsWhoseStartCursesTook) {
  // Curses gives KEY_MOUSE for ESC [ M or ESC [ < (the terminal's kmous)
  // and leaves the rest.
  // Its rest may come late, and a key may be typed before it.
  for (const std::string rest : {"0;10;5M", "35;200;60m", " !\"", "#\xc3\xbf!", "abc"}) {
    for (const int gap_ms : {0, 300, 5000}) {
      SequenceDecoder d;
      d.Feed({true, static_cast<std::uint32_t>(KEY_MOUSE)}, 0);
      EXPECT_EQ(Decode(d, {{gap_ms, rest + "x"}}, 20000), "[reply]x") << rest << " " << gap_ms;
      d.Feed({true, static_cast<std::uint32_t>(KEY_MOUSE)}, 30000);
      EXPECT_EQ(Decode(d, {{30100, "\r"}, {30200, rest}}, 40000), "\r[reply]") << rest;
    }
  }
}

// The replies a terminal sends, each with a key that may be typed while it
// is held (one that no reply holds).
struct ReplyCase {
  std::string reply;
  std::string key_meanwhile;
};
const ReplyCase kReplies[] = {
    {"\x1b[?62;22c", "x"},
    {"\x1b[>41;388;0c", "a"},
    {"\x1b[?2;0;1000;1000S", "\r"},
    {"\x1b[?12;40;1R", "\x7f"},
    {"\x1b[<0;10;5M", "b"},
    {"\x1b_Gi=31;OK\x1b\\", "\r"},
    {"\x1b]11;rgb:0000/0000/0000\x1b\\", "\r"},
    {"\x1bP1$r0m\x1b\\", "\x7f"},
    // Reports without a private marker, the first two with starts that
    // look like a key's (ESC [ 1 and ESC [ 4); the old mouse report, whose
    // three bytes may be any but a control character.
    {"\x1b[12;40R", "x"},
    {"\x1b[4;325;480t", "a"},
    {"\x1b[32;10;5M", "c"},
    {"\x1b[M #%", "\r"},
    {"\x1b[Mabc", "\r"},
};

TEST(SequenceDecoder, AReplyCutAtEveryByteIsNoKeyHoweverLate) {
  // Waiting for answers or long past the wait: a reply's rest, when it
  // comes, is no key. Only an ESC alone for longer than the Escape key
  // waits is the Escape key, and an ESC [ or the start of a key alone for
  // longer than a mark waits the keys they are (nothing tells them apart);
  // the rest that follows them is no key.
  for (const SequenceLookup& lookup : {SequenceLookup{}, kTerminalKeys}) {
    for (const bool expected : {false, true}) {
      for (const ReplyCase& r : kReplies) {
        for (const int gap_ms : {0, 30, 60, 200, 600, 2500, 9000}) {
          for (std::size_t cut = 1; cut < r.reply.size(); ++cut) {
            SequenceDecoder d(lookup);
            if (expected) d.ExpectReplies(10000);
            const std::string begun = r.reply.substr(0, cut);
            const std::string got =
                Decode(d, {{0, begun}, {gap_ms, r.reply.substr(cut)}, {gap_ms + 100, "z"}}, 30000);
            std::string typed;
            if (!expected && cut == 1 && gap_ms > SequenceDecoder::kEscapeGapMs) typed = "<ESC>";
            const bool may_be_key = cut == 2 || (lookup && lookup(begun) < 0);
            if (!expected && cut >= 2 && r.reply[1] == '[' && may_be_key &&
                gap_ms > SequenceDecoder::kCutMarkMs)
              typed = "<ESC>" + begun.substr(1);
            EXPECT_EQ(got, typed + "[reply]z")
                << r.reply.substr(1) << " cut at " << cut << ", rest " << gap_ms << " ms later"
                << (expected ? ", while expected" : "") << (lookup ? ", with keys" : "");
          }
        }
      }
    }
  }
}

TEST(SequenceDecoder, AKeyTypedWhileAReplyIsHeldIsKept) {
  for (const SequenceLookup& lookup : {SequenceLookup{}, kTerminalKeys}) {
    for (const ReplyCase& r : kReplies) {
      // Cut anywhere past its start: the key comes after the gap, the rest
      // after that.
      for (std::size_t cut = 3; cut < r.reply.size(); ++cut) {
        const std::string got = Decode(lookup, {{0, r.reply.substr(0, cut)},
                                                {100, r.key_meanwhile},
                                                {300, r.reply.substr(cut)},
                                                {400, "z"}});
        EXPECT_EQ(got, r.key_meanwhile + "[reply]z")
            << r.reply.substr(1) << " cut at " << cut << (lookup ? ", with keys" : "");
      }
    }
  }
  // A key curses recognised (Up) in the middle of a reply.
  SequenceDecoder d;
  for (const char c : std::string("\x1b[?6")) d.Feed({false, static_cast<unsigned char>(c)}, 0);
  d.Feed({true, static_cast<std::uint32_t>(KEY_UP)}, 100);
  EXPECT_EQ(Decode(d, {{200, "2c"}}, 1000), "<key " + std::to_string(KEY_UP) + ">[reply]");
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
  for (const auto& [whole, begun] :
       std::vector<std::pair<std::string, std::string>>{{reply, "\x1b"},
                                                        {reply, "\x1b["},
                                                        {reply, "\x1b[?"},
                                                        {reply, "\x1b[?65;1"},
                                                        {kitty, "\x1b_G"},
                                                        {kitty, "\x1b_Gi=31;O"}}) {
    SequenceDecoder d;
    d.ExpectReplies(10000);
    EXPECT_EQ(Decode(d, {{0, begun}, {8000, whole.substr(begun.size()) + "x"}}, 20000), "[reply]x")
        << begun.substr(1);
  }
  // Nothing expected: a lone ESC is the Escape key soon.
  SequenceDecoder d;
  EXPECT_EQ(Decode(d, {{0, "\x1b"}, {300, "x"}}, 1000), "<ESC>x");
}

TEST(SequenceDecoder, TheDeviceAttributesEndTheLongWait) {
  SequenceDecoder d;
  d.ExpectReplies(10000);
  d.Feed({false, 0x1B}, 0);
  EXPECT_EQ(d.MsUntilExpiry(0), 10000);
  for (const char c : std::string("[?65c")) d.Feed({false, static_cast<unsigned char>(c)}, 1);
  d.Feed({false, 0x1B}, 2);
  EXPECT_EQ(d.MsUntilExpiry(2), SequenceDecoder::kEscapeGapMs);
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
      // An ESC just before the end mark is text; the mark still ends it.
      {{{0, "\x1b[200~ab\x1b\x1b[201~c"}}, "{ab\x1b}c"},
      {{{0, "\x1b[200~ab\x1b\x1b\x1b[201~c"}}, "{ab\x1b\x1b}c"},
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

TEST(SequenceDecoder, AMarkIsNeverText) {
  struct Case {
    std::vector<Piece> pieces;
    std::string expected;
  };
  const Case cases[] = {
      // An end mark outside a paste, a start mark inside one.
      {{{0, "\x1b[200~abc\x1b[201~def\x1b[201~"}}, "{abc}def[reply]"},
      {{{0, "\x1b[201~x"}}, "[reply]x"},
      {{{0, "\x1b[200~a\x1b[200~bc\x1b[201~"}}, "{abc}"},
      {{{0, "\x1b[200~a\x1b[2"}, {5, "00~bc\x1b[201~"}}, "{abc}"},
      // An end mark that comes after the paste has ended by its gap.
      {{{0, "\x1b[200~late"}, {1500, "\x1b[201~x"}}, "{late}[reply]x"},
      // A paste that ends by its gap inside its end mark: the mark's rest
      // is no key, and a key after it is.
      {{{0, "\x1b[200~abc\x1b"}, {1500, "[201~x"}}, "{abc}[reply]x"},
      {{{0, "\x1b[200~abc\x1b[20"}, {1500, "1~x"}}, "{abc}[reply]x"},
      {{{0, "\x1b[200~abc\x1b[20"}, {1500, "x"}}, "{abc}x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.pieces), c.expected) << c.pieces[0].utf8.substr(1);
}

TEST(SequenceDecoder, APasteWhoseMarksComeCutIsStillOnePaste) {
  // Lines that would answer the next questions, if they were typed.
  const std::string paste = "\x1b[200~first.txt\rn\rn\r\x1b[201~";
  const std::size_t end_mark = paste.size() - 6;
  for (const int gap_ms : {30, 60, 200, 900, 1900}) {
    // The start mark cut at each of its bytes.
    for (std::size_t cut = 1; cut < 6; ++cut) {
      const std::string got =
          Decode({{0, paste.substr(0, cut)}, {gap_ms, paste.substr(cut)}, {gap_ms + 100, "z"}});
      const bool escape_typed = cut == 1 && gap_ms > SequenceDecoder::kEscapeGapMs;
      EXPECT_EQ(got, (escape_typed ? "<ESC>" : "") + std::string("{first.txt}z"))
          << "start mark cut at " << cut << ", " << gap_ms << " ms";
    }
    // The end mark cut at each of its bytes.
    for (std::size_t cut = end_mark; cut < paste.size(); ++cut) {
      const std::string got =
          Decode({{0, paste.substr(0, cut)}, {gap_ms, paste.substr(cut)}, {gap_ms + 100, "z"}});
      const std::string dropped = gap_ms > SequenceDecoder::kPasteGapMs ? "[reply]" : "";
      EXPECT_EQ(got, "{first.txt}" + dropped + "z")
          << "end mark cut at " << cut - end_mark << ", " << gap_ms << " ms";
    }
  }
  // What only might begin a mark is, once it has waited its time, the keys
  // it was typed as; a key that cannot continue it comes right after them.
  EXPECT_EQ(Decode({{0, "\x1b[20"}, {5000, "x"}}), "<ESC>[20x");
  EXPECT_EQ(Decode({{0, "\x1b"}, {300, "["}, {5000, "x"}}), "<ESC>[x");
  EXPECT_EQ(Decode({{0, "\x1b"}, {300, "["}, {400, "A"}}), "<ESC>[A");
  // Letters that would begin a string after an ESC, typed after the Escape
  // key: the keys they are, in order.
  EXPECT_EQ(Decode({{0, "\x1b"}, {300, "Peter"}, {400, "\r"}}), "<ESC>Peter\r");
  EXPECT_EQ(Decode({{0, "\x1b"}, {300, "]"}, {400, "x"}, {5000, "y"}}), "<ESC>]xy");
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
