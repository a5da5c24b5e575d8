// A lowered limit on the size of the files the process writes, to make a
// write fail as on a full disk.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace vlnoskop::testing {

// Ignores the signal of the limit while it lives (as the program ignores it)
// and puts the limit and the signal's old handling back on Restore() or at
// the end, whichever comes first.
class FileSizeLimit {
 public:
  FileSizeLimit() : saved_(getrlimit(RLIMIT_FSIZE, &old_limit_) == 0) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old_action_);
  }
  ~FileSizeLimit() { Restore(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  // Files may grow to `bytes`; false when the old limit was not read or the
  // new one was refused.
  bool Set(rlim_t bytes) {
    if (!saved_) return false;
    rlimit limit = old_limit_;
    limit.rlim_cur = bytes;
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }

  void Restore() {
    if (restored_) return;
    restored_ = true;
    if (saved_) setrlimit(RLIMIT_FSIZE, &old_limit_);
    sigaction(SIGXFSZ, &old_action_, nullptr);
  }

 private:
  rlimit old_limit_{};
  struct sigaction old_action_ {};
  bool saved_ = false;
  bool restored_ = false;
};

}  // namespace vlnoskop::testing
