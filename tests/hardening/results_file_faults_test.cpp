// Every operation on a results file fails in turn, along whole sessions of
// both sections run from the main menu: the program must end at once with
// the runtime error of that operation, and the folder must hold exactly the
// groups of lines that were complete before the failure.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "hardening/hardening_support.h"
#include "platform/results_file.h"
#include "platform/runtime_error.h"
#include "platform/scripted_console.h"
#include "shell/program.h"

namespace vlnoskop::hardening {
namespace {

// One file operation of an unfaulted run, as the fault hook saw it.
struct Operation {
  std::string kind;       // "create", "append", "write" or "close"
  FolderFiles before;     // the folder just before the operation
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
  int operations = 0;  // hook calls, the failed one included
  std::size_t keys_left = 0;
  FolderFiles after;
};

bool IsOpening(std::string_view kind) {
  return kind == "create" || kind == "append";
}

// The DOS error numbers the failures are given here, as the real causes
// would give them: a name that may not be created, a file gone before it is
// reopened, a full disk.
int FaultCode(std::string_view kind) {
  if (kind == "create") return dos_error::kAccessDenied;
  if (kind == "append") return dos_error::kFileNotFound;
  return dos_error::kDiskWriteError;
}

std::string PlaceOf(std::string_view kind) {
  if (kind == "create") return "ResultsFile.Create";
  if (kind == "append") return "ResultsFile.Append";
  if (kind == "write") return "ResultsFile.Write";
  return "ResultsFile.Close";
}

std::string Kinds(const std::vector<Operation>& operations) {
  std::string out;
  for (const Operation& op : operations) out += (out.empty() ? "" : " ") + op.kind;
  return out;
}

// The first `count` lines (CR LF ended) of a file's bytes.
std::string FirstLines(const std::string& bytes, int count) {
  std::size_t end = 0;
  for (int i = 0; i < count; ++i) {
    end = bytes.find("\r\n", end);
    if (end == std::string::npos) return bytes;
    end += 2;
  }
  return bytes.substr(0, end);
}

class ResultsFileFaultTest : public HardeningTest {
 protected:
  // The session without faults; the hook only watches.
  ReferenceRun Record(const std::string& keys) {
    ReferenceRun ref;
    ScriptedConsole console(keys);
    console.SetKeepPages(false);
    ResultsFile::SetFaultHook([&](const char* kind) {
      ref.operations.push_back({kind, ReadFolder(dir_), console.KeysLeft()});
      return 0;
    });
    ref.status = RunProgram(console);
    ResultsFile::SetFaultHook(nullptr);
    ref.after = ReadFolder(dir_);
    ref.keys_left = console.KeysLeft();
    return ref;
  }

  // The same session with operation number `failing` (from 1) failing.
  FaultedRun RunWithFault(const std::string& keys, int failing) {
    FaultedRun run;
    ScriptedConsole console(keys);
    console.SetKeepPages(false);
    ResultsFile::SetFaultHook(
        [&](const char* kind) { return ++run.operations == failing ? FaultCode(kind) : 0; });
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
    ResultsFile::SetFaultHook(nullptr);
    run.keys_left = console.KeysLeft();
    run.after = ReadFolder(dir_);
    return run;
  }

  // What the folder holds when operation n (from 1) fails. Every group of
  // lines is written between an opening (create, or append) and a close,
  // and only a closed group counts: a failed opening leaves the folder as
  // it was, a failed write or close leaves it as it was right after the
  // group's opening, without any line of the unfinished group.
  static FolderFiles ExpectedAfterFault(const ReferenceRun& ref, std::size_t n) {
    std::size_t i = n - 1;
    if (IsOpening(ref.operations[i].kind)) return ref.operations[i].before;
    while (i > 0 && !IsOpening(ref.operations[i].kind)) --i;
    EXPECT_TRUE(IsOpening(ref.operations[i].kind)) << "a write or close before any opening";
    return ref.operations[i + 1].before;
  }

  // Every group is an opening, writes and a close; the session leaves no
  // file open. A file created and not written to may be reopened for
  // appending without a close of its own (the partner section keeps the
  // file it creates open until the first group is appended).
  static void ExpectWholeGroups(const ReferenceRun& ref) {
    bool open = false;
    bool written = false;
    for (std::size_t i = 0; i < ref.operations.size(); ++i) {
      const std::string& kind = ref.operations[i].kind;
      if (IsOpening(kind)) {
        EXPECT_FALSE(open && written) << "operation " << i + 1 << " reopens an unfinished group";
        open = true;
        written = false;
      } else {
        EXPECT_TRUE(open) << "operation " << i + 1 << " (" << kind << ") on a closed file";
        if (kind == "write") written = true;
        if (kind == "close") open = false;
      }
    }
    EXPECT_FALSE(open) << "the session ends with the file open";
  }

  // Runs the session once for every one of its file operations, that one
  // failing, and checks the error, the end and the folder of each.
  void CheckEveryFault(const std::string& keys, const ReferenceRun& ref) {
    for (std::size_t n = 1; n <= ref.operations.size(); ++n) {
      const std::string& kind = ref.operations[n - 1].kind;
      SCOPED_TRACE("operation " + std::to_string(n) + " of " +
                   std::to_string(ref.operations.size()) + " fails (" + kind + ")");
      ClearFolder();
      const FaultedRun run = RunWithFault(keys, static_cast<int>(n));
      ASSERT_TRUE(run.raised) << "no runtime error";
      EXPECT_EQ(run.code, FaultCode(kind));
      EXPECT_EQ(run.place, PlaceOf(kind));
      EXPECT_EQ(run.report,
                "Runtime error " + std::to_string(FaultCode(kind)) + " at " + PlaceOf(kind) + ".");
      EXPECT_EQ(run.operations, static_cast<int>(n)) << "a file operation after the failed one";
      EXPECT_EQ(run.keys_left, ref.operations[n - 1].keys_left)
          << "the program went on after the failure";
      const FolderFiles expected = ExpectedAfterFault(ref, n);
      EXPECT_EQ(run.after, expected) << "on disk:\n"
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
  const std::string keys = BiorhythmSession(Name("vysledky.txt"));
  const ReferenceRun ref = Record(keys);
  ASSERT_EQ(ref.status, 1);
  ASSERT_EQ(ref.keys_left, 0u);
  ExpectWholeGroups(ref);

  // The first run: the file is created with its empty line, reopened for
  // each page summary, and closed after the three closing empty lines.
  ASSERT_GE(ref.operations.size(), 29u);
  const std::vector<Operation> first(ref.operations.begin(), ref.operations.begin() + 28);
  std::string expected_kinds = "create write close append";
  for (int i = 0; i < 15; ++i) expected_kinds += " write";
  expected_kinds += " close append";
  for (int i = 0; i < 6; ++i) expected_kinds += " write";
  expected_kinds += " close";
  EXPECT_EQ(Kinds(first), expected_kinds);

  // The file of the first run is the worked example, byte for byte; the
  // second run replaces it.
  ASSERT_EQ(ref.operations[28].kind, "create");
  const std::string example =
      ReadBytes(std::string(VLNOSKOP_TEST_DATA) + "/biorhythm/example_1995.txt");
  EXPECT_EQ(ref.operations[28].before, (FolderFiles{{"vysledky.txt", example}}));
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

  // A failure anywhere in the first run leaves no file, the empty file, its
  // empty line or the first page summary: the groups complete so far.
  std::set<std::string> states;
  for (std::size_t n = 1; n <= 28; ++n) {
    const FolderFiles files = ExpectedAfterFault(ref, n);
    states.insert(files.empty() ? "(none)" : files.at("vysledky.txt"));
  }
  EXPECT_EQ(states,
            (std::set<std::string>{"(none)", "", FirstLines(example, 1), FirstLines(example, 16)}));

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
  const std::string keys = PartnerSession(Name("partneri.txt"));
  const ReferenceRun ref = Record(keys);
  ASSERT_EQ(ref.status, 1);
  ASSERT_EQ(ref.keys_left, 0u);
  ExpectWholeGroups(ref);

  // The whole file, byte for byte, and one create for the visit: everything
  // after it is appended group by group.
  const std::string whole =
      Utf8ToKam(ReadBytes(std::string(VLNOSKOP_TEST_DATA) + "/partner/whole_visit.txt"));
  std::string crlf;
  for (char c : whole) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  EXPECT_EQ(ref.after, (FolderFiles{{"partneri.txt", crlf}}));
  ASSERT_FALSE(ref.operations.empty());
  EXPECT_EQ(ref.operations[0].kind, "create");
  int creates = 0;
  int groups = 0;
  for (const Operation& op : ref.operations) {
    creates += op.kind == "create";
    groups += op.kind == "close";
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

// A group too long for the file's buffer has partly reached the disk when a
// later write or its close fails; the file is cut back to the groups before.
TEST_F(ResultsFileFaultTest, AFailedGroupIsCutBackEvenWhenPartOfItReachedTheDisk) {
  const std::string line(79, 'x');
  for (const char* failing : {"write", "close"}) {
    SCOPED_TRACE(failing);
    ClearFolder();
    ResultsFile file;
    file.Create(Name("v.txt"));
    file.WriteLn("prvá skupina"_kam);
    file.Close();
    const std::string first_group = ReadBytes(dir_ / "v.txt");
    file.Append();
    for (int i = 0; i < 1000; ++i) file.WriteLn(line);
    ASSERT_GT(ReadBytes(dir_ / "v.txt").size(), first_group.size() + 4096)
        << "the group should be partly on disk already";
    const std::string kind = failing;
    ResultsFile::SetFaultHook(
        [kind](const char* op) { return op == kind ? dos_error::kDiskWriteError : 0; });
    try {
      if (kind == "write") file.WriteLn(line);
      file.Close();
      ADD_FAILURE() << "no runtime error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.Code(), dos_error::kDiskWriteError);
      EXPECT_EQ(e.Place(), kind == "write" ? "ResultsFile.Write" : "ResultsFile.Close");
    }
    ResultsFile::SetFaultHook(nullptr);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ReadBytes(dir_ / "v.txt"), first_group);
  }
}

// A results file that the system refuses: the program ends with the error
// of the real cause, and nothing is left on disk.
TEST_F(ResultsFileFaultTest, RealFailuresOfTheResultsFileInBothSections) {
  struct Case {
    std::string before_name;  // the keys from the main menu to the file name
    std::string name;
    std::string after_name;  // the keys up to the failing operation
    int code;
    std::string place;
  };
  fs::create_directories(dir_ / "folder");
  const std::string biorhythm = "an1.3.1995\r1.3.1995\r5.4.1995\raa";
  const std::string partner = "bna";
  // The create fails as soon as the name is typed; a full disk shows when
  // the first group is closed: page 1's summary, before its chart question,
  // or the couple's first lines, once their screen is dismissed.
  const std::vector<Case> cases = {
      {biorhythm, Name("missing/v.txt"), "", dos_error::kPathNotFound, "ResultsFile.Create"},
      {biorhythm, Name("folder"), "", dos_error::kAccessDenied, "ResultsFile.Create"},
      {biorhythm, "/dev/full", "", dos_error::kDiskWriteError, "ResultsFile.Close"},
      {partner, Name("missing/v.txt"), "", dos_error::kPathNotFound, "ResultsFile.Create"},
      {partner, Name("folder"), "", dos_error::kAccessDenied, "ResultsFile.Create"},
      {partner, "/dev/full", "a9.5.1985\r9.5.1985\r ", dos_error::kDiskWriteError,
       "ResultsFile.Close"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.before_name == partner ? "item B, " : "item A, ") + c.name);
    if (c.name == "/dev/full" && !fs::exists("/dev/full")) continue;
    ScriptedConsole console(c.before_name + c.name + "\r" + c.after_name + "nnc");
    console.SetKeepPages(false);
    try {
      RunProgram(console);
      ADD_FAILURE() << "no runtime error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.Code(), c.code);
      EXPECT_EQ(e.Place(), c.place);
      EXPECT_EQ(e.Report(), "Runtime error " + std::to_string(c.code) + " at " + c.place + ".");
    }
    EXPECT_EQ(console.KeysLeft(), 3u) << "the program went on after the failure";
    EXPECT_EQ(ReadFolder(dir_), FolderFiles{});
    EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  }
}

}  // namespace
}  // namespace vlnoskop::hardening
