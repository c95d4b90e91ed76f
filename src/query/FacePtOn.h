#pragma once
// A point inside a face: a scan line shot into the face from a point on its
// first boundary curve, the middle of the first stretch inside taken; the
// start points and directions vary in a fixed pseudo-random way.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// FaceGetPtOnFace: the shell or the face is DELETED.
constexpr int JK_FCPT_DELETED = 3;

// The first fraction along the first pre-edge, the step between fractions
// (wrapped into [0, 1]) and the number of scan lines and of fractions tried.
constexpr double kFcPtStartFrac = 0.54321;
constexpr double kFcPtFracStep = 0.3141592654;
constexpr int kFcPtMaxTries = 11;

// A uv point (uv, may be null: an internal one is used) strictly inside face
// {shell, face} and, when pt is given, its 3D point. Both outputs are zeroed
// on entry and stay zero unless a point is found. Before feature version 1800
// a face of one pre-edge gives the centre of its loop's uv box without a scan.
// 0 found; JK_FCPT_DELETED; 1 for a null table, a face without pre-edges or
// without a surface, no point after eleven scan lines (each logged: Topo
// alerts 901 and 6); else the status of a failing call. Reads only: the
// table is unchanged.
TARVO_DB_API int FaceGetPtOnFace(JsApplTopTable* tt, int shell, int face, double* uv, double* pt);

// The start point of a scan line on pre-edge lpe {loop, pre-edge} of the
// face's pre-edge list pes ({loop, pre-edge} pairs): the pre-edge's uv curve
// at fraction *frac of its interval, evaluated with its first derivative into
// *ev, accepted when it lies on that one boundary curve alone
// (FcPtOnOneCurve); else *frac steps on, eleven fractions at most. A
// parameter outside the interval gives 1 (logged, Topo alert 901). 0 found,
// 1 none (logged, alert 6), else a failing call's status.
TARVO_DB_API int FcPtScanStart(JsApplTopTable* tt, JsListObj* pes, const JsXRef2* lpe, const JsNurbSurf* srf,
                               JsEvalCurv* ev, double* frac);

// *accepted = 1 when uv lies on exactly one boundary curve of the face's
// pre-edges pes (within the surface's smaller uv tolerance, strictly inside
// the curve's parameter range) and on the boundary of loop; else 0. 1 when
// the point lies outside the loop (logged, alert 6) or for bad input; a
// failing call's status.
TARVO_DB_API int FcPtOnOneCurve(JsApplTopTable* tt, const double uv[2], int loop, JsListObj* pes, const JsNurbSurf* srf,
                                int* accepted);
