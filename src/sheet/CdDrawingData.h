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
