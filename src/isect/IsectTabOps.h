#pragma once
// The intersection table of one face and given cut curves: made and
// released here; the crossing, classification and boundary splitting steps
// wait in a call table until the intersection code is built.
#include "DbApi.h"
#include "core/JkList.h"
#include "isect/IsectTab.h"
#include "table/TopTable.h"

// Makes the three empty lists of *tab (cleared first). 0, or 1 (logged) for
// a null table or a failed allocation (nothing left made).
TARVO_DB_API int IsectTabInit(JsShapeIsectTable* tab);
// Releases every record's curves and lists and the three lists; the table
// is cleared (null allowed, so is a table never made).
TARVO_DB_API void IsectTabDelete(JsShapeIsectTable* tab);
// Appends a cut edge of kind 1 over crv (a deep copy: its range and end
// points; edge and vertices -1) and, when uv is given, its cut pre-image
// of kind 3 on face over uv (a deep copy with its range and end points);
// *edgeIdx and *preIdx (may be null) get their positions. 0, or 1 (logged)
// for a null argument, a curve that cannot be copied or evaluated, or a
// failed append (the table as before).
TARVO_DB_API int IsectTabAddCut(JsShapeIsectTable* tab, const JsNurbCurv* crv, const JsNurbCurv* uv, const JsXRef2* face,
                                int* edgeIdx, int* preIdx);

// The steps of the intersection code, not built yet. Each is 0 or a status.
struct JsIsectTabOps {
  // IsectTabGetCCi: the cut curves of a named by idx (int32 positions) cut
  // at the boundary of face in tt within tol; the other words are the
  // caller's selectors, passed on.
  int (*getCCi)(JsApplTopTable* tt, double tol, int mode, const JsXRef2* face, JsListObj* idx, int opt1, int opt2,
                JsShapeIsectTable* a, int opt3);
  // IsectTabClsfySg: the pieces of a's cut curves classified against shape;
  // those inside go to b (cut edges with their cut pre-images at the same
  // positions and their end vertices named once the boundary is split).
  int (*clsfySg)(double tol, JsApplTopTable* tt, JsShapeIsectTable* a, int shape, JsShapeIsectTable* b, int opt1,
                 int opt2, int opt3);
  // BoolEdgSplt: the boundary edges split at the ends of b's cut edges,
  // whose vertex fields then name the vertices there.
  int (*boolEdgSplt)(double tol, JsApplTopTable* tt, JsShapeIsectTable* b, int opt);
};
extern TARVO_DB_API JsIsectTabOps JgIsectTabOps;
