#pragma once
// The third phase of the shell-extension topology fix: the edges shared by
// two faces adapted to the moved vertices (split, cut or rebuilt), then the
// curves of every record still changed written into the table.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "repair/XsfModEdg.h"
#include "table/TopTable.h"

// Each shared record's edge is fixed once: XsfProc1AtEdg when no other
// record names the edge, XsfProc2AtEdg with the later record that does (by
// the first of the two). Then each record still marked (fMod) gets its
// 3D curve rebuilt from its uv curve (XsfEdgCrvBuild) and both are stored
// into the table (copies). 0, or 1 (logged) for a bad argument, else the
// first failing status (phase 3 stops there).
TARVO_DB_API int XsfTopEdgFix(JsApplTopTable* tt, int shell, int count, JsXsfEdgRec* recs);
// A shared edge with a record on one face only: for each end whose vertex
// moved, a new vertex on the edge's curve (within the point tolerance, x4
// below feature version 1170, x2 up to 2299) splits the edge there and the
// record moves to the piece that stays; one farther away gets a new edge
// from the record's uv curve between the new and the old vertex. fMod is
// cleared. 0 or the first failing status.
TARVO_DB_API int XsfProc1AtEdg(JsApplTopTable* tt, int shell, JsXsfEdgRec* rec);
// A shared edge with records on both faces: the two ends' vertices agreed
// (B's new vertex taken when it lies on A's uv curve within the point
// tolerance, x4 below 2300), each record's curve cut to them with new edges
// for the pieces, the uv curves stored, the edge's vertices and its 3D curve
// (from A's uv curve on A's surface, oriented by A's edgDir) rewritten and
// the vertex links moved. Both fMod are cleared. 0 or the first failing
// status.
TARVO_DB_API int XsfProc2AtEdg(JsApplTopTable* tt, int shell, JsXsfEdgRec* recA, JsXsfEdgRec* recB);
// Cuts rec's uv curve at the vertex of pair that is not rec's new vertex at
// the same position (pair[0] == vtxNew[0]: cut at the start at pair[1];
// else pair[1] == vtxNew[1]: at the end at pair[0]; else 1, logged): the
// piece between becomes a new edge (vertices pair) with a pre-edge in rec's
// loop, linked before or after rec's pre-edge as the loop runs; the record's
// curve keeps the rest by its parameter range. A piece shorter than 1e-9 in
// parameter makes nothing (0). 0 or the first failing status.
TARVO_DB_API int XsfSplitPEAtVtx(JsApplTopTable* tt, const int pair[2], int shell, JsXsfEdgRec* rec);
// Splits edge at the vertex of pair that is not one of its ends (pair[0]
// its start: at pair[1]; pair[1] its end: at pair[0]; else 1, logged);
// *edgeOut is the piece that does not run between the pair (the edge, or the
// new edge when the edge now runs between the pair's vertices). With loop
// >= 0 the piece between the pair is taken out of that loop and its
// pre-edge deleted. A vertex that does not lie inside the edge (at an end,
// within the tolerance) splits nothing: 0 with *edgeOut = edge. 0 or the
// first failing status (*edgeOut = edge first).
TARVO_DB_API int XsfEdgSplitAtVtx(JsApplTopTable* tt, int edge, const int pair[2], int loop, int* edgeOut);
// Builds rec's 3D curve (Cv3D, any old one released) from its uv curve on
// the surface of its loop's face, within the point tolerance. 0, or 1
// (logged) for a record without a uv curve or loop, else the failing
// status (Cv3D then null).
TARVO_DB_API int XsfEdgCrvBuild(JsApplTopTable* tt, int shell, JsXsfEdgRec* rec);
