#pragma once
// The small operations on a dimension's value, links and flags: its value
// and number class, its datums, its stack and associated dimension, its
// transfer and weak flags, its type and the name of its modification
// command. Each checks the class first; the answer on a wrong class is
// given with each.
#include "DbApi.h"
#include "om/OmTypes.h"

// Number classes of a dimension.
enum CdDimNumKind : int {
  kCdDimNumPlain = 1,   // a plain number (types -1, -7)
  kCdDimNumLength = 2,  // a length: every other type, also a wrong class
  kCdDimNumAngle = 3,   // an angle (48 to 60, 74, -3, -6, -9)
};

// The number class of a type.
TARVO_DB_API int CdDimTypeNumClass(int type);
// Stores the value of member index (0: also the record's value; 1: the
// second value of the first datum) after a touch. 1 on a wrong class, an
// index outside 0..1, a refused touch or a failing datum.
TARVO_DB_API int CdDimSetVal(JsObjHandle* dim, int index, double value);
// The value of member index: from the datums when the dimension has a
// group (1 when that fails); without one the stored value, a length in the
// current unit (JgCfLin), an angle in radians. 1 on a wrong class.
TARVO_DB_API int CdDimGetVal(JsObjHandle* dim, int index, double* value);
// *cls := the number class (2 for a handle that names no dimension); 0.
TARVO_DB_API int CdDimNumClass(JsObjHandle* dim, int* cls);
// The modification command of the dimension into name (32 characters,
// emptied first). The handle's status on a wrong class (name empty).
TARVO_DB_API int CdDimModTpl(JsObjHandle* dim, char* name);
// The type; -1 on a wrong class.
TARVO_DB_API int CdDimGetType(JsObjHandle* dim);
// The first datum of the dimension's group, the datum at a position (from
// 0) and the position of a datum; -1 (the first two) or 1 (the last, also
// for a datum not in the group) on a wrong class.
TARVO_DB_API int CdDimGetFirstDat(int dim);
TARVO_DB_API int CdDimGetNthDat(int dim, int position);
TARVO_DB_API int CdDimGetDatCnt(int dim, int dat, int* position);
// *flag := 1 when the dimension is transferred to 2D (byte 146 is 0); the
// set stores 1 in byte 146 for a flag 0. 1 on a wrong class.
TARVO_DB_API int CdDimInq2dXfer(JsObjHandle* dim, int* flag);
TARVO_DB_API int CdDimSet2dXfer(JsObjHandle* dim, int flag);
// *weak := the weak flag (byte 191); 1 on a wrong class.
TARVO_DB_API int CdDimGetWeakFlag(JsObjHandle* dim, int* weak);
// The stack (word 80, -1 on a wrong class) and the associated dimension
// (word 84, -1); the setters touch first, 1 on a wrong class.
TARVO_DB_API int CdDimGetStack(JsObjHandle* dim);
TARVO_DB_API int CdDimSetStack(JsObjHandle* dim, int stack);
TARVO_DB_API int CdDimGetAssocDimIdx(JsObjHandle* dim);
TARVO_DB_API int CdDimSetAssocDimIdx(JsObjHandle* dim, int index);
// The second feature link (word 28) set after a touch; 1 on a wrong class.
TARVO_DB_API int CdDimSetFtr2(JsObjHandle* dim, int value);
// The blank-state byte 181; 0 on a wrong class.
TARVO_DB_API int CdDimBlankStIsAt(JsObjHandle* dim);
// Host, feature, dimension number and value (each may be null); 1 on a
// wrong class.
TARVO_DB_API int CdDimInqFtrFldVal(JsObjHandle* dim, int* host, int* ftr, int* number, double* value);
