#pragma once
// The report of the check between a topology table and the objects it was
// written from: one line for a wrong table index, a wrong reference or a
// wrong number of sub-objects, gathered in one text.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// A check's report: the lines reported so far, in order.
struct JsTtChkReport {
  int32_t lines;  // lines reported
  int32_t lost;   // lines that could not be kept (out of memory)
  char* text;     // the lines, 0-terminated; a JkMemAlloc block the report owns, null before the first line
};
// Releases the report's text and zeroes it.
TARVO_DB_API void TtChkReportFree(JsTtChkReport* report);

// Each takes the report context as the check's callers pass it (a
// JsTtChkReport; null reports nothing) and names the checked object h by
// its class and name (CdObjClassAndName).

// "<object> has invalid TT index (<stored> --> <expected>).\n" when the
// two differ; nothing otherwise.
TARVO_DB_API void TtChkReportIdx(void* report, int expected, int stored, JsObjHandle* h);
// "<object> has invalid <kind> reference.\n" unless both object and
// tableIdx are negative or object's table reference (method 44) names
// tableIdx in its second word.
TARVO_DB_API void TtChkReportRef(void* report, int object, int unused, int tableIdx, const char* kind, JsObjHandle* h);
// "<object> has the wrong number of <kind>s\n".
TARVO_DB_API void CdObjCountErrPrint(void* report, JsObjHandle* h, const char* kind);
