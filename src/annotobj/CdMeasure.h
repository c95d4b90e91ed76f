#pragma once
// The measure (class 451): a measurement kept in the model, its label shown
// as a bitmap in a box on the screen, its anchor, the measured distance or
// angle drawn in the model and the group of measured entities highlighted
// with it.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdMeasureRevision = 0;
// A label text "<c><function>|<arguments>" names the function that renders
// its bitmap; the host registers such functions in the core's symbol table
// (JkSymLogFcn) under this prefix and the name, as int fn(const char*
// arguments, const char* bitmap path) answering 0 once the bitmap is
// written. No other symbol can be reached from a stored text.
constexpr const char* kCdMeasureRenderPrefix = "MeasureLabel.";
constexpr int kCdMeasureNameBytes = 40;  // a label bitmap's name: "%u.%u.%u.bmp" (36 characters at most) and its end
constexpr int kCdMeasureSizeTag = 27;    // the tag of the integer object holding the label's size

// What a measure measured (byte 79).
enum CdMeasureKind : uint8_t {
  kCdMeasureNone = 0,      // no geometry
  kCdMeasureDistance = 1,  // the distance between the two points
  kCdMeasureAngle = 2,     // the angle at the anchor between the two points
};

// Variable keys of method 27.
enum : int32_t {
  kCdMeasureKeyForm = 113,   // the label form byte
  kCdMeasureKeyText = 187,   // the label text (a string: get into a char** the caller frees, set from a char*)
  kCdMeasureKeyLabel = 504,  // the label point (3 doubles)
};

// The stored record (revision 0, 160 bytes, stored as it lies).
struct JsCdMeasure {
  double anchor[3];   // 0: the measured point, or the vertex of an angle
  double label[3];    // 24: label point in the model (key 504)
  float xFrac;        // 48: label position, a fraction of the view width
  float yFrac;        // 52: label position, a fraction of the view height
  int32_t text;       // 56: label text string object, -1 none (key 187)
  int32_t group;      // 60: group of the measured entities (pick paths), -1 none
  uint8_t pad64[12];  // 64: zero
  uint8_t layer;      // 76: layer
  uint8_t layer2;     // 77: layer companion byte
  uint8_t form;       // 78: label form (key 113): 0 a bitmap file, else drawn by the display without one
  uint8_t kind;       // 79: CdMeasureKind
  uint8_t pad80[7];   // 80: zero
  JsWireAt labelAt;   // 87: wire attributes of the label (byte 90 the display mode)
  JsWireAt geomAt;    // 91: wire attributes of the measured geometry
  uint8_t pad95;      // 95: zero
  double p1[3];       // 96: first point (kinds 1 and 2)
  double p2[3];       // 120: second point
  JsUid id;           // 144: the document identity given by method 15 and the serial within it (seq)
  uint8_t pad156[4];  // 156: zero
};
static_assert(sizeof(JsCdMeasure) == 160, "a measure record is 160 bytes");
static_assert(offsetof(JsCdMeasure, label) == 24 && offsetof(JsCdMeasure, xFrac) == 48 &&
                  offsetof(JsCdMeasure, text) == 56 && offsetof(JsCdMeasure, layer) == 76 &&
                  offsetof(JsCdMeasure, labelAt) == 87 && offsetof(JsCdMeasure, geomAt) == 91 &&
                  offsetof(JsCdMeasure, p1) == 96 && offsetof(JsCdMeasure, p2) == 120 &&
                  offsetof(JsCdMeasure, id) == 144,
              "measure fields at their places");

// Adds a measure to the active bin: the anchor, the two fractions, the
// text as a string object (-1 without text), the group (-1 unless above
// 0), the active layer, the kind and, for kinds other than 0, the two
// points (points[0..2], points[3..5]). A null labelWireAt gives JgCdWireAt
// with the text colour and width 1; a null geometryWireAt the label's with
// colour 8. Then the label size (width, height) as an integer object
// attached to the measure. 0 and *index; 1 (logged for a null anchor,
// fractions or index, or points for a kind above 0) when a step fails, and
// then what was made is deleted again, so the bin is as it was.
TARVO_DB_API int CdMeasureCreate(const char* text, const double anchor[3], const float fractions[2], int width,
                                 int height, int entityGroup, int kind, const double points[6],
                                 const JsWireAt* labelWireAt, const JsWireAt* geometryWireAt, int* index);
// name (kCdMeasureNameBytes) := the label bitmap's name "<id0>.<id1>.<serial>.bmp".
// 1 and name empty when h is no measure (not reported).
TARVO_DB_API int CdMeasureGetName(JsObjHandle* h, char* name);
// path (size bytes) := the temporary folder JgPathTemp with the name
// composed onto it. 1 and path empty when h is no measure or the path does
// not fit.
TARVO_DB_API int CdMeasureGetPath(JsObjHandle* h, char* path, int size);
// The label's box on the screen: x the width fraction times the view
// width, at most the view width minus the label width minus 1 and at
// least 0; y the height fraction times the view height, at least the label
// height and at most the view height minus 1; the label's width and height
// from its size object. 1 when h is no measure, has no size object or the
// object does not hold two integers (nothing written).
TARVO_DB_API int CdMeasureGetRect(JsObjHandle* h, int* x, int* y, int* width, int* height);
// Moves the label: each fraction must lie in [0, 1] (else 1; the x fraction
// is tested and stored before the y fraction is tested); one that differs
// from the stored one by more than 1e-12 is stored, the measure marked
// changed once. 1 when h is no measure or the touch is refused.
TARVO_DB_API int CdMeasureMove(JsObjHandle* h, float xFraction, float yFraction);
// Stores the label's size in pixels: a missing size object is made and
// attached with undo recording off for the call; an existing one is
// overwritten. 1 when h is no measure or a step fails (the size as it was).
TARVO_DB_API int CdMeasureSetSize(JsObjHandle* h, int width, int height);
// The measure's 1-based position among the measures of the group that
// holds it and their count; 0 and 0 when it is in no group. 1 when h is no
// measure or the group cannot be listed.
TARVO_DB_API int CdMeasureGrpPos(JsObjHandle* h, int* position, int* count);
// The depth of the label in the view (-0.9 - 0.09 f): f 0.99 while the
// document's state word is 0; else 0.95 while the highlight flag is 50;
// else half the group position over the count (0.5 without a group), 0.4
// more when highlighted.
TARVO_DB_API float CdMeasureDepth(JsObjHandle* h, bool hilited);

// The registrar: revision 0 of 160 bytes, no revise handler nor reader,
// the handlers of methods 0, 1, 2, 5, 6 and 114 to 117, 9, 14, 15, 22, 25,
// 27, 35, 48, 73, 91 and 96.
TARVO_DB_API void CdMeasureClassSetup();
