// The program's texts in the language the user reads. Every text is written
// in the source as its Slovak Kamenický literal and handed through Tr at the
// place where it is shown or filed; Tr gives the same bytes back in Slovak
// and the catalogue's form in another language (po/LANG.po, compiled into
// the program at build time, so nothing is read at run time).
//
// The markers TextKey and FieldKey tell the extraction of the catalogue's
// template about a text that is kept in a table and translated where it is
// used; TrField and FieldKey mark a text whose width is fixed: a label, a
// question or a cell that a value or an answer follows on its row, so that
// every language keeps that column.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vlnoskop {

// A language by its place in the catalogue: 0 is Slovak, the others follow
// the PO files' codes.
using Language = std::size_t;
inline constexpr Language kSlovak = 0;

std::size_t LanguageCount();
// "sk", "cs", "en", ...
std::string_view LanguageCode(Language language);
// The language of a code ("cs", "en", "sk"), or LanguageCount() for none.
Language LanguageOfCode(std::string_view code);
// The language of a locale name in the form of LANGUAGE, LC_ALL, LC_MESSAGES
// or LANG ("cs_CZ.UTF-8", "en", "de_DE@euro"): its language part when the
// catalogue has it; LanguageCount() otherwise.
Language LanguageOfLocale(std::string_view locale);

// The language every text is shown in from now on; Slovak at start.
void SetLanguage(Language language);
Language CurrentLanguage();

// The text in the current language. A text the catalogue lacks (never one
// marked for it: the build stops on a missing translation) comes back as it
// is.
std::string_view Tr(std::string_view slovak);
std::string_view TrField(std::string_view slovak);
// A text told apart from another of the same Slovak letters by a context
// (an answer letter: "yes", "no", "woman", "man").
std::string_view TrIn(std::string_view context, std::string_view slovak);
std::string_view TrInField(std::string_view context, std::string_view slovak);

// The letters that answer a question, in the current language (Slovak A, N,
// Z, M). The menus' item letters (A, B, C ...) are the same in every
// language.
enum class Answer { kYes, kNo, kWoman, kMan };
char AnswerLetter(Answer answer);

constexpr std::string_view TextKey(std::string_view slovak) {
  return slovak;
}
constexpr std::string_view FieldKey(std::string_view slovak) {
  return slovak;
}
// A text that is wrapped at word boundaries to the room it is shown in (the
// terminal's notices): any width.
constexpr std::string_view WrappedKey(std::string_view slovak) {
  return slovak;
}

// A text of the help or a message of the command line and the terminal
// edition: written in the source in English and in UTF-8, as it is written
// out, and shown in English by the Slovak edition too (the program's Slovak
// is its dialogue's); another language shows the catalogue's form, in UTF-8.
// It may hold several lines and places {1}, {2} ... for Filled.
std::string_view TrEnglish(std::string_view english);
// A message of the command line or the terminal edition, kept as TrEnglish
// keeps its texts: one line, as long as it needs.
std::string_view TrMessage(std::string_view english);
constexpr std::string_view EnglishKey(std::string_view english) {
  return english;
}
// The text with each place {N} replaced by the Nth value (from 1), so that a
// translation may put the values in its own order.
std::string Filled(std::string_view text, std::initializer_list<std::string_view> values);

// The catalogue's text and its form in each language: for the tests that
// check every text of every language.
struct CatalogueText {
  std::string_view context;  // empty when the text has none
  std::string_view slovak;
  std::string_view form;
  bool exact_width = false;  // marked by TrField, FieldKey or TrInField
  bool wrapped = false;      // marked by WrappedKey
};
std::size_t CatalogueSize();
CatalogueText CatalogueEntry(std::size_t index, Language language);

// Sets a language for the life of a scope (a test, one command line run).
class ScopedLanguage {
 public:
  explicit ScopedLanguage(Language language) : previous_(CurrentLanguage()) {
    SetLanguage(language);
  }
  ~ScopedLanguage() { SetLanguage(previous_); }
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;

 private:
  Language previous_;
};

}  // namespace vlnoskop
