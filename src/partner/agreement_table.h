// The boxed agreement table written where the partner section shows or files
// it.
#pragma once

#include "core/agreement.h"
#include "platform/console.h"
#include "platform/results_file.h"

namespace vlnoskop {

// The 11 lines of AgreementTableLines from the cursor, each ended by a line
// end. The file form writes into a file the caller has opened for appending
// (and closes afterwards).
void WriteAgreementTable(Console& console, const AgreementResult& result);
void WriteAgreementTable(ResultsFile& file, const AgreementResult& result);

}  // namespace vlnoskop
