#pragma once
// A face split along an iso-parameter curve of its surface, and the face
// split of documents before feature version 2100, which traces new loops
// through the older split table.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Splits face {shell, face} along the iso curve of its surface at par: dir
// 0 the curve of constant v running along u, else the curve of constant u
// running along v. The pieces of the curve inside the face become edges
// between the vertices where it crosses the boundary (the boundary edges
// split there) and the face split driver JkFaceSplitII divides the face; the
// new faces' indices in the shell are appended to out (int32). Nothing is
// appended, status 0, when the curve does not cut the face. The cut is
// crossed with the face's boundary by IsectTabGetCCi, classified against
// the face by IsectTabClsfySg (trim set) and the boundary split at the
// cut's ends by BoolEdgSplt. 0, or 1 (logged)
// for a null argument; else the first failing status (a failure after the
// boundary was split leaves the split boundary edges).
TARVO_DB_API int JkFaceSplitUv(JsApplTopTable* tt, const JsXRef2* face, int dir, double par, double tol,
                               JsListObj* out);

// Status of JkFaceSplitDEPRECATED2100 when the loop traces exceed their
// bound (a split table whose traces keep finding loops).
constexpr int JK_FSPLIT_OLD_RUNAWAY = 2;
// Splits face by the n split edges (uvs their curves on the face, uv2s,
// flags and faces2 the split table's second curves, flags and second faces,
// each may be null) through the older split table: from the face's first
// loop each loop is traced (FaceSplitStep with tol and nmCheck) until it
// finds nothing, the loops found replacing it, and the face's loops so made
// are sorted (SortLoops) and turned into faces (JkFacesFromLps, the face
// cross-reference split). *nFaces, *faces (JkMemFree) as JkFacesFromLps
// gives them, cleared first. At most 4 (n + loops of the face) + 8 traces
// are made; past that JK_FSPLIT_OLD_RUNAWAY (logged) and no faces made.
// 0, or 1 (logged) for a null argument or n below 1; else the first failing
// status (the face's loops as the traces left them).
TARVO_DB_API int JkFaceSplitDEPRECATED2100(JsApplTopTable* tt, const JsXRef2* face, int n, const int* edges,
                                           JsNurbCurv* const* uvs, JsNurbCurv* const* uv2s, const int* flags,
                                           const JsXRef2* faces2, double tol, int nmCheck, int* nFaces, int** faces);
