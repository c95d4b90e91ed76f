#pragma once
// Extending one face across several of its edges at once: the surface is
// grown once, by the largest amount any edge needs, and each edge's trim
// curve is then moved on that one grown surface.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Extends face by the edges of edges (int edge indices, in order), each by
// its signed distance in dists (double per edge index). mainSet (int per edge
// index, may be null) holds the main edges: an edge whose entry reads is one;
// an edge outside it counts a seventh of its distance in the growth estimate
// (from feature version 1300) but moves by all of it. kinds (int per edge
// index, may be null): kind 2 selects the kind-2 growth rule across the
// edge. unused is not read. mode chooses the surface extension: 0 -> 22,
// 1 -> 19, 2 -> 18, 3 -> 20, 4 -> 21, other -> 20. Seam edges are passed
// over; an edge whose own move fails is skipped and the call goes on.
// loopOut (may be null) becomes -1, then the loop of the edge last mapped.
// srfOut null: the edges' curves, the loops' boxes, the vertices and the
// surface are stored. srfOut given (query mode): nothing is stored and
// *srfOut receives the grown surface with its trim boundary (the caller frees
// it with JkSrfFree). 0 on success; 1 for bad input, a length of 0 in a
// growth percentage, a list that cannot be read or made, an edge that cannot
// be mapped to its trim curve, a failed growth, cut or store. Every failure
// before the stores leaves the table as it was; a failed store leaves what
// was stored before it.
TARVO_DB_API int JkFaceExtendII(JsNurbSurf** srfOut, JsApplTopTable* tt, const JsXRef2* face, JsListObj* edges,
                                JsListObj* mainSet, int unused, JsListObj* kinds, JsListObj* dists, int mode,
                                int* loopOut);

// The move of one edge of face on the shared working surface srf (grown
// already; its trim boundary is as it was on return): the edge's new uv and
// 3D curves and its neighbours' in crv3 and uv ({previous, this, next}, new
// curves the caller frees; null where none). The corner flags (per vertex
// of the edge: m, another edge of the face at it differs in main-set
// membership; n, such an edge is a main edge and this one is not; k, this
// edge is main and one such is not) choose the corner treatment of the
// trim-curve move. refit 1: heavy curves are refitted. code is not read.
// srfOut given: *srfOut is set to srf (borrowed). 0, JK_FCEXT_NOT_FOUND when
// the edge has no pre-edge in the face, else a failing call's status (the
// curves made are handed back all the same for the caller to free).
TARVO_DB_API int FcExtEdgWorker(JsNurbSurf** srfOut, JsApplTopTable* tt, const JsXRef2* face, int edge, double d,
                                JsNurbSurf* srf, int refit, int code, int m0, int m1, int n1, int n0, int k,
                                int* loopOut, JsNurbCurv* crv3[3], JsNurbCurv* uv[3]);
