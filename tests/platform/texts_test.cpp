/*
 * Checks the catalogue of texts, the answer letters and the choice of language at start. Tr and
 * AnswerLetter take no language argument and follow the ScopedLanguage in force, so a test
 * declares one before calling them, while CatalogueEntry is told its language. Catalogue texts are
 * in Kamenický, one byte per character, so size() counts screen columns. The language choice is
 * tested on tables of locale names and of made-up environments, without touching the real one.
 */
#include "platform/texts.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/kamenicky.h"
#include "platform/language_choice.h"

namespace vlnoskop {
namespace {

// An unknown code is expected to give a value not below LanguageCount(). The check is an EXPECT
// because gtest's ASSERT macros need a function returning void; after a failure the caller
// therefore goes on with the bad value.
Language Code(std::string_view code) {
  const Language l = LanguageOfCode(code);
  EXPECT_LT(l, LanguageCount()) << code;
  return l;
}

// Every text of every language against its Slovak text: on its row (no
// control character, so no line end), at most 79 columns (unless it is
// wrapped to its room where it is shown), exactly the Slovak
// width where a value or an answer follows it, English in ASCII, and the
// answer letters a question names being the language's own.
TEST(Catalogue, EveryTextOfEveryLanguageFitsTheWidthAndRowOfItsSlovakText) {
  // The floor keeps the loops below from passing on an empty or mostly empty catalogue.
  ASSERT_GT(CatalogueSize(), 200u);
  const Language english = Code("en");
  for (Language language = 1; language < LanguageCount(); ++language) {
    // Must come before the two answer forms are built, since AnswerLetter reads the current
    // language. For English they become "(Y/N)" and "(W/M)".
    const ScopedLanguage scoped(language);
    const std::string yes_no =
        std::string("(") + AnswerLetter(Answer::kYes) + "/" + AnswerLetter(Answer::kNo) + ")";
    const std::string woman_man =
        std::string("(") + AnswerLetter(Answer::kWoman) + "/" + AnswerLetter(Answer::kMan) + ")";
    for (std::size_t i = 0; i < CatalogueSize(); ++i) {
      const CatalogueText text = CatalogueEntry(i, language);
      const std::string where = std::string(LanguageCode(language)) + ": \"" +
                                KamToUtf8(text.slovak) + "\" -> \"" + KamToUtf8(text.form) + "\"";
      // An empty form would slip through the width limit and the character loop, so it ends the
      // test here.
      ASSERT_FALSE(text.form.empty()) << where;
      if (!text.wrapped) {
        // A text of 80 columns would fill the row and wrap at once, leaving an extra row below it.
        EXPECT_LE(text.form.size(), 79u) << where;
      }
      if (text.exact_width) {
        EXPECT_EQ(text.form.size(), text.slovak.size()) << where;
      }
      for (char c : text.form) {
        // Where plain char is signed, Kamenický letters from 0x80 up would be negative: they would
        // fail the test for control characters and pass the one for ASCII.
        const auto b = static_cast<unsigned char>(c);
        EXPECT_TRUE(b >= 0x20 && b != 0x7F) << where;
        if (language == english) {
          EXPECT_LT(b, 0x80) << where;
        }
      }
      if (text.slovak.find("(A/N)") != std::string_view::npos) {
        EXPECT_NE(text.form.find(yes_no), std::string_view::npos) << where;
      }
      if (text.slovak.find("(Z/M)") != std::string_view::npos) {
        EXPECT_NE(text.form.find(woman_man), std::string_view::npos) << where;
      }
    }
  }
}

TEST(Catalogue, SlovakIsTheSourceTextItself) {
  const ScopedLanguage scoped(kSlovak);
  const std::string_view in_catalogue = "Chceš vyhľadať všetko naraz (A/N) ? "_kam;
  // Comparing data() asks for the very bytes passed in, not an equal copy kept elsewhere; this
  // holds for texts in and out of the catalogue.
  EXPECT_EQ(Tr(in_catalogue).data(), in_catalogue.data());
  const std::string_view elsewhere = "not a text of the program";
  EXPECT_EQ(Tr(elsewhere).data(), elsewhere.data());
  for (std::size_t i = 0; i < CatalogueSize(); ++i) {
    const CatalogueText text = CatalogueEntry(i, kSlovak);
    EXPECT_EQ(text.form, text.slovak);
  }
}

TEST(Catalogue, AnotherLanguageGivesItsFormAndTheSlovakTextForAnUnknownOne) {
  const ScopedLanguage scoped(Code("cs"));
  // The literal goes in as Kamenický and the answer is turned back to UTF-8, so that the expected
  // Czech can be written readably.
  EXPECT_EQ(KamToUtf8(Tr("Chceš vyhľadať všetko naraz (A/N) ? "_kam)),
            "Chceš vyhledat všechno najednou (A/N) ? ");
  EXPECT_EQ(Tr("not a text of the program"), "not a text of the program");
}

TEST(AnswerLetters, OneDefinitionPerLanguage) {
  struct Case {
    std::string_view code;
    std::string letters;  // yes, no, woman, man
  };
  for (const Case& c : {Case{"sk", "ANZM"}, Case{"cs", "ANZM"}, Case{"en", "YNWM"}}) {
    const ScopedLanguage scoped(Code(c.code));
    // The braces make a string of these four characters, in the order of the letters column:
    // "YNWM" for English.
    const std::string got{AnswerLetter(Answer::kYes), AnswerLetter(Answer::kNo),
                          AnswerLetter(Answer::kWoman), AnswerLetter(Answer::kMan)};
    EXPECT_EQ(got, c.letters) << c.code;
  }
}

TEST(LanguageChoice, LocaleNamesGiveTheirLanguage) {
  // An empty code means that the locale names no language of the catalogue. The language part must
  // match as a whole, in any case: "EN_us.utf8" gives "en", but "csb_PL" must not pass for "cs".
  const std::map<std::string, std::string> cases = {
      {"cs_CZ.UTF-8", "cs"}, {"cs", "cs"},         {"en_US.UTF-8", "en"},
      {"en_GB", "en"},       {"EN_us.utf8", "en"}, {"sk_SK.UTF-8", "sk"},
      {"cs@latin", "cs"},    {"C.UTF-8", ""},      {"C", ""},
      {"POSIX", ""},         {"de_DE.UTF-8", ""},  {"", ""},
      {"_CZ", ""},           {"csb_PL", ""},
  };
  for (const auto& [locale, code] : cases) {
    EXPECT_EQ(LanguageCode(LanguageOfLocale(locale)), code) << locale;
  }
}

TEST(LanguageChoice, OptionThenVariableThenTheLocaleAsGettextReadsIt) {
  struct Case {
    std::optional<std::string> option;
    std::map<std::string, std::string> environment;
    // When false, the locale variables are not consulted, but the option and VLNOSKOP_LANG still
    // count.
    bool follow_locale;
    std::string code;  // empty: an error
  };
  // An option of {} was not given, while "" was given empty and is an error. A LANGUAGE that is
  // set hides LANG even when it names nothing known: "de" with a Czech LANG ends in Slovak, not
  // Czech. An empty LANGUAGE counts as unset. An unknown locale falls back to Slovak, but an
  // unknown option or VLNOSKOP_LANG is an error.
  const Case cases[] = {
      {{}, {{"LANG", "cs_CZ.UTF-8"}}, true, "cs"},
      {{}, {{"LANG", "en_US.UTF-8"}}, true, "en"},
      {{}, {{"LANG", "C.UTF-8"}}, true, "sk"},
      {{}, {{"LANG", "de_DE.UTF-8"}}, true, "sk"},
      {{}, {}, true, "sk"},
      // LANGUAGE first (its first language that the catalogue has), then
      // LC_ALL, LC_MESSAGES, LANG; none of it for the plain C locale.
      {{}, {{"LANGUAGE", "de:en:cs"}, {"LANG", "cs_CZ.UTF-8"}}, true, "en"},
      {{}, {{"LANGUAGE", "de"}, {"LANG", "cs_CZ.UTF-8"}}, true, "sk"},
      {{}, {{"LANGUAGE", "cs"}, {"LANG", "C"}}, true, "sk"},
      {{}, {{"LANGUAGE", ""}, {"LANG", "cs_CZ.UTF-8"}}, true, "cs"},
      {{}, {{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "cs_CZ"}, {"LANG", "sk_SK"}}, true, "en"},
      {{}, {{"LC_MESSAGES", "cs_CZ"}, {"LANG", "en_US"}}, true, "cs"},
      // The machine formats keep Slovak whatever the locale says.
      {{}, {{"LANG", "en_US.UTF-8"}}, false, "sk"},
      // Outright: the variable over the locale, the option over both.
      {{}, {{"VLNOSKOP_LANG", "en"}, {"LANG", "cs_CZ.UTF-8"}}, true, "en"},
      {{}, {{"VLNOSKOP_LANG", "cs"}}, false, "cs"},
      {"sk", {{"VLNOSKOP_LANG", "en"}, {"LANG", "cs_CZ.UTF-8"}}, true, "sk"},
      {"en", {}, false, "en"},
      {"de", {{"LANG", "cs_CZ.UTF-8"}}, true, ""},
      {"", {}, true, ""},
      {{}, {{"VLNOSKOP_LANG", "cz"}}, true, ""},
      // Any case, in the option and the variable alike.
      {"CS", {}, true, "cs"},
      {{}, {{"VLNOSKOP_LANG", "Cs"}}, false, "cs"},
      {{}, {{"VLNOSKOP_LANG", "EN"}, {"LANG", "cs_CZ.UTF-8"}}, true, "en"},
      {"Sk", {{"VLNOSKOP_LANG", "en"}}, true, "sk"},
      {"DE", {}, true, ""},
  };
  for (const Case& c : cases) {
    // Answers as getenv does: null for a variable that is not set, an empty string for one set to
    // nothing, which the LANGUAGE rows depend on. The pointer leads into the row's own map, so it
    // stays valid through the call.
    const EnvironmentLookup environment = [&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    const LanguageChoice choice = ChooseLanguage(c.option, environment, c.follow_locale);
    const std::string what = "--lang " + c.option.value_or("(none)") + ", " +
                             std::to_string(c.environment.size()) + " variables";
    if (c.code.empty()) {
      // On an error only the message is checked, not the language; it must be there and fit on one
      // line.
      EXPECT_FALSE(choice.error.empty()) << what;
      EXPECT_EQ(choice.error.find('\n'), std::string::npos) << what;
    } else {
      EXPECT_EQ(choice.error, "") << what;
      EXPECT_EQ(LanguageCode(choice.language), c.code) << what;
    }
  }
}

}  // namespace
}  // namespace vlnoskop
