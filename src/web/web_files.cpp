#include "web/web_files.h"

#include <emscripten.h>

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
       const char* copy_name, const char* bytes, int size),
      {
        Module.vlnoskopFileList.push({
          name : UTF8ToString(name),
          open : open !== 0,
          interrupted : interrupted !== 0,
          downloadName : UTF8ToString(download_name),
          copyName : UTF8ToString(copy_name),
          bytes : HEAPU8.slice(bytes, bytes + size),
        });
      });
EM_JS(void, PageFilesEnd, (), { Module.vlnoskopFiles(Module.vlnoskopFileList); });
// clang-format on

struct Published {
  MemoryFiles::File file;
  bool open = false;
  bool interrupted = false;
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
  MemoryFiles& visit = VisitFiles();
  const std::vector<MemoryFiles::File>& files = visit.List();
  for (const MemoryFiles::File& f : files) {
    if (visit.IsOpen(f.name)) Interrupted().erase(f.name);
  }
  const auto interrupted = [](const std::string& name) { return Interrupted().contains(name); };
  bool same = files.size() == published.size();
  for (std::size_t i = 0; same && i < files.size(); ++i) {
    same = files[i].name == published[i].file.name && files[i].bytes == published[i].file.bytes &&
           visit.IsOpen(files[i].name) == published[i].open &&
           interrupted(files[i].name) == published[i].interrupted;
  }
  if (same) return;
  published.clear();
  PageFilesBegin();
  for (const MemoryFiles::File& f : files) {
    const bool open = visit.IsOpen(f.name);
    const bool cut = interrupted(f.name);
    published.push_back(Published{f, open, cut});
    const std::string download = DownloadName(f.name, !open && !cut);
    const std::string copy = Utf8CopyName(f.name, !open && !cut);
    // The page makes the UTF-8 copy itself, when it is asked for.
    PageFileAdd(f.name.c_str(), open ? 1 : 0, cut ? 1 : 0, download.c_str(), copy.c_str(),
                f.bytes.data(), static_cast<int>(f.bytes.size()));
  }
  PageFilesEnd();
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
