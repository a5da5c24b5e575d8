// The chart's PNG written to a named file so that a failure never leaves a
// cut image: the bytes go into a new file beside it, which then takes the
// name at once (rename). The file's own permissions decide whether it may be
// replaced: a file the user may not write is refused before anything is
// written. Where the folder takes no new file (no write permission in it),
// or the file has other hard links, a file the user may write is written
// into itself, the whole image being ready in memory before its first byte
// is replaced. A name that means
// something other than a regular file (a FIFO, a folder, a device) is
// refused, as the interactive program refuses it, except /dev/null, written
// as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vlnoskop::cli {

// Throws OutputFailed ("'NAME': why") when the file cannot be written; the
// file of that name is then as it was, or absent as it was, except after a
// failed write into the file itself, which the message says. The new file
// beside it never outlives the call, whether it ends, fails or is ended by
// SIGINT, SIGTERM or SIGHUP.
void WriteWholeFile(const std::string& path, std::string_view bytes);

// The name of the file written beside base_name (a name without a folder)
// before it takes that name: "." + base_name + ".XXXXXX", base_name cut
// (never inside a UTF-8 character) so that the whole is at most
// longest_name bytes. The X's are for mkstemp.
std::string TemporaryNameFor(std::string_view base_name, std::size_t longest_name);

}  // namespace vlnoskop::cli
