#pragma once
// The value label a dimension's datum shows beside its member (outside
// drawing sheets, and on sheets for markup dimensions): its text, font,
// size and style flags.
#include <cstdint>

#include "DbApi.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"

// The marker in a dimension's value text that makes it a markup dimension.
inline constexpr const char* kCdDimMarkupMarker = "[---MarkupDim---]";
constexpr int kCdDatLabelTextSize = 1024;  // the label's text, its zero included
constexpr int kCdDatLabelFontSize = 37;    // its font name, its zero included

// A value label as it is drawn.
struct JsCdDatLabel {
  char text[kCdDatLabelTextSize];  // the text (empty: the value alone)
  char font[kCdDatLabelFontSize];  // font name
  double size;                     // character size
  int32_t style[2];                // the two style flags
  int32_t markup;                  // 1 when the text held the markup marker
};

// What the label reads of the dimension besides its info and attributes.
struct JsCdDatLabelSrc {
  int32_t bracket;      // the dimension's byte variable 181: the value text is the text
  int32_t showNames;    // the name display switch (JgShowDimNames)
  int32_t toolsDim;     // 1 when the dimension is mapped to a tools dimension
  const char* name;     // the dimension's name (null: none)
  const char* expr;     // its expression (null or empty: none)
  const char* angMark;  // the display's angle text appended to markup angles (null: none)
};

// Whether a value text holds the markup marker.
TARVO_DB_API bool CdDimIsMarkup(const char* text);

// The value label of a dimension: the value text when in use (the use-text
// flag or the bracket byte), else the first member's text; the name (with
// names shown, members, and no reference flag), its expression and
// "=[Val]" when names are shown at 2 or more; the default display font
// and size with both style flags 0. A markup text loses its marker (angular
// types 48, 52, 56 get the angle text), takes the attributes' font and
// character height and style flag 1; else, unless a tools dimension, the
// same font and size with both flags, and a leader (type 64) of
// information byte 1 the three lines X, Y, Z of the first three
// information records' values with the attributes' precision (clamped to
// 0..15; fewer records keep the text). 0; 1 (logged) for a null argument.
TARVO_DB_API int CdDatValLabelText(const JsDimInfo* info, const JsDimAttr* attr, const JsCdDatLabelSrc* src,
                                   JsCdDatLabel* out);

struct JsObjHandle;
struct JsObjMsg;

// Builds a datum's display objects when they are still placeholders. A
// datum of another class answers 0. The display object is opened (its
// status on failure); without a critical-point display on a drawing sheet
// a placeholder is made for it, an existing one is opened. When both are
// placeholders (class 14) the datum's member is evaluated (the
// dimension's attributes and information, the datum's place in its group
// as the member count, CdDimGetDispDat with the pick stream) and, when the
// count word that argument 5 of the message points to is at least 1 (a
// null pointer counts as 1), the display object is built from the display
// stream and the critical-point display from the pick stream (no extent
// prefix). The information and the streams are released on every path.
// The status of the last step.
TARVO_DB_API int CdDatUpdDim(JsObjHandle* dat, JsObjMsg* msg);

// Builds and draws (mode 1) or picks (mode 0) a datum's value label: the
// dimension's placement (CdDimGetMat; the class answers no transform message), information and attributes read, the
// text as CdDatValLabelText makes it (the bracket byte, JgShowDimNames, the dimension's name; markup angles with the
// display's message 16), drawn by CdDispValLabelDraw with the datum's first value, the length unit over the attributes'
// linear scale, the first member's points and the datum's parameters; *result is the drawer's answer. Another class
// answers 0. The status of the reads; else 0, but 1 in pick mode for a hit or a missing result pointer. The information
// is released on every path.
TARVO_DB_API int CdDatValLabelDraw(int mode, JsObjHandle* dat, int* result);

// Whether a datum shows its value label: outside drawing sheets, and on a
// sheet when its dimension's value text holds the markup marker (false
// when the dimension cannot be read).
TARVO_DB_API bool CdDatLabelShown(JsObjHandle* dat);
