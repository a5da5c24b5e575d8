// The results files of this visit, offered to the page: each file's name as
// typed and its bytes as the program wrote them, with the names of its two
// downloads and its UTF-8 copy.
#pragma once

namespace vlnoskop {

// Hands the list to the page when a file was added or has grown since the
// last time.
void PublishResultsFiles();

}  // namespace vlnoskop
