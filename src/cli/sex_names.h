// The command line's words for a sex: the value of --seek and the keys and
// values of its JSON documents, each sex's word written once.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/sex.h"

namespace vlnoskop::cli {

// By Sex: kWoman, kMan.
inline constexpr std::array<std::string_view, 2> kSexNames = {"woman", "man"};

constexpr std::string_view SexName(Sex sex) {
  return kSexNames[static_cast<std::size_t>(sex)];
}

// The sex a word names exactly (the parser has already made a value of
// --seek one of these words); nothing for another word.
constexpr std::optional<Sex> SexOfName(std::string_view name) {
  for (Sex sex : {Sex::kWoman, Sex::kMan}) {
    if (SexName(sex) == name) return sex;
  }
  return std::nullopt;
}

}  // namespace vlnoskop::cli
