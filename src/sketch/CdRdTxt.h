#pragma once
// The text-along-curve object (class 185): a text of a 2D sketch laid out
// along one of the sketch's curves, or from an origin, by the application;
// the object keeps the layout's settings and the group of outline curves.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "curve/CdCrvRec.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "geom/GeomRecords.h"
#include "om/OmTypes.h"

constexpr int kCdRdTxtClass = kCdClsTextOnCrv;
constexpr int kCdRdTxtRevision = 0;
constexpr int kCdRdTxtFontLen = 37;     // the font name with its terminator
constexpr int kCdRdTxtVarText = 335;    // the text settings (message 27)
constexpr int kCdRdTxtMsgName = 2355;   // the class's display name
constexpr int kCdRdTxtAppLayout = 128;  // application base function laying the text out

// The stored record (revision 0, 144 bytes, stored as one block).
struct JsCdRdTxtRec {
  char font[kCdRdTxtFontLen];  // font name, zero-terminated
  uint8_t pad0[3];             // zero
  double set1;                 // first text setting (the layout's)
  int32_t set2;                // second text setting (the layout's)
  JsWireAt at;                 // colour code, line type, line width, display mode
  int32_t strIdx;              // string object holding the text
  int32_t relCrv;              // related sketch curve; below 1 none (-1 after it was deleted)
  int32_t grp;                 // group of outline curves, -1 until the first is added
  int32_t pad1;                // zero
  double origin[3];            // origin point x, y, z
  double angle;                // rotation angle in degrees
  double scale;                // scale
  double dir;                  // above 0.5 the related curve is reversed before the layout
  int32_t set3;                // third text setting (the layout's)
  uint8_t layer;               // layer
  uint8_t layer2;              // second attribute byte (message 35)
  uint8_t pad2[2];             // zero
  JsUid uid;                   // unique id (message 15), 0 at creation
  int32_t pad3;                // zero
};
static_assert(sizeof(JsCdRdTxtRec) == 144, "a text-along-curve record is 144 bytes");
static_assert(offsetof(JsCdRdTxtRec, set1) == 40 && offsetof(JsCdRdTxtRec, at) == 52, "text settings");
static_assert(offsetof(JsCdRdTxtRec, relCrv) == 60 && offsetof(JsCdRdTxtRec, origin) == 72, "curve and origin");
static_assert(offsetof(JsCdRdTxtRec, dir) == 112 && offsetof(JsCdRdTxtRec, layer) == 124, "direction and layer");
static_assert(offsetof(JsCdRdTxtRec, uid) == 128, "unique id");

// The layout record: what CdRdTxtCreate reads and the regeneration hands to
// the application's layout function.
struct JsCdRdTxt {
  const char* text;  // the text, zero-terminated
  const char* font;  // font name, at most 37 characters with the terminator
  double set1;       // first text setting
  int32_t set2;      // second text setting
  double dir;        // direction setting
  int32_t set3;      // third text setting
  double origin[3];  // origin point
  JsNurbCurv* crv;   // the related curve, or null (filled only by the regeneration)
  int32_t relCrv;    // related curve index
};

// The value of variable 335 (message 27): on reading, text is a new copy
// the caller frees (JkMemFree).
struct JsCdRdTxtVar {
  char* text;                  // the text, zero-terminated
  char font[kCdRdTxtFontLen];  // font name
  double set1;                 // first text setting
  int32_t set2;                // second text setting
};

// The application's layout (base function 128): lays the text out again from
// the record, the angle (degrees) and the scale, replacing the members of the
// object's outline group. Its status is the regeneration's.
using JkRdTxtLayoutFn = int (*)(const JsCdRdTxt* data, double angle, double scale, JsObjHandle* h);

// Adds a text-along-curve object to the active bin from data and attribute
// at (both required) with the layer in force, rotation 0 and scale 1, and
// moves the objects of list (12-byte handles; empty allowed, absent not)
// into its outline group. *out the new object. 1 for a missing argument, a
// font name that cannot be copied, a failed string object or add, a list
// element of another size (JkListSizeError) or a failed group addition.
// A failure after the object was added leaves it in the document with the
// curves moved so far; before, the string object made is deleted again.
TARVO_DB_API int CdRdTxtCreate(const JsCdRdTxt* data, const JsListObj* list, const JsWireAt* at, JsObjHandle* out);
// The related curve index. 1 for another class (reported).
TARVO_DB_API int CdRdTxtGetRelatedCurve(JsObjHandle* h, int* index);
// Stores index as the related curve after marking the object changed;
// nothing is regenerated. 1 when the check or touch fails (nothing written).
TARVO_DB_API int CdRdTxtResetRelatedCurve(JsObjHandle* h, int index);
// The origin. 1 for another class, nothing reported.
TARVO_DB_API int CdRdTxtGetOriginPnt(JsObjHandle* h, double point[3]);
// Stores the origin after marking the object changed, and with flag
// non-zero regenerates (1 when that fails). 1 when the touch fails
// (nothing written).
TARVO_DB_API int CdRdTxtResetOriginPnt(JsObjHandle* h, const double point[3], int flag);
// Lays the text out again through the application's base function 128 (0,
// with the outline as it was, when there is none); a related curve that
// cannot be reached, is no curve or is degenerate within JgTolPoint is handed
// over as none (-1), the stored one kept. The first failing status (class,
// memory, string, curve) or the layout's.
TARVO_DB_API int CdRdTxtRegen(JsObjHandle* h);
// The callback a sketch passes along its texts when one of its curves
// changed: argument 1 points to the curve's index, negated when it was
// deleted. Another class or another curve: 0, nothing done. The negated
// index sets the related curve to -1 (1 when the touch fails); then the
// text is regenerated and that status returned.
TARVO_DB_API int CdRdTxtRegenFromCurve(JsObjHandle* h, JsObjMsg* msg);
// Gathers the NURBS forms of the outline curves (borrowed, in 3D, under
// transform as CdNrbGet gives them) into *array after *count entries (the
// caller made room); with *array null first allocates room for the outline
// (JkMemAlloc, the group's members) and starts at 0. A blanked text (display
// mode 255) gives nothing unless all is non-zero. Each entry gets its curve
// and object. 1 for another class (nothing reported), a failed allocation,
// an unreachable member, or a failed CdNrbGet; entries made stay counted.
TARVO_DB_API int CdRdTxtGetCrvs(JsObjHandle* h, int borrow, int as3D, const JsMat3* transform, int all,
                                JsCdCrvRec** array, int* count);
// Counting callback: argument 1 points to an int counter, to which a text
// adds its outline curves (the members of its group that are not its head);
// other classes are skipped. 1 when the group cannot be counted.
TARVO_DB_API int CdRdTxtCntCrvs(JsObjHandle* h, JsObjMsg* msg);
// The registrar of class 185.
TARVO_DB_API void CdClass185Setup();
