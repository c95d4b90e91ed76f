#pragma once
// A dimension made from and read back into the information record that
// evaluation works on, and an evaluation's result written back into it.
#include "DbApi.h"
#include "dimeval/JsDimInfo.h"
#include "om/OmTypes.h"

// The library error of a dimension that fails its validation (its type is
// set to 0).
constexpr int kCdDimErrInvalid = 539;
// The library error of a point array without data.
constexpr int kCdDimErrNoPoints = 152;

// Makes a dimension in the active bin from info and the current attributes
// JgCdDimAttr (its scale, style id and font type adjusted for the target
// meanwhile; the font type stays 1): the record, its text string, matrix,
// point array, display or datum group with one datum per member, and
// information objects; *out receives its index. 0; non-zero at the first
// failing step, and then every object made is deleted again (*out -1).
TARVO_DB_API int CdDimCreate(const JsDimInfo* info, int ignored, int* out);
// Reads the dimension into info (zeroed first; the caller frees it with
// dmFreeDimInfo): evaluation mode 3, output mode 1, its fields, matrix,
// members and their texts; mode 0 also its points, label and value text,
// other modes the label only under value-override mode 2. 1 on a wrong
// class, a lock failure, an invalid dimension (type set to 0, error 539), a
// point array without data (error 152) or a failing read; info is then
// freed. The object is unlocked on every path.
TARVO_DB_API int CdDimGet(int mode, JsObjHandle* dim, JsDimInfo* info);
// Replaces the dimension's definition by info: its fields, text string
// (with its own attribute texts), matrix, points, display or datums and
// information objects. The new objects are made before the old ones are
// removed: 1 on a wrong class, a refused touch or a failing step, and then
// the dimension is as it was.
TARVO_DB_API int CdDimMod(JsObjHandle* dim, const JsDimInfo* info);
// Writes an evaluated info back: the type, the value and the first member's
// radius and angles, the write-back fields, the matrix when it is always
// rebuilt, the datums, the information objects and the member texts; then
// the datum displays are cleared. 0 at once without members; 1 on a wrong
// class, a refused touch or a failing step (the steps before it stay).
TARVO_DB_API int CdDimUpdInfo(JsObjHandle* dim, const JsDimInfo* info);
// Each datum of the dimension builds its display objects (CdDatUpdDim)
// with the dimension's matrix pushed (popped on every path). 0 without
// datums; 1 on a wrong class, a group that cannot be listed or a failed
// push; else the first failing datum's status (the datums before it are
// updated).
TARVO_DB_API int CdDimUpdate(JsObjHandle* dim);
