// What kind of key the program waits for, read from the screen it shows: the
// page lets a tap on the screen stand for a key only where any key will do.
#pragma once

#include "platform/text_screen.h"

namespace vlnoskop {

// True where the program waits for any key: a pause ("stlač klávesu"), an
// information page, a table shown until a key. Every question, menu and
// typed line shows the cursor, except the chart question, which keeps it
// hidden: a screen asking "(A/N) ?" is a question whatever the cursor.
bool WaitsForAnyKey(const TextScreen& screen);

}  // namespace vlnoskop
