#include "platform/language_choice.h"

#include <cstdlib>

#include "platform/quoted_text.h"

namespace vlnoskop {

namespace {

const char* NonEmpty(const EnvironmentLookup& environment, const char* name) {
  const char* value = environment(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// What the locale says: LANGUAGE's list (a priority list of languages,
// separated by colons) unless the locale is the plain C one, which gettext
// keeps untranslated whatever LANGUAGE says; else the first set of LC_ALL,
// LC_MESSAGES and LANG.
Language LocaleLanguage(const EnvironmentLookup& environment) {
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = NonEmpty(environment, name);
    if (locale != nullptr) break;
  }
  const std::string_view messages = locale != nullptr ? locale : "";
  const bool plain_c = messages.empty() || messages == "C" || messages == "POSIX";
  if (const char* list = NonEmpty(environment, "LANGUAGE"); list != nullptr && !plain_c) {
    std::string_view rest = list;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      const Language l = LanguageOfLocale(rest.substr(0, colon));
      if (l < LanguageCount()) return l;
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
    return kSlovak;
  }
  const Language l = LanguageOfLocale(messages);
  return l < LanguageCount() ? l : kSlovak;
}

}  // namespace

EnvironmentLookup ProcessEnvironment() {
  return [](const char* name) -> const char* { return std::getenv(name); };
}

Language PersonLanguage(const std::optional<std::string>& option,
                        const EnvironmentLookup& environment, bool follow_locale) {
  const LanguageChoice choice = ChooseLanguage(option, environment, follow_locale);
  return choice.error.empty() ? choice.language : LocaleLanguage(environment);
}

std::string LanguageCodeList() {
  std::string list;
  for (Language l = 0; l < LanguageCount(); ++l) {
    if (l > 0) list += l + 1 == LanguageCount() ? TrMessage(" or ") : ", ";
    list += LanguageCode(l);
  }
  return list;
}

LanguageChoice ChooseLanguage(const std::optional<std::string>& option,
                              const EnvironmentLookup& environment, bool follow_locale) {
  LanguageChoice choice;
  auto outright = [&choice](std::string_view value, std::string_view where) {
    // One case rule for the option, the variable and the commands' choices:
    // "CS", "Cs" and "cs" are the same language.
    std::string code(value);
    for (char& c : code) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const Language l = LanguageOfCode(code);
    if (l < LanguageCount()) {
      choice.language = l;
    } else {
      choice.error = Filled(TrMessage("unknown language {1} in {2} ({3})"),
                            {Quoted(value), where, LanguageCodeList()});
    }
    return choice;
  };
  if (option) return outright(*option, "--lang");
  if (const char* value = NonEmpty(environment, "VLNOSKOP_LANG")) {
    return outright(value, "VLNOSKOP_LANG");
  }
  if (follow_locale) choice.language = LocaleLanguage(environment);
  return choice;
}

}  // namespace vlnoskop
