# The text catalogue, turned into C++ tables at build time so that the
# program reads no catalogue file at run time:
#   1. xgettext extracts the template of every text from the sources (the
#      Slovak texts, as the markers of platform/texts.h hand them over);
#   2. msgfmt --check compiles each language's po/LANG.po;
#   3. tools/textgen, a host program, checks each language against the
#      template (every text translated, its letters in the code page, its
#      width) and writes the tables; a fault stops the build.
# A new language is a new po/LANG.po: it is found here, and chosen by its
# code. make update-po merges the current template into every PO file.

find_program(VLNOSKOP_XGETTEXT xgettext)
find_program(VLNOSKOP_MSGFMT msgfmt)
find_program(VLNOSKOP_MSGMERGE msgmerge)
if(NOT VLNOSKOP_XGETTEXT OR NOT VLNOSKOP_MSGFMT OR NOT VLNOSKOP_MSGMERGE)
  vlnoskop_missing("the translation tools xgettext, msgfmt and msgmerge" gettext)
endif()

vlnoskop_host_tool(textgen)

set(_texts_dir ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${_texts_dir})
set(VLNOSKOP_TEXTS_TEMPLATE ${_texts_dir}/vlnoskop.pot)

# The texts of the program's own layers (not of the tests).
file(GLOB_RECURSE _text_sources CONFIGURE_DEPENDS
  RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(SORT _text_sources)
add_custom_command(
  OUTPUT ${VLNOSKOP_TEXTS_TEMPLATE}
  COMMAND ${VLNOSKOP_XGETTEXT} --from-code=UTF-8 --language=C++ --no-wrap --sort-by-file
          --package-name=vlnoskop --msgid-bugs-address=vlnoskop@users.noreply.github.com
          -k -kTr -kTextKey -kTrIn:1c,2 "-kTrInField:1c,2,\"exact width\""
          "-kTrField:1,\"exact width\"" "-kFieldKey:1,\"exact width\"" "-kWrappedKey:1,\"wrapped\""
          "-kTrEnglish:1,\"English text (the msgid is the English; the Slovak edition shows it as it is): lines of at most 79 columns\""
          "-kTrMessage:1,\"English message (the msgid is the English; the Slovak edition says it as it is): one line\""
          "-kEnglishKey:1,\"English text (the msgid is the English; the Slovak edition shows it as it is): lines of at most 79 columns\""
          -o ${VLNOSKOP_TEXTS_TEMPLATE} ${_text_sources}
  DEPENDS ${_text_sources}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Extracting the texts' template"
  VERBATIM)

file(GLOB _po_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
list(SORT _po_files)
set(_catalogues "")
set(_textgen_args "")
set(VLNOSKOP_LANGUAGE_CODES sk)
foreach(po IN LISTS _po_files)
  get_filename_component(code ${po} NAME_WE)
  set(mo ${_texts_dir}/${code}.mo)
  add_custom_command(
    OUTPUT ${mo}
    COMMAND ${VLNOSKOP_MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling po/${code}.po"
    VERBATIM)
  list(APPEND _catalogues ${mo})
  list(APPEND _textgen_args ${code}=${mo})
  list(APPEND VLNOSKOP_LANGUAGE_CODES ${code})
endforeach()

file(MAKE_DIRECTORY ${_texts_dir}/platform)
add_custom_command(
  OUTPUT ${_texts_dir}/texts_data.cpp ${_texts_dir}/platform/texts_languages.h
  COMMAND ${VLNOSKOP_TEXTGEN} ${VLNOSKOP_TEXTS_TEMPLATE} ${_texts_dir}/texts_data.cpp
          --languages=${_texts_dir}/platform/texts_languages.h ${_textgen_args}
  DEPENDS ${VLNOSKOP_TEXTGEN_TARGET} ${VLNOSKOP_TEXTS_TEMPLATE} ${_catalogues}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Generating the text catalogue"
  VERBATIM)
list(APPEND VLNOSKOP_GENERATED_SOURCES ${_texts_dir}/texts_data.cpp
  ${_texts_dir}/platform/texts_languages.h)
# platform/texts_languages.h, for the layers above the platform.
set(VLNOSKOP_GENERATED_INCLUDE_DIR ${_texts_dir})

# For the translators: the current template merged into every PO file (new
# texts come in empty, changed ones as fuzzy), sorted as the sources are.
set(_merges "")
foreach(po IN LISTS _po_files)
  list(APPEND _merges COMMAND ${VLNOSKOP_MSGMERGE} --quiet --update --backup=none --no-wrap
       --sort-by-file ${po} ${VLNOSKOP_TEXTS_TEMPLATE})
endforeach()
add_custom_target(update-po ${_merges} DEPENDS ${VLNOSKOP_TEXTS_TEMPLATE}
  COMMENT "Merging the texts' template into po/*.po" VERBATIM)
