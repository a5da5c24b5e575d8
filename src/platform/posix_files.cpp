#include "platform/posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/runtime_error.h"

namespace vlnoskop {

namespace {

FileError Error(int dos_error, FileCause cause) {
  return FileError{dos_error, cause};
}

// The memory devices that take any bytes at once: null, zero and full (the
// last one refuses every write, as a full disk does, and so a create of it
// is refused as a full disk).
bool IsSink(const struct stat& st) {
  if (!S_ISCHR(st.st_mode) || major(st.st_rdev) != 1) return false;
  const unsigned minor_number = minor(st.st_rdev);
  return minor_number == 3 || minor_number == 5 || minor_number == 7;
}

// The folder part of a path ("" for the current folder).
std::string Folder(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool FolderExists(const std::string& path) {
  const std::string folder = Folder(path);
  struct stat st {};
  return folder.empty() || (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

// The folder of the name is a folder that still has a name (the current
// folder may have been deleted while the program runs).
bool FolderIsThere(const std::string& path) {
  const std::string folder = Folder(path);
  struct stat st {};
  return stat(folder.empty() ? "." : folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_nlink > 0;
}

// Best effort: the error that calls for it ends the run anyway.
void CutTo(int fd, std::uint64_t length) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) <= length) return;
  if (ftruncate(fd, static_cast<off_t>(length)) != 0) {
    // Nothing more can be done.
  }
}

bool IsSymlink(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A new results file must be able to take its first byte: a full disk, a
// quota or a file-size limit (and /dev/full, a device that is always full)
// is then refused with the name, before anything is asked on the strength of
// it. The probe leaves the file exactly as it was: a file that already holds
// something has its first byte written over with itself (read through a
// descriptor of its own, checked to be the same file), else the probe byte
// goes past the end and is cut off again. Only then may it be emptied.
FileError ProbeRoom(int fd, const std::string& path, const struct stat& st) {
  const bool regular = S_ISREG(st.st_mode);
  char probe = '\0';
  off_t at = 0;
  if (regular && st.st_size > 0) {
    at = st.st_size;
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat rst {};
    if (reader >= 0 && fstat(reader, &rst) == 0 && rst.st_dev == st.st_dev &&
        rst.st_ino == st.st_ino && pread(reader, &probe, 1, 0) == 1) {
      at = 0;
    }
    if (reader >= 0) close(reader);
  }
  ssize_t n = 0;
  do {
    n = regular ? pwrite(fd, &probe, 1, at) : write(fd, &probe, 1);
  } while (n < 0 && errno == EINTR);
  if (n != 1) return FileErrorFromErrno(n < 0 ? errno : ENOSPC, FileOperation::kWrite);
  if (regular && ftruncate(fd, 0) != 0) return FileErrorFromErrno(errno, FileOperation::kCreate);
  return {};
}

// Opens the name for writing; for a create, the file is made if it does not
// exist yet, and `made` tells whether this open made it.
int OpenForWriting(const std::string& path, int flags, bool& made) {
  constexpr int kBase = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  made = false;
  if ((flags & O_CREAT) == 0) return open(path.c_str(), flags | kBase);
  const int plain = flags & ~O_CREAT;
  int fd = open(path.c_str(), plain | kBase);
  if (fd >= 0 || errno != ENOENT) return fd;
  fd = open(path.c_str(), flags | O_EXCL | kBase, 0666);
  if (fd >= 0) {
    made = true;
    return fd;
  }
  // Made meanwhile by someone else, or a symbolic link to a file not there
  // yet: opened as before, not known to be ours.
  if (errno == EEXIST) fd = open(path.c_str(), flags | kBase, 0666);
  return fd;
}

// Opens without blocking: a FIFO or a device must not hold the program. What
// the name turns out to be is checked on the open descriptor itself, so that
// nothing can be swapped in between the check and the use.
Files::Opened Open(std::string_view name, int flags, FileOperation operation) {
  Files::Opened result;
  const std::string path(name);
  if (path.find('\0') != std::string::npos) {
    result.error = Error(dos_error::kPathNotFound, FileCause::kOther);
    return result;
  }
  bool made = false;
  const int fd = OpenForWriting(path, flags, made);
  if (fd < 0) {
    const int err = errno;
    result.error = FileErrorFromErrno(err, operation);
    if (err == ENOENT && operation == FileOperation::kAppend && !FolderExists(path)) {
      result.error = Error(dos_error::kPathNotFound, FileCause::kMissingFolder);
    }
    // A file system that makes no new names (proc) says ENOENT for one,
    // although its folder is there; a dangling link names a folder that
    // is not there.
    if (err == ENOENT && operation == FileOperation::kCreate && FolderIsThere(path) &&
        !IsSymlink(path)) {
      result.error = Error(dos_error::kAccessDenied, FileCause::kNoNewFiles);
    }
    return result;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    result.error = FileErrorFromErrno(errno, operation);
    close(fd);
    return result;
  }
  const bool regular = S_ISREG(st.st_mode);
  if (!regular && !IsSink(st)) {
    result.error = Error(dos_error::kAccessDenied, FileCause::kNotRegularFile);
    close(fd);
    return result;
  }
  if (operation == FileOperation::kCreate) {
    // The room is checked before anything of a file that was there is cut.
    if (const FileError full = ProbeRoom(fd, path, st); full.Failed()) {
      result.error = full;
      // The empty file this open made is not left behind under the refused
      // name (unless the name has meanwhile come to mean another file); a
      // file that was there stays as it was.
      struct stat named {};
      if (made && regular && lstat(path.c_str(), &named) == 0 && named.st_dev == st.st_dev &&
          named.st_ino == st.st_ino) {
        unlink(path.c_str());
      }
      close(fd);
      return result;
    }
    st.st_size = 0;
  }
  // From here on, writes wait for the file as ordinary writes do.
  const int status = fcntl(fd, F_GETFL);
  if (status >= 0) fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  result.handle = fd;
  result.length = regular ? static_cast<std::uint64_t>(st.st_size) : 0;
  result.keeps_bytes = regular;
  result.identity = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  return result;
}

}  // namespace

FileError FileErrorFromErrno(int err, FileOperation operation) {
  const bool opening = operation == FileOperation::kCreate || operation == FileOperation::kAppend;
  switch (err) {
    case ENOENT:
      return operation == FileOperation::kCreate
                 ? Error(dos_error::kPathNotFound, FileCause::kMissingFolder)
                 : Error(dos_error::kFileNotFound, FileCause::kMissingFile);
    case ENOTDIR:
      return Error(dos_error::kPathNotFound, FileCause::kMissingFolder);
    case ENAMETOOLONG:
      return Error(dos_error::kPathNotFound, FileCause::kNameTooLong);
    case ELOOP:
      return Error(dos_error::kPathNotFound, FileCause::kOther);
    case EMFILE:
    case ENFILE:
      return Error(dos_error::kTooManyOpenFiles, FileCause::kTooManyOpen);
    case EACCES:
    case EPERM:
      return Error(dos_error::kAccessDenied, FileCause::kNoRight);
    case EISDIR:
      return Error(dos_error::kAccessDenied, FileCause::kIsFolder);
    case EROFS:
      return Error(dos_error::kAccessDenied, FileCause::kReadOnly);
    // A FIFO without a reader, a socket, a device without its driver.
    case ENXIO:
    case ENODEV:
    case EOPNOTSUPP:
      return Error(dos_error::kAccessDenied, FileCause::kNotRegularFile);
    case ETXTBSY:
    case EEXIST:
      return Error(dos_error::kAccessDenied, FileCause::kOther);
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return Error(dos_error::kDiskWriteError, FileCause::kDiskFull);
    case EBADF:
      if (!opening) return Error(dos_error::kFileNotOpen, FileCause::kNotOpen);
      return Error(dos_error::kDiskWriteError, FileCause::kOther);
    default:
      return Error(dos_error::kDiskWriteError, FileCause::kOther);
  }
}

Files::Opened PosixFiles::Track(Opened opened) {
  if (!opened.error.Failed() && opened.keeps_bytes) lengths_[opened.handle] = opened.length;
  return opened;
}

Files::Opened PosixFiles::Create(std::string_view name) {
  return Track(Open(name, O_CREAT, FileOperation::kCreate));
}

Files::Opened PosixFiles::Append(std::string_view name) {
  return Track(Open(name, O_APPEND, FileOperation::kAppend));
}

FileError PosixFiles::Write(Handle handle, std::string_view bytes) {
  if (handle < 0) return Error(dos_error::kFileNotOpen, FileCause::kNotOpen);
  struct stat st {};
  if (fstat(handle, &st) != 0) return FileErrorFromErrno(errno, FileOperation::kWrite);
  // Bytes written to a file that no longer has a name would be lost with
  // the last descriptor: the group is refused as "file not found", as the
  // next reopen of that name would be.
  if (st.st_nlink == 0) return Error(dos_error::kFileNotFound, FileCause::kMissingFile);
  const bool regular = S_ISREG(st.st_mode);
  // Another writer has been at the file (another run that created the same
  // name, a truncate, an append): its bytes are left as they are.
  const auto tracked = lengths_.find(handle);
  if (regular && tracked != lengths_.end() &&
      static_cast<std::uint64_t>(st.st_size) != tracked->second) {
    return Error(dos_error::kFileNotFound, FileCause::kMissingFile);
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(handle, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing without an error: no room left.
    const int err = n < 0 ? errno : ENOSPC;
    // What did reach the file is taken back, so that it stays as it was.
    if (regular && done > 0 && ftruncate(handle, st.st_size) != 0) {
      // Nothing more can be done: the error being returned ends the run.
    }
    return FileErrorFromErrno(err, FileOperation::kWrite);
  }
  if (tracked != lengths_.end()) tracked->second += bytes.size();
  return {};
}

FileError PosixFiles::Close(Handle handle) {
  if (handle < 0) return Error(dos_error::kFileNotOpen, FileCause::kNotOpen);
  lengths_.erase(handle);
  // On Linux the descriptor is released even when close reports EINTR, and
  // every byte was handed to the system already: that is no failure.
  if (close(handle) != 0 && errno != EINTR) return FileErrorFromErrno(errno, FileOperation::kClose);
  return {};
}

void PosixFiles::RemoveEmpty(std::string_view name) {
  const std::string path(name);
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) return;
  unlink(path.c_str());
}

FileError PosixFiles::CloseKeeping(Handle handle, std::uint64_t length) {
  if (handle < 0) return Error(dos_error::kFileNotOpen, FileCause::kNotOpen);
  struct stat st {};
  if (fstat(handle, &st) != 0 || !S_ISREG(st.st_mode)) return Close(handle);
  // A second descriptor of the same open file outlives the close, so that
  // a failed close can still cut back the very file it failed on.
  const int spare = fcntl(handle, F_DUPFD_CLOEXEC, 0);
  if (spare < 0) {
    // None to spare: the bytes are made sure of first instead, so that the
    // failure shows while this descriptor can still take them back.
    if (fsync(handle) != 0 && errno != EINVAL && errno != EROFS) {
      const int err = errno;
      CutTo(handle, length);
      Close(handle);
      return FileErrorFromErrno(err, FileOperation::kClose);
    }
    return Close(handle);
  }
  const FileError error = Close(handle);
  if (error.Failed()) CutTo(spare, length);
  // The file was handed over and checked at the first close: this one only
  // lets the spare go.
  close(spare);
  return error;
}

}  // namespace vlnoskop
