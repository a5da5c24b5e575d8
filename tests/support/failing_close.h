// A close that fails on demand. Real file systems here never fail a close
// (NFS and CIFS report a quota exceeded only there, as EIO or EDQUOT), so a
// program linked with this puts its own close in front of the C library's,
// as a preloaded library would: the next close of one chosen file fails
// after releasing its descriptor, as Linux does, and every other close is
// the C library's.
#pragma once

#include <sys/types.h>

namespace vlnoskop::testing {

// The next close of the file with this inode fails with error (errno).
void FailNextClose(ino_t inode, int error);
// No close fails (any failure planned and not reached is forgotten).
void FailNoClose();
// Whether a failure planned is still waiting for its close.
bool CloseFailureWaiting();

}  // namespace vlnoskop::testing
