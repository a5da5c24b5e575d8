// The two ways the terminal itself can fail the program.
#pragma once

#include <exception>
#include <stdexcept>

namespace vlnoskop {

// The terminal hung up or its input ended: nothing more can be read.
struct TerminalGone : std::exception {
  const char* what() const noexcept override { return "the terminal has gone away"; }
};

// The terminal cannot be used (an unknown terminal type, for instance).
struct TerminalStartError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace vlnoskop
