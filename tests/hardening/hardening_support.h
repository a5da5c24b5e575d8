// Shared by the hardening tests: the results files of a run, readable, and a
// folder of its own for the runs on the real disk.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/kamenicky.h"
#include "support/test_files.h"

namespace vlnoskop::hardening {

namespace fs = std::filesystem;

// The files of a folder or of a run kept in memory, by name, with their bytes.
using FolderFiles = testing::FilesByName;
using testing::BytesOf;
using testing::ListOf;
using testing::ReadBytes;

// The file's contents, with "\n" for each CR LF, for readable failures.
inline std::string Readable(const std::string& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    out += bytes[i];
  }
  return KamToUtf8(out);
}

// The first `count` lines (CR LF ended) of a file's bytes.
inline std::string FirstLines(const std::string& bytes, int count) {
  std::size_t end = 0;
  for (int i = 0; i < count; ++i) {
    end = bytes.find("\r\n", end);
    if (end == std::string::npos) return bytes;
    end += 2;
  }
  return bytes.substr(0, end);
}

inline std::string Describe(const FolderFiles& files) {
  if (files.empty()) return "(no file)";
  std::string out;
  for (const auto& [name, bytes] : files) {
    out += "--- " + name + " (" + std::to_string(bytes.size()) + " bytes)\n" + Readable(bytes);
  }
  return out;
}

// A fresh folder for each test.
class HardeningTest : public ::testing::Test {
 protected:
  // A file name inside the folder, as the user types it.
  std::string Name(const std::string& file) const { return folder_.File(file); }

  testing::TempFolder folder_;
  const fs::path& dir_ = folder_.Path();
};

}  // namespace vlnoskop::hardening
