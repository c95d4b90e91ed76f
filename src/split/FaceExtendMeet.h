#pragma once
// Growing the surfaces of a set of faces of one shell toward each other: the
// gap estimated from their tangent planes, each surface extended across the
// parameter end nearest a point on it; and the iterator that steps it.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "query/FaceAdj.h"
#include "table/TopTable.h"

// A face's surface evaluated at its point.
struct JsFcExtEval {
  int32_t valid;    // 1 or more: eval holds the evaluation; below 1: evaluate
  JsEvalSurf eval;  // point, first partials and unit normal at the face's point
};

// JkFcExtItr: nothing more to do.
constexpr int JK_FCEXTITR_STOP = -1;

// Extends the surfaces srfs[i] (changed in place) of faces faces[i] of shell
// (i < n) at their points uv[2i], uv[2i+1] so that they may meet: each grows
// across its parameter end nearest its point by a percentage of the gap
// between the faces (at least 2). evals (n records, may be null) hold or
// receive the evaluations at the points. sharing (may be null): per geometry
// index a list of the int faces that use it; the faces on local geometry
// among them get a deep copy of the extended surface. boundaryOnly: when some
// point lies on a parameter end, only such faces grow. primCheck: guarded
// primitive kinds go back to their backup when the growth changes their kind.
// skipKind1: kind-1 surfaces are stored unchanged, others' percentages
// doubled. noDistTest: faces whose point is inside 30 % of both ranges grow
// too. code: the surface extension method (with JgFcExtendKeepPrimType a
// kind-keeping surface takes 17 for degree 1 and 18 for degree 2; the
// geometry layer knows 18 to 22, so a face asked for 17 is passed over). A
// face whose growth fails twice is passed over. 0 when a surface was extended; 1 when none was, for bad
// input (also coordinates beyond 1e9 from feature version 1900), or a
// failed evaluation, intersection, list access, copy or store. Surfaces
// changed before a failure stay changed.
TARVO_DB_API int JkExtendFaces(JsApplTopTable* tt, int n, JsNurbSurf** srfs, const double* uv, JsFcExtEval* evals,
                               const int* faces, int shell, JsListObj* sharing, int boundaryOnly, int primCheck,
                               int skipKind1, int noDistTest, int code);

// One step of itr (JkFcExtItrInit): JkExtendFaces with the options of the
// step, first with the primitive check (boundary points first when the record
// asks), later without. 0 when a step was made, JK_FCEXTITR_STOP for a null
// record, steps used up or nothing extended.
TARVO_DB_API int JkFcExtItr(JsFcExtItr* itr, JsApplTopTable* tt, int n, JsNurbSurf** srfs, const double* uv,
                            JsFcExtEval* evals, const int* faces, int shell, JsListObj* sharing, int code);

// 1 when a surface of this kind keeps its primitive form through a growth
// (kinds 0, 1, 2, 4, 12, 13, 17, 18, 22, 25, 29, 30, 31), else 0.
TARVO_DB_API int SrfKindKeepsPrim(int kind);
