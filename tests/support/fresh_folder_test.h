// A test fixture with a fresh folder of its own for results files, removed
// afterwards, and no file fault left behind for the next test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/results_file.h"

namespace vlnoskop::testing {

class FreshFolderTest : public ::testing::Test {
 protected:
  explicit FreshFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}

  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           (prefix_ + "-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    ResultsFile::SetFaultHook(nullptr);
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path dir_;

 private:
  std::string prefix_;
};

}  // namespace vlnoskop::testing
