/* Preloaded into the real binary (LD_PRELOAD) to end it by a signal at a
 * known point of writing a file: with VLNOSKOP_SIGNAL=N and
 * VLNOSKOP_SIGNAL_AT=write, the process sends itself signal N at its first
 * write of more than 1 KiB to a regular file (the small writes of the
 * messages pass); with VLNOSKOP_SIGNAL_AT=fsync, at its first fsync. The call
 * then goes on as the signal's handling lets it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int signalled;

static void SignalAt(const char* point) {
  const char* at = getenv("VLNOSKOP_SIGNAL_AT");
  const char* number = getenv("VLNOSKOP_SIGNAL");
  if (signalled || at == NULL || number == NULL || strcmp(at, point) != 0) return;
  signalled = 1;
  raise(atoi(number));
}

ssize_t write(int fd, const void* buffer, size_t count) {
  static ssize_t (*real_write)(int, const void*, size_t);
  if (real_write == NULL) real_write = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  struct stat st;
  if (count > 1024 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) SignalAt("write");
  return real_write(fd, buffer, count);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  static ssize_t (*real_pwrite)(int, const void*, size_t, off_t);
  if (real_pwrite == NULL)
    real_pwrite = (ssize_t(*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite");
  struct stat st;
  if (count > 1024 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) SignalAt("write");
  return real_pwrite(fd, buffer, count, offset);
}

int fsync(int fd) {
  static int (*real_fsync)(int);
  if (real_fsync == NULL) real_fsync = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  SignalAt("fsync");
  return real_fsync(fd);
}
