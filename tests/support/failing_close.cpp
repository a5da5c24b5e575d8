#include "support/failing_close.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

// The file whose next close fails, by inode (0: none), and with what.
std::atomic<ino_t> g_failing_inode{0};
std::atomic<int> g_failing_errno{EIO};

}  // namespace

extern "C" int close(int fd) {
  using CloseFunction = int (*)(int);
  static const auto real = reinterpret_cast<CloseFunction>(dlsym(RTLD_NEXT, "close"));
  struct stat st {};
  ino_t failing = g_failing_inode.load();
  // Only the one close that takes the failure fails, even where two
  // threads close the file at once.
  if (failing != 0 && fstat(fd, &st) == 0 && st.st_ino == failing &&
      g_failing_inode.compare_exchange_strong(failing, 0)) {
    real(fd);
    errno = g_failing_errno.load();
    return -1;
  }
  return real(fd);
}

namespace vlnoskop::testing {

void FailNextClose(ino_t inode, int error) {
  // The errno first: a close that sees the inode finds its error set.
  g_failing_errno = error;
  g_failing_inode = inode;
}

void FailNoClose() {
  g_failing_inode = 0;
}

bool CloseFailureWaiting() {
  return g_failing_inode.load() != 0;
}

}  // namespace vlnoskop::testing
