#pragma once
// The break-line object (class 182): the two chains of curves drawn across a
// broken drawing view where its middle was taken out, held by the view. Its
// stored record, creation, attribute and geometry accessors, class set-up.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"
#include "view/JsBreakLineAt.h"
#include "view/JsBreakLineInfo.h"

constexpr int kCdClsBreakLine = 182;  // the break line of a broken drawing view
constexpr int kCdBreakLineRevision = 0;
constexpr uint8_t kCdBreakLineIoVersion = 1;  // the stored format of CdBreakLineIo

// Variables of method 27.
enum : int32_t {
  kCdBrkLnVarBox = 16,     // the box, 4 doubles
  kCdBrkLnVarLayer = 230,  // the layer, 1 byte
  kCdBrkLnVarGrp1 = 326,   // the first chain's group
  kCdBrkLnVarGrp2 = 327,   // the second chain's group
  kCdBrkLnVarGrp3 = 328,   // the group lying between the two chains
  kCdBrkLnVarCut = 329,    // the cut style, 1 byte
  kCdBrkLnVarDisp = 371,   // the display objects: {count, first, second}
};

// The stored record (revision 0, 264 bytes), followed by the object's label.
struct JsCdBreakLine {
  JsWireAt wire;            // 0: colour, line type, width, blank state (-2 drawn and picked apart)
  uint8_t pad4[4];          // 4: alignment, not stored
  double p1[2];             // 8: first end of the break (view coordinates)
  double dir[2];            // 24: direction of the break (a vector)
  double p2[2];             // 40: second end of the break
  double box[4];            // 56: bounding box; variable 16
  double gap;               // 88: gap between the two chains
  double reserved96[10];    // 96: zero
  int32_t disp1;            // 176: display object of the first chain (placeholder or class 74)
  int32_t disp2;            // 180: display object of the second chain
  int32_t owner;            // 184: the owning drawing view, -1 unset; methods 33, 36
  int32_t grp1;             // 188: group of the first chain's curves, -1 unset; variable 326
  int32_t grp2;             // 192: group of the second chain's curves; variable 327
  int32_t grp3;             // 196: group of the curves between the chains; variable 328
  int32_t style;            // 200: break-view style the attributes come from, -1 detached
  int32_t reserved204[10];  // 204: zero
  uint8_t layer;            // 244: layer; variable 230
  uint8_t layer2;           // 245: second attribute byte, kept and returned through method 35
  uint8_t followView;       // 246: 1 when the layer is taken from the owning view
  uint8_t creation;         // 247: the info's creation byte, kept and returned
  uint8_t cutStyle;         // 248: cut style of the break-view style; variable 329
  uint8_t reserved249[15];  // 249: zero
};
static_assert(sizeof(JsCdBreakLine) == 264, "a break-line record is 264 bytes");
static_assert(offsetof(JsCdBreakLine, p1) == 8 && offsetof(JsCdBreakLine, dir) == 24 &&
                  offsetof(JsCdBreakLine, p2) == 40 && offsetof(JsCdBreakLine, box) == 56 &&
                  offsetof(JsCdBreakLine, gap) == 88 && offsetof(JsCdBreakLine, disp1) == 176 &&
                  offsetof(JsCdBreakLine, owner) == 184 && offsetof(JsCdBreakLine, grp3) == 196 &&
                  offsetof(JsCdBreakLine, style) == 200 && offsetof(JsCdBreakLine, layer) == 244 &&
                  offsetof(JsCdBreakLine, cutStyle) == 248,
              "break-line fields at their places");

// The zero-filled records.
TARVO_DB_API void JsBreakLineAtInit(JsBreakLineAt* at);
TARVO_DB_API void JsBreakLineInfoInit(JsBreakLineInfo* info);
TARVO_DB_API void JsCdBreakLineInit(JsCdBreakLine* rec);

// Adds a break line made from info to the active bin: its attributes,
// points, direction, box, gap, style, creation byte and cut style; owner and
// groups -1; the active layer for a negative info layer (-3 also makes the
// layer follow the view), else the info layer; two new null objects as its
// display objects. 0 and *index; 1 (logged for a null argument) when a step
// fails, and then the null objects made are deleted again: a failure leaves
// the bin as it was.
TARVO_DB_API int CdBreakLineCreate(const JsBreakLineInfo* info, int* index);
// Zero-fills *info, then 1 (the manager's class error) when h is no break
// line; else 0 with the record's fields, the layer -3 while it follows the view.
TARVO_DB_API int CdBreakLineGetInfo(JsObjHandle* h, JsBreakLineInfo* info);
// Checks the class and marks the object changed (1, nothing written, when
// either fails); with keep 0 takes both points (never the direction or the
// box); always the cut style, attributes, gap and style, then the layer: -3
// the view's layer (its variable 230, 0 when unreadable) followed, 0 or
// another negative value the active layer, else the value. The attributes
// are then pushed onto the chains' curves; a break line whose chains have no
// curve yet has nothing to push: 0 all the same.
TARVO_DB_API int CdBreakLineSetInfo(JsObjHandle* h, const JsBreakLineInfo* info, int keep);
// Zero-fills *at, then 1 (class error) when h is no break line; else 0 with
// the attributes, gap, layer (-3 while it follows the view), style and cut style.
TARVO_DB_API int CdBreakLineGetAt(JsObjHandle* h, JsBreakLineAt* at);
// As CdBreakLineSetInfo for the attribute record: cut style, attributes,
// gap, style and the layer by the same rule, then the push onto the curves.
TARVO_DB_API int CdBreakLineSetAt(JsObjHandle* h, const JsBreakLineAt* at);
// Pushes the attributes and layer onto every curve of the first and second
// chains (method 35, set) and discards the break line's display. 1 when it
// is no break line, a group cannot be listed or the two hold no curve; a
// curve refusing its attributes is not reported.
TARVO_DB_API int CdBreakLineUpGeomAttr(JsObjHandle* h);
// The message to every curve of the first chain, then (when that answered
// 0) of the second; the first non-zero answer. 1 when h is no break line.
TARVO_DB_API int CdBreakLineTravGeom(JsObjHandle* h, JsObjMsg* msg);

// The reader and writer of the stored record (format 1, the label last).
TARVO_DB_API int CdBreakLineIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
// The registrar: the reader and writer, revision 0 of 264 bytes with a
// revise handler that keeps the record, the handlers of methods 0, 1, 2, 5,
// 9, 14, 27, 33, 35, 36, 73, 77, 91 and 101, and through CdBreakLineDispSetup
// the drawing (6, 117) and the pick (25).
TARVO_DB_API void CdBreakLineClassSetup();
