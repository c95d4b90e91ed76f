// The entry points of the variable layer's substitution of references in
// texts, kept beside the core they call: the core asks the variable look-up
// of feature for each value, so it and its entry points stand above it.
#pragma once

#include "DbApi.h"

// Replaces the references "[$name]" in buf in place, never writing more than
// size bytes (the text cut there; *truncated, may be null, says so). 1
// (logged) for a negative size or a null buffer, nothing substituted; else
// CdVarSubstStrCore's status.
TARVO_DB_API int CdVarSubstStr(int size, char* buf, int* truncated, int ctx1, int ctx2);
// CdVarSubstStr with the no-value switch set for the call (a reference
// without a value stays in place on a drawing sheet too); the switch is
// put back.
TARVO_DB_API int CdVarSubstStrWithNoVal(int size, char* buf, int* truncated, int ctx1, int ctx2);
// Replaces the references in *text, core-library memory that grows as
// needed (*text may move); CdVarSubstStrCore's status.
TARVO_DB_API int CdVarSubstStrRsz(char** text);
