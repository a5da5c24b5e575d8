#include "web/web_files.h"

#include <emscripten.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "web/page_pixels.h"

namespace vlnoskop {

namespace {

// JavaScript bodies, as JavaScript is written.
// clang-format off
EM_JS(void, PageFilesBegin, (), { Module.vlnoskopFileList = []; });
EM_JS(void, PageFileAdd,
      (const char* name, int open, int interrupted, const char* download_name,
       const char* copy_name, int size, int version, int shortened),
      {
        Module.vlnoskopFileList.push({
          name : UTF8ToString(name),
          open : open !== 0,
          interrupted : interrupted !== 0,
          downloadName : UTF8ToString(download_name),
          copyName : UTF8ToString(copy_name),
          size : size,
          version : version,
          shortened : shortened,
        });
      });
EM_JS(void, PageFilesEnd, (), { Module.vlnoskopFiles(Module.vlnoskopFileList); });
// clang-format on

// A file as last handed over (by the change that made it so, never a copy of
// its bytes: a results file grows by a group at every key), and the number of
// that state of it: the page asks for the bytes of a state when it needs
// them, not at every change.
struct Published {
  std::string name;
  std::uint64_t change = 0;
  bool open = false;
  bool interrupted = false;
  int version = 0;
  std::size_t size = 0;
  // The file's shortening mark (MemoryFiles::File::shortened), numbered for
  // the page: while it stays, the file only grew.
  int shortened = 0;
};

// The files kept from a page that was left while the program wrote them:
// they hold what was written up to then, and are never offered as whole,
// until the program writes them anew.
std::set<std::string, std::less<>>& Interrupted() {
  static std::set<std::string, std::less<>> names;
  return names;
}

std::string& Room() {
  static std::string room;
  return room;
}

}  // namespace

MemoryFiles& VisitFiles() {
  static MemoryFiles files;
  return files;
}

void PublishResultsFiles() {
  // The names, contents and states as last handed over: a file emptied by a
  // new Create and refilled to the same length is a new file too.
  static std::vector<Published> published;
  static int last_version = 0;
  MemoryFiles& visit = VisitFiles();
  const std::vector<MemoryFiles::File>& files = visit.List();
  for (const MemoryFiles::File& f : files) {
    if (visit.IsOpen(f.name)) Interrupted().erase(f.name);
  }
  const auto interrupted = [](const std::string& name) { return Interrupted().contains(name); };
  const auto same_state = [&](const MemoryFiles::File& f, const Published& p) {
    return f.name == p.name && f.change == p.change && visit.IsOpen(f.name) == p.open &&
           interrupted(f.name) == p.interrupted;
  };
  bool same = files.size() == published.size();
  for (std::size_t i = 0; same && i < files.size(); ++i) same = same_state(files[i], published[i]);
  if (same) return;
  std::vector<Published> now;
  now.reserve(files.size());
  for (const MemoryFiles::File& f : files) {
    const auto was = std::find_if(published.begin(), published.end(),
                                  [&](const Published& p) { return p.name == f.name; });
    const int version =
        was != published.end() && same_state(f, *was) ? was->version : ++last_version;
    now.push_back(Published{f.name, f.change, visit.IsOpen(f.name), interrupted(f.name), version,
                            f.bytes.size(), static_cast<int>(f.shortened)});
  }
  published = std::move(now);
  PageFilesBegin();
  for (const Published& p : published) {
    const bool whole = !p.open && !p.interrupted;
    const std::string download = DownloadName(p.name, whole);
    const std::string copy = Utf8CopyName(p.name, whole);
    PageFileAdd(p.name.c_str(), p.open ? 1 : 0, p.interrupted ? 1 : 0, download.c_str(),
                copy.c_str(), static_cast<int>(p.size), p.version, p.shortened);
  }
  PageFilesEnd();
}

const std::string* ResultsFileBytes(std::string_view name) {
  for (const MemoryFiles::File& f : VisitFiles().List()) {
    if (f.name == name) return &f.bytes;
  }
  return nullptr;
}

std::uint8_t* StoredFileRoom(std::size_t size) {
  Room().assign(size, '\0');
  return reinterpret_cast<std::uint8_t*>(Room().data());
}

void KeepStoredFile(std::string_view name, bool complete) {
  MemoryFiles& files = VisitFiles();
  const Files::Opened opened = files.Create(name);
  if (!opened.error.Failed()) {
    files.Write(opened.handle, Room());
    files.Close(opened.handle);
    if (complete) {
      Interrupted().erase(std::string(name));
    } else {
      Interrupted().emplace(name);
    }
  }
  Room().clear();
  Room().shrink_to_fit();
}

bool DeleteResultsFile(std::string_view name) {
  MemoryFiles& files = VisitFiles();
  if (files.IsOpen(name) || !files.Contents(name)) return false;
  files.Remove(name);
  Interrupted().erase(std::string(name));
  PublishResultsFiles();
  return true;
}

}  // namespace vlnoskop
