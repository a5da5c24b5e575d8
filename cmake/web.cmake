# The web edition: the program compiled to WebAssembly with emscripten and the
# page around it, as one static folder, ${CMAKE_BINARY_DIR}/site:
#   index.html  style.css  start.js and the page's modules (page.js ...),
#   page_joined.js (the modules as one script, for the page opened from the
#   disk)  vlnoskop.js (the program, its module inline), and for the
#   installed app: manifest.webmanifest, the icons
#   icon-192.png and icon-512.png, service_worker.js
# The module is embedded in vlnoskop.js (SINGLE_FILE), because a browser
# fetches no .wasm from a page opened from the disk. Waits for a key or a
# pause suspend the stack (ASYNCIFY), so the program stays synchronous.
set(VLNOSKOP_SITE_DIR ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${VLNOSKOP_SITE_DIR})

# The program throws its runtime errors as exceptions: every layer is
# compiled with them.
get_property(layers GLOBAL PROPERTY VLNOSKOP_LAYERS)
foreach(layer IN LISTS layers)
  target_compile_options(${layer} PUBLIC -fexceptions)
endforeach()

# emcc's JavaScript optimiser is run by Node and needs Debian's acorn, which
# Debian keeps in /usr/share/nodejs (not on every Node's own search path).
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The edition: the page's console and entry points (src/web/web_*.cpp) on
# the web layer and the shell.
file(GLOB VLNOSKOP_WEB_EDITION_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/web_*.cpp)
add_executable(vlnoskop_web ${VLNOSKOP_WEB_EDITION_SOURCES})
target_compile_options(vlnoskop_web PRIVATE ${VLNOSKOP_WARNINGS})
target_link_libraries(vlnoskop_web PRIVATE web_layer shell_layer)
set_target_properties(vlnoskop_web PROPERTIES
  OUTPUT_NAME vlnoskop
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${VLNOSKOP_SITE_DIR})
target_link_options(vlnoskop_web PRIVATE
  -fexceptions
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=65536
  -sSINGLE_FILE=1
  -sMODULARIZE=1
  -sEXPORT_NAME=createVlnoskop
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall,HEAPU8
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=0)

# The page itself, copied as it stands: its frame, its style, and its
# script as ES modules, one job each (each after those it imports: the
# order in which they are joined), started by start.js.
set(VLNOSKOP_PAGE_MODULES language texts sound program screen keypad keys stored_files files page)
set(VLNOSKOP_PAGE_FILES index.html style.css start.js manifest.webmanifest manifest.cs.webmanifest
    manifest.en.webmanifest)
foreach(module ${VLNOSKOP_PAGE_MODULES})
  list(APPEND VLNOSKOP_PAGE_FILES ${module}.js)
endforeach()
foreach(page_file ${VLNOSKOP_PAGE_FILES})
  configure_file(${CMAKE_SOURCE_DIR}/src/web/${page_file} ${VLNOSKOP_SITE_DIR}/${page_file} COPYONLY)
endforeach()

# The same modules joined into one classic script, for the page opened
# from the disk, where a browser loads no module.
set(VLNOSKOP_PAGE_MODULE_SOURCES)
foreach(module ${VLNOSKOP_PAGE_MODULES})
  list(APPEND VLNOSKOP_PAGE_MODULE_SOURCES ${CMAKE_SOURCE_DIR}/src/web/${module}.js)
endforeach()
add_custom_command(
  OUTPUT ${VLNOSKOP_SITE_DIR}/page_joined.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/src/web
          "-DMODULES=${VLNOSKOP_PAGE_MODULES}" -DOUT=${VLNOSKOP_SITE_DIR}/page_joined.js
          -P ${CMAKE_SOURCE_DIR}/cmake/join_modules.cmake
  DEPENDS ${VLNOSKOP_PAGE_MODULE_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/join_modules.cmake
  COMMENT "Joining the page's modules for the page opened from the disk"
  VERBATIM)
add_custom_target(vlnoskop_web_joined ALL DEPENDS ${VLNOSKOP_SITE_DIR}/page_joined.js)

# The app's icons, drawn by the font generator (a program of the build
# machine) from the text screen's own font, in the menu's colours.
set(VLNOSKOP_ICONS)
foreach(icon_size 192 512)
  add_custom_command(
    OUTPUT ${VLNOSKOP_SITE_DIR}/icon-${icon_size}.png
    COMMAND ${VLNOSKOP_FONTGEN} icon "${VLNOSKOP_TEXT_FONT}" ${icon_size}
            ${VLNOSKOP_SITE_DIR}/icon-${icon_size}.png
    DEPENDS ${VLNOSKOP_FONTGEN_TARGET} "${VLNOSKOP_TEXT_FONT}"
    COMMENT "Drawing the ${icon_size} px icon"
    VERBATIM)
  list(APPEND VLNOSKOP_ICONS ${VLNOSKOP_SITE_DIR}/icon-${icon_size}.png)
endforeach()
add_custom_target(vlnoskop_web_icons ALL DEPENDS ${VLNOSKOP_ICONS})

# The service worker, with the site's files and their version, written
# after them (every build looks; it changes only with a file).
set(VLNOSKOP_CACHED_FILES ${VLNOSKOP_PAGE_FILES} page_joined.js vlnoskop.js icon-192.png icon-512.png)
add_custom_target(vlnoskop_web_worker ALL
  COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${VLNOSKOP_SITE_DIR}
          -DSOURCE=${CMAKE_SOURCE_DIR}/src/web/service_worker.js
          "-DFILES=${VLNOSKOP_CACHED_FILES}"
          -P ${CMAKE_SOURCE_DIR}/cmake/site_worker.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/src/web/service_worker.js ${CMAKE_SOURCE_DIR}/cmake/site_worker.cmake
  VERBATIM)
add_dependencies(vlnoskop_web_worker vlnoskop_web vlnoskop_web_icons vlnoskop_web_joined)

# The partner search walk in WebAssembly under Node, for make web-bench: the
# same keys as the native benchmark, on the scripted console.
add_executable(vlnoskop_web_bench ${CMAKE_SOURCE_DIR}/bench/web/search_walk.cpp)
target_compile_options(vlnoskop_web_bench PRIVATE ${VLNOSKOP_WARNINGS})
target_link_libraries(vlnoskop_web_bench PRIVATE shell_layer)
set_target_properties(vlnoskop_web_bench PROPERTIES
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
target_link_options(vlnoskop_web_bench PRIVATE
  -fexceptions -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1)
