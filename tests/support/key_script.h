// Key scripts for the scripted console, and the texts tests compare screens
// with.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "platform/kamenicky.h"

namespace vlnoskop::testing {

// A key script with named positions: Mark("x") names the next key added.
class Script {
 public:
  Script& Add(std::string_view keys) {
    keys_ += keys;
    return *this;
  }
  Script& AddUtf8(std::string_view utf8) { return Add(Utf8ToKam(utf8)); }
  Script& Mark(const std::string& name) {
    marks_[name] = keys_.size();
    return *this;
  }
  std::size_t At(const std::string& name) const { return marks_.at(name); }
  const std::string& Keys() const { return keys_; }

 private:
  std::string keys_;
  std::map<std::string, std::size_t> marks_;
};

inline std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

}  // namespace vlnoskop::testing
