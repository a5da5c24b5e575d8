// The text catalogue that tools/textgen generates from po/*.po at build time.
// Read it through platform/texts.h.
#pragma once

#include <cstddef>
#include <string_view>

namespace vlnoskop::texts_data {

// Slovak first, then the PO files' languages in the order of their codes.
extern const std::size_t kLanguageCount;
extern const std::string_view kLanguageCodes[];
extern const std::size_t kEntryCount;
// kLanguageCount forms a text; the texts are sorted by their first form (the
// lookup key: the Slovak text, after its context and "\x04" when it has one).
extern const std::string_view kForms[];
// Per text: its width is the Slovak width in every language.
extern const bool kExactWidth[];
// Per text: it is wrapped to the room it is shown in, so any width will do.
extern const bool kWrapped[];
// The texts written in English (the help and the messages of the command
// line and the terminal edition): kLanguageCount UTF-8 forms a text, sorted
// by the first, the English text itself, which the Slovak edition shows.
extern const std::size_t kEnglishEntryCount;
extern const std::string_view kEnglishForms[];

}  // namespace vlnoskop::texts_data
