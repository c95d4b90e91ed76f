#pragma once
// Input records: the numbered fields in which commands and features keep
// their inputs (strings, numbers, objects, groups of objects), how a field is
// read, written, appended to, deleted and iterated. A record is named by the
// object index of its index list; fields are numbered from 1.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// Iterator over a field or a group: data record (-1 none), field (-1 none),
// start object (-1 none), first object returned (-1 before the first step),
// next object (-1 at the end), objects returned so far.
struct JsInpItr {
  int32_t data;
  int32_t field;
  int32_t start;
  int32_t first;
  int32_t next;
  int32_t count;
};
static_assert(sizeof(JsInpItr) == 24, "an input iterator is six words");

// The answer of a field, an iteration or a search that finds nothing.
constexpr int kJkInpNone = -1;

// Plain forms work in the bin of slot 0 and restore the active slot on every
// way out; _ActBin forms work in the active bin as they find it. Writers run
// with undo recording off and restore the switch.

// Entry access.
TARVO_DB_API int InGetIdx(int data, int field, int* index);
TARVO_DB_API int InGetItem(int data, int field, int cls, JsObjHandle* h, int* next);
// The object's class; 1 for no valid object or a wanted class (0 or more)
// that differs; *next the object's next group member when asked.
TARVO_DB_API int InGetItemUtil(int index, int cls, JsObjHandle* h, int* next);
// Stores index in the field. A failed store deletes the object's network, so
// no orphan input is left. InSetIdx selects slot 0 and leaves it selected.
TARVO_DB_API int InSetIdx(JsObjHandle* data, int field, int index);
TARVO_DB_API int InSetIdx2(JsObjHandle* data, int field, int index);
TARVO_DB_API int JkInpIdx(int data, int field);
TARVO_DB_API int JkInpIdx_ActBin(int data, int field);
TARVO_DB_API int JkInpItem(int data, int field, int* index);
TARVO_DB_API int JkInpClass(int data, int field);
// The field's value as a JkMemAlloc array of object indices (the caller
// frees it): a group gives its ring from the field's object on, anything
// else a list of one. On failure *count 0 and *array null.
TARVO_DB_API int JkInpList(int data, int field, int* count, int** array);
TARVO_DB_API int JkInpList_ActBin(int data, int field, int* count, int** array);
TARVO_DB_API int JkInpDelItem(int data, int field, int index);
// Clears the field, then deletes the network it named; an empty field 0.
TARVO_DB_API int JkInpDel_ActBin(int data, int field);

// Writers: the new value is stored first and the old network deleted after,
// so a failure keeps the old value.
TARVO_DB_API int JkLogStr(int data, int field, const char* text);
TARVO_DB_API int JkLogStr_ActBin(int data, int field, const char* text);
// An empty field takes the object; a filled one becomes a group and the
// object joins it. With asGroup an empty field first gets a group head.
TARVO_DB_API int JkLogIdx_Append(int data, int field, int index);
TARVO_DB_API int JkLogIdx_Append_ActBin(int data, int field, int index, int asGroup);

// Numbers: 0 when the field names a number of an accepted sub-class; a
// refused one raises error 16 with the field and message 169 (plain), 168
// (angle) or 167 (distance).
TARVO_DB_API int JkInpNum(int data, int field, double* value);
TARVO_DB_API int JkInpInt(int data, int field, int* value);  // truncated toward 0
TARVO_DB_API int JkInpAng(int data, int field, double* value);
TARVO_DB_API int JkInpAngWeak(int data, int field, int count, const int* subClasses, double* value);
TARVO_DB_API int JkInpDst(int data, int field, double* value);
TARVO_DB_API int JkInpDstWeak(int data, int field, double* value);
TARVO_DB_API int JkInpInt_ActBin(int data, int field, int* value);
TARVO_DB_API void JkInpFlt_ActBin(int data, int field, float def, float* value);
// Red, green, blue as bits 0-7, 8-15, 16-23 of the field's integer (or of the
// default), each divided by 255.
TARVO_DB_API void JkInpClr_ActBin(int data, int field, int def, float rgb[3]);
TARVO_DB_API int JkInpIntList_ActBin(int data, int field, int* count, int** array);

// Strings: a string object's text cut to size (error 48 when it does not
// fit); another object's string form; 1 for none.
TARVO_DB_API int JkInpStr(int data, int field, int size, char* out);
TARVO_DB_API int JkInpStrUtil(int data, int field, int size, char* out);
TARVO_DB_API int JkInpStrDup(int data, int field, char** out);
// The object name a field gives (out: 32 bytes, emptied first). A field
// below 0: the target's default name of an object of the kind
// (CdTargObjName), 0 whatever it answers. A field holding a text: that text,
// 0. An empty field: the default name, stored into the field when it is
// not empty (JkLogStr); 1 when that store fails, else 0.
TARVO_DB_API int JkInpObjName(int data, int field, int kind, char* out);

// Iterators: one step gives 0 and an object, -1 at the end.
TARVO_DB_API int JkInpItrInit(int data, int field, JsInpItr* itr);
TARVO_DB_API int JkInpItrListInit(int start, JsInpItr* itr);
TARVO_DB_API int JkInpItrZero(JsInpItr* itr);
TARVO_DB_API int JkInpItr_ActBin(JsInpItr* itr, int* index);
TARVO_DB_API int JkInpItrItem(JsInpItr* itr, int* index);
