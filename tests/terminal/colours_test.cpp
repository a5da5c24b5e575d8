#include "terminal/colours.h"

#include <gtest/gtest.h>

#include <vector>

namespace vlnoskop {
namespace {

TEST(MapAttribute, SixteenColourTerminals) {
  // curses numbers: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta,
  // 6 cyan, 7 white; +8 the bright ones.
  const struct {
    std::uint8_t attr;
    CursesColour expected;
  } cases[] = {
      {0x1E, {11, 4, false}},  // yellow on blue: the program's colours
      {0x0F, {15, 0, false}},  // white on black: the end
      {0x07, {7, 0, false}},   // light grey on black
      {0x08, {8, 0, false}},   // dark grey
      {0x71, {4, 7, false}},   // blue on grey
      {0x43, {6, 1, false}},   // cyan on red
      {0x26, {3, 2, false}},   // brown on green
      {0x35, {5, 6, false}},   // magenta on cyan
      {0x09, {12, 0, false}},  // light blue
      {0x0C, {9, 0, false}},   // light red
      {0x9E, {11, 4, false}},  // the blink bit is no colour
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapAttribute(c.attr, 16), c.expected) << int{c.attr};
    EXPECT_EQ(MapAttribute(c.attr, 256), c.expected) << int{c.attr};
  }
}

TEST(MapAttribute, EightColourTerminalsUseBoldForBright) {
  const struct {
    std::uint8_t attr;
    CursesColour expected;
  } cases[] = {
      {0x1E, {3, 4, true}},   // yellow: bold brown
      {0x0F, {7, 0, true}},   // white: bold grey
      {0x07, {7, 0, false}},  // light grey stays plain
      {0x16, {3, 4, false}},  // brown on blue
      {0x08, {0, 0, true}},   // dark grey: bold black
      {0x4A, {2, 1, true}},   // light green on red
  };
  for (const auto& c : cases) EXPECT_EQ(MapAttribute(c.attr, 8), c.expected) << int{c.attr};
}

TEST(MapAttribute, NoColoursKeepsBrightAsBold) {
  EXPECT_EQ(MapAttribute(0x1E, 0), (CursesColour{-1, -1, true}));
  EXPECT_EQ(MapAttribute(0x17, 0), (CursesColour{-1, -1, false}));
}

TEST(ColourPairs, HandsOutPairsOnFirstUseAndReusesThem) {
  std::vector<std::vector<short>> defined;
  ColourPairs pairs(4, [&](short pair, short fg, short bg) {
    defined.push_back({pair, fg, bg});
    return true;
  });
  EXPECT_EQ(pairs.PairFor(11, 4), 1);
  EXPECT_EQ(pairs.PairFor(15, 0), 2);
  EXPECT_EQ(pairs.PairFor(11, 4), 1);
  EXPECT_EQ(pairs.PairFor(7, 0), 3);
  // Pair 4 would be beyond the terminal's pairs: the default colours.
  EXPECT_EQ(pairs.PairFor(1, 2), 0);
  EXPECT_EQ(pairs.PairFor(-1, -1), 0);
  EXPECT_EQ(defined, (std::vector<std::vector<short>>{{1, 11, 4}, {2, 15, 0}, {3, 7, 0}}));
}

TEST(ColourPairs, ARefusedPairIsNotKept) {
  bool accept = false;
  ColourPairs pairs(8, [&](short, short, short) { return accept; });
  EXPECT_EQ(pairs.PairFor(11, 4), 0);
  accept = true;
  EXPECT_EQ(pairs.PairFor(11, 4), 1);
  EXPECT_EQ(pairs.PairFor(11, 4), 1);
}

TEST(ColourPairs, NoPairsWithoutColour) {
  ColourPairs pairs(0, [](short, short, short) { return true; });
  EXPECT_EQ(pairs.PairFor(11, 4), 0);
}

}  // namespace
}  // namespace vlnoskop
