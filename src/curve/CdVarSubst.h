#pragma once
// Variable references "[$name]" in texts replaced by the variables' values,
// in a fixed buffer or in one of the core library's memory that may grow.
#include "DbApi.h"

// Replaces the references in *text. capacity: the bytes the buffer holds;
// negative: the buffer is core-library memory and grows (JkMemResize; *text
// may move). truncated (may be null) is 0, or 1 when the result was cut to
// the capacity. ctx1, ctx2 go to the variable lookup. 1 when a reference had
// no value or the buffer could not grow (the text keeps what was replaced so
// far), else 0. Names longer than 255 bytes and values longer than 1023
// bytes are cut.
TARVO_DB_API int CdVarSubstStrCore(int capacity, char** text, int* truncated, int ctx1, int ctx2);
// The no-value switch: while set, a reference without a value is left in
// place on a drawing sheet as elsewhere.
TARVO_DB_API void CdVarSubstNoValSet(int on);
TARVO_DB_API int CdVarSubstNoValGet();
// The call the substitution makes up into the drawing sheets (the
// drawing-format sketch state), filled at start-up; see src/README.md Hooks.
struct JsCdVarSubstCalls {
  // 0 unless a 2D sketch of a drawing format is being edited.
  int (*drawingFormatVarState)();
};
TARVO_DB_API extern JsCdVarSubstCalls JgCdVarSubstCalls;
