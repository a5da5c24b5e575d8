#include "platform/console.h"

namespace vlnoskop {

std::string Console::ReadLine(std::size_t max_chars) {
  std::string line;
  for (;;) {
    const std::uint8_t k = ReadKey();
    if (k == key::kEnter) {
      screen_.WriteLn();
      return line;
    }
    if (k == key::kExtended) {
      ReadKey();  // the scan code of a special key: no meaning in a line
      continue;
    }
    if (k == key::kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        screen_.Write("\b \b");
      }
      continue;
    }
    if (k < 0x20) continue;
    if (line.size() >= max_chars) continue;
    line += static_cast<char>(k);
    screen_.WriteChar(k);
  }
}

}  // namespace vlnoskop
