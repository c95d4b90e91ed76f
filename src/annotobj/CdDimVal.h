#pragma once
// The small operations on a dimension's value, links and flags: its value
// and number class, its datums, its stack and associated dimension, its
// transfer and weak flags, its type and the name of its modification
// command. Each checks the class first; the answer on a wrong class is
// given with each.
#include "DbApi.h"
#include "feature/CdEq.h"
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

// The number object (class 81) that holds the value: entry number (word
// 44) of the index list that is the data object of the dimension's
// feature. -1 when any step fails or the entry is not a number.
TARVO_DB_API int CdDimToNum(int dim);
// The expression behind the dimension into buf (size bytes, emptied
// first): the feature's number text when the dimension shows a feature's
// parameter, else the expression of the equation of its name among its
// host's equations. 0; -1 for a constant expression; 1 for a size below 1,
// a wrong class, no name, no host or no expression.
TARVO_DB_API int CdDimGetExp(JsObjHandle* dim, char* buf, int size);
// A buffer that holds every expression CdDimGetExp gives.
constexpr int kCdDimExpSize = kCdEqExpSize;
// *number := the dimension number; *field := the data object of the
// feature when there is a feature link, else -1. 1 for a handle that names
// no object, and for a wrong class (reported).
TARVO_DB_API int CdDimGetFld(JsObjHandle* dim, int* field, int* number);
// The dimensions stacked with this one: *count and a JkMemAlloc array the
// caller frees (count 0, null without a stack). 1 on a wrong class or a
// stack that is not an index list (count 0).
TARVO_DB_API int CdDimGetStackData(JsObjHandle* dim, int* count, int** indices);
// The dimension's label (kCdDimLblWords words, a JkMemAlloc array the
// caller frees into *words): the feature's identifier and the dimension
// number when it shows a feature's parameter, else its own identifier.
// 1 on a wrong class, otherwise the allocation or identifier status, *words
// null on failure.
constexpr int kCdDimLblWords = 8;
TARVO_DB_API int CdDimGetLbl(JsObjHandle* dim, int** words);
// The message to every datum of the group; 1 on a wrong class.
TARVO_DB_API int CdDimTravDrag(JsObjHandle* dim, JsObjMsg* msg);
// The modification options of the dimension's type set from its
// application flags (byte 144): -4, -11: JgCdFlltAtFlat := bit 1; -7:
// JgCdScaleAxis := bits 0-1, JgCdAtFlat := bit 2; -9: JgCdAtFlat := the
// byte; -10: JgCdFlltAtFlat := the byte (CdAnnotObjState.h). 1 on a wrong
// class, nothing set.
TARVO_DB_API int CdDimModGlobal(JsObjHandle* dim);
// Clears the cached word after a touch; 1 on a wrong class or a refused
// touch.
TARVO_DB_API int CdDimClrCache(JsObjHandle* dim);
// *link := the second feature link for the types whose application feature
// it holds (-4, -5, -6, -7, -9, -10, -11), the feature link for others; -1
// and 1 on a wrong class.
TARVO_DB_API int CdDimGetFtrByType(JsObjHandle* dim, int* link);
// The precision byte; 4 on a wrong class.
TARVO_DB_API int CdDimGetPrec(JsObjHandle* dim);
// Traversal callback: a named dimension takes the value of the equation
// of its name (member 0); a name without equation, an equation without
// value or a failed set is reported (message 311 with the name). Other
// classes are skipped. 0 always, so that the walk goes on.
TARVO_DB_API int CdDimEqValCb(JsObjHandle* h, JsObjMsg* msg);
// The callback sent to every member of the group; ctx rides in the
// message.
TARVO_DB_API int CdDimGrpEqVal(int group, uintptr_t ctx);
