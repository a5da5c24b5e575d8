/*
 * Checks the distances from each entry of a circular table to the nearest marked entry, forwards
 * and backwards, with the tables written as strings in which 'x' is a mark.
 */
#include "core/cycles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vlnoskop {
namespace {

std::vector<bool> Marks(const char* pattern) {
  std::vector<bool> marked;
  for (const char* c = pattern; *c != '\0'; ++c) marked.push_back(*c == 'x');
  return marked;
}

constexpr std::uint32_t kNone = kNoMarkedDay;

TEST(MarkedDayWalk, CountsToTheNearestMarkedEntryAcrossTheWrap) {
  struct Case {
    const char* table;
    std::vector<std::uint32_t> next;
    std::vector<std::uint32_t> previous;
  };
  // A marked entry is at distance 0 from itself. In "..x.x." the last entry wraps forward to index
  // 2, three steps away.
  const Case cases[] = {
      {"x...", {0, 3, 2, 1}, {0, 1, 2, 3}},
      {"..x.x.", {2, 1, 0, 1, 0, 3}, {2, 3, 0, 1, 0, 1}},
      {"...x", {3, 2, 1, 0}, {1, 2, 3, 0}},
      {"xxx", {0, 0, 0}, {0, 0, 0}},
      {"....", {kNone, kNone, kNone, kNone}, {kNone, kNone, kNone, kNone}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaysToNextMarked(Marks(c.table)), c.next) << c.table;
    EXPECT_EQ(DaysToPreviousMarked(Marks(c.table)), c.previous) << c.table;
  }
}

}  // namespace
}  // namespace vlnoskop
