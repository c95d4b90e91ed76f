#pragma once
// The section of a face's surface by the plane of a coordinate frame.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Cuts the trimmed surface of face {shell, face} with the xy plane of frame
// (twelve doubles, rows of [R | t]: R's columns the axes, t the origin).
// *count, *curves (a JkMemAlloc block of *count curves held by value; the
// caller releases their data and the block) cleared first. From feature
// version 710 with purgeDup a section the same as an earlier one is dropped.
// With to2D the curves are in the frame's (x, y). 0 (count 0 when the plane
// misses); 1 for bad arguments; else the first failing status (outputs
// cleared).
TARVO_DB_API int JkIsectFacePln(JsApplTopTable* tt, const JsXRef2* face, const double* frame, int to2D, int purgeDup,
                                int* count, JsNurbCurv** curves);
