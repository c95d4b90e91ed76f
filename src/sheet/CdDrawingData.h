#pragma once
// The drawing data of a drawing read and applied as one record, the
// drawing and electrode variables that texts and title blocks answer, the
// shell a drawing view shows and the objects of one class in a net.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"
#include "sheet/CdDrawing.h"

constexpr int kCdDwgObjListGrowth = 10;

// Every object of the class in the object's net: *count and *array (the
// caller frees it with JkMemFree; null when there are none). While
// dimensions are collected the walk does not go into the page's borders and
// blocks. 1 when the traversal fails (nothing handed out).
TARVO_DB_API int CdDrawingObjListGet(int classId, JsObjHandle* object, int* count, int** array);

// Fills the drawing data (zeroed first) from a sheet (its page data), a
// drawing (its variables, limits, names and format configuration) or, with
// a null object, the defaults: the display's sheet size 1, a name for the
// target sheet's next drawing (else message 1798's text and "1"), scale 1.
// Another object: the zero record, 0. 1 at the first failing read (the
// record partly filled). Run in the root bin, which is put back.
TARVO_DB_API int CdDrawingDataGet(JsObjHandle* object, JsDrawingData* data);
// Applies drawing data to a drawing: its template and configuration names,
// then its format replaced from the template, or, without one, its border
// and blocks cleared, its size name and extents set and the format made
// from the border attributes (only when their frame byte is set) and the
// block template names (that result not checked); the host told (162, code
// 2). 1 for a null record, a handle that is no drawing or a failing step.
TARVO_DB_API int CdDrawingDataSet(JsObjHandle* drawing, const JsDrawingData* data);
// Answers a drawing variable by its name (letter case ignored): the text
// into text (size bytes), the number into *number, *found 1 when the name
// is one of them. An unknown name: 0 with *found 0. 1 when the drawing
// list, the active drawing, its scale or size name cannot be read or the
// projection method is neither 1 nor 2.
TARVO_DB_API int CdDrawingVariableGet(JsObjHandle* sheet, const char* name, const char* dateFormat, int* found,
                                      double* number, int size, char* text);
