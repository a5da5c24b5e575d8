#include "terminal/input/bytes_to_characters.h"

#include <string_view>

#include "platform/kamenicky.h"

namespace vlnoskop {

std::optional<char32_t> Utf8Assembler::Feed(std::uint8_t byte) {
  if (size_ > 0 && (byte & 0xC0) != 0x80) size_ = 0;  // cut off: this byte starts afresh
  if (size_ == 0) {
    length_ = Utf8SequenceLength(byte);
    if (length_ == 0) return std::nullopt;  // a continuation byte alone, or no UTF-8 byte
  }
  bytes_[size_++] = static_cast<char>(byte);
  if (size_ < length_) return std::nullopt;
  const Utf8Char c = DecodeUtf8(std::string_view(bytes_, size_));
  size_ = 0;
  if (!c.valid) return std::nullopt;
  return c.cp;
}

}  // namespace vlnoskop
