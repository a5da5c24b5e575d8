// The first step of the input: the bytes a terminal sends become the
// characters typed, however its reads cut them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vlnoskop {

// Puts UTF-8 characters together from single bytes as the terminal delivers
// them, however its reads cut them: a character is complete with its last
// byte, even when that byte comes much later. A byte that cannot continue
// the character begun drops that character and is taken afresh, so that
// broken input costs no key after it. Bytes that start no character, stray
// continuation bytes, overlong forms, surrogates and values beyond U+10FFFF
// give nothing.
class Utf8Assembler {
 public:
  // The character that this byte completes, if any.
  std::optional<char32_t> Feed(std::uint8_t byte);
  // Forgets a character begun (a key came in between).
  void Reset() { size_ = 0; }

 private:
  char bytes_[4] = {};  // the character begun
  std::size_t size_ = 0;
  std::size_t length_ = 0;  // bytes it takes
};

}  // namespace vlnoskop
