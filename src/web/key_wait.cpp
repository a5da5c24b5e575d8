/*
 * Tells a pause from a question by the cursor first, then by the text of the rows.
 */
#include "web/key_wait.h"

#include <string>

namespace vlnoskop {

bool WaitsForAnyKey(const TextScreen& screen) {
  if (screen.CursorVisible()) return false;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    if (screen.RowBytes(row).find("(A/N) ?") != std::string::npos) return false;
  }
  return true;
}

}  // namespace vlnoskop
