// The results file's name, asked until a file of that name could be made.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/results_file.h"

namespace vlnoskop {

// The question "Napíš meno súboru :  " after 23 blanks on row 13. An empty
// answer wipes the row (69 blanks) and asks again. A name is then created in
// the console's Files as the results file, with its opening bytes written at
// once, and the file stays open; when that fails (a full disk too), the
// cause is said on row 15 with a beep, the rows of the question are wiped
// and it is asked again, the cause staying on the screen while the next
// name is typed. Returns the name as typed (Kamenický, at most 255
// characters). Neither beeps nor touches the cursor otherwise: what comes
// before and after the question is the caller's.
std::string AskResultsFileName(Console& console, ResultsFile& file, std::string_view opening = {});

}  // namespace vlnoskop
