#pragma once
// The hatch (class 111): a closed region of a drawing, or of a plane in 3D,
// filled with a line pattern. Its stored record, attributes, inside point,
// boundary and associated curves, creation from boundary curves, hatching,
// regeneration and class set-up.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"
#include "style/JsStyAttr.h"

struct JsPrfCrvEnt;
struct JsNurbCurv;

constexpr int kCdHatchRevision = 1;
constexpr int kCdHatchSize = 128;              // the record at revision 1
constexpr int kCdHatchSize0 = 104;             // the record at revision 0
constexpr int kCdHatchClassWord = 0x0101006F;  // the head word of a new hatch: class 111, revision 1
constexpr int kCdHatchVarDisp = 371;           // variable of the display object

// The stored record (revision 1, 128 bytes); the four indices are -1 unset.
struct JsCdHatch {
  int32_t owner;         // 0: the owning object (messages 33, 36)
  int32_t plane;         // 4: the object whose matrix places the hatch in 3D; below 1 a 2D hatch
  int32_t assCrvs;       // 8: index list of the curves the boundary was built from
  int32_t bndGrp;        // 12: group of the hatch's own boundary curves
  int32_t disp;          // 16: the float-command display object (class 74) of the hatch lines
  uint8_t bndMode;       // 20: 0 curves used whole, 1 split at their mutual intersections
  uint8_t hasInPt;       // 21: 1 when the inside point is set
  uint8_t gap22[2];      // 22: not stored
  double inPt[2];        // 24: the inside point (x, y)
  int16_t pattern;       // 40: the pattern number
  uint8_t gap42[6];      // 42: not stored
  double angle;          // 48: the angle in degrees
  double spacing;        // 56: distance between the lines
  double reserved;       // 64: 0; kept for the stored form
  double tol;            // 72: the point tolerance the hatch was made with
  double origin[2];      // 80: the pattern origin (x, y)
  JsWireAt at;           // 96: colour, line type, line width, blank state (signed)
  uint8_t layer;         // 100: the layer
  uint8_t layer2;        // 101: the second attribute byte of the general attributes
  uint8_t gap102[2];     // 102: not stored
  int32_t styleId;       // 104: the hatch style, -1 none (stored from format 2)
  int32_t reserved2[3];  // 108: kept for the stored form (from format 2)
  uint8_t reserved3[4];  // 120: kept for the stored form (from format 2)
  uint8_t gap124[4];     // 124: alignment, not stored
};
static_assert(sizeof(JsCdHatch) == kCdHatchSize, "a hatch record is 128 bytes");
static_assert(offsetof(JsCdHatch, inPt) == 24 && offsetof(JsCdHatch, pattern) == 40 &&
                  offsetof(JsCdHatch, angle) == 48 && offsetof(JsCdHatch, origin) == 80 &&
                  offsetof(JsCdHatch, at) == 96 && offsetof(JsCdHatch, layer2) == 101 &&
                  offsetof(JsCdHatch, styleId) == 104 && offsetof(JsCdHatch, reserved3) == 120,
              "hatch record fields at their places");

// The boundary input of CdHatchCreate and CdHatchBndCrvsUpd. Holds
// pointers: not a stored form.
struct JsHatchBndInfo {
  uint8_t bndMode;       // 0 curves used whole, 1 split at their mutual intersections first
  uint8_t hasInPt;       // non-zero when inPt is given
  double inPt[2];        // a point inside the region to hatch
  int32_t count;         // the curves
  const int32_t* ids;    // count curve objects
  int32_t direct;        // non-zero: the curves are the boundary already (no loop build)
  const int32_t* views;  // optional: one drawing view per curve, bringing 3D curves into its plane
};

// Attribute mask bits of CdHatchAtSet.
enum CdHatchAtMask : int {
  kCdHatchAtPattern = 0x01,
  kCdHatchAtAngle = 0x02,
  kCdHatchAtSpacing = 0x04,
  kCdHatchAtOrigin = 0x10,
  kCdHatchAtColour = 0x20,
  kCdHatchAtLineType = 0x40,
  kCdHatchAtWidth = 0x80,
};

// Zero-filled records.
TARVO_DB_API void CdHatchRecInit(JsCdHatch* r);
TARVO_DB_API void CdHatAtInfoInit(JsHatAtInfo* at);
TARVO_DB_API void CdHatchBndInfoInit(JsHatchBndInfo* bnd);

// The pattern (widened), angle, spacing, reserved 0, origin, wire bytes
// (the line type given as 0) and style of a hatch. 1 on a wrong class.
TARVO_DB_API int CdHatchAtGet(JsObjHandle* h, JsHatAtInfo* at);
// Copies the fields the mask selects (CdHatchAtMask; 0x08 selects
// nothing), always the style, then discards the display. 1 on a wrong
// class or a refused touch, the hatch unchanged.
TARVO_DB_API int CdHatchAtSet(JsObjHandle* h, int mask, const JsHatAtInfo* at);
// The inside point: -1 when the hatch has none, 1 on a wrong class, else 0.
TARVO_DB_API int CdHatchInPtGet(int index, double pt[2]);
// Stores the inside point: 1 on a wrong class, a refused touch or a hatch
// without one (unchanged).
TARVO_DB_API int CdHatchInPtSet(JsObjHandle* h, const double pt[2]);
// The members of the boundary group but its head (*indices JkMemAlloc
// storage the caller frees; none and 0 without a group). 1 on a wrong class or a failed listing.
TARVO_DB_API int CdHatchBndIdxGet(JsObjHandle* h, int* count, int** indices);
// Every id of the associated-curve list (the caller frees *ids; none and 0
// without a list). 1 on a wrong class or a failed read.
TARVO_DB_API int CdHatchAssCrvsGet(int index, int* count, int** ids);
// Replaces the associated-curve list by the ids; nothing for a count below
// 1. 1 on a wrong class or at the first failure.
TARVO_DB_API int CdHatchAssCrvsSet(int index, int count, const int* ids);
// The hatch's step of the upgrade of sheets stored before sheet version 12,
// sent to every object of the sheet: for a hatch the spacing times 0.125,
// the reserved double 0. 0 (also for other objects); 1 on a refused touch.
TARVO_DB_API int CdHatchSpacingFix(JsObjHandle* obj);

// Creates a hatch over the boundary (the curves' closed loops, or the
// curves themselves with the direct flag) with the attributes on the layer
// (the active one when it is negative or names no layer). h->idx is -1
// unless a hatch was made. 0 also when the hatching yields no line (no
// hatch then); 1 for fewer than 1 curve, no closed loop, a failing step
// (everything made for the hatch deleted).
TARVO_DB_API int CdHatchCreate(JsHatchBndInfo* bnd, const JsHatAtInfo* at, int layer, JsObjHandle* h);
// Replaces the boundary of a hatch from new curves; the hatch's boundary
// mode and inside-point flag are written into *bnd and used. 0 also when
// no loop is found (nothing changes); 1 on a failure, the hatch unchanged.
TARVO_DB_API int CdHatchBndCrvsUpd(JsObjHandle* h, JsHatchBndInfo* bnd);
// Rebuilds the boundary from the associated curves. A hatch whose curves
// form no loop, or whose list is empty or names only deleted objects, is
// deleted (the deletion's status); another failure leaves it, 1.
TARVO_DB_API int CdHatchRegen(JsObjHandle* h);
// Brings the associated-curve list up to date after its sources changed:
// deleted sources dropped (a list left empty is emptied), and with
// regenerate set the hatch erased, regenerated and drawn again. -1 when
// something changed, 0 when nothing did (or the hatch is gone), 1 on a failure.
TARVO_DB_API int CdHatchAssCrvsUpd(int regenerate, int index);
// The boundary entries of an input: 0 with *count entries (JkMemAlloc
// storage; free each curve, then the array), -1 no closed loop, 1 failure;
// nothing is left on -1 or 1.
TARVO_DB_API int CdHatchBndBuild(const JsHatchBndInfo* bnd, int* count, JsPrfCrvEnt** entries);
// Stores boundary entries into a hatch: the sources listed once each, one
// boundary curve per entry in a new group under a head. The new boundary
// is made before the old one goes, so a failure leaves the hatch's
// boundary and sources as they were. 1 on a failure.
TARVO_DB_API int CdHatchBndSet(JsObjHandle* h, int count, const JsPrfCrvEnt* entries);
// The hatch lines as a float-command list (*floats JkMemAlloc storage the
// caller frees; none and 0 when no loop is found). 1 on a failure; the
// hatching's own status (4: nothing produced) as it is.
TARVO_DB_API int CdHatchLinesMake(JsObjHandle* h, int* count, float** floats);

// Clips the hatch by a drawing view; msg's argument word 1 is the view's
// clip object (JsClipCtx), whose view word names the drawing view (class
// 87). The hatch stays as it is; what the clip makes is appended to the
// clip object's list. The boundary is the associated curves, else the
// boundary group, its loops made as for hatching. A view of a version
// (variable 103) below 1210 gets the hatch lines cut by the view as curve
// objects of the clip object's bin with the hatch's attributes; a newer one
// gets the loops cut by the view as hidden boundary curves (colour 15, line
// type 0, width 1, blank state -3, each with its source curve's
// identifiers) and a new hatch over them with the hatch's style, pattern,
// angle, spacing and general attributes, its pattern from the origin
// (0, 0), blanked when its layer is off and carrying the hatch's
// identifiers (Db alert 300 when none is made). 0 also when nothing is
// made (no loop, no curve left by the view, a spacing that is not positive
// and finite); 1 for a wrong class of the hatch or the view, no boundary id
// or a failed step (what was made before stays listed), the version's read
// status. The caller's bin is put back and the active vertex-buffer file
// cleared on every path.
TARVO_DB_API int CdHatchClip(JsObjHandle* h, JsObjMsg* msg);

// Deletes a boundary group and sets the field to -1: a group under a head
// with its members in one step (nothing deleted on a failure), a ring
// without one member by member (each with its net; the first failing
// deletion's status, the others still run); nothing for a field below 1.
TARVO_DB_API int CdHatchGrpDel(int* field);

// Registers the class: reader and writer, upgrade, handlers.
TARVO_DB_API void CdHatchClassSetup();
