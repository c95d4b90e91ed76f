#pragma once
// The object a drawing view shows: a level of the target's pick path or the
// root of a named bin, as the per-view display record of the document holds.
#include "DbApi.h"
#include "om/OmTypes.h"

// The object of view `view` (0 .. JgCdVuMax - 1) into out. With a selected
// depth and a target path whose first object is at depth 2 or more, the
// record is brought in line with the path, the path activated at the level
// (to the selected depth, clamped to the path's length and to at least its
// first object's depth; depths count the count word as 0) and out = {the
// path's object at that depth, 0, 0}; with
// no selected depth and a bin name the bin becomes
// the target and out is its root (cached in the record). 1 when the view has
// neither (out cleared), kCdVuDispObjBadView for a view outside the range;
// a failing call's status otherwise (the record keeps what it had then).
constexpr int kCdVuDispObjBadView = 2;
TARVO_DB_API int CdVuGetDispObj(int view, JsObjHandle* out);
// The same for the view of the current viewport: the form the object access
// layer's call table takes (it names no view).
TARVO_DB_API int CdVuGetDispObjCur(JsObjHandle* out);
