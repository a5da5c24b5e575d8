#include "calendar/date_text.h"

#include <charconv>

namespace vlnoskop {

namespace {

// Both forms are at most 14 characters ("31.12.-32768" and " 1. 1.-32768"),
// so each is made in place, without a string per number: the listing of a
// long range writes millions of them.
constexpr int kMostChars = 16;

char* Number(char* at, int value) {
  return std::to_chars(at, at + 8, value).ptr;
}

char* TwoWide(char* at, int value) {
  if (value < 10) *at++ = ' ';
  return Number(at, value);
}

}  // namespace

std::string PlainDateText(const CalendarDate& date) {
  char text[kMostChars];
  char* at = Number(text, date.day);
  *at++ = '.';
  at = Number(at, date.month);
  *at++ = '.';
  at = Number(at, date.year);
  return std::string(text, at);
}

std::string PaddedDateText(const CalendarDate& date) {
  char text[kMostChars];
  char* at = TwoWide(text, date.day);
  *at++ = '.';
  at = TwoWide(at, date.month);
  *at++ = '.';
  at = Number(at, date.year);
  return std::string(text, at);
}

}  // namespace vlnoskop
