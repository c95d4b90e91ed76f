#pragma once
// The attribute record of one drawing view, exchanged between view styles,
// the sheet's view-attribute object and views, and its drafting-standard
// defaults.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"

constexpr int kV3LineKinds = 18;

struct JsV3Attr {
  JsWireAt line;              // the view's base line attribute
  uint8_t opt1;
  uint8_t textColor;          // colour code of the view label
  uint8_t dispMode;
  uint8_t opt2;
  uint8_t opt3;
  uint8_t showDim;
  uint8_t showLabel;
  uint8_t showScale;
  uint8_t showPmi;
  uint8_t opt4;
  uint8_t opt5;
  uint8_t showThreads;
  uint8_t showCenterLines;
  uint8_t showBendLines;
  uint8_t show3DCurves;
  uint8_t opt6;
  uint8_t show3DAnno;
  uint8_t showWeldBeads;
  uint8_t scaleFormat;
  int32_t scaleNum;
  int32_t scaleDen;
  double scale;
  char scaleText[32];
  float charHeight;
  JsWireAt lines[kV3LineKinds];   // one per line kind
  int32_t layers[kV3LineKinds];   // -1 the active layer
  uint8_t labelPrefix;
  uint8_t show3DPoints;
  uint8_t opt7;
  uint8_t opt8;
  uint8_t opt9;
  uint8_t scaleType;
  uint8_t hiddenLines;
  uint8_t scalePrefix;
  uint8_t labelFormat;
  uint8_t noteAlign;
  uint8_t noteLoc;
  uint8_t sameArrow;
  uint8_t arrowType1;
  uint8_t arrowType2;
  uint8_t secArrowFormat;
  uint8_t auxArrowFormat;
  uint8_t showAuxArrow;
  uint8_t showEntireLine;
  char fontName[37];
  uint8_t bold;
  uint8_t underline;
  uint8_t horAlign;
  uint8_t showShell;
  uint8_t objMode;
  uint8_t detailLabelType;
  uint8_t detailBorderType;
  double slantAngle;
  double charAspect;
  double charSpacing;
  double lineSpacing;
  double arrowSize1;
  double arrowLen1;
  double arrowSize2;
  double arrowLen2;
  int32_t styleId;            // 1 to 128 a stored style, 0 the standard's, -128 the current one, -1 none
  int32_t layer;              // -1 the active layer
};
static_assert(sizeof(JsV3Attr) == 360, "the view attribute record is 360 bytes");
static_assert(offsetof(JsV3Attr, scaleNum) == 24 && offsetof(JsV3Attr, lines) == 76 &&
                  offsetof(JsV3Attr, labelPrefix) == 220 && offsetof(JsV3Attr, fontName) == 238 &&
                  offsetof(JsV3Attr, slantAngle) == 288 && offsetof(JsV3Attr, styleId) == 352,
              "view attribute fields at their places");

// The current default attributes of new drawing views.
extern TARVO_DB_API JsV3Attr JgCdV3Attr;

// The drafting-standard defaults (1 ANSI, 2 ISO, 3 DIN, 4 JIS, 5 GB; any
// other standard changes nothing) of arrows, thread lines and, through
// CdV3SetDtlAttrStd, the detail view; 0, or 1 (logged) for a null record.
TARVO_DB_API int CdV3SetAttrStd(int standard, JsV3Attr* attr);
// The detail defaults: label prefix, detail border line type, scale format.
TARVO_DB_API int CdV3SetDtlAttrStd(int standard, JsV3Attr* attr);
// Copies the label text settings (colour, height, font, bold, underline,
// alignment, slant, aspect, spacing, line spacing) from src to dst.
TARVO_DB_API int CdV3AtTextCpy(JsV3Attr* dst, const JsV3Attr* src);
