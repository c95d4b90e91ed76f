#pragma once
// The re-association of a regenerated view's geometry: each new object
// finds the old element of the view's association table that came from
// the same model entity and takes over (or hands over) its identity and
// attributes, so that what hangs on the old geometry stays attached.
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "core/JkList.h"
#include "om/OmTypes.h"

struct JsV3AssTbl;
struct JsV3AssEnt;
struct JsV3AssItem;

// The regeneration context of one call, in this order.
struct JsCdV3RegenCtx {
  int32_t view;      // the drawing view
  int32_t v3ref;     // the first view reference of its reference group, -1 none
  int32_t dir;       // 0: the old element takes the new object's identity and attributes; else the reverse
  int32_t strict;    // strict labels: no re-association pass
  int32_t kind;      // the line kind being walked
  int32_t layer;     // that kind's layer
  JsWireAt wire;     // that kind's wire attribute
  JsV3AssTbl* tbl;   // the association table of the old geometry
  JsListObj* keep;   // object indices whose colour and width switches stay on; may be null
  JsListObj* items;  // the collected items (JsCdV3RegenItem)
};

// A new object without a partner, collected for the re-association pass
// (24 bytes, in memory).
struct JsCdV3RegenItem {
  int32_t v3ref;  // its view reference
  int32_t obj;    // the new object
  int32_t kind;   // the line kind it was walked under
  int32_t layer;  // that kind's layer
  int32_t pos;    // the position of a proposed old item in its entry's geometry list, -1 none
  JsWireAt wire;  // that kind's wire attribute
};
static_assert(sizeof(JsCdV3RegenItem) == 24, "a collected item is 24 bytes");

// The phases of the walk: 1 the plain geometry, threads and bend lines
// (which collect), 2 the centre lines and top centres; 0 outside a call.
TARVO_DB_API int CdV3RegenPhase();

// Re-associates the view's new geometry with the old elements of tbl (its
// items sorted; the caller builds and frees it): the generated geometry is
// walked, each new object matched by its source label (the first match in
// the geometry items, or any list in phase 2; then the most similar label,
// then, unless strict or under an update mode, a label with a point
// header whose three words are handed on as the identity); under a
// non-zero break-transform update mode the curves are matched by geometry
// too (exactly in mode 2). With allKinds, or for a detail view (type 19),
// its centre lines, top centres, threads and bend lines are walked as
// well. Unless strict, the objects left without a partner are matched by
// edge label in a second pass, and the hatches left over take the pattern
// of an adjacent hatch. 1 for another class than a drawing view; a failed
// walk of the generated geometry: its status. The document and the path
// environment are put back, the item list freed, on every exit; what a
// match carried over before a failure stays carried.
TARVO_DB_API int CdV3RegenVuGeom(JsObjHandle* view, JsV3AssTbl* tbl, int dir, int strict, int allKinds,
                                 JsListObj* keep);
// The traversal callback of the walk (msg->arg1: a JsCdV3GeomAttr whose
// first eight bytes hold the JsCdV3RegenCtx pointer): classes 54, 58, 59,
// 61, 63, 65, 76, 77, 111 and 119 are matched, others pass (0). 0 also for
// an object without a view reference or with no entry; 1 when its view
// reference is no view reference or a list step fails.
TARVO_DB_API int CdV3RegenCollect(JsObjHandle* obj, JsObjMsg* msg);
// Matches one new object in an entry: 0 no partner, 1 a partner of another
// kind without one of the walked kind, 2 matched (attributes carried, the
// old item marked), 1 also when the object has no source label.
// *proposed (may be null) gets the similar item the second search
// proposes, -1 none.
TARVO_DB_API int CdV3RegenMatch(JsObjHandle* obj, JsCdV3RegenCtx* ctx, JsV3AssEnt* ent, int* proposed);
// Carries the source's attributes and identity to the target (direction
// 0: the new object is the source): hatches their hatch attributes (the
// target keeping its pattern data when the host's function 157 says so),
// texts their text attributes, others their identity (uid, when given,
// instead); then the general attributes with their colour, layer and
// line-type switches by the line kind's layer and wire attribute and the
// keep list. 0; 1 when a read or write fails.
TARVO_DB_API int CdV3RegenXferAt(JsCdV3RegenCtx* ctx, int uidGiven, const int32_t uid[3], int newObj, int oldObj);
// Whether a hatch's label is a cut of the section feature, by the group of
// the section method (CdV3GetSectMeth): 0 for groups other than 1, 2, 3.
// Group 2: 1 when the feature of the label's first or second part differs
// from sectFtr, else 1 unless the third words match. Groups 1 and 3: 1 when
// level is 1250 or more or the third word is not -1, else 1 unless the
// fourth is -1. A label too short for a word asked counts as met (1); a
// label of no words as not (0).
TARVO_DB_API int CdV3SectHatCut(int sectGroup, int sectFtr, const int* lbl, int lblLen, int level);
// The re-association pass over the collected items (edge labels compared
// with CdLblSameEdge, -46 labels crosswise and straight), then the hatch
// alignment. 0; 1 when a list step fails.
TARVO_DB_API int CdV3RegenReassoc(JsCdV3RegenCtx* ctx);
// Gives each hatch of the set (ascending indices) not aligned yet, and
// every adjacent hatch of the set, the attributes of its first adjacent
// hatch outside the set (keeping their pattern data when the host's
// function 157 says so). A hatch with no adjacent hatch outside the set is
// skipped. 0.
TARVO_DB_API int CdV3RegenHatchSync(JsListObj* set, JsListObj* candidates);
// The first old geometry item of the entry whose label agrees with the new
// object's and whose curve is the same (within JgTolPoint): *match its
// position, -1 none. 1 when a list read fails.
TARVO_DB_API int CdV3RegenGeomMatch(JsObjHandle* obj, JsV3AssEnt* ent, int dir, int exact, int lblLen, const int* lbl,
                                    int* match);
