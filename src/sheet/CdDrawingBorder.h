#pragma once
// The lines and zone labels of a drawing sheet's border: outer and inner
// frame, centre and trim marks, zone divisions lettered and numbered, made
// as 2D lines and texts of the sheet (the labels in the default text
// attribute, on the sheet's text layer).
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The border attribute record exchanged with callers (88 bytes); other
// bytes zero.
struct JsDrawingBorderAt {
  char name[32];
  uint8_t frame;  // the frame lines are made from the sheet rectangle
  uint8_t pad33[7];
  double margin[4];  // top, right, bottom, left
  uint8_t setting;
  uint8_t centreMarks;
  uint8_t zones;
  uint8_t pad75;
  int32_t zonesH;  // horizontal zones (columns), read when zones is set
  int32_t zonesV;  // vertical zones (rows)
  uint8_t trimMarks;
  uint8_t pad85[3];
};
static_assert(sizeof(JsDrawingBorderAt) == 88, "the border attribute record is 88 bytes");
static_assert(offsetof(JsDrawingBorderAt, margin) == 40 && offsetof(JsDrawingBorderAt, setting) == 72 &&
                  offsetof(JsDrawingBorderAt, zonesH) == 76 && offsetof(JsDrawingBorderAt, trimMarks) == 84,
              "border attribute fields at their places");

// Fills the object list (a container such as the border's 2D sketch) with
// the border of the sheet rectangle {x min, x max, y min, y max}: 2D lines
// (CdLine2Create), labels as text objects (CdTextCreate), each added
// with CdObjAddTo. The first failure ends the frame and the marks; each of
// the four zone strips runs on its own and ends at its own first failure,
// and a strip of 0 or fewer zones makes nothing. 0, or the first failing
// status (objects made before it stay in the list; the one the list refused
// is deleted).
TARVO_DB_API int CdDrawingBorderLines(const double* sheet, const JsDrawingBorderAt* border, JsObjHandle* list);
