#pragma once
// The attribute record of one drawing view, exchanged between view styles,
// the sheet's view-attribute object and views, and its drafting-standard
// defaults.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "DbApi.h"
#include "common/JsAttr.h"

constexpr int kV3LineKinds = 18;

struct JsV3Attr {
  JsWireAt line;                 // the view's base line attribute
  uint8_t opt1;                  // view option 1, carried to the drawing view
  uint8_t textColor;             // colour code of the view label
  uint8_t dispMode;              // display mode of the view
  uint8_t opt2;                  // view option 2, carried to and from the drawing view
  uint8_t opt3;                  // view option 3, carried to and from the drawing view
  uint8_t showDim;               // 1: the view shows its dimensions
  uint8_t showLabel;             // 1: the view label is shown
  uint8_t showScale;             // 1: the scale is shown in the label
  uint8_t showPmi;               // 1: manufacturing information is shown
  uint8_t opt4;                  // view option 4, kept only in the sheet's view attributes
  uint8_t opt5;                  // view option 5, carried to and from the drawing view
  uint8_t showThreads;           // 1: threads and thread ends are drawn
  uint8_t showCenterLines;       // 1: centre lines and centre marks are drawn
  uint8_t showBendLines;         // 1: bend lines and bend notes are drawn
  uint8_t show3DCurves;          // 1: 3D curves are drawn
  uint8_t opt6;                  // view option 6, carried to and from the drawing view
  uint8_t show3DAnno;            // 1: 3D annotations are drawn
  uint8_t showWeldBeads;         // 1: weld beads are drawn
  uint8_t scaleFormat;           // form of the scale text ("Scale_Format")
  int32_t scaleNum;              // view scale as a ratio: numerator
  int32_t scaleDen;              // view scale as a ratio: denominator
  double scale;                  // real value kept with the ratio (1.0 in a fresh record)
  char scaleText[32];            // scale text, up to 31 characters
  float charHeight;              // character height of the label
  JsWireAt lines[kV3LineKinds];  // one per line kind (visible, hidden, tangent, thread, ...);
                                 // a kind is drawn only when its line type is below 255
  int32_t layers[kV3LineKinds];  // the layer of each line kind, -1 the active layer
  uint8_t labelPrefix;           // label prefix kind ("Label_Prefix")
  uint8_t show3DPoints;          // 1: 3D points are drawn
  uint8_t opt7;                  // view option 7, carried to and from the drawing view
  uint8_t opt8;                  // view option 8, carried to and from the drawing view
  uint8_t opt9;                  // view option 9, carried to and from the drawing view
  uint8_t scaleType;             // scale type ("Scale_Type")
  uint8_t hiddenLines;           // 1: the hidden line kinds are drawn
  uint8_t scalePrefix;           // scale prefix kind ("Scale_Prefix")
  uint8_t labelFormat;           // label format ("Label_Format")
  uint8_t noteAlign;             // alignment of the view note
  uint8_t noteLoc;               // location of the view note
  uint8_t sameArrow;             // 1: both view arrows use the first arrow's settings
  uint8_t arrowType1;            // first arrow type (the arrow type of detail views)
  uint8_t arrowType2;            // second arrow type
  uint8_t secArrowFormat;        // arrow format of section views
  uint8_t auxArrowFormat;        // arrow format of auxiliary views
  uint8_t showAuxArrow;          // 1: the auxiliary view arrow is shown
  uint8_t showEntireLine;        // 1: the whole section line is drawn
  char fontName[37];             // label font
  uint8_t bold;                  // 1: bold label
  uint8_t underline;             // 1: underlined label
  uint8_t horAlign;              // horizontal alignment of the label
  uint8_t showShell;             // 1: the shell is shown (bit 0 of the view's flag byte)
  uint8_t objMode;               // the drawing view's object mode
  uint8_t detailLabelType;       // label type of detail views
  uint8_t detailBorderType;      // border type of detail views (views of type 19: bit 1 of the flag byte)
  double slantAngle;             // label slant angle
  double charAspect;             // label character width against height
  double charSpacing;            // label character spacing
  double lineSpacing;            // label line spacing
  double arrowSize1;             // first arrow head size
  double arrowLen1;              // first arrow length
  double arrowSize2;             // second arrow head size
  double arrowLen2;              // second arrow length
  int32_t styleId;               // 1 to 128 a stored style, 0 the standard's, -128 the current one, -1 none
  int32_t layer;                 // -1 the active layer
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
// The thirteen general view line types, in the order they are copied and
// written: 0, 1, 2, 9, 8, 10, 6, 12, 13, 14, 15, 16, 17 (3, 4, 5, 7 and 11
// are the special lines of some view kinds).
constexpr int kV3GeneralLines = 13;
extern TARVO_DB_API const int kV3GeneralLine[kV3GeneralLines];
// Copies the line attribute and the layer of each general view line type
// from the source arrays (18 entries each) to the destination's, leaving
// types 3, 4, 5, 7 and 11; 0, or 1 (logged) for a null array.
TARVO_DB_API int CdV3AtLinesCpy2(JsWireAt* dstLines, int* dstLayers, const JsWireAt* srcLines, const int* srcLayers);
// Copies the label text settings (colour, height, font, bold, underline,
// alignment, slant, aspect, spacing, line spacing) from src to dst.
TARVO_DB_API int CdV3AtTextCpy(JsV3Attr* dst, const JsV3Attr* src);
// The same between any two records that name those fields alike (a
// JsV3Attr and the drawing view's record).
template <class To, class From>
void CdV3AtLabelCpy(To* to, const From& from) {
  to->textColor = from.textColor;
  to->charHeight = from.charHeight;
  static_assert(sizeof(to->fontName) == sizeof(from.fontName), "label font names of one size");
  std::memcpy(to->fontName, from.fontName, sizeof(to->fontName));
  to->bold = from.bold;
  to->underline = from.underline;
  to->horAlign = from.horAlign;
  to->slantAngle = from.slantAngle;
  to->charAspect = from.charAspect;
  to->charSpacing = from.charSpacing;
  to->lineSpacing = from.lineSpacing;
}
