// Shared by the hardening tests: a private folder per test, the files in it,
// and whole sessions of the program run on the scripted console.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/kamenicky.h"
#include "platform/results_file.h"
#include "support/fresh_folder_test.h"

namespace vlnoskop::hardening {

namespace fs = std::filesystem;

// The regular files of a folder, by name, with their bytes.
using FolderFiles = std::map<std::string, std::string>;

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline FolderFiles ReadFolder(const fs::path& folder) {
  FolderFiles files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadBytes(entry.path());
  }
  return files;
}

// The file's contents, with "\n" for each CR LF, for readable failures.
inline std::string Readable(const std::string& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    out += bytes[i];
  }
  return KamToUtf8(out);
}

inline std::string Describe(const FolderFiles& files) {
  if (files.empty()) return "(no file)";
  std::string out;
  for (const auto& [name, bytes] : files) {
    out += "--- " + name + " (" + std::to_string(bytes.size()) + " bytes)\n" + Readable(bytes);
  }
  return out;
}

// A fresh folder for each test; no file fault is left behind.
class HardeningTest : public testing::FreshFolderTest {
 protected:
  HardeningTest() : FreshFolderTest("vlnoskop-hardening") {}

  // Empties the folder between two runs of one test.
  void ClearFolder() {
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
  }

  // A file name inside the folder, as the user types it.
  std::string Name(const std::string& file) const { return (dir_ / file).string(); }
};

}  // namespace vlnoskop::hardening
