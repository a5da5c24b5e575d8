# vlnoskop_layer(FOLDER [STANDS_ON LAYER...] [LIBRARIES LIBRARY...]
#                [EXCLUDE REGEX] [SOURCES FILE...])
# The layer FOLDER of src/ as the static library FOLDER_layer: every .cpp of
# src/FOLDER and of its subfolders (but those matching EXCLUDE) and SOURCES, linked to the layers
# it stands on and to LIBRARIES.
#
# Each layer has an include root of its own, ${CMAKE_BINARY_DIR}/layers/
# FOLDER, that holds one entry: FOLDER, a link to src/FOLDER. A layer's root
# is public, so a target sees the roots of the layers it links, directly or
# through those below, and nothing else: '#include "terminal/..."' in the
# shell is "No such file or directory". (A quoted include is looked up next
# to the including file first, in its own folder, where no folder of src/
# stands.)
function(vlnoskop_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCLUDE" "STANDS_ON;LIBRARIES;SOURCES")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  set(target ${folder}_layer)
  add_library(${target} STATIC ${sources} ${arg_SOURCES})
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
  target_compile_options(${target} PRIVATE ${VLNOSKOP_WARNINGS})
  foreach(layer IN LISTS arg_STANDS_ON)
    target_link_libraries(${target} PUBLIC ${layer}_layer)
  endforeach()
  target_link_libraries(${target} PUBLIC ${arg_LIBRARIES})
  set_property(GLOBAL APPEND PROPERTY VLNOSKOP_LAYERS ${target})
endfunction()

# Stops the configure when a folder of src/ with sources is no layer (its
# files would be built into nothing).
function(vlnoskop_check_every_folder_is_a_layer)
  get_property(layers GLOBAL PROPERTY VLNOSKOP_LAYERS)
  file(GLOB folders LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*)
  foreach(folder IN LISTS folders)
    get_filename_component(name ${folder} NAME)
    file(GLOB sources ${folder}/*.cpp)
    if(IS_DIRECTORY ${folder} AND sources AND NOT ${name}_layer IN_LIST layers)
      message(FATAL_ERROR "src/${name} is no layer: give it its place in CMakeLists.txt, "
                          "vlnoskop_layer(${name} STANDS_ON ...)")
    endif()
  endforeach()
endfunction()
