#pragma once
// The surface finish symbol (kind 1): its evaluator, the layout of its
// nine texts, and the text and terminator elements the weld symbol builds
// with too.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "tablesym/CdSym.h"

// What a text element is built from (cleared before use): the text and
// its look, then the measured size the element gets and its anchor.
struct JsCdSymTextDesc {
  char font[kCdSymFontLen];  // font name ("" takes the default font)
  char text[kCdSymTextLen];  // the text
  uint8_t bold;              // bold
  uint8_t underline;         // underlined
  int32_t textColor;         // text colour; not copied into the element
  int32_t fontType;          // font type
  double height;             // character height
  double aspect;             // character aspect
  double spacing;            // character spacing
  double angle;              // radians
  double width;              // measured width, written back by CdSymTextEntSet
  double textHeight;         // measured height, written back by CdSymTextEntSet
  double x, y;               // anchor
};

// The kind 1 evaluator: the element list of a surface finish symbol,
// slot 0 a placeholder, slots 1 to 9 its texts, then the mark, the
// all-around circle, the rotation marker and, with a leader, the
// terminator, the leader line and the extension line. 0; 1 when a list
// store, a text measurement or a rotation fails (the elements built stay
// for CdSymFree) or the record is not of kind 1 (logged).
TARVO_DB_API int CdSymSurFEval(JsCdSym* sym);

// Writes text slots 1 to 9 of the element list in sf (slots 0 to 9 must
// exist), laid out flipped when flip is set, at the angle (radians) about
// the base point; *bar gets the length by which the texts reach beyond
// base x + 8u (u the character height x scale / 5), 0 when they do not.
// 0; 1 when a text cannot be measured or stored (logged by the step that
// failed).
TARVO_DB_API int CdSymSurFTexts(int flip, double angle, const double base[2], double* bar, JsCdSymSurF* sf);

// Builds a text element from desc and stores it at index slot of list
// (slot == count appends): type 7, or -7 for an empty text, with the
// measured width and height, which are also written back into desc. 0; 1
// when the text cannot be measured (nothing stored) or stored.
TARVO_DB_API int CdSymTextEntSet(int slot, JsCdSymTextDesc* desc, JsListObj* list);

// Measures a text element: width and height of its layout box (through
// single precision); 0 and 0 for an empty text. 0; 1 when the box cannot
// be computed (the sizes then 0).
TARVO_DB_API int CdSymTextSize(JsCdSymText* text);

// A terminator element of the type (0 to 12) pointing along the angle
// (radians), of the size, its tip at anchor: types 1 to 9 the arrow head
// (anchor + (s, t s), anchor, anchor + (s, -t s)) with t the tangent of
// the type's half-angle, 10 the stroke, 11 and 12 the centre and a rim
// point; type 0 a rotation marker (-6) keeping the angle, its centre the
// anchor. Turned about the anchor when the angle is not 0. 0; 1 for a null
// argument.
TARVO_DB_API int CdSymTermEntMk(int type, double angle, double size, const double anchor[2], JsCdSymEnt* out);

// The terminator size of a surface finish (size field x scale) or weld
// symbol and the length the leader is shortened by at it: the size for
// types 4 to 9, half the size for 11 and 12, else 0. Other kinds give 0
// and 0. Either output may be null. 0; 1 for a null record.
TARVO_DB_API int CdSymTermLen(const JsCdSym* sym, double* shortening, double* size);
