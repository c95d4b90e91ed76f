#pragma once
// A drawing view's geometry lists (the object-manager groups of its record,
// numbered by kind 1 to 27) and the traversals that send a message to the
// members of one or several of its groups.
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdV3GeomKinds = 27;
constexpr int kCdV3GeomKindAnno = 17;  // 3D annotations: read and set, never added to

// The record offset of the group of a geometry-list kind; -1 for a kind
// outside 1..27.
TARVO_DB_API int CdView3GeomListOffset(int kind);

// Appends obj to the group of the kind (made when the field holds -1) after
// the view is checked and marked changed; 1 for another class, a failed
// mark, a kind outside 1..27 or kind 17, or a failed step (the view's field
// as before when the group could not be made).
TARVO_DB_API int CdView3AddGeomList(JsObjHandle* view, int kind, int obj);
// Appends obj to the group whose index the view's record holds at the byte
// offset (made when the field holds none, stored back on success); 1 when
// the group cannot be made or grown (the field as before). No class check.
TARVO_DB_API int CdView3GrpFieldAdd(JsObjHandle* view, int offset, int obj);
// Replaces the group of the kind: the old group is deleted with its
// network (for the bend notes, kinds 23 and 24, after the point objects its
// members' labels name) and the new index stored. The group the field holds
// already changes nothing (0). 1 for another class, a failed mark, a kind
// outside 1..27, or when a deletion failed.
TARVO_DB_API int CdView3SetGeomList(JsObjHandle* view, int kind, int group);
// *out := the address of the kind's group field in the record (null first;
// the view is marked changed, so the caller may replace it); 1 for another
// class, a failed mark or a kind outside 1..27.
TARVO_DB_API int CdView3GetGeomList(JsObjHandle* view, int kind, int32_t** out);
// The kind (6, 8, 9, 12, 13, 14, 21 or 22, tested in that order) of the
// centre-line, thread or centre-mark list whose group holds member; -1 when
// the member's group head cannot be read (no error is reported) or is none
// of those lists.
TARVO_DB_API int CdView3GetCLGeomList(JsObjHandle* view, int member);

// Traversals: each sends msg to the members of its groups, in order; the
// first non-zero answer is returned (1 for another class).
TARVO_DB_API int CdView3TravGeom(JsObjHandle* view, JsObjMsg* msg);      // 500, 520, 524, 528, 532, 968
TARVO_DB_API int CdView3TravGeom2(JsObjHandle* view, JsObjMsg* msg);     // and the drawn 3D curves
TARVO_DB_API int CdView3TravPrjGeom(JsObjHandle* view, JsObjMsg* msg);   // 520, 524, 528, 532, 500
TARVO_DB_API int CdView3TravHidGeom(JsObjHandle* view, JsObjMsg* msg);   // the hidden lists
TARVO_DB_API int CdView3Trav3DCurves(JsObjHandle* view, JsObjMsg* msg);  // 864, 856
// 500, 844; answers ignored: 0.
TARVO_DB_API int CdView3TravSectGeom(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravTopCent(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravHidTopCent(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravCentLine(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravHidCentLine(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravThread(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravHidThread(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravThreadEnd(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravHidThreadEnd(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravBendLine(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravHidBendLine(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravBendNote(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravHidBendNote(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3Trav3DPoint(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3Trav3DPointLst(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3Trav3DAnnoLst(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravAssocEnt(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravAssocDim(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravProf(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravCompDir(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravShellDir(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravDim(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravPMIDim(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravPMISym(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravBrk(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3TravBeads(JsObjHandle* view, JsObjMsg* msg);

// The visible geometry: each list only while its line category is drawn
// (line type not 255) and the view shows it (hidden lines, 3D curves,
// threads, dimensions, manufacturing information). A failing send ends the
// walk: its answer for the edges and list 27, 1 for the others.
TARVO_DB_API int CdView3TravVisGeom(JsObjHandle* view, JsObjMsg* msg);

// The drag record a drag message carries in arg1: what the drag takes along.
struct JsCdV3Drag {
  int32_t withDims;    // the view's dimensions (504, 952, 840)
  int32_t withBreaks;  // its breaks (928)
};
// The groups a drag moves; 0 while the view's layer is frozen or hidden.
TARVO_DB_API int CdView3TravDrag(JsObjHandle* view, JsObjMsg* msg);

// The data block of a geometry-attribute walk (arg1): the caller's first 16
// bytes, then what each group's members are given.
struct JsCdV3GeomAttr {
  uint8_t caller[16];  // the caller's own bytes, not touched
  uint8_t kind;        // 16: the group's kind number
  uint8_t zero[3];     // 17: zero
  int32_t layer;       // 20: the category's layer
  JsWireAt wire;       // 24: the category's line attribute
};
// Hands each geometry group's kind number, layer and line attribute to its
// members (the walk stops after group 968 with geometryOnly set); the
// members' answers are ignored: 1 only for another class.
TARVO_DB_API int CdView3TravGeomAttr(JsObjHandle* view, JsObjMsg* msg, int geometryOnly);

// The view's display pass (msg to the view's own display handler), but 0
// for a shaded view (display mode 2 or 3) that has a component.
TARVO_DB_API int CdView3DispTrav(JsObjHandle* view, JsObjMsg* msg);
