/*
 * Builds runs of one character; Run checks the count first, as a negative one would become a huge
 * size in the cast.
 */
#include "core/text_runs.h"

namespace vlnoskop {

namespace {

std::string Run(int count, char c) {
  return count > 0 ? std::string(static_cast<std::size_t>(count), c) : std::string();
}

}  // namespace

std::string Blanks(int count) {
  return Run(count, ' ');
}

std::string Stars(int count) {
  return Run(count, '*');
}

}  // namespace vlnoskop
