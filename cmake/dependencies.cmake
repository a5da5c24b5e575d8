# The libraries and tools the build needs, each found without stopping at
# the first miss, so that a failed configure names every Debian package to
# install at once (scripts/install-deps installs them all). The build itself
# never installs anything.

set(_vlnoskop_missing "")
set(_vlnoskop_missing_packages "")

# Records a missing piece and the Debian packages (one or more, separated by
# blanks) that provide it.
function(vlnoskop_missing what packages)
  separate_arguments(list UNIX_COMMAND "${packages}")
  list(LENGTH list count)
  if(count GREATER 1)
    set(noun "Debian packages")
  else()
    set(noun "Debian package")
  endif()
  set(_vlnoskop_missing "${_vlnoskop_missing}\n  ${what}: ${noun} ${packages}" PARENT_SCOPE)
  list(APPEND _vlnoskop_missing_packages ${list})
  set(_vlnoskop_missing_packages "${_vlnoskop_missing_packages}" PARENT_SCOPE)
endfunction()

# A pkg-config module as an imported target PkgConfig::<prefix>. Without
# pkg-config nothing can be told about the libraries: only pkgconf is named.
macro(vlnoskop_pkg prefix module package)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${module})
    if(NOT ${prefix}_FOUND)
      vlnoskop_missing("the library ${module} (pkg-config)" ${package})
    endif()
  endif()
endmacro()

# Stops the configure when anything was missing: one line per missing piece,
# then the command that installs them all.
function(vlnoskop_stop_if_missing)
  if(_vlnoskop_missing)
    list(REMOVE_DUPLICATES _vlnoskop_missing_packages)
    list(JOIN _vlnoskop_missing_packages " " packages)
    message(FATAL_ERROR "VLNOSKOP cannot be built, something is missing:${_vlnoskop_missing}\n"
                        "To install what is missing:\n  sudo apt-get install ${packages}\n"
                        "(or scripts/install-deps, which installs everything that building, "
                        "testing and packaging VLNOSKOP use)")
  endif()
endfunction()

find_package(PkgConfig QUIET)
if(NOT PKG_CONFIG_FOUND)
  vlnoskop_missing("pkg-config" pkgconf)
endif()
# The terminal edition's libraries; the web edition (emscripten) has no
# terminal and needs none of them.
if(NOT VLNOSKOP_WEB)
  vlnoskop_pkg(NCURSESW ncursesw libncurses-dev)
  vlnoskop_pkg(SIXEL libsixel libsixel-dev)
  vlnoskop_pkg(PNG libpng libpng-dev)
endif()

# The man page is installed compressed.
find_program(VLNOSKOP_GZIP gzip)
if(NOT VLNOSKOP_GZIP)
  vlnoskop_missing("gzip" gzip)
endif()

if(VLNOSKOP_TESTS)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    vlnoskop_missing("GoogleTest (VLNOSKOP_TESTS)" libgtest-dev)
  endif()
  # The end-to-end tests run the real binary in a terminal of tmux; the build
  # does not need it.
  find_program(VLNOSKOP_TMUX tmux)
  if(NOT VLNOSKOP_TMUX)
    message(WARNING "tmux is missing (Debian package tmux): the end-to-end tests (ctest -L e2e) "
                    "will fail.")
  endif()
endif()

if(VLNOSKOP_BENCH)
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    vlnoskop_missing("Google Benchmark (VLNOSKOP_BENCH)" libbenchmark-dev)
  endif()
endif()

if(VLNOSKOP_FUZZ)
  # libFuzzer comes with clang's runtime libraries, a package of its own.
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles(
    "#include <cstddef>
#include <cstdint>
extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }"
    VLNOSKOP_HAVE_LIBFUZZER)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_QUIET)
  if(NOT VLNOSKOP_HAVE_LIBFUZZER)
    vlnoskop_missing("libFuzzer for ${CMAKE_CXX_COMPILER} (VLNOSKOP_FUZZ)" "clang libclang-rt-dev")
  endif()
endif()

# cmake/fonts.cmake adds the fonts and zlib, then CMakeLists.txt calls
# vlnoskop_stop_if_missing().
