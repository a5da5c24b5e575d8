// The chart's PNG written to a named file so that a failure never leaves a
// cut image: the bytes go into a new file beside it, which then takes the
// name at once (rename). A name that means something other than a regular
// file (a FIFO, a folder, a device) is refused, as the interactive program
// refuses it, except the memory devices (/dev/null, /dev/full), written as
// they are.
#pragma once

#include <string>
#include <string_view>

namespace vlnoskop::cli {

// Throws OutputFailed ("'NAME': why") when the file cannot be written; the
// file of that name is then as it was, or absent as it was.
void WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace vlnoskop::cli
