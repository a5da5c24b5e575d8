/*
 * Pins both helpers to exact strings; zero and negative counts must give an empty string, not an
 * error.
 */
#include "core/text_runs.h"

#include <gtest/gtest.h>

namespace vlnoskop {
namespace {

TEST(Blanks, RunsOfTheGivenLengthAndNoneBelowOne) {
  EXPECT_EQ(Blanks(3), "   ");
  EXPECT_EQ(Stars(4), "****");
  for (int count : {0, -1, -80}) {
    EXPECT_EQ(Blanks(count), "") << count;
    EXPECT_EQ(Stars(count), "") << count;
  }
}

}  // namespace
}  // namespace vlnoskop
