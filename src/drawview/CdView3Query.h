#pragma once
// Questions about one drawing view and its small operations: the located
// reference of its component, its part, its base-view chain, dependence,
// rotation matrix, detail centre and adjustment, limits, line categories,
// labels, echo flag, the scale of its dimensions, its component directory,
// the line attributes its geometry takes from its references, and the
// points of an old-style detail view carried back across its break.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

constexpr int kCdV3ChainMax = 1000;  // the steps a walk along base views takes at most

// The located reference of a component (1544 bytes, one static record).
struct JsV3ObjRef {
  char file[256];       // 0: file name
  char part[256];       // 256: part name
  char third[256];      // 512: the located object's own name
  uint8_t rsv768[548];  // 768: zero
  uint16_t cls;         // 1316: class of the located object
  uint8_t rsv1318[2];   // 1318: zero
  int32_t located;      // 1320: the located object's index
  int32_t zero1324[2];  // 1324: zero
  uint8_t rsv1332[4];   // 1332: zero
  JsMat3 mat1;          // 1336: identity
  JsMat3 mat2;          // 1440: identity
};
static_assert(sizeof(JsV3ObjRef) == 1544 && offsetof(JsV3ObjRef, cls) == 1316 &&
                  offsetof(JsV3ObjRef, located) == 1320 && offsetof(JsV3ObjRef, mat1) == 1336,
              "the located reference");

// Switches the current bin to the slot (and leaves it there), reads the
// component and locates its part by file and part name: *out := the static
// record (overwritten by the next call). 1 when the component cannot be
// read or the part cannot be located.
TARVO_DB_API int CdView3Obj(int slot, int component, JsV3ObjRef** out);
// Locates the view's part (in the root bin, put back after) with the
// locate mode; the component read's or the locate's status. No class check.
TARVO_DB_API int CdView3GetPart(JsObjHandle* view, int locateMode);
// The view a chain of projected, auxiliary, detail and section views is
// defined on: *out := the view first, then each step's; 1 when a step
// reaches no drawing view or the chain runs past 1000 steps (*out the last
// reached). out may be null.
TARVO_DB_API int CdView3BaseDefined(int view, int* out);
// 1 when view depends on base (its base view); with flag set only the
// dependent types (21, 22, 23, 25, 26, 27, 35) and 37 count. 0 otherwise.
TARVO_DB_API int CdView3IsDepend(int flag, int view, int base);
// 1 for a drawing view with a base view or of type 38 (root bin).
TARVO_DB_API int CdView3HasRef(JsObjHandle* view);
// Whether the view is out of date: the flag its message 51 leaves in the
// word arg2 points to (0 while it answers nothing).
TARVO_DB_API int CdView3IsModified(JsObjHandle* view);
// 1 when either index is below 1 or both views' components name the same
// file and root object; 0 otherwise, for an index that is no drawing view
// and when a component cannot be read.
TARVO_DB_API int CdView3SameSrc(int a, int b);
// Message 62 of the view: arg1 null asks, and arg2 gets the limits (xmin,
// xmax, ymin, ymax) and 16 zero bytes; arg1 a box of four stores it (the
// view marked changed first: failure 1). 1 for another class.
TARVO_DB_API int CdView3InqLim(JsObjHandle* view, JsObjMsg* msg);
// Stores the rotation matrix: a new matrix object, or written into the
// existing one keeping its translation (the identity flag cleared). 1 for
// a null matrix or when the object cannot be made or written.
TARVO_DB_API int CdView3SetRotateMat(JsObjHandle* view, const JsMat3* mat);
// The centre of a detail view's boundary (zero first; (0, 0, 0) and 0 for
// another view type): the rectangle's, the circle's (carried into the
// unbroken base view when the base has breaks), the boundary polygon's, or
// for a boundary of kind 4 the base view's detail centre (views of version
// 1705 or later, at most 1000 levels). 1 for another boundary kind or when
// the polygon has no point.
TARVO_DB_API int CdView3DtlCtr(JsObjHandle* view, JsPoint* out);
// The centre of a detail view's boundary as stored, in its base view's
// coordinates, for type 19 or 21: the rectangle's, the circle's, the
// boundary polygon's (kind 3); 1 for another type or kind or a polygon
// without points (out zeroed).
TARVO_DB_API int CdView3DtlBndCtr(JsObjHandle* view, JsPoint* out);
// Adjusts the matrices of a detail view for its centre (each may be null):
// the shift matrices lose the centre (the second times the view scale),
// the point matrix takes the centre through it, the origin matrix the view
// origin plus the centre. 0 for another view type.
TARVO_DB_API int CdView3DtlAdj(JsObjHandle* view, JsMat3* pointMat, JsMat3* shift1, JsMat3* originMat, JsMat3* shift2);
// Line category k's attribute and layer (root bin); 1 for a category
// outside 0..17 (logged), outputs untouched.
TARVO_DB_API int CdView3GetLnAttr(JsObjHandle* view, int category, JsWireAt* wire, int* layer);
// Regenerates a view's labels: the whole view for the dependent section
// views and a type-21 view whose label is of type 3 (nothing while a
// regeneration runs), else its label objects. 1 on failure.
TARVO_DB_API int CdView3RegenLabel(JsObjHandle* view);
// Stores the echo flag.
TARVO_DB_API int CdView3SetEchoFlag(JsObjHandle* view, int flag);
// For a dimension (class 77) whose variable 324 is below 1: its attribute
// record's scale divided by *factor. Other objects are left (0).
TARVO_DB_API int CdView3DimSclUtil(JsObjHandle* obj, const double* factor);
// Deletes the component directory group with its network.
TARVO_DB_API int CdView3DelCompDir(JsObjHandle* view);
// Gives the objects of the geometry groups made from the view reference
// value the line attribute wire, or, for each keep flag that is 0, the
// colour, line type or width of the group's line category. The first
// failing send gives 1.
TARVO_DB_API int CdView3UpateAttrByModV3RefAt(JsObjHandle* view, int value, int keepColor, int keepType, int keepWidth,
                                              const JsWireAt* wire);
// The context of the recolour walk (method 11 arg1) and its callback: an
// object whose view reference (its id of slot 2) is value gets the colour
// (and, but for 2D points, the line type and width) of wire.
struct JsCdV3Recolor {
  int32_t value;
  JsWireAt wire;
};
TARVO_DB_API int CdView3RecolorCb(JsObjHandle* h, JsObjMsg* msg);

// The break of an old-style detail view (type 19, boundary kind 4): the two
// points of the first 2D line of its geometry list 1 and the start of the
// first line parallel to it, off it, ahead of it. 1 when there is none.
TARVO_DB_API int CdView3OldBrkPnts(JsObjHandle* view, double pts[3][2]);
// Moves the 2D points of a detail view with a kind-4 boundary back across
// the break of its boundary, level by level up the chain of such views (at
// most 1000). n 0: 0; null points: 1; in copied to out when they differ.
TARVO_DB_API int CdView3BrkLnRestorePts(JsObjHandle* view, int n, const double* in, double* out);
