// The results files of this visit: kept in memory (nothing reaches a disk
// or a server) for every run of the program until the page is left, and
// offered to the page with each file's name as typed, its bytes as the
// program wrote them, and the names of its two downloads.
#pragma once

#include "platform/memory_files.h"

namespace vlnoskop {

// The files of this visit, shared by every run of the program on the page.
MemoryFiles& VisitFiles();

// Hands the list to the page when a file was added or has changed since the
// last time.
void PublishResultsFiles();

}  // namespace vlnoskop
