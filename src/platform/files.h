// The small interface through which results files reach storage: create,
// open for appending, write, close. Each edition hands the program one: the
// disk for the terminal and the command line, memory for tests and the web
// page. Names are UTF-8, as the storage knows them.
//
// A failure carries the DOS error number that the program reports (2 file
// not found, 3 path not found, 4 too many open files, 5 access denied, 101
// disk write error, 103 file not open) and a finer cause that the screen can
// put into words when a name is refused.
#pragma once

#include <cstdint>
#include <string_view>

namespace vlnoskop {

enum class FileCause : std::uint8_t {
  kNone,
  kMissingFile,     // the file is not there (any more)
  kMissingFolder,   // a folder of the name is not there, or is not a folder
  kNoRight,         // no right to write there
  kNoNewFiles,      // the folder is there but takes no new files (/proc, /sys)
  kReadOnly,        // the disk may only be read
  kIsFolder,        // the name is a folder
  kNotRegularFile,  // a pipe, a socket, a device: nothing a results file can be
  kDiskFull,        // no room left, or past the file-size limit
  kNameTooLong,
  kTooManyOpen,
  kNotOpen,
  kOther,  // anything else the storage reports
};

struct FileError {
  int dos_error = 0;  // 0: no error
  FileCause cause = FileCause::kNone;

  bool Failed() const { return dos_error != 0; }
  friend bool operator==(const FileError&, const FileError&) = default;
};

// The kinds of operation, for fault injection and for watching a run.
enum class FileOperation : std::uint8_t { kCreate, kAppend, kWrite, kClose };

// Which file a name opened, whatever names it has: its device and inode on
// a disk (both 0: not known, as in memory).
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  bool Known() const { return device != 0 || inode != 0; }
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

class Files {
 public:
  using Handle = int;
  static constexpr Handle kNoHandle = -1;

  struct Opened {
    FileError error;
    Handle handle = kNoHandle;
    std::uint64_t length = 0;  // the file's length once opened
    FileIdentity identity{};   // the file opened
    // The file keeps what is written to it, so that its length counts the
    // bytes (a regular file; not a sink such as /dev/null).
    bool keeps_bytes = true;
  };

  virtual ~Files() = default;

  // Creates the file, emptying an existing regular file of that name, and
  // opens it for writing. Never blocks; refuses what is not a regular file
  // (sinks that obviously take any bytes, such as /dev/null, excepted), and
  // may refuse a storage without room for the first byte as a full disk.
  virtual Opened Create(std::string_view name) = 0;
  // Opens an existing file for writing at its end. Never creates: a missing
  // file is error 2, a missing folder 3.
  virtual Opened Append(std::string_view name) = 0;
  // All the bytes reach the file in one piece, out of any buffer of the
  // process, or none do: after a failure the file is as long as before. A
  // file deleted while it was open takes nothing: error 2, file not found;
  // nor does a file whose length is no longer what the handle left it
  // (another writer has emptied it, cut it or written to it), whose bytes
  // are not this run's to add to: error 2 as well.
  virtual FileError Write(Handle handle, std::string_view bytes) = 0;
  // The handle is given up even when the close fails.
  virtual FileError Close(Handle handle) = 0;
  // Closes as Close does; when the close fails, which comes too late for
  // Write to undo, the file that was written keeps only its first `length`
  // bytes: it is cut back through the handle itself, never by its name,
  // which may mean another file by now. Best effort.
  virtual FileError CloseKeeping(Handle handle, std::uint64_t length) = 0;
  // Removes the regular file of that name if it is empty: what a create
  // left when the file's first bytes could not follow. Best effort.
  virtual void RemoveEmpty(std::string_view name) = 0;
};

}  // namespace vlnoskop
