// The results files of the page: kept in memory while the program runs
// (every run of the program on the page shares them), kept by the page in
// the browser's storage as well, so that they are there again after a reload
// or on the next visit, as files on a disk are. The page is offered each
// file with its name as typed, its size, a number for its state (the page
// asks for the bytes, as the program wrote them, when it needs them),
// whether it is still being written (or was cut short when a page was left
// while the program wrote it), and the names of its two downloads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/memory_files.h"

namespace vlnoskop {

// The files of the page, shared by every run of the program on it.
MemoryFiles& VisitFiles();

// Hands the list to the page when a file was added, removed, changed or
// opened or closed since the last time.
void PublishResultsFiles();

// Room for the bytes of a file that the page kept from an earlier visit:
// the page writes them there, then calls KeepStoredFile with the file's name.
std::uint8_t* StoredFileRoom(std::size_t size);
// The file of that name, with the bytes in the room, is one of the files
// again (a file of that name written in this visit is replaced). A file
// that was not complete (the page was left while the program wrote it) is
// offered as a part until the program writes it anew.
void KeepStoredFile(std::string_view name, bool complete);

// The bytes of the file of that name as they are now (none: no such file),
// for the page's downloads and its storage.
const std::string* ResultsFileBytes(std::string_view name);

// Deletes the file, unless the program is writing it (then nothing is
// deleted: false); the page's list follows.
bool DeleteResultsFile(std::string_view name);

}  // namespace vlnoskop
