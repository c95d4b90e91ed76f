#pragma once
// Object variables: numbered values of an object, read and written through
// its class's method 27. A read sends the negated number in argument word 1
// and the output in word 2; the handler zeroes the number when the object has
// no such variable. A write sends the positive number and the new value.
// Messages go to the current document's active bin; statuses are the
// manager's (0 success) unless an operation says otherwise.
#include "DbApi.h"
#include "om/OmTypes.h"

// Answer of the reads when the object has no such variable.
constexpr int kCdObjVarNone = -1;

// Reads variable number (1 or more) into out. kCdObjVarNone: the object has
// no such variable (number 0 included), out untouched, no log entry; else
// the message status. A null out or a negative number: 1 (logged), nothing
// sent.
TARVO_DB_API int CdObjVarGet(JsObjHandle* h, int number, void* out);
// *out := -1, then the index variable number of the object (a method 27
// read into a word). 0, or 1 when the object's class has no such variable
// or answers no variables, or the message fails.
TARVO_DB_API int CdObjVarIdxGet(JsObjHandle* h, int number, int* out);
// The same on {index, null, 0}; an index below 1: 1 (logged), nothing sent.
TARVO_DB_API int CdObjVarGetIdx(int index, int number, void* out);
// CdObjVarGet that also reaches an inactive object, whose inactive bit is
// set again afterwards on every path. A null handle or a handle index below
// 1: 1 (logged).
TARVO_DB_API int CdObjVarGet_Inactive(JsObjHandle* h, int number, void* out);
TARVO_DB_API int CdObjVarGetIdx_Inactive(int index, int number, void* out);

// Writes variable number from value; the message status. A null value or a
// negative number: 1 (logged), nothing sent.
TARVO_DB_API int CdObjVarSet(JsObjHandle* h, int number, const void* value);
// CdObjVarSet with the document's undo recording off for the call.
TARVO_DB_API int CdObjVarSet_NoUr(JsObjHandle* h, int number, const void* value);
// CdObjVarSet on {index, null, 0}; an index below 1 is sent as it is.
TARVO_DB_API int CdObjVarSetIdx(int index, int number, const void* value);
// Writes the variable on each listed object in order: count below 1: 0;
// the first failure stops (objects before it keep the new value) and gives
// 1; else 0. A null list with a positive count: 1 (logged), nothing sent.
TARVO_DB_API int CdObjVarSetList(int count, const int* indices, int number, const void* value);

// Traversal callback (method 11): writes variable 10, the tolerance, with
// the value argument word 1 of the traversal record points to; the status.
TARVO_DB_API int CdObjSetTol(JsObjHandle* h, JsObjMsg* msg);

// The sub-part flag (byte variable 180); a failed read gives 0.
TARVO_DB_API int CdObjSubPart(JsObjHandle* h);
TARVO_DB_API int CdObjSubPartIdx(int index);

// The application version that made the object (variable 103); when that is
// 0 or cannot be read, the parent's variable 103, or 0 when there is no
// parent or it cannot be read.
TARVO_DB_API int CdObjAppVersion(JsObjHandle* h);
