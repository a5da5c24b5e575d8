/*
 * Looks up the program's texts in tables from texts_data, in the language that one shared
 * variable, `current`, holds. Each table is a flat array with kLanguageCount forms to a row, the
 * first being the key, so a lookup is a binary search over rows and then a step along the row
 * found. A text without a row comes back as the caller passed it, so a returned view may point
 * into the caller's own argument.
 */
#include "platform/texts.h"

#include <algorithm>
#include <string>

#include "platform/texts_data.h"

namespace vlnoskop {

namespace {

constexpr char kContextEnd = '\x04';

// SetLanguage lets in only an index below kLanguageCount or kSlovak, so lookups add it to a row's
// start unchecked.
Language current = kSlovak;

// The index of the text whose key is given, or kEntryCount.
std::size_t Find(std::string_view key) {
  // Narrows to the first row whose key is not less than the one sought, so the rows must stay
  // sorted by key in byte order.
  std::size_t low = 0;
  std::size_t high = texts_data::kEntryCount;
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    const std::string_view at = texts_data::kForms[mid * texts_data::kLanguageCount];
    if (at < key) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  // When every key is smaller, low ends at kEntryCount, so the bound is tested before the row is
  // read.
  if (low < texts_data::kEntryCount &&
      texts_data::kForms[low * texts_data::kLanguageCount] == key) {
    return low;
  }
  return texts_data::kEntryCount;
}

// The fallback is separate from the key because a key may carry a context that must not be shown.
std::string_view Form(std::string_view key, std::string_view slovak) {
  if (current == kSlovak) return slovak;
  const std::size_t index = Find(key);
  if (index == texts_data::kEntryCount) return slovak;
  return texts_data::kForms[index * texts_data::kLanguageCount + current];
}

}  // namespace

std::size_t LanguageCount() {
  return texts_data::kLanguageCount;
}

std::string_view LanguageCode(Language language) {
  return language < texts_data::kLanguageCount ? texts_data::kLanguageCodes[language]
                                               : std::string_view();
}

// An unknown code gives kLanguageCount, which SetLanguage turns into Slovak.
Language LanguageOfCode(std::string_view code) {
  for (Language l = 0; l < texts_data::kLanguageCount; ++l) {
    if (texts_data::kLanguageCodes[l] == code) return l;
  }
  return texts_data::kLanguageCount;
}

Language LanguageOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const std::size_t end = locale.find_first_of("_.@");
  // "de_AT.UTF-8" gives "de"; without a separator end is npos and the whole name is taken.
  std::string code(locale.substr(0, end));
  std::transform(code.begin(), code.end(), code.begin(), [](char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  });
  if (code.empty()) return texts_data::kLanguageCount;
  return LanguageOfCode(code);
}

void SetLanguage(Language language) {
  current = language < texts_data::kLanguageCount ? language : kSlovak;
}

Language CurrentLanguage() {
  return current;
}

std::string_view Tr(std::string_view slovak) {
  return Form(slovak, slovak);
}

std::string_view TrField(std::string_view slovak) {
  return Form(slovak, slovak);
}

std::string_view TrIn(std::string_view context, std::string_view slovak) {
  if (current == kSlovak) return slovak;
  std::string key(context);
  key += kContextEnd;
  key += slovak;
  // Falls back to the caller's text, not to key, which dies on return and would leave the view
  // dangling.
  return Form(key, slovak);
}

char AnswerLetter(Answer answer) {
  // Each letter is one column wide in every language (the build checks it).
  switch (answer) {
    case Answer::kYes:
      return TrInField("yes", "A")[0];
    case Answer::kNo:
      return TrInField("no", "N")[0];
    case Answer::kWoman:
      return TrInField("woman", "Z")[0];
    case Answer::kMan:
      return TrInField("man", "M")[0];
  }
  return 0;
}

std::string_view TrInField(std::string_view context, std::string_view slovak) {
  return TrIn(context, slovak);
}

std::string_view TrEnglish(std::string_view english) {
  if (current == kSlovak) return english;
  const std::string_view* const begin = texts_data::kEnglishForms;
  std::size_t low = 0;
  std::size_t high = texts_data::kEnglishEntryCount;
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (begin[mid * texts_data::kLanguageCount] < english) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  if (low < texts_data::kEnglishEntryCount && begin[low * texts_data::kLanguageCount] == english) {
    return begin[low * texts_data::kLanguageCount + current];
  }
  return english;
}

std::string_view TrMessage(std::string_view english) {
  return TrEnglish(english);
}

std::string Filled(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // With the values "a" and "b", "{2}-{1}" gives "b-a"; a number without a value stays as
    // written, and inserted values are not scanned again.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '1' &&
        text[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(text[i + 1] - '1');
      if (n < values.size()) {
        out += values.begin()[n];
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::size_t CatalogueSize() {
  return texts_data::kEntryCount;
}

CatalogueText CatalogueEntry(std::size_t index, Language language) {
  CatalogueText text;
  if (index >= texts_data::kEntryCount || language >= texts_data::kLanguageCount) return text;
  const std::string_view key = texts_data::kForms[index * texts_data::kLanguageCount];
  const std::size_t split = key.find(kContextEnd);
  if (split != std::string_view::npos) {
    text.context = key.substr(0, split);
    text.slovak = key.substr(split + 1);
  } else {
    text.slovak = key;
  }
  text.exact_width = texts_data::kExactWidth[index];
  text.wrapped = texts_data::kWrapped[index];
  // The key column still has the context in front, so the Slovak form comes from the split text.
  text.form = language == kSlovak
                  ? text.slovak
                  : texts_data::kForms[index * texts_data::kLanguageCount + language];
  return text;
}

}  // namespace vlnoskop
