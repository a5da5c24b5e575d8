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

if(CMAKE_CROSSCOMPILING)
  vlnoskop_host_tool(fontgen)
else()
  # It reads the gzip-compressed console font (the host project finds its
  # own).
  find_package(ZLIB QUIET)
  if(NOT ZLIB_FOUND)
    vlnoskop_missing("zlib, for the font generator" zlib1g-dev)
  endif()
  vlnoskop_host_tool(fontgen LIBRARIES ZLIB::ZLIB)
endif()

set(_fonts_dir ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${_fonts_dir})

add_custom_command(
  OUTPUT ${_fonts_dir}/font_bitmap_data.cpp
  COMMAND ${VLNOSKOP_FONTGEN} bitmap "${VLNOSKOP_BITMAP_FONT}" ${_fonts_dir}/font_bitmap_data.cpp
  DEPENDS ${VLNOSKOP_FONTGEN_TARGET} "${VLNOSKOP_BITMAP_FONT}"
  COMMENT "Generating the 8x8 bitmap font table"
  VERBATIM)

if(EXISTS "${VLNOSKOP_STROKED_FONT}")
  add_custom_command(
    OUTPUT ${_fonts_dir}/font_stroked_data.cpp
    COMMAND ${VLNOSKOP_FONTGEN} stroked "${VLNOSKOP_STROKED_FONT}" ${_fonts_dir}/font_stroked_data.cpp
    DEPENDS ${VLNOSKOP_FONTGEN_TARGET} "${VLNOSKOP_STROKED_FONT}"
    COMMENT "Generating the stroked font table"
    VERBATIM)
else()
  message(WARNING "The stroked font ${VLNOSKOP_STROKED_FONT} is missing (hershey-fonts-data); "
                  "the chart's dates will be drawn in the 8x8 font.")
  add_custom_command(
    OUTPUT ${_fonts_dir}/font_stroked_data.cpp
    COMMAND ${VLNOSKOP_FONTGEN} stroked-missing ${_fonts_dir}/font_stroked_data.cpp
    DEPENDS ${VLNOSKOP_FONTGEN_TARGET}
    COMMENT "Generating an empty stroked font table"
    VERBATIM)
endif()

list(APPEND VLNOSKOP_GENERATED_SOURCES
  ${_fonts_dir}/font_bitmap_data.cpp
  ${_fonts_dir}/font_stroked_data.cpp)

# The web page's text screen: the VGA 8 x 16 font (console-setup-linux), and
# for the PC's signs its Latin set lacks (card suits, faces, half blocks) the
# same family's font with the full set of them.
set(VLNOSKOP_TEXT_FONT "/usr/share/consolefonts/Uni2-VGA16.psf.gz"
    CACHE FILEPATH "PSF1 8x16 console font with a Unicode table (console-setup-linux)")
set(VLNOSKOP_TEXT_FONT_MORE "/usr/share/consolefonts/FullGreek-VGA16.psf.gz"
    CACHE FILEPATH "PSF1 8x16 console font of the same family for the signs the first lacks")
foreach(font IN ITEMS "${VLNOSKOP_TEXT_FONT}" "${VLNOSKOP_TEXT_FONT_MORE}")
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "The text font ${font} is missing; "
                        "install console-setup-linux (scripts/install-deps).")
  endif()
endforeach()
add_custom_command(
  OUTPUT ${_fonts_dir}/text_font_data.cpp
  COMMAND ${VLNOSKOP_FONTGEN} text16 "${VLNOSKOP_TEXT_FONT}" "${VLNOSKOP_TEXT_FONT_MORE}"
          ${_fonts_dir}/text_font_data.cpp
  DEPENDS ${VLNOSKOP_FONTGEN_TARGET} "${VLNOSKOP_TEXT_FONT}" "${VLNOSKOP_TEXT_FONT_MORE}"
  COMMENT "Generating the 8x16 text font table"
  VERBATIM)
# The web page's text font belongs to the web layer alone.
set(VLNOSKOP_WEB_GENERATED_SOURCES ${_fonts_dir}/text_font_data.cpp)
