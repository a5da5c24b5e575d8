#include "web/web_files.h"

#include <dirent.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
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

struct StoredFile {
  std::string utf8_name;
  std::string bytes;  // Kamenický, CR LF, as written
};

std::vector<StoredFile> CurrentFiles() {
  std::vector<StoredFile> files;
  DIR* dir = opendir(".");
  if (dir == nullptr) return files;
  while (const dirent* entry = readdir(dir)) {
    struct stat st {};
    if (stat(entry->d_name, &st) != 0 || !S_ISREG(st.st_mode)) continue;
    StoredFile f{entry->d_name, {}};
    if (std::FILE* in = std::fopen(entry->d_name, "rb")) {
      char buf[4096];
      std::size_t n = 0;
      while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) f.bytes.append(buf, n);
      std::fclose(in);
    }
    files.push_back(std::move(f));
  }
  closedir(dir);
  return files;
}

}  // namespace

void PublishResultsFiles() {
  static std::string last_signature;
  const std::vector<StoredFile> files = CurrentFiles();
  std::string signature;
  for (const StoredFile& f : files) {
    signature += f.utf8_name + '\0' + std::to_string(f.bytes.size()) + '\0';
  }
  if (signature == last_signature) return;
  last_signature = signature;
  PageFilesBegin();
  for (const StoredFile& f : files) {
    const std::string download = DownloadName(f.utf8_name);
    const std::string copy = Utf8CopyName(f.utf8_name);
    const std::string utf8 = KamToUtf8(f.bytes);
    PageFileAdd(f.utf8_name.c_str(), download.c_str(), copy.c_str(), f.bytes.data(),
                static_cast<int>(f.bytes.size()), utf8.data(), static_cast<int>(utf8.size()));
  }
  PageFilesEnd();
}

}  // namespace vlnoskop
