#pragma once
// The hooks the break operations of the drawing views call: the checking,
// clipping and labelling of later steps, not built yet (src/README.md,
// Hooks).
#include "common/DbHookTypes.h"
#include "core/JkList.h"

// A point of break `to` carried back
// over the breaks after `from` down to the unbroken place (list: break
// records, view units) (20: checking breaks). The generation's clips: the
// two lines of break i cut where they lie in the gap strips of the earlier
// breaks (list: sheet units; 0 with the groups kept when no region can be
// built), the three groups of break i cut by the following breaks (with
// isects given, the crossings of each following break j's lines recorded in
// isects[j], a new list of JsV3BrkIsect the caller deletes, or null), a
// group cut by a rectangle (its members replaced by the pieces), and the
// point list of a drawn group with an offset vector or none (the caller
// frees the points) (20: clipping at breaks). Each answers 0 on success.
// While one is null its caller logs kDbErrNoService and fails with 1 (the
// Hooks table).
struct JsCdV3BrkCalls {
  int (*testPnt)(int from, int to, double p[2], JsListObj* list);
  int (*clipPrev)(JsObjHandle* view, JsListObj* list, int i, int* grp1, int* grp2);
  int (*clipNext)(JsObjHandle* view, JsListObj* list, int i, int grps[3], JsListObj** isects);
  int (*clipBox)(JsObjHandle* view, double xmin, double xmax, double ymin, double ymax, int* grp);
  int (*grpPnts)(int group, const double* offset, int* count, double** pts);
};
TARVO_DB_API extern JsCdV3BrkCalls JgCdV3BrkCalls;
