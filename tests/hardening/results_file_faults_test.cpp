// Every operation on a results file fails in turn, along whole sessions of
// both sections run from the main menu: the program must end at once with
// the runtime error of that operation, and the files must hold exactly the
// groups of lines that were complete before the failure. A failed create is
// the one exception: the name is asked again (tested with the name question).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "hardening/hardening_support.h"
#include "platform/memory_files.h"
#include "platform/posix_files.h"
#include "platform/results_file.h"
#include "platform/runtime_error.h"
#include "platform/scripted_console.h"
#include "shell/program.h"
#include "support/file_size_limit.h"

namespace vlnoskop::hardening {
namespace {

using testing::FileSizeLimit;

// Hands every operation on to the console's files, telling the test first.
class WatchedFiles : public Files {
 public:
  WatchedFiles(Files& files, std::function<void(FileOperation)> before)
      : files_(files), before_(std::move(before)) {}
  Opened Create(std::string_view name) override {
    before_(FileOperation::kCreate);
    return files_.Create(name);
  }
  Opened Append(std::string_view name) override {
    before_(FileOperation::kAppend);
    return files_.Append(name);
  }
  FileError Write(Handle handle, std::string_view bytes) override {
    before_(FileOperation::kWrite);
    return files_.Write(handle, bytes);
  }
  FileError Close(Handle handle) override {
    before_(FileOperation::kClose);
    return files_.Close(handle);
  }
  FileError CloseKeeping(Handle handle, std::uint64_t length) override {
    before_(FileOperation::kClose);
    return files_.CloseKeeping(handle, length);
  }
  void RemoveEmpty(std::string_view name) override { files_.RemoveEmpty(name); }

 private:
  Files& files_;
  std::function<void(FileOperation)> before_;
};

// One file operation of an unfaulted run, as the watcher saw it.
struct Operation {
  FileOperation kind;
  FolderFiles before;     // the files just before the operation
  std::size_t keys_left;  // keys not yet read at that moment
};

struct ReferenceRun {
  std::vector<Operation> operations;
  FolderFiles after;
  int status = 0;
  std::size_t keys_left = 0;
};

struct FaultedRun {
  bool raised = false;
  int code = 0;
  std::string place;
  std::string report;
  std::vector<FileOperation> operations;  // asked for, the failed one included
  std::size_t keys_left = 0;
  FolderFiles after;
};

bool IsOpening(FileOperation kind) {
  return kind == FileOperation::kCreate || kind == FileOperation::kAppend;
}

// The DOS error numbers the failures are given here, as the real causes
// would give them: a file gone before it is reopened, a full disk.
FileError FaultOf(FileOperation kind) {
  if (kind == FileOperation::kAppend) return {dos_error::kFileNotFound, FileCause::kMissingFile};
  return {dos_error::kDiskWriteError, FileCause::kDiskFull};
}

std::string KindName(FileOperation kind) {
  switch (kind) {
    case FileOperation::kCreate:
      return "create";
    case FileOperation::kAppend:
      return "append";
    case FileOperation::kWrite:
      return "write";
    case FileOperation::kClose:
      return "close";
  }
  return "?";
}

std::string Kinds(const std::vector<Operation>& operations) {
  std::string out;
  for (const Operation& op : operations) out += (out.empty() ? "" : " ") + KindName(op.kind);
  return out;
}

// The write of a new file's opening bytes, part of its create: a failure
// there refuses the name and asks again, as a failed create does.
bool OpensTheFile(const ReferenceRun& ref, std::size_t i) {
  return ref.operations[i].kind == FileOperation::kWrite && i > 0 &&
         ref.operations[i - 1].kind == FileOperation::kCreate;
}

// A group reaches the file in one write, at its close (the close follows
// at once, with no key read in between) or at a flush (a question follows
// before anything else is done with the file).
bool WrittenByClose(const ReferenceRun& ref, std::size_t i) {
  return ref.operations[i].kind == FileOperation::kWrite && !OpensTheFile(ref, i) &&
         i + 1 < ref.operations.size() && ref.operations[i + 1].kind == FileOperation::kClose &&
         ref.operations[i + 1].keys_left == ref.operations[i].keys_left;
}

std::string PlaceOf(const ReferenceRun& ref, std::size_t i) {
  switch (ref.operations[i].kind) {
    case FileOperation::kCreate:
      return "ResultsFile.Create";
    case FileOperation::kAppend:
      return "ResultsFile.Append";
    case FileOperation::kWrite:
      return WrittenByClose(ref, i) ? "ResultsFile.Close" : "ResultsFile.Write";
    case FileOperation::kClose:
      return "ResultsFile.Close";
  }
  return "?";
}

class ResultsFileFaultTest : public ::testing::Test {
 protected:
  // The session without faults; the watcher only watches.
  ReferenceRun Record(const std::string& keys) {
    ReferenceRun ref;
    ScriptedConsole console(keys);
    console.SetKeepPages(false);
    WatchedFiles watched(console.Disk(), [&](FileOperation kind) {
      ref.operations.push_back({kind, ListOf(console.Disk()), console.KeysLeft()});
    });
    console.UseFiles(watched);
    ref.status = RunProgram(console);
    ref.after = ListOf(console.Disk());
    ref.keys_left = console.KeysLeft();
    return ref;
  }

  // The same session with operation number `failing` (from 1) failing.
  FaultedRun RunWithFault(const std::string& keys, const ReferenceRun& ref, std::size_t failing) {
    FaultedRun run;
    ScriptedConsole console(keys);
    console.SetKeepPages(false);
    const FileOperation kind = ref.operations[failing - 1].kind;
    int nth = 0;
    for (std::size_t i = 0; i < failing; ++i) nth += ref.operations[i].kind == kind;
    console.Disk().FailAt(kind, nth, FaultOf(kind));
    WatchedFiles watched(console.Disk(), [&](FileOperation op) { run.operations.push_back(op); });
    console.UseFiles(watched);
    try {
      RunProgram(console);
    } catch (const RuntimeError& e) {
      run.raised = true;
      run.code = e.Code();
      run.place = e.Place();
      run.report = e.Report();
    } catch (const KeysExhausted&) {
      // not raised: the session went on past the failure
    }
    run.keys_left = console.KeysLeft();
    run.after = ListOf(console.Disk());
    return run;
  }

  // What the files hold when operation n (from 1) fails: as they were
  // before it, except that a close that fails takes back the group that it
  // wrote: then they are as before that group's write.
  static FolderFiles ExpectedAfterFault(const ReferenceRun& ref, std::size_t n) {
    const std::size_t i = n - 1;
    if (ref.operations[i].kind == FileOperation::kClose && i > 0 && WrittenByClose(ref, i - 1)) {
      return ref.operations[i - 1].before;
    }
    return ref.operations[i].before;
  }

  // Every opening is closed before the next one, writes happen only while
  // the file is open, and the session leaves no file open.
  static void ExpectWholeGroups(const ReferenceRun& ref) {
    bool open = false;
    for (std::size_t i = 0; i < ref.operations.size(); ++i) {
      const FileOperation kind = ref.operations[i].kind;
      if (IsOpening(kind)) {
        EXPECT_FALSE(open) << "operation " << i + 1 << " opens a file still open";
        open = true;
      } else {
        EXPECT_TRUE(open) << "operation " << i + 1 << " (" << KindName(kind)
                          << ") on a closed file";
        if (kind == FileOperation::kClose) open = false;
      }
    }
    EXPECT_FALSE(open) << "the session ends with the file open";
  }

  // Runs the session once for every one of its file operations but the
  // creates (with their opening bytes), that one failing, and checks the
  // error, the end and the files.
  void CheckEveryFault(const std::string& keys, const ReferenceRun& ref) {
    for (std::size_t n = 1; n <= ref.operations.size(); ++n) {
      const FileOperation kind = ref.operations[n - 1].kind;
      if (kind == FileOperation::kCreate || OpensTheFile(ref, n - 1)) continue;
      SCOPED_TRACE("operation " + std::to_string(n) + " of " +
                   std::to_string(ref.operations.size()) + " fails (" + KindName(kind) + ")");
      const FaultedRun run = RunWithFault(keys, ref, n);
      ASSERT_TRUE(run.raised) << "no runtime error";
      const int code = FaultOf(kind).dos_error;
      const std::string place = PlaceOf(ref, n - 1);
      EXPECT_EQ(run.code, code);
      EXPECT_EQ(run.place, place);
      EXPECT_EQ(run.report, "Runtime error " + std::to_string(code) + " at " + place + ".");
      // After a failed write the file is given up; nothing else is done.
      ASSERT_GE(run.operations.size(), n);
      std::vector<FileOperation> after(run.operations.begin() + static_cast<std::ptrdiff_t>(n),
                                       run.operations.end());
      if (kind == FileOperation::kWrite) {
        EXPECT_EQ(after, std::vector<FileOperation>{FileOperation::kClose});
      } else {
        EXPECT_TRUE(after.empty()) << "a file operation after the failed one";
      }
      EXPECT_EQ(run.keys_left, ref.operations[n - 1].keys_left)
          << "the program went on after the failure";
      const FolderFiles expected = ExpectedAfterFault(ref, n);
      EXPECT_EQ(run.after, expected) << "kept:\n"
                                     << Describe(run.after) << "\nexpected:\n"
                                     << Describe(expected);
    }
  }
};

// ---------------------------------------------------------------------------
// Item A: the worked example of two pages (the chart viewed once on page 1),
// then a second run under the same name over six pages, two of them without
// findings and the last one ending with the message that nothing more was
// found.

std::string BiorhythmSession(const std::string& name) {
  std::string keys;
  // No information pages; birth, start and end date; all kinds at once; a
  // results file; the chart viewed once on page 1 (a key ends it), then no
  // more; no chart on page 2.
  keys += "an1.3.1995\r1.3.1995\r5.4.1995\raa" + name + "\r";
  keys += "a nn";
  // Only the three critical doubles (the 10th to 12th selection questions),
  // a results file, no chart on the three pages with findings, a key after
  // the message.
  keys += "an1.1.1980\r1.1.2000\r14.6.2000\rn";
  keys += std::string(9, 'n') + "aaa" + std::string(6, 'n') + "nnn" + "a" + name + "\r";
  keys += "nnnx";
  return keys + "c";
}

TEST_F(ResultsFileFaultTest, EveryFailedOperationOfTheBiorhythmSectionEndsTheProgramCleanly) {
  const std::string keys = BiorhythmSession("vysledky.txt");
  const ReferenceRun ref = Record(keys);
  ASSERT_EQ(ref.status, 1);
  ASSERT_EQ(ref.keys_left, 0u);
  ExpectWholeGroups(ref);

  // The first run: the file is created with its empty line, closed at the
  // first page (nothing left to write), each page summary written whole when the page is
  // filed (before its chart question), and the three closing empty lines
  // at the last close.
  ASSERT_GE(ref.operations.size(), 11u);
  const std::vector<Operation> first(ref.operations.begin(), ref.operations.begin() + 10);
  EXPECT_EQ(Kinds(first), "create write close append write close append write write close");

  // The file of the first run is the worked example, byte for byte; the
  // second run replaces it.
  ASSERT_EQ(ref.operations[10].kind, FileOperation::kCreate);
  const std::string example =
      ReadBytes(std::string(VLNOSKOP_TEST_DATA) + "/biorhythm/example_1995.txt");
  EXPECT_EQ(ref.operations[10].before, (FolderFiles{{"vysledky.txt", example}}));
  // The second run's file: its empty line, the summaries of pages 1, 3 and
  // 4 (one double each, between empty lines), the three closing empty lines.
  const auto entry = [](const std::string& title, const std::string& date) {
    return "\r\n" + Utf8ToKam("   DVOJNÁSOBNE KRITICKÝ deň " + title + " cykle : " + date) +
           "\r\n\r\n";
  };
  EXPECT_EQ(
      ref.after,
      (FolderFiles{{"vysledky.txt", "\r\n" + entry("vo FYZICKOM a INTELEKTUÁLNOM", "22. 1.2000") +
                                        entry("v  CITOVOM  a INTELEKTUÁLNOM", "28. 3.2000") +
                                        entry("vo FYZICKOM a CITOVOM       ", "11. 4.2000") +
                                        "\r\n\r\n\r\n"}}));

  // A failure anywhere in the first run after the create leaves the empty
  // file, its empty line, or the page summaries so far: the groups complete.
  std::set<std::string> states;
  for (std::size_t n = 2; n <= 10; ++n)
    states.insert(ExpectedAfterFault(ref, n).at("vysledky.txt"));
  EXPECT_EQ(states, (std::set<std::string>{"", FirstLines(example, 1), FirstLines(example, 16),
                                           FirstLines(example, 19)}));

  CheckEveryFault(keys, ref);
}

// ---------------------------------------------------------------------------
// Item B: two couples (the second with a child sex table) and a search with
// two matches, all into one results file, from the main menu and back.

std::string PartnerSession(const std::string& name) {
  std::string keys;
  // No introduction; a results file.
  keys += "bna" + name + "\r";
  // A couple a day apart; a key after its table; no child table; go on.
  keys += "a5.3.1970\r4.3.1970\r na";
  // A couple born on the same day; a child table for 1995 (a key after it);
  // no more; go on.
  keys += "a9.5.1985\r9.5.1985\r a1995\r na";
  // A woman sought for a man born 1.1.2000, physical agreement of 100 %,
  // candidates of January 2000: two matches, a key after each; leave.
  keys += "bz1.1.2000\rc100\r1.1.2000\r31.1.2000\r  n";
  return keys + "c";
}

TEST_F(ResultsFileFaultTest, EveryFailedOperationOfThePartnerSectionEndsTheProgramCleanly) {
  const std::string keys = PartnerSession("partneri.txt");
  const ReferenceRun ref = Record(keys);
  ASSERT_EQ(ref.status, 1);
  ASSERT_EQ(ref.keys_left, 0u);
  ExpectWholeGroups(ref);

  // The whole file, byte for byte, and one create for the visit: everything
  // after it is appended group by group, each group in one write.
  const std::string whole =
      Utf8ToKam(ReadBytes(std::string(VLNOSKOP_TEST_DATA) + "/partner/whole_visit.txt"));
  std::string crlf;
  for (char c : whole) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  EXPECT_EQ(ref.after, (FolderFiles{{"partneri.txt", crlf}}));
  ASSERT_FALSE(ref.operations.empty());
  EXPECT_EQ(ref.operations[0].kind, FileOperation::kCreate);
  int creates = 0;
  int groups = 0;
  for (const Operation& op : ref.operations) {
    creates += op.kind == FileOperation::kCreate;
    groups += op.kind == FileOperation::kWrite;
  }
  EXPECT_EQ(creates, 1);
  // Each couple files five groups (the man's line, his zodiac tag, the
  // woman's line, her tag, the table); the child table is one; the search
  // files the known person as one and each match as three (its date, its
  // zodiac line, its table).
  EXPECT_EQ(groups, 2 * 5 + 1 + 1 + 2 * 3);

  // Whatever fails, the file holds a beginning of the whole file that ends
  // where a group ends.
  for (std::size_t n = 2; n <= ref.operations.size(); ++n) {
    const std::string on_disk = ExpectedAfterFault(ref, n).at("partneri.txt");
    EXPECT_EQ(crlf.substr(0, on_disk.size()), on_disk) << "operation " << n;
  }

  CheckEveryFault(keys, ref);
}

// The results file on the real disk, in a folder of its own: names that the
// system refuses are said and asked again, a disk full at once too, and a
// disk that fills up later ends the program with its error, nothing of the
// failed group left behind.
class RealDiskTest : public HardeningTest {};

TEST_F(RealDiskTest, RefusedNamesAreAskedAgainAndAFullDiskEndsTheProgram) {
  const std::string biorhythm = "an1.3.1995\r1.3.1995\r5.4.1995\raa";
  const std::string partner = "bna";
  const std::string couple = "a9.5.1985\r9.5.1985\r ";
  fs::create_directories(dir_ / "folder");
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  struct Refused {
    std::string name;
    std::string said;
  };
  std::vector<Refused> refused = {
      {Name("missing/v.txt"), "priečinok neexistuje."},
      {Name("folder"), "je to priečinok."},
      {Name("fifo"), "nie je to obyčajný súbor."},
  };
  if (fs::exists("/dev/full")) refused.push_back({"/dev/full", "disk je plný."});
  if (fs::exists("/proc/self")) {
    refused.push_back({"/proc/x.txt", "v tomto priečinku sa súbory vytvárať nedajú."});
  }
  for (const std::string& section : {biorhythm, partner}) {
    for (const Refused& r : refused) {
      SCOPED_TRACE((section == partner ? "item B, " : "item A, ") + r.name);
      fs::remove(dir_ / "v.txt");
      const std::string after = section == partner ? couple + "nn" : std::string("nn");
      PosixFiles disk;
      ScriptedConsole asked_again(section + r.name + "\r");
      asked_again.UseFiles(disk);
      EXPECT_THROW(RunProgram(asked_again), KeysExhausted);
      EXPECT_NE(asked_again.Screen().RowText(15).find(r.said), std::string::npos)
          << asked_again.Screen().Dump();
      EXPECT_EQ(asked_again.Screen().WhereY(), 13) << "the name asked again";

      ScriptedConsole console(section + r.name + "\r" + Name("v.txt") + "\r" + after + "c");
      console.SetKeepPages(false);
      console.UseFiles(disk);
      EXPECT_EQ(RunProgram(console), 1);
      EXPECT_EQ(console.KeysLeft(), 0u);
      // The same session in memory, with the good name only.
      ScriptedConsole reference(section + Name("v.txt") + "\r" + after + "c");
      reference.SetKeepPages(false);
      RunProgram(reference);
      EXPECT_EQ(ListOf(dir_), (FolderFiles{{"v.txt", *reference.Disk().Contents(Name("v.txt"))}}));
      EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
      EXPECT_FALSE(fs::exists(dir_ / "missing"));
    }
  }
  // Files of one byte at most (the signal of the limit ignored, as the
  // program ignores it): item A's opening empty line does not fit, so the
  // name is refused as a full disk and no file is left; item B's file opens
  // with nothing, and the limit shows at the couple's first lines, once
  // their screen is dismissed.
  FileSizeLimit limit;
  ASSERT_TRUE(limit.Set(1));
  PosixFiles disk;
  fs::remove(dir_ / "v.txt");
  ScriptedConsole asked_again(biorhythm + Name("v.txt") + "\r");
  asked_again.UseFiles(disk);
  EXPECT_THROW(RunProgram(asked_again), KeysExhausted);
  ScriptedConsole ended(partner + Name("v.txt") + "\r" + couple + "nnc");
  ended.SetKeepPages(false);
  ended.UseFiles(disk);
  std::string report;
  try {
    RunProgram(ended);
  } catch (const RuntimeError& e) {
    report = e.Report();
  }
  const FolderFiles after_partner = ListOf(dir_);
  limit.Restore();
  EXPECT_NE(asked_again.Screen().RowText(15).find("disk je plný."), std::string::npos)
      << asked_again.Screen().Dump();
  EXPECT_EQ(asked_again.Screen().WhereY(), 13) << "the name asked again";
  EXPECT_EQ(report, "Runtime error 101 at ResultsFile.Close.");
  EXPECT_EQ(ended.KeysLeft(), 3u) << "the program went on after the failure";
  EXPECT_EQ(after_partner, (FolderFiles{{"v.txt", ""}})) << "item A's refused file was left";
}

}  // namespace
}  // namespace vlnoskop::hardening
