#pragma once
// The hooks the break operations of the drawing views call: the break-line
// object (class 182) and the clipping, checking and labelling of later
// steps, not built yet (src/README.md, Hooks).
#include "common/DbHookTypes.h"
#include "core/JkList.h"
#include "view/JsBreakLineAt.h"
#include "view/JsBreakLineInfo.h"

// The break-line object's attribute record and its info read (1 when the
// handle is no break line), the info written (positions only when attrOnly is 0; a layer of -3 follows the
// view, 0 takes the active layer; the geometry's attributes refreshed
// after), and the attributes of its geometry refreshed (1 when both line
// groups are empty) (21: break lines). The generation's clips: the
// two lines of break i cut where they lie in the gap strips of the earlier
// breaks (list: sheet units; 0 with the groups kept when no region can be
// built), the three groups of break i cut by the following breaks (with
// isects given, the crossings of each following break j's lines recorded in
// isects[j], a new list of JsV3BrkIsect the caller deletes, or null), a
// group cut by a rectangle (its members replaced by the pieces), and the
// point list of a drawn group with an offset vector or none (the caller
// frees the points) (20: clipping at breaks). A new break-line object of
// the view from the info, its index in *idx (21: break lines). Each answers 0 on success.
// While one is null its caller logs kDbErrNoService and fails with 1 (the
// Hooks table).
struct JsCdV3BrkCalls {
  int (*getAt)(JsObjHandle* brk, JsBreakLineAt* at);
  int (*getInfo)(JsObjHandle* brk, JsBreakLineInfo* info);
  int (*setInfo)(JsObjHandle* brk, const JsBreakLineInfo* info, int attrOnly);
  int (*upGeomAttr)(JsObjHandle* brk);
  int (*clipPrev)(JsObjHandle* view, JsListObj* list, int i, int* grp1, int* grp2);
  int (*clipNext)(JsObjHandle* view, JsListObj* list, int i, int grps[3], JsListObj** isects);
  int (*clipBox)(JsObjHandle* view, double xmin, double xmax, double ymin, double ymax, int* grp);
  int (*grpPnts)(int group, const double* offset, int* count, double** pts);
  int (*create)(JsObjHandle* view, const JsBreakLineInfo* info, int* idx);
};
TARVO_DB_API extern JsCdV3BrkCalls JgCdV3BrkCalls;
