#pragma once
// Check error records of the topology-table checks, the global error store
// the default collector fills, and the check settings.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"

struct JsApplTopTable;

struct PuErrRec {
  int32_t errnum;          // error number of the check
  int32_t type;            // 1 warning, 2 error, 3 fatal error, 4 note line
  JsApplTopTable* toptbl;  // the table checked, not owned
  int32_t vtx[2];          // vertices the record names
  int32_t edg[2];          // edges
  int32_t pedg[2];         // pre-edges
  int32_t loop[2];         // loops
  int32_t face[2];         // faces
  int32_t shell[2];        // shells
  int32_t shape[2];        // shapes
  int32_t ival[5];         // integer values of the message
  double dval[12];         // real values of the message (distances, points)
};

struct PuErrStore {
  int32_t warnings;  // records of type 1
  int32_t errors;    // records of types 2 and 3
  JsListObj* list;   // PuErrRec, null while empty
};

TARVO_DB_API extern PuErrStore PuErrors;
// Collector of check error records; null when none is installed.
TARVO_DB_API extern int (*JgChkErrCb)(PuErrRec* rec);
// Progress callback of a check (a percentage, -100 when escaped); null when none.
TARVO_DB_API extern int (*JgChkWorkingCb)(int percent);
// Level mask of the default collector: bit 1 type 1, 2 type 2, 4 type 3, 8 type 4.
TARVO_DB_API extern int JgCheckLevel;
// Check tolerances and curve sample count.
TARVO_DB_API extern double JgChkTolCvSame;
TARVO_DB_API extern double JgChkTolCvMin;
TARVO_DB_API extern double JgChkTolGap;
TARVO_DB_API extern int JgChkCvSample;

// Builds a check error record {errnum, type, table, then the slots of the
// code, the rest 0} and hands it to JgChkErrCb; nothing while no callback is
// installed. The arguments after the table depend on the code: 32-bit ints
// for entity indices, positions, counts and kinds, doubles for distances,
// points (three doubles) and boxes, in the order of PuErrSet.cpp's slot
// table. An unknown code is announced through GuiPrintf and the bare record
// still reaches the callback. The record lives only for the call; the
// callback's answer is not used. Types: 1 warning, 2 error, 3 fatal, 4 note.
TARVO_DB_API void PuErrSet(int type, int errnum, JsApplTopTable* toptbl, ...);

// Resets the check tolerances (PuTolSet(0, 0, 0, 0)), both counts, and
// deletes the error list. Returns 0.
TARVO_DB_API int PuErrInit();
