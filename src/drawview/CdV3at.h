#pragma once
// The view-attribute object (class 143): the default attributes of new
// drawing views of one sheet, one JsV3Attr packed into a stored record of
// 440 bytes and named after the sheet with "@V3AT"; its making, reading,
// writing, upgrade and class registration; and the builder of a fresh
// JsV3Attr with the library's defaults.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"
#include "view/JsV3Attr.h"

constexpr int kCdV3atClass = 143;
constexpr int kCdV3atRevision = 13;
constexpr int kCdV3atNameBytes = 32;
constexpr int kCdV3atSuffixCut = 26;  // a sheet name longer than this loses its last five characters
constexpr const char* kCdV3atSuffix = "@V3AT";

// The stored record of class 143, revision 13 (440 bytes); the order
// differs from JsV3Attr's.
struct JsV3atRec {
  char name[kCdV3atNameBytes];   // 0: the sheet name and "@V3AT"
  JsWireAt line;                 // 32: view line attribute
  uint8_t opt1;                  // 36: view option 1
  uint8_t textColor;             // 37: label text colour
  uint8_t dispMode;              // 38: display mode
  uint8_t opt2;                  // 39: view option 2
  uint8_t opt3;                  // 40: view option 3
  uint8_t showDim;               // 41: show dimensions
  uint8_t showLabel;             // 42: show label
  uint8_t showScale;             // 43: show scale
  uint8_t opt4;                  // 44: view option 4
  uint8_t opt5;                  // 45: view option 5
  uint8_t showThreads;           // 46: show threads
  uint8_t show3DCurves;          // 47: show 3D curves
  uint8_t opt6;                  // 48: view option 6
  uint8_t show3DAnno;            // 49: show 3D annotations
  uint8_t showCenterLines;       // 50: show centre lines
  uint8_t scaleFormat;           // 51: scale format
  uint8_t labelPrefix;           // 52: label prefix
  uint8_t scaleType;             // 53: scale type
  uint8_t opt7;                  // 54: view option 7
  uint8_t opt8;                  // 55: view option 8
  uint8_t show3DPoints;          // 56: show 3D points
  uint8_t hiddenLines;           // 57: show hidden lines
  uint8_t scalePrefix;           // 58: scale prefix
  uint8_t labelFormat;           // 59: label format
  uint8_t noteAlign;             // 60: note alignment
  uint8_t noteLoc;               // 61: note location
  uint8_t sameArrow;             // 62: use same arrow
  uint8_t arrowType1;            // 63: arrow type 1
  uint8_t arrowType2;            // 64: arrow type 2
  uint8_t secArrowFormat;        // 65: section arrow format
  uint8_t auxArrowFormat;        // 66: auxiliary arrow format
  uint8_t showAuxArrow;          // 67: show auxiliary arrow
  uint8_t showEntireLine;        // 68: show entire section line
  char fontName[37];             // 69: label font name
  uint8_t bold;                  // 106: bold
  uint8_t underline;             // 107: underline
  uint8_t horAlign;              // 108: horizontal alignment
  uint8_t showBendLines;         // 109: show bend lines
  uint8_t showPmi;               // 110: show manufacturing information
  uint8_t showWeldBeads;         // 111: show weld beads
  uint8_t opt9;                  // 112: view option 9
  uint8_t reserved113[3];        // 113: reserved, 0
  int32_t scaleNum;              // 116: scale numerator
  int32_t scaleDen;              // 120: scale denominator
  uint8_t reserved124[4];        // 124: reserved, 0
  double scale;                  // 128: scale value
  double slantAngle;             // 136: slant angle
  double charAspect;             // 144: character aspect
  double charSpacing;            // 152: character spacing
  double lineSpacing;            // 160: line spacing
  double arrowSize1;             // 168: arrow size 1
  double arrowLen1;              // 176: arrow length 1
  double arrowSize2;             // 184: arrow size 2
  double arrowLen2;              // 192: arrow length 2
  uint8_t reserved200[32];       // 200: reserved, 0 (the scale text of revision 9)
  char scaleText[32];            // 232: scale text
  float charHeight;              // 264: label character height
  JsWireAt lines[kV3LineKinds];  // 268: the 18 line attributes
  int32_t layers[kV3LineKinds];  // 340: the 18 line layers
  int32_t styleId;               // 412: view style id
  int32_t layer;                 // 416: view layer
  uint8_t reserved420[20];       // 420: reserved, 0
};
static_assert(sizeof(JsV3atRec) == 440, "the view-attribute record is 440 bytes");
static_assert(offsetof(JsV3atRec, fontName) == 69 && offsetof(JsV3atRec, opt9) == 112 &&
                  offsetof(JsV3atRec, scaleNum) == 116 && offsetof(JsV3atRec, scale) == 128 &&
                  offsetof(JsV3atRec, scaleText) == 232 && offsetof(JsV3atRec, charHeight) == 264 &&
                  offsetof(JsV3atRec, lines) == 268 && offsetof(JsV3atRec, layers) == 340 &&
                  offsetof(JsV3atRec, styleId) == 412,
              "view-attribute fields at their places");

// The stored size of a revision (0: 45, 1: 48, 2: 56, 3 and 4: 184, 5 to
// 7: 224, 8: 232, 9: 360, later: 440).
TARVO_DB_API int CdV3atRecSizeOf(int revision);

// Adds a view-attribute object to the active bin holding the stored fields
// of attr (show shell, object mode and the detail label and border types
// are not stored) under name (at most 31 characters). *index := the new
// object, -1 first; 1 when the object manager refuses (nothing added), 1
// (logged) for a null argument.
TARVO_DB_API int CdV3atCreate(const char* name, const JsV3Attr* attr, int* index);
// The object of a sheet: named after the sheet (cut to 26 characters when
// longer, then "@V3AT"), holding JkCdGblV3At's defaults
// (style/CdStyGblAttr.h). 1 on failure.
TARVO_DB_API int CdV3atCreateDefault(const char* sheetName, int* index);
// Copies the stored fields into attr, the four not stored left as they
// are; 1 for a handle of another class (reported), attr untouched.
TARVO_DB_API int CdV3atGet(JsObjHandle* h, JsV3Attr* attr);
// Marks the object changed and copies attr's stored fields into it; 1 for
// a handle of another class or a failed touch (the record unchanged).
TARVO_DB_API int CdV3atSet(JsObjHandle* h, const JsV3Attr* attr);

// Upgrade on load of revisions 0 to 12.
TARVO_DB_API int CdV3atRevise(intptr_t ignored, JsOmObj* head);
// The registrar of class 143.
TARVO_DB_API void CdV3atClassSetup();
