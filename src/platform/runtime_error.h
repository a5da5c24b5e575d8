// A failed file operation ends the program with "Runtime error N at P.":
// N is the DOS error number (it becomes the exit status), P the place.
#pragma once

#include <stdexcept>
#include <string>

namespace vlnoskop {

namespace dos_error {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kDiskWriteError = 101;
inline constexpr int kFileNotOpen = 103;
}  // namespace dos_error

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int code, std::string place)
      : std::runtime_error("Runtime error " + std::to_string(code) + " at " + place + "."),
        code_(code),
        place_(std::move(place)) {}

  int Code() const { return code_; }
  const std::string& Place() const { return place_; }
  // "Runtime error N at P."
  std::string Report() const { return what(); }

 private:
  int code_;
  std::string place_;
};

}  // namespace vlnoskop
