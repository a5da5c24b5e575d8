// Files for tests: the bytes of a file on disk, a fresh folder of one's own,
// and the results files that a scripted run kept in memory.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/memory_files.h"

namespace vlnoskop::testing {

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vlnoskop-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // A name inside the folder, as the user would type it.
  std::string File(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Files by name with their bytes: a folder's, or those kept in memory.
using FilesByName = std::map<std::string, std::string>;

inline FilesByName ListOf(const MemoryFiles& files) {
  FilesByName out;
  for (const MemoryFiles::File& file : files.List()) out[file.name] = file.bytes;
  return out;
}

inline FilesByName ListOf(const std::filesystem::path& folder) {
  FilesByName out;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) out[entry.path().filename().string()] = ReadBytes(entry.path());
  }
  return out;
}

// The bytes of a results file kept in memory; a missing file fails the test
// with its name.
inline std::string BytesOf(const MemoryFiles& files, std::string_view name) {
  if (const auto bytes = files.Contents(name)) return *bytes;
  throw std::runtime_error("no results file " + std::string(name));
}

}  // namespace vlnoskop::testing
