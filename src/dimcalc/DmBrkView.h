#pragma once
// Dimensions in broken drawing views: their defining points moved between
// the view's model coordinates and its displayed (compressed) ones, their
// lines and arcs cut where the breaks remove material (the application
// base's functions 150 to 152 do the work), and the scale of the view a
// dimension or datum is associated with.
#include <cstdint>

#include "DbApi.h"
#include "dimeval/JsDimInfo.h"
#include "om/OmTypes.h"

// The application base's functions of broken views, by number.
enum DmBrkFnNumber : int {
  kDmBrkToView = 150,   // a model point into the view's displayed coordinates
  kDmBrkToModel = 151,  // a displayed point back into model coordinates
  kDmBrkClip = 152,     // curves cut at the view's breaks
};
struct JsListObj;
// (view index, point reference or -1, point in and out): 0 when moved.
using DmBrkToViewFn = int(int view, int ref, double pt[2]);
// (view index, 0, -1, point in and out, flag out): 0 when moved.
using DmBrkToModelFn = int(int view, int zero, int minusOne, double pt[2], int* flag);
// (view index, list of curves (kind 2, elements JsNurbCurv*), the curves'
// 2D box as JkBndBoxInit lays it out): 0 with the list's elements replaced
// by the visible pieces. The callee releases the curves it takes out of
// the list; the caller releases every curve the list holds afterwards.
using DmBrkClipFn = int(int view, JsListObj* curves, const double* box);

// What the broken-view code needs of drawing views, which lie above it:
// whether the view (index) has breaks, of the current or the older form
// (non-zero when it has). While both are null no view counts as broken.
struct JsDmBrkViewCalls {
  int (*hasBrk)(int* view);  // the view has breaks
  int (*oldBrk)(int* view);  // the view has breaks of the older form
};
TARVO_DB_API extern JsDmBrkViewCalls JgDmBrkViewCalls;

// The drawing view (class 87) of a dimension: the first view candidate
// (infoWord) when it is a view, else, when it or the feature link is
// positive, the second (hostObj) when that is one; 0 for none. Read in
// the drawing bin, which the caller has made active.
TARVO_DB_API int dmDimViewOf(const JsDimInfo* info);

// The reference of each defining point of the first member, from the
// label words, by type: *count the points (0 and a null array for the
// types without references), *refs a new array (JkMemAlloc) of -1 with the
// entries the type fills. 0; 1 for a null argument or a failed allocation.
TARVO_DB_API int dmDimPntRefs(const JsDimInfo* info, int* count, int** refs);

// Moves count points (x, y pairs, in place) of a dimension from its broken
// view's model coordinates into its displayed ones (function 150 with each
// point's reference). Nothing for a lost reference (-1), no view or no
// function 150; a point whose move fails keeps its coordinates. 0; 1 for a
// null argument or a failed allocation. The active bin as it was after.
TARVO_DB_API int DmOrgPntInV3(const JsDimInfo* info, int count, double* pts);
// The same back into model coordinates (function 151).
TARVO_DB_API int DmRalePntInV3(const JsDimInfo* info, int count, double* pts);

// Cuts the lines (kind 5) or arcs (kind 8) of list at the breaks of the
// dimension's view (function 152): the visible pieces replace the list's
// elements. With whole set, the two ends in crits (kind 13, elements 0 and
// 1) follow the pieces: the piece index and point where the line now
// begins and ends; no pieces left hide both. Nothing (0) for a lost
// reference, no function 152, no view or a view without breaks.
// 0; 1 for a null argument, a list of another kind, whole set with fewer
// than 2 critical points, or a failed step (the list as it was).
TARVO_DB_API int DmClip(const JsDimInfo* info, JsDimVList* list, JsDimVList* crits, int whole);

// The scale of the view a dimension (class 77) or a datum (84, through its
// parent dimension) is associated with: 0 and variable 2 of the view; 1
// and 1.0 for another class, a dimension placed by its own feature, or a
// failed step.
TARVO_DB_API int DmAssocViewScl(JsObjHandle* obj, double* scale);
