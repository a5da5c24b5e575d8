/*
 * Checks how a terminal's graphics support is found out: the query bytes that are sent, the parser
 * of what comes back, and the choice of a presenter. The parser splits one byte stream in two:
 * replies set the fields of ProbeResult, and whatever else was typed meanwhile comes out unchanged
 * from Keys(). Bytes may arrive in pieces, so a sequence begun in one Feed can be completed by a
 * later one, and Finish settles what is still held. The flags then go to ChooseGraphicsMode, while
 * GraphicsOverride reads a mode from a text value.
 */
#include "terminal/graphics_probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vlnoskop {
namespace {

// Both members are values, so they outlive the parser, which is local to Parse.
struct Parsed {
  ProbeResult result;
  std::string keys;
};

// Feeds the bytes in pieces cut at the given points, then finishes.
Parsed Parse(const std::string& bytes, const std::vector<std::size_t>& cuts = {}) {
  // The cuts are offsets from the start of the bytes and must not decrease: with cuts 2 and 5 in 8
  // bytes the pieces are 0-1, 2-4 and 5-7. A cut below the one before it would make the unsigned
  // length wrap round.
  ProbeParser p;
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    p.Feed(std::string_view(bytes).substr(from, cut - from));
    from = cut;
  }
  // Without cuts this is the whole input; after a cut at the very end it is an empty piece, which
  // must do no harm.
  p.Feed(std::string_view(bytes).substr(from));
  // Needed before the keys are read: a lone Escape becomes a key only here, and a reply without
  // its end is given up.
  p.Finish();
  return {p.Result(), p.Keys()};
}

const std::string kKittyOk = "\x1b_Gi=31;OK\x1b\\";
const std::string kKittyError = "\x1b_Gi=31;ENOTSUPPORTED:no graphics\x1b\\";
const std::string kDa1Sixel = "\x1b[?62;4;6;22c";  // a VT340-like answer
const std::string kDa1Plain = "\x1b[?1;2c";        // a VT100 with options
// Here the 4 is ended by the final c and not by a semicolon, so the last parameter has to be
// checked as well.
const std::string kDa1Sixel4Last = "\x1b[?63;1;4c";

TEST(ProbeParser, Replies) {
  const struct {
    const char* name;
    std::string bytes;
    // The flags stand in the order answered, sixel, kitty. The first needs a DA1 reply, so a kitty
    // answer alone would not set it; an error answer from kitty leaves the third false. The sixel
    // sizes are left at their defaults.
    ProbeResult expected;
    // What remains once the replies are taken out, in the order typed.
    std::string keys;
  } cases[] = {
      {"sixel terminal", kDa1Sixel, {true, true, false}, ""},
      {"sixel as the last parameter", kDa1Sixel4Last, {true, true, false}, ""},
      {"no graphics", kDa1Plain, {true, false, false}, ""},
      {"parameter 4 only as itself (not 42 or 14)", "\x1b[?42;14;44c", {true, false, false}, ""},
      {"kitty terminal", kKittyOk + "\x1b[?62;22c", {true, false, true}, ""},
      {"kitty error answer", kKittyError + kDa1Plain, {true, false, false}, ""},
      {"kitty reply ended by BEL", "\x1b_Gi=31;OK\x07" + kDa1Plain, {true, false, true}, ""},
      {"no answer at all (tmux without passthrough)", "", {false, false, false}, ""},
      {"keys before, between and after the replies",
       "ab" + kKittyError + "c" + kDa1Sixel + "d",
       {true, true, false},
       "abcd"},
      {"an arrow key typed during the probe", "\x1b[A" + kDa1Plain, {true, false, false}, "\x1b[A"},
      {"F1 (SS3) typed during the probe", "\x1bOP" + kDa1Plain, {true, false, false}, "\x1bOP"},
      {"F5 typed during the probe", "\x1b[15~" + kDa1Plain, {true, false, false}, "\x1b[15~"},
      {"Alt+x", "\x1bx" + kDa1Plain, {true, false, false}, "\x1bx"},
      {"two Escapes",
       "\x1b\x1b" + kDa1Plain,
       {true, false, false},
       "\x1b"
       "\x1b"},
      {"UTF-8 letters are bytes like any",
       "\xC5\xBE" + kDa1Plain,
       {true, false, false},
       "\xC5\xBE"},
      {"a lone Escape at the timeout is the Escape key", "\x1b", {false, false, false}, "\x1b"},
      {"a reply cut short by the timeout is dropped", "\x1b[?62;4", {false, false, false}, ""},
      {"an unfinished kitty reply is dropped", "\x1b_Gi=31;O", {false, false, false}, ""},
      {"another string is no kitty answer",
       "\x1b_Xabc\x1b\\" + kDa1Plain,
       {true, false, false},
       ""},
  };
  for (const auto& c : cases) {
    const Parsed p = Parse(c.bytes);
    EXPECT_EQ(p.result, c.expected) << c.name;
    EXPECT_EQ(p.keys, c.keys) << c.name;
  }
}

TEST(ProbeParser, RepliesSplitAtEveryByte) {
  // Whatever the pieces the terminal's answer arrives in, it reads the same.
  const std::string bytes = "q" + kKittyOk + "\x1b[B" + kDa1Sixel + "z";
  // Both ends are included, so the first or the last piece is empty once. The cuts between also
  // part an ESC from the byte after it, where a reply and an arrow key still look alike.
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    const Parsed p = Parse(bytes, {cut});
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(p.result, (ProbeResult{true, true, true})) << "cut at " << cut;
    EXPECT_EQ(p.keys, "q\x1b[Bz") << "cut at " << cut;
  }
  std::vector<std::size_t> every;
  // Cuts at 1 to size - 1 leave pieces of exactly one byte.
  for (std::size_t i = 1; i < bytes.size(); ++i) every.push_back(i);
  const Parsed p = Parse(bytes, every);
  EXPECT_EQ(p.result, (ProbeResult{true, true, true}));
  EXPECT_EQ(p.keys, "q\x1b[Bz");
}

// The DA1 request goes out last in ProbeQuery, so its reply marks the end of the answers; a kitty
// reply may still be followed by others.
TEST(ProbeParser, DoneOnlyWithTheDa1Reply) {
  ProbeParser p;
  p.Feed(kKittyOk);
  EXPECT_FALSE(p.Done());
  p.Feed("\x1b[?62;");
  EXPECT_FALSE(p.Done());
  p.Feed("4c");
  EXPECT_TRUE(p.Done());
}

TEST(ProbeParser, OverlongSequencesDoNotGrowWithoutEnd) {
  // A flood that never ends its sequence is passed on, not kept.
  ProbeParser p;
  // Two bytes of introducer and 1000 digits make 1002, so the bound below allows each byte to come
  // out once at most.
  p.Feed("\x1b[" + std::string(1000, '1'));
  p.Finish();
  EXPECT_LE(p.Keys().size(), 1002u);
  ProbeParser q;
  // A long string is still followed to its terminator: its body must not leak out as keys, and the
  // DA1 reply behind it must be recognised.
  q.Feed("\x1b_G" + std::string(100000, 'x') + "\x1b\\" + kDa1Plain);
  EXPECT_TRUE(q.Done());
  EXPECT_EQ(q.Keys(), "");
}

TEST(ProbeQuery, KittyQueryThenTheSixelSizeThenDa1) {
  // The id 31 is the one the kitty replies above carry.
  EXPECT_EQ(ProbeQuery(false), "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[?2;1;0S\x1b[c");
}

// The doubling also covers the kitty query's own terminator, which would otherwise end the tmux
// wrapper too early. Each query has a wrapper of its own.
TEST(ProbeQuery, InsideTmuxEachQueryIsPassedThroughWithEscapesDoubled) {
  EXPECT_EQ(ProbeQuery(true),
            "\x1bPtmux;\x1b\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\x1b\\\x1b\\"
            "\x1bPtmux;\x1b\x1b[?2;1;0S\x1b\\"
            "\x1bPtmux;\x1b\x1b[c\x1b\\");
}

TEST(ProbeParser, TheLargestSixelImage) {
  const struct {
    const char* name;
    std::string bytes;
    // Width and height count only from a reply with attribute 2, status 0 and two plain numbers;
    // otherwise both stay 0. A number too large is held at 999999, as the last case shows.
    int width, height;
    std::string keys;
  } cases[] = {
      {"xterm's default", "\x1b[?2;0;1000;1000S" + kDa1Sixel, 1000, 1000, ""},
      {"after DA1 too", kDa1Sixel + "\x1b[?2;0;4096;2048S", 4096, 2048, ""},
      {"a failure status says nothing", "\x1b[?2;3;0S" + kDa1Sixel, 0, 0, ""},
      {"too few values", "\x1b[?2;0;800S" + kDa1Sixel, 0, 0, ""},
      {"not numbers", "\x1b[?2;0;8:0;600S" + kDa1Sixel, 0, 0, ""},
      {"another attribute (colour registers)", "\x1b[?1;0;256S" + kDa1Sixel, 0, 0, ""},
      {"huge values are cut, not overflowed", "\x1b[?2;0;99999999999;1S" + kDa1Sixel, 999999, 1,
       ""},
  };
  for (const auto& c : cases) {
    const Parsed p = Parse(c.bytes);
    // Every case also holds a DA1 reply, so this shows that a malformed size reply does not
    // swallow its neighbour. The empty keys show that it is not taken for typing either.
    EXPECT_TRUE(p.result.answered) << c.name;
    EXPECT_EQ(p.result.sixel_max_width, c.width) << c.name;
    EXPECT_EQ(p.result.sixel_max_height, c.height) << c.name;
    EXPECT_EQ(p.keys, c.keys) << c.name;
  }
}

TEST(GraphicsOverride, Values) {
  const struct {
    // A pointer and not a string, so that the unset value can be tested as null.
    const char* value;
    std::optional<GraphicsMode> expected;
  } cases[] = {
      {"sixel", GraphicsMode::kSixel},
      {"kitty", GraphicsMode::kKitty},
      {"cells", GraphicsMode::kCells},
      // Any case, and the blanks around the value ignored.
      {"SIXEL", GraphicsMode::kSixel},
      {"Cells", GraphicsMode::kCells},
      {"kItTy", GraphicsMode::kKitty},
      {" cells", GraphicsMode::kCells},
      {"cells ", GraphicsMode::kCells},
      {"\tSixel\n", GraphicsMode::kSixel},
      {nullptr, std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      // Blanks inside, other letters, a prefix or more: no presenter.
      {"ce lls", std::nullopt},
      {"cell", std::nullopt},
      {"cellss", std::nullopt},
      {"sixel,cells", std::nullopt},
      {"\u00C7ells", std::nullopt},  // a capital C with cedilla, in UTF-8
  };
  for (const auto& c : cases) {
    // Streaming a null char pointer is undefined, hence the substitute text.
    EXPECT_EQ(GraphicsOverride(c.value), c.expected) << (c.value ? c.value : "(unset)");
  }
}

// Kitty wins even where sixel is there too, and a terminal that never answered gets cells just
// like one without graphics.
TEST(ChooseGraphicsMode, KittyThenSixelThenCells) {
  EXPECT_EQ(ChooseGraphicsMode({true, true, true}), GraphicsMode::kKitty);
  EXPECT_EQ(ChooseGraphicsMode({true, true, false}), GraphicsMode::kSixel);
  EXPECT_EQ(ChooseGraphicsMode({true, false, false}), GraphicsMode::kCells);
  EXPECT_EQ(ChooseGraphicsMode({false, false, false}), GraphicsMode::kCells);
}

}  // namespace
}  // namespace vlnoskop
