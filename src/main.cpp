// Placeholder entry until the terminal console exists.
#include <cstdio>

int main() {
  std::puts("vlnoskop");
  return 0;
}
