#pragma once
// The topology fix after a shell's open edges were offset on their faces:
// the offset uv curves joined to their neighbours again, new vertices made at
// their ends, the shared edges rebuilt and the loop and shell boxes renewed.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "repair/ShlExtnd.h"
#include "repair/XsfModEdg.h"
#include "table/TopTable.h"

// Mends the topology of shell after the offset records recs[0..count)
// (JkShellExtnd's) were made: phase 1 (XsfTopXtndPE), the new vertices
// (XsfTopVtxMk), the rebuilt shared edges and the stored curves
// (XsfTopEdgFix); then every loop named by a record gets its uv box
// again, in order of first appearance, and the shell its box. mode is the
// caller's, unchanged: non-zero selects the second join method, 3 forbids
// the blend fallback. 0, or the first failing status (later phases do not
// run). The records stay the caller's, with whatever curves were changed.
// With the extension's debug switch JgXsfDbgTrace set the phases print
// their traces and dump the records.
TARVO_DB_API int XsfTopFix(JsApplTopTable* tt, int shell, int count, JsXsfEdgRec* recs, int mode);

// Phase 1: clears every record's fMod, then joins each offset record (fOpen
// 1 and |Offset| >= 1e-9) at its worked ends to the neighbour record of the
// same loop, once per vertex; from feature version 2300 (2100 for a record
// worked at both ends) the offset curve is first fitted between its
// neighbours (XsfFixUvCrv). A corner (the neighbour shared with another face
// and another offset record at the vertex) goes to the corner extension
// XsfSSiXtndPE, and to two single joins when that fails. 1 at once when the
// table has no vertices; else the first failing status. A record end naming a vertex outside the
// table's vertex range is skipped.
TARVO_DB_API int XsfTopXtndPE(JsApplTopTable* tt, int count, JsXsfEdgRec* recs, int mode);

// Joins the uv curve of recs[i] to that of its loop neighbour recs[j] at
// vertex vtx on srf (the face's surface), in place, and marks both records
// changed: both curves are turned so that recs[j]'s ends and recs[i]'s
// starts at the joint, joined by the geometry layer (method 2 from feature
// version 1400 or with mode non-zero, else 1), bridged by the blend match
// when that fails unless mode is 3, cut at a later crossing of the two from
// feature version 2300, and turned back. 0, or the join's (mode 3) or the
// blend's failing status (the curves as far as they were changed).
TARVO_DB_API int XsfJoinAdjPE(double tol, JsNurbSurf* srf, int i, int j, int vtx, JsXsfEdgRec* recs, int mode);

// Lets the geometry layer fit recs[i]'s offset uv curve between the uv
// curves of its two loop neighbours (the records of its adjEdg in its loop)
// on srf; nothing when either neighbour has no record. 0 or the geometry
// layer's status; every curve keeps its own direction.
TARVO_DB_API int XsfFixUvCrv(int i, int count, JsXsfEdgRec* recs, JsNurbSurf* srf);
