// Which language the texts are shown in: chosen outright by --lang or
// VLNOSKOP_LANG, else, where the output is for a person, from the locale as
// gettext reads it (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG); Slovak when
// nothing names a language the catalogue has.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/texts.h"

namespace vlnoskop {

// The value of an environment variable, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;
EnvironmentLookup ProcessEnvironment();

struct LanguageChoice {
  Language language = kSlovak;
  // A wrong --lang or VLNOSKOP_LANG value, said in one line without a line
  // end ("unknown language 'de' in --lang (sk, cs or en)"); empty when right.
  std::string error;
};

// option: the value of --lang, when it was given. follow_locale: the locale
// decides when neither --lang nor VLNOSKOP_LANG does.
LanguageChoice ChooseLanguage(const std::optional<std::string>& option,
                              const EnvironmentLookup& environment, bool follow_locale);

// The language of what is said to a person beside the output (the help, a
// message): the one ChooseLanguage gives; where --lang or VLNOSKOP_LANG names
// no language of the catalogue, the locale's, in which that fault is said.
Language PersonLanguage(const std::optional<std::string>& option,
                        const EnvironmentLookup& environment, bool follow_locale = true);

// "sk, cs or en": the codes of the catalogue's languages.
std::string LanguageCodeList();

}  // namespace vlnoskop
