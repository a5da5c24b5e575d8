/*
 * Sends the lines that AgreementTableLines builds to the screen or a results file, so both receive
 * the same table.
 */
#include "partner/agreement_table.h"

#include "core/result_texts.h"
#include "ui/conventions.h"

namespace vlnoskop {

void WriteAgreementTable(Console& console, const AgreementResult& result) {
  WriteLines(console.Screen(), AgreementTableLines(result));
}

void WriteAgreementTable(ResultsFile& file, const AgreementResult& result) {
  WriteLines(file, AgreementTableLines(result));
}

}  // namespace vlnoskop
