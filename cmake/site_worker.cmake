# Writes the site's service worker from its source, with the list of the
# site's files and a version made from their contents, so that the browser
# takes each new build of the site as a new version (and no build as new
# when nothing changed). Run as a script after the site is built:
#   cmake -DSITE_DIR=... -DSOURCE=.../service_worker.js -DFILES="a;b" -P site_worker.cmake
set(digests "")
set(names "")
foreach(name IN LISTS FILES)
  file(SHA256 "${SITE_DIR}/${name}" digest)
  string(APPEND digests "${name} ${digest}\n")
  list(APPEND names "'${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 version)
list(JOIN names ", " names)
file(READ "${SOURCE}" text)
string(REPLACE "@SITE_VERSION@" "${version}" text "${text}")
string(REPLACE "@SITE_FILES@" "[${names}]" text "${text}")
set(out "${SITE_DIR}/service_worker.js")
set(old "")
if(EXISTS "${out}")
  file(READ "${out}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${out}" "${text}")
endif()
