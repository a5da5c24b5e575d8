// Build-time generator of the program's text catalogue: every Slovak text of
// the dialogue with its form in each further language, as C++ tables, so
// that the program reads no catalogue file at run time.
//
//   textgen <texts.pot> <out.cpp> [--languages=<out.h>] <code>=<catalogue.mo>...
//
// out.h, when asked for, lists the languages' codes for tables that are made
// at compile time (the command line's choices of --lang).
// texts.pot is the template that xgettext extracts from the sources (its
// msgids are the Slovak texts, in UTF-8); each .mo is a language's PO file
// compiled by msgfmt --check. A language's code is the PO file's name (cs,
// en). The build stops, naming the PO file and the text, when a language
//   - lacks a text of the template (untranslated or only fuzzy),
//   - has a letter that its code page cannot hold (Kamenický, or its ASCII
//     part when the PO header says "X-Code-Page: ASCII"),
//   - breaks a text's row (a control character, a line end), or
//   - makes a text wider than the screen allows: at most 79 columns (any
//     width for a text marked "wrapped", which is wrapped to its room), and
//     exactly the Slovak width for a text marked "exact width" in the
//     template (a label, a question or a cell that a value or an answer
//     follows on its row).
// A text written in the source in English (marked "English text" in the
// template: the help and the messages of the command line and the terminal
// edition, which the Slovak edition shows in English) goes into a table of
// its own, kept in UTF-8 as it is written out; it may hold several lines,
// each at most 79 columns (a message, marked "English message", is one line
// of any width), and each of its places {1}, {2} ... must come in
// every translation as often as in the English.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kamenicky.h"

namespace {

// The screen is 80 columns wide and every row leaves its last column empty:
// a text takes at most 79.
constexpr int kWidestText = 79;
constexpr char kContextEnd = '\x04';  // gettext's separator of context and msgid

struct TemplateText {
  std::string key;  // context, kContextEnd, msgid, or the msgid alone (UTF-8)
  bool exact_width = false;
  bool wrapped = false;  // wrapped to its room where it is shown: any width
  bool english = false;  // the key is English (UTF-8), kept in the English table
  bool message = false;  // an English text said on one line of any width
  std::string where;     // the template's reference, for the messages
};

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// The text of a PO string literal line's quoted part, its escapes resolved.
std::string Unquote(const std::string& line) {
  const std::size_t open = line.find('"');
  const std::size_t close = line.rfind('"');
  std::string out;
  if (open == std::string::npos || close <= open) return out;
  for (std::size_t i = open + 1; i < close; ++i) {
    if (line[i] != '\\' || i + 1 >= close) {
      out += line[i];
      continue;
    }
    const char e = line[++i];
    switch (e) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        out += e;
        break;
    }
  }
  return out;
}

// The entries of a PO template: msgctxt, msgid and the extracted comments.
std::vector<TemplateText> ReadTemplate(const std::string& text) {
  std::vector<TemplateText> out;
  std::istringstream in(text);
  std::string line;
  TemplateText current;
  std::string context;
  std::string msgid;
  bool has_context = false;
  std::string* field = nullptr;
  auto finish = [&] {
    if (!msgid.empty()) {
      current.key = has_context ? context + kContextEnd + msgid : msgid;
      out.push_back(current);
    }
    current = TemplateText{};
    context.clear();
    msgid.clear();
    has_context = false;
    field = nullptr;
  };
  while (std::getline(in, line)) {
    if (line.rfind("#.", 0) == 0) {
      if (field != nullptr && !msgid.empty()) finish();
      if (line.find("exact width") != std::string::npos) current.exact_width = true;
      if (line.find("wrapped") != std::string::npos) current.wrapped = true;
      if (line.find("English text") != std::string::npos) current.english = true;
      if (line.find("English message") != std::string::npos) {
        current.english = true;
        current.message = true;
      }
    } else if (line.rfind("#:", 0) == 0) {
      if (field != nullptr && !msgid.empty()) finish();
      if (current.where.empty()) current.where = line.substr(3);
    } else if (line.rfind("msgctxt", 0) == 0) {
      if (!msgid.empty()) finish();
      has_context = true;
      context = Unquote(line);
      field = &context;
    } else if (line.rfind("msgid", 0) == 0) {
      msgid = Unquote(line);
      field = &msgid;
    } else if (line.rfind("msgstr", 0) == 0) {
      field = nullptr;
    } else if (!line.empty() && line[0] == '"') {
      if (field != nullptr) *field += Unquote(line);
    } else if (line.empty()) {
      finish();
    }
  }
  finish();
  return out;
}

std::uint32_t Word(const std::string& mo, std::size_t at, bool swapped) {
  if (at + 4 > mo.size()) return 0;
  std::uint32_t v = 0;
  for (int k = 0; k < 4; ++k) {
    const auto byte = static_cast<std::uint8_t>(mo[at + static_cast<std::size_t>(k)]);
    v |= static_cast<std::uint32_t>(byte) << (swapped ? 8 * (3 - k) : 8 * k);
  }
  return v;
}

// The translations of a compiled catalogue (gettext's .mo format), by key;
// the header entry (the empty msgid) under "".
bool ReadCatalogue(const std::string& mo, std::map<std::string, std::string>& out) {
  const std::uint32_t magic = Word(mo, 0, false);
  bool swapped = false;
  if (magic == 0xde120495U) {
    swapped = true;
  } else if (magic != 0x950412deU) {
    return false;
  }
  const std::uint32_t count = Word(mo, 8, swapped);
  const std::uint32_t originals = Word(mo, 12, swapped);
  const std::uint32_t translations = Word(mo, 16, swapped);
  for (std::uint32_t n = 0; n < count; ++n) {
    const std::uint32_t olen = Word(mo, originals + 8 * n, swapped);
    const std::uint32_t ooff = Word(mo, originals + 8 * n + 4, swapped);
    const std::uint32_t tlen = Word(mo, translations + 8 * n, swapped);
    const std::uint32_t toff = Word(mo, translations + 8 * n + 4, swapped);
    if (std::size_t{ooff} + olen > mo.size() || std::size_t{toff} + tlen > mo.size()) return false;
    out[mo.substr(ooff, olen)] = mo.substr(toff, tlen);
  }
  return true;
}

// A text's bytes in the code page; false (and the offending character) when
// a letter does not fit or the text would leave its row.
bool Encode(const std::string& utf8, bool ascii_only, std::string& out, std::string& bad) {
  out.clear();
  for (std::size_t i = 0; i < utf8.size();) {
    const vlnoskop::Utf8Char c = vlnoskop::DecodeUtf8(std::string_view(utf8).substr(i));
    if (!c.valid) {
      bad = "malformed UTF-8";
      return false;
    }
    const std::string shown = utf8.substr(i, c.length);
    if (c.cp < 0x20 || c.cp == 0x7F) {
      bad = "a control character (the text must stay on its row)";
      return false;
    }
    const auto byte = vlnoskop::UnicodeToKam(c.cp);
    if (!byte || (ascii_only && c.cp >= 0x80)) {
      bad = "\"" + shown + "\", which the code page " +
            (ascii_only ? std::string("(ASCII)") : std::string("(Kamenický)")) + " lacks";
      return false;
    }
    out += static_cast<char>(*byte);
    i += c.length;
  }
  return true;
}

// A C++ string literal of the bytes: printable ASCII as it is, every other
// byte as a three-digit octal escape (which cannot swallow what follows).
std::string Literal(const std::string& bytes) {
  std::string out = "\"";
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?') {
      out += ch;
    } else {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\%03o", b);
      out += esc;
    }
  }
  return out + "\"";
}

std::string HeaderField(const std::string& header, const std::string& name) {
  std::istringstream in(header);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(name + ":", 0) == 0) {
      std::string value = line.substr(name.size() + 1);
      value.erase(0, value.find_first_not_of(' '));
      return value;
    }
  }
  return {};
}

// A fault of an English-keyed text's form (UTF-8, any number of lines of at
// most kWidestText columns; a message one line of any width), or empty.
std::string LinesFault(const std::string& utf8, bool message) {
  std::size_t column = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const vlnoskop::Utf8Char c = vlnoskop::DecodeUtf8(std::string_view(utf8).substr(i));
    if (!c.valid) return "malformed UTF-8";
    i += c.length;
    if (c.cp == '\n' && !message) {
      column = 0;
      continue;
    }
    if (c.cp < 0x20 || c.cp == 0x7F || (c.cp >= 0x80 && c.cp < 0xA0)) {
      return "a control character";
    }
    if (++column > static_cast<std::size_t>(kWidestText) && !message) {
      return "a line wider than the screen's " + std::to_string(kWidestText) + " columns";
    }
  }
  return {};
}

// The places {1} ... {9} of a text, in order of their numbers.
std::string Places(const std::string& text) {
  std::string places;
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') {
      places += text[i + 1];
    }
  }
  std::sort(places.begin(), places.end());
  return places;
}

struct Language {
  std::string code;
  std::string po;  // the PO file's name, for the messages
  bool ascii_only = false;
  std::map<std::string, std::string> catalogue;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: textgen <texts.pot> <out.cpp> <code>=<catalogue.mo>...\n";
    return 2;
  }
  std::string pot_text;
  if (!ReadFile(argv[1], pot_text)) {
    std::cerr << "textgen: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::vector<TemplateText> texts = ReadTemplate(pot_text);

  std::vector<Language> languages;
  std::string languages_header;
  for (int a = 3; a < argc; ++a) {
    const std::string arg = argv[a];
    if (arg.rfind("--languages=", 0) == 0) {
      languages_header = arg.substr(12);
      continue;
    }
    const std::size_t eq = arg.find('=');
    if (eq == std::string::npos) {
      std::cerr << "textgen: " << arg << " is no <code>=<catalogue.mo>\n";
      return 2;
    }
    Language lang;
    lang.code = arg.substr(0, eq);
    lang.po = "po/" + lang.code + ".po";
    std::string mo;
    if (!ReadFile(arg.substr(eq + 1), mo) || !ReadCatalogue(mo, lang.catalogue)) {
      std::cerr << "textgen: cannot read the compiled catalogue " << arg.substr(eq + 1) << "\n";
      return 1;
    }
    lang.ascii_only = HeaderField(lang.catalogue[""], "X-Code-Page") == "ASCII";
    languages.push_back(std::move(lang));
  }
  std::sort(languages.begin(), languages.end(),
            [](const Language& x, const Language& y) { return x.code < y.code; });

  struct Row {
    std::string key;  // Kamenický
    std::vector<std::string> forms;
    bool exact_width = false;
    bool wrapped = false;
  };
  std::vector<Row> rows;
  std::vector<Row> english_rows;
  int faults = 0;
  for (const TemplateText& t : texts) {
    Row row;
    std::string bad;
    if (t.english) {
      row.key = t.key;
      if (const std::string fault = LinesFault(t.key, t.message); !fault.empty()) {
        std::cerr << t.where << ": the English text \"" << t.key << "\" has " << fault << "\n";
        ++faults;
        continue;
      }
      for (const Language& lang : languages) {
        const auto found = lang.catalogue.find(t.key);
        if (found == lang.catalogue.end() || found->second.empty()) {
          std::cerr << lang.po << ": no translation of \"" << t.key << "\" (" << t.where << ")\n";
          ++faults;
          continue;
        }
        if (const std::string fault = LinesFault(found->second, t.message); !fault.empty()) {
          std::cerr << lang.po << ": the translation of \"" << t.key << "\" has " << fault << "\n";
          ++faults;
        } else if (Places(found->second) != Places(t.key)) {
          std::cerr << lang.po << ": the translation of \"" << t.key
                    << "\" must hold the same places {1}, {2} ... as the English\n";
          ++faults;
        }
        row.forms.push_back(found->second);
      }
      if (row.forms.size() == languages.size()) english_rows.push_back(std::move(row));
      continue;
    }
    const std::size_t ctx = t.key.find(kContextEnd);
    const std::string context = ctx == std::string::npos ? std::string() : t.key.substr(0, ctx + 1);
    const std::string msgid = ctx == std::string::npos ? t.key : t.key.substr(ctx + 1);
    std::string slovak;
    if (!Encode(msgid, false, slovak, bad)) {
      std::cerr << t.where << ": the Slovak text \"" << msgid << "\" has " << bad << "\n";
      ++faults;
      continue;
    }
    row.key = context + slovak;
    row.exact_width = t.exact_width;
    row.wrapped = t.wrapped;
    for (const Language& lang : languages) {
      const auto found = lang.catalogue.find(t.key);
      if (found == lang.catalogue.end() || found->second.empty()) {
        std::cerr << lang.po << ": no translation of \"" << msgid << "\" (" << t.where << ")\n";
        ++faults;
        continue;
      }
      std::string form;
      if (!Encode(found->second, lang.ascii_only, form, bad)) {
        std::cerr << lang.po << ": the translation of \"" << msgid << "\" has " << bad << "\n";
        ++faults;
        continue;
      }
      if (t.exact_width && form.size() != slovak.size()) {
        std::cerr << lang.po << ": \"" << found->second << "\" is " << form.size()
                  << " columns wide; its Slovak text \"" << msgid << "\" is " << slovak.size()
                  << ", and what follows it on its row must keep its column\n";
        ++faults;
      } else if (!t.wrapped && form.size() > static_cast<std::size_t>(kWidestText)) {
        std::cerr << lang.po << ": \"" << found->second << "\" is " << form.size()
                  << " columns wide; a text takes at most " << kWidestText
                  << " of the screen's 80\n";
        ++faults;
      }
      row.forms.push_back(form);
    }
    if (row.forms.size() == languages.size()) rows.push_back(std::move(row));
  }
  if (faults > 0) {
    std::cerr << "textgen: " << faults << " fault(s) in the translations; the build stops\n";
    return 1;
  }
  for (std::vector<Row>* table : {&rows, &english_rows}) {
    std::sort(table->begin(), table->end(),
              [](const Row& x, const Row& y) { return x.key < y.key; });
    for (std::size_t i = 1; i < table->size(); ++i) {
      if ((*table)[i].key == (*table)[i - 1].key) {
        std::cerr << "textgen: the text \"" << (*table)[i].key
                  << "\" comes twice in the template\n";
        return 1;
      }
    }
  }

  std::ostringstream cpp;
  cpp << "// Generated by tools/textgen from po/*.po: do not edit.\n"
      << "#include \"platform/texts_data.h\"\n\n"
      << "namespace vlnoskop::texts_data {\n\n"
      << "const std::size_t kLanguageCount = " << languages.size() + 1 << ";\n"
      << "const std::string_view kLanguageCodes[] = {\"sk\"";
  for (const Language& lang : languages) cpp << ", \"" << lang.code << "\"";
  cpp << "};\n"
      << "const std::size_t kEntryCount = " << rows.size() << ";\n"
      << "// kLanguageCount forms a text, the texts sorted by the first: the Slovak\n"
      << "// text's bytes (after its context and kContextEnd, when it has one).\n"
      << "const std::string_view kForms[] = {\n";
  for (const Row& row : rows) {
    cpp << "    std::string_view(" << Literal(row.key) << ", " << row.key.size() << "),\n";
    for (const std::string& form : row.forms) {
      cpp << "    std::string_view(" << Literal(form) << ", " << form.size() << "),\n";
    }
  }
  if (rows.empty()) cpp << "    std::string_view(),\n";
  cpp << "};\n"
      << "// Whether a text keeps the Slovak width in every language.\n"
      << "const bool kExactWidth[] = {";
  for (const Row& row : rows) cpp << (row.exact_width ? "true, " : "false, ");
  if (rows.empty()) cpp << "false";
  cpp << "};\n"
      << "// Whether a text is wrapped to its room where it is shown (any width).\n"
      << "const bool kWrapped[] = {";
  for (const Row& row : rows) cpp << (row.wrapped ? "true, " : "false, ");
  if (rows.empty()) cpp << "false";
  cpp << "};\n\n"
      << "const std::size_t kEnglishEntryCount = " << english_rows.size() << ";\n"
      << "// kLanguageCount forms (UTF-8) a text written in English, the first (the\n"
      << "// English text, shown in Slovak as it is) the key they are sorted by.\n"
      << "const std::string_view kEnglishForms[] = {\n";
  for (const Row& row : english_rows) {
    cpp << "    std::string_view(" << Literal(row.key) << ", " << row.key.size() << "),\n";
    for (const std::string& form : row.forms) {
      cpp << "    std::string_view(" << Literal(form) << ", " << form.size() << "),\n";
    }
  }
  if (english_rows.empty()) cpp << "    std::string_view(),\n";
  cpp << "};\n\n}  // namespace vlnoskop::texts_data\n";

  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << cpp.str();
  if (!out.flush()) {
    std::cerr << "textgen: cannot write " << argv[2] << "\n";
    return 1;
  }
  if (!languages_header.empty()) {
    std::ostringstream h;
    h << "// Generated by tools/textgen from po/*.po: do not edit.\n"
      << "// The catalogue's languages by code, Slovak first, for tables made at\n"
      << "// compile time.\n"
      << "#pragma once\n\n#include <string_view>\n\n"
      << "namespace vlnoskop::texts_data {\n\n"
      << "inline constexpr std::string_view kLanguageCodeList[] = {\"sk\"";
    for (const Language& lang : languages) h << ", \"" << lang.code << "\"";
    h << "};\n"
      << "// The value form of a choice of language in the help (\"sk|cs|en\").\n"
      << "inline constexpr std::string_view kLanguageValueForm = \"sk";
    for (const Language& lang : languages) h << "|" << lang.code;
    h << "\";\n\n}  // namespace vlnoskop::texts_data\n";
    std::ofstream header(languages_header, std::ios::binary | std::ios::trunc);
    header << h.str();
    if (!header.flush()) {
      std::cerr << "textgen: cannot write " << languages_header << "\n";
      return 1;
    }
  }
  return 0;
}
