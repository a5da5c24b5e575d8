# A generator that the build runs on the build machine, from
# tools/NAME/NAME.cpp and the code page's conversion:
#   vlnoskop_host_tool(NAME [LIBRARIES library...])
# It is built with the program's own compiler, or, where that compiler makes
# programs for another machine (the web edition's WebAssembly), as a project
# of its own (tools/NAME/CMakeLists.txt) with the host's compiler. Sets
# VLNOSKOP_<NAME>, the program to run, and VLNOSKOP_<NAME>_TARGET, what a
# command that runs it depends on: the target orders the build, and in the
# second case the file makes the outputs follow a changed generator.
function(vlnoskop_host_tool name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES")
  string(TOUPPER ${name} upper)
  if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)
    set(program ${CMAKE_BINARY_DIR}/host-${name}/vlnoskop_${name})
    ExternalProject_Add(vlnoskop_host_${name}
      SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/${name}
      BINARY_DIR ${CMAKE_BINARY_DIR}/host-${name}
      CMAKE_ARGS -DCMAKE_BUILD_TYPE=Debug -DVLNOSKOP_SOURCE_DIR=${CMAKE_SOURCE_DIR}
      INSTALL_COMMAND ""
      BUILD_ALWAYS ON
      BUILD_BYPRODUCTS ${program})
    set(VLNOSKOP_${upper} ${program} PARENT_SCOPE)
    set(VLNOSKOP_${upper}_TARGET vlnoskop_host_${name} ${program} PARENT_SCOPE)
  else()
    add_executable(vlnoskop_${name}
      ${CMAKE_SOURCE_DIR}/tools/${name}/${name}.cpp
      ${CMAKE_SOURCE_DIR}/src/platform/kamenicky.cpp)
    target_include_directories(vlnoskop_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(vlnoskop_${name} PRIVATE ${VLNOSKOP_WARNINGS})
    if(arg_LIBRARIES)
      target_link_libraries(vlnoskop_${name} PRIVATE ${arg_LIBRARIES})
    endif()
    set(VLNOSKOP_${upper} vlnoskop_${name} PARENT_SCOPE)
    set(VLNOSKOP_${upper}_TARGET vlnoskop_${name} PARENT_SCOPE)
  endif()
endfunction()
