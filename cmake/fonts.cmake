# The graphics surface's two fonts, turned into C++ tables at build time so
# that the program reads no font file at run time:
#   - the 8 x 8 bitmap font from console-setup-linux's Uni2-VGA8.psf.gz (required);
#   - the stroked font from hershey-fonts-data's futural.jhf (optional: without
#     it the chart's dates fall back to the bitmap font at size 1).
# tools/fontgen, a host program, does the conversion; the generated sources go
# to ${CMAKE_BINARY_DIR}/generated and into VLNOSKOP_GENERATED_SOURCES.

set(VLNOSKOP_BITMAP_FONT "/usr/share/consolefonts/Uni2-VGA8.psf.gz"
    CACHE FILEPATH "PSF1 8x8 console font with a Unicode table (console-setup-linux)")
set(VLNOSKOP_STROKED_FONT "/usr/share/hershey-fonts/futural.jhf"
    CACHE FILEPATH "Hershey .jhf font for the small stroked font (hershey-fonts-data)")

if(NOT EXISTS "${VLNOSKOP_BITMAP_FONT}")
  vlnoskop_missing("the bitmap font ${VLNOSKOP_BITMAP_FONT}" console-setup-linux)
endif()

find_package(ZLIB QUIET)
if(NOT ZLIB_FOUND)
  vlnoskop_missing("zlib, for the font generator" zlib1g-dev)
endif()

add_executable(vlnoskop_fontgen
  ${CMAKE_SOURCE_DIR}/tools/fontgen/fontgen.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/kamenicky.cpp)
target_include_directories(vlnoskop_fontgen PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(vlnoskop_fontgen PRIVATE ${VLNOSKOP_WARNINGS})
target_link_libraries(vlnoskop_fontgen PRIVATE ZLIB::ZLIB)

set(_fonts_dir ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${_fonts_dir})

add_custom_command(
  OUTPUT ${_fonts_dir}/font_bitmap_data.cpp
  COMMAND vlnoskop_fontgen bitmap "${VLNOSKOP_BITMAP_FONT}" ${_fonts_dir}/font_bitmap_data.cpp
  DEPENDS vlnoskop_fontgen "${VLNOSKOP_BITMAP_FONT}"
  COMMENT "Generating the 8x8 bitmap font table"
  VERBATIM)

if(EXISTS "${VLNOSKOP_STROKED_FONT}")
  add_custom_command(
    OUTPUT ${_fonts_dir}/font_stroked_data.cpp
    COMMAND vlnoskop_fontgen stroked "${VLNOSKOP_STROKED_FONT}" ${_fonts_dir}/font_stroked_data.cpp
    DEPENDS vlnoskop_fontgen "${VLNOSKOP_STROKED_FONT}"
    COMMENT "Generating the stroked font table"
    VERBATIM)
else()
  message(WARNING "The stroked font ${VLNOSKOP_STROKED_FONT} is missing (hershey-fonts-data); "
                  "the chart's dates will be drawn in the 8x8 font.")
  add_custom_command(
    OUTPUT ${_fonts_dir}/font_stroked_data.cpp
    COMMAND vlnoskop_fontgen stroked-missing ${_fonts_dir}/font_stroked_data.cpp
    DEPENDS vlnoskop_fontgen
    COMMENT "Generating an empty stroked font table"
    VERBATIM)
endif()

list(APPEND VLNOSKOP_GENERATED_SOURCES
  ${_fonts_dir}/font_bitmap_data.cpp
  ${_fonts_dir}/font_stroked_data.cpp)
