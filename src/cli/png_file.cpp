#include "cli/png_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "cli/arguments.h"
#include "cli/output.h"
#include "platform/texts.h"

namespace vlnoskop::cli {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
  throw OutputFailed(Quoted(path) + ": " + why);
}

// /dev/null (character device 1, 3), whatever name it goes by: the one
// device a chart is written to, so that a run may make the image and throw it
// away. /dev/zero and /dev/full are no image file, refused as any device.
bool IsNullDevice(const struct stat& st) {
  return S_ISCHR(st.st_mode) && major(st.st_rdev) == 1 && minor(st.st_rdev) == 3;
}

// Every byte to fd from offset on, or the errno of the failure (0 when all
// went).
int WriteAllAt(int fd, std::string_view bytes, off_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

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

// The signals that end the command from outside; the new file beside the
// target is removed before they do.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kEndingSignalCount = std::size(kEndingSignals);

// What the handler needs, in storage it may read: the new file's name, set
// and cleared only while the ending signals are blocked.
char g_temporary_path[PATH_MAX + 1];
volatile std::sig_atomic_t g_temporary_exists = 0;
struct sigaction g_previous_actions[kEndingSignalCount];

extern "C" void RemoveTemporaryAndEnd(int signal_number) {
  if (g_temporary_exists != 0) ::unlink(g_temporary_path);
  g_temporary_exists = 0;
  // The signal then does what it did before (by default, ends the process
  // with that signal, so that the caller sees how it ended). It is blocked
  // while this handler runs and arrives as soon as it returns.
  for (std::size_t i = 0; i < kEndingSignalCount; ++i) {
    if (kEndingSignals[i] == signal_number)
      ::sigaction(signal_number, &g_previous_actions[i], nullptr);
  }
  ::raise(signal_number);
}

// The ending signals held back for the life of a value: a file is made or
// given its name, or written into itself, whole.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kEndingSignals) sigaddset(&set, s);
    sigprocmask(SIG_BLOCK, &set, &previous_);
  }
  ~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// The new file beside the target, from its making to its taking the name or
// its removal; a signal that ends the command in between removes it.
class TemporaryFile {
 public:
  // Makes the file from a mkstemp template; fd() is then -1 and error() the
  // errno when it could not be made.
  explicit TemporaryFile(const std::string& name_template) {
    if (name_template.size() >= sizeof g_temporary_path) {
      error_ = ENAMETOOLONG;
      return;
    }
    EndingSignalsHeld held;
    std::memcpy(g_temporary_path, name_template.c_str(), name_template.size() + 1);
    fd_ = mkostemp(g_temporary_path, O_CLOEXEC);
    if (fd_ < 0) {
      error_ = errno;
      return;
    }
    g_temporary_exists = 1;
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryAndEnd;
    // One ending signal at a time: a second waits for the first's handler.
    sigemptyset(&action.sa_mask);
    for (int s : kEndingSignals) sigaddset(&action.sa_mask, s);
    for (std::size_t i = 0; i < kEndingSignalCount; ++i) {
      ::sigaction(kEndingSignals[i], nullptr, &g_previous_actions[i]);
      // A signal that was ignored (nohup) stays ignored.
      if (g_previous_actions[i].sa_handler != SIG_IGN)
        ::sigaction(kEndingSignals[i], &action, nullptr);
    }
  }
  ~TemporaryFile() {
    if (fd_ >= 0) Finish(nullptr);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_; }
  int error() const { return error_; }

  // Closes the file and gives it the name target (or, with null, removes
  // it); returns the errno of the close or the rename, 0 when both went.
  // The signals' handlers are then as they were.
  int Finish(const char* target) {
    EndingSignalsHeld held;
    int err = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    if (target != nullptr && err == 0 && ::rename(g_temporary_path, target) != 0) err = errno;
    if (target == nullptr || err != 0) ::unlink(g_temporary_path);
    g_temporary_exists = 0;
    for (std::size_t i = 0; i < kEndingSignalCount; ++i)
      ::sigaction(kEndingSignals[i], &g_previous_actions[i], nullptr);
    return err;
  }

 private:
  int fd_ = -1;
  int error_ = 0;
};

// The bytes into the file itself (fd, open for writing): the old bytes are
// replaced from the first on and what is left after the image cut off.
// Signals wait until it is done, so that an interrupt does not cut it.
int WriteIntoItself(int fd, std::string_view bytes) {
  EndingSignalsHeld held;
  int err = WriteAllAt(fd, bytes, 0);
  if (err == 0 && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) err = errno;
  if (err == 0 && fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

// The old file's owner and group on the new file where the user may give
// them (root may; anyone may give a group of theirs); else the new file is
// the user's, as any file the user makes.
void KeepOwner(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) == 0) return;
  // Refused, the file stays the user's, which is no fault: there is nothing
  // to do with the result but let the compiler see it taken.
  [[maybe_unused]] const int group_given = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

}  // namespace

std::string TemporaryNameFor(std::string_view base_name, std::size_t longest_name) {
  constexpr std::string_view kSuffix = ".XXXXXX";
  const std::size_t room =
      longest_name > kSuffix.size() + 1 ? longest_name - kSuffix.size() - 1 : 0;
  std::size_t keep = std::min(base_name.size(), room);
  // Not inside a character: the bytes that continue one go with it.
  while (keep > 0 && keep < base_name.size() &&
         (static_cast<unsigned char>(base_name[keep]) & 0xC0) == 0x80)
    --keep;
  return "." + std::string(base_name.substr(0, keep)) + std::string(kSuffix);
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  if (path.find('\0') != std::string::npos) Fail(path, std::strerror(ENOENT));
  // Where the bytes end up: the name, or the file a link names (the link
  // stays a link).
  std::string target = path;
  mode_t mode = NewFileMode();
  struct stat st {};
  int existing = -1;  // the file of that name, open for writing
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) Fail(path, std::strerror(EISDIR));
    if (IsNullDevice(st)) {
      const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
      if (fd < 0) Fail(path, std::strerror(errno));
      int err = WriteAll(fd, bytes);
      if (close(fd) != 0 && err == 0) err = errno;
      if (err != 0) Fail(path, std::strerror(err));
      return;
    }
    // Opening a FIFO would wait for a reader, a device would take the
    // image as its input: neither is an image file.
    if (!S_ISREG(st.st_mode)) Fail(path, std::string(TrMessage("not a regular file")));
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) Fail(path, std::strerror(errno));
    target = resolved;
    // Whether the user may write the file is the file's own question: an
    // open for writing, which cuts nothing, asks it as the system answers
    // it (permissions, access lists, a read-only mount). Without waiting,
    // should the name have become a FIFO since.
    existing = open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (existing < 0) Fail(path, std::strerror(errno));
    if (fstat(existing, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(existing);
      Fail(path, std::string(TrMessage("not a regular file")));
    }
    mode = st.st_mode & 07777;
    // A file with other hard links: a new file taking this name would part
    // it from them, the other names keeping the old image. Written into
    // itself, every name shows the new one.
    if (st.st_nlink > 1) {
      const int write_err = WriteIntoItself(existing, bytes);
      if (write_err != 0) {
        Fail(path, Filled(TrMessage("{1} (written into the file itself, since it has other hard "
                                    "links: it may now be incomplete)"),
                          {std::strerror(write_err)}));
      }
      return;
    }
  } else if (errno != ENOENT) {
    Fail(path, std::strerror(errno));
  } else {
    struct stat link {};
    if (lstat(path.c_str(), &link) == 0)
      Fail(path, std::string(TrMessage("a link to a file that does not exist")));
  }
  const std::string folder = Folder(target);
  // The new file's name fits where the file's own fits: within the folder's
  // longest name, and its whole path within the longest path.
  const long name_max = pathconf(folder.c_str(), _PC_NAME_MAX);
  const std::size_t path_room = folder.size() + 1 < PATH_MAX ? PATH_MAX - 1 - folder.size() - 1 : 0;
  const std::size_t longest =
      std::min(name_max > 0 ? static_cast<std::size_t>(name_max) : NAME_MAX, path_room);
  TemporaryFile temporary(folder + "/" + TemporaryNameFor(BaseName(target), longest));
  if (temporary.fd() < 0) {
    const int err = temporary.error();
    // The folder takes no new file, but the file may be written.
    if (existing >= 0 && (err == EACCES || err == EPERM)) {
      const int write_err = WriteIntoItself(existing, bytes);
      if (write_err != 0) {
        Fail(path, Filled(TrMessage("{1} (written into the file itself, since its folder takes "
                                    "no new file: it may now be incomplete)"),
                          {std::strerror(write_err)}));
      }
      return;
    }
    if (existing >= 0) close(existing);
    Fail(path, std::strerror(err));
  }
  const int fd = temporary.fd();
  if (existing >= 0) {
    close(existing);
    KeepOwner(fd, st);
  }
  // The permissions after the owner, since a change of owner clears the
  // set-ID bits.
  int err = fchmod(fd, mode) == 0 ? 0 : errno;
  if (err == 0) err = WriteAll(fd, bytes);
  // On the disk before it takes the name, so that a crash cannot leave the
  // name on a file without its bytes.
  if (err == 0 && fsync(fd) != 0) err = errno;
  const int finish_err = temporary.Finish(err == 0 ? target.c_str() : nullptr);
  if (err == 0) err = finish_err;
  if (err != 0) Fail(path, std::strerror(err));
}

}  // namespace vlnoskop::cli
