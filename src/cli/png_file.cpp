#include "cli/png_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "cli/arguments.h"
#include "cli/output.h"

namespace vlnoskop::cli {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
  throw OutputFailed(Quoted(path) + ": " + why);
}

bool IsMemoryDevice(const struct stat& st) {
  if (!S_ISCHR(st.st_mode) || major(st.st_rdev) != 1) return false;
  const unsigned minor_number = minor(st.st_rdev);
  return minor_number == 3 || minor_number == 5 || minor_number == 7;
}

// Every byte to fd, or the errno of the failure (0 when all went).
int WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

std::string Folder(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  if (path.find('\0') != std::string::npos) Fail(path, std::strerror(ENOENT));
  // Where the bytes end up: the name, or the file a link names (the link
  // stays a link).
  std::string target = path;
  mode_t mode = NewFileMode();
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) Fail(path, std::strerror(EISDIR));
    if (IsMemoryDevice(st)) {
      const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
      if (fd < 0) Fail(path, std::strerror(errno));
      int err = WriteAll(fd, bytes);
      if (close(fd) != 0 && err == 0) err = errno;
      if (err != 0) Fail(path, std::strerror(err));
      return;
    }
    // Opening a FIFO would wait for a reader, a device would take the
    // image as its input: neither is an image file.
    if (!S_ISREG(st.st_mode)) Fail(path, "not a regular file");
    mode = st.st_mode & 07777;
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) Fail(path, std::strerror(errno));
    target = resolved;
  } else if (errno != ENOENT) {
    Fail(path, std::strerror(errno));
  } else {
    struct stat link {};
    if (lstat(path.c_str(), &link) == 0) Fail(path, "a link to a file that does not exist");
  }
  std::string temporary = Folder(target) + "/." + BaseName(target) + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) Fail(path, std::strerror(errno));
  int err = fchmod(fd, mode) == 0 ? 0 : errno;
  if (err == 0) err = WriteAll(fd, bytes);
  // On the disk before it takes the name, so that a crash cannot leave the
  // name on a file without its bytes.
  if (err == 0 && fsync(fd) != 0) err = errno;
  if (close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && rename(temporary.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    unlink(temporary.c_str());
    Fail(path, std::strerror(err));
  }
}

}  // namespace vlnoskop::cli
