#include "web/web_files.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/kamenicky.h"
#include "web/page_pixels.h"

namespace vlnoskop {

namespace {

// JavaScript bodies, as JavaScript is written.
// clang-format off
EM_JS(void, PageFilesBegin, (), { Module.vlnoskopFileList = []; });
EM_JS(void, PageFileAdd,
      (const char* name, const char* download_name, const char* copy_name, const char* bytes,
       int size, const char* utf8, int utf8_size),
      {
        Module.vlnoskopFileList.push({
          name : UTF8ToString(name),
          downloadName : UTF8ToString(download_name),
          copyName : UTF8ToString(copy_name),
          bytes : HEAPU8.slice(bytes, bytes + size),
          utf8 : HEAPU8.slice(utf8, utf8 + utf8_size),
        });
      });
EM_JS(void, PageFilesEnd, (), { Module.vlnoskopFiles(Module.vlnoskopFileList); });
// clang-format on

}  // namespace

MemoryFiles& VisitFiles() {
  static MemoryFiles files;
  return files;
}

void PublishResultsFiles() {
  // The names and contents as last handed over: a file emptied by a new
  // Create and refilled to the same length is a new file too.
  static std::vector<MemoryFiles::File> published;
  const std::vector<MemoryFiles::File>& files = VisitFiles().List();
  bool same = files.size() == published.size();
  for (std::size_t i = 0; same && i < files.size(); ++i) {
    same = files[i].name == published[i].name && files[i].bytes == published[i].bytes;
  }
  if (same) return;
  published = files;
  PageFilesBegin();
  for (const MemoryFiles::File& f : files) {
    const std::string download = DownloadName(f.name);
    const std::string copy = Utf8CopyName(f.name);
    const std::string utf8 = KamToUtf8(f.bytes);
    PageFileAdd(f.name.c_str(), download.c_str(), copy.c_str(), f.bytes.data(),
                static_cast<int>(f.bytes.size()), utf8.data(), static_cast<int>(utf8.size()));
  }
  PageFilesEnd();
}

}  // namespace vlnoskop
