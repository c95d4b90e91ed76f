#pragma once
// Replacing a feature's inputs: a field or one input object by a persistent
// copy of another record's input, and a field by a number or text made from
// an equation variable's value.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// Replaces the input of field targetField of target (a record of the active
// slot) by a persistent copy of field sourceField of source (a record of
// slot 0): the old input's net is deleted; when the application (function
// 86, given the target's carried header word and targetField) names a
// related field holding a number, that number becomes 1.0. 0, or the first
// failing status; the slot is restored.
TARVO_DB_API int CdDataReplace(int source, int sourceField, int target, int targetField);
// Replaces the input object target (a number, pick path, point or string of
// the active slot) by a persistent copy of field `field` of source (slot 0):
// what hangs from target is deleted and the copy takes its place. Another
// class raises tools error 54 and gives 1; the slot is restored.
TARVO_DB_API int CdDataReplaceItem(int source, int field, int target);

// What CdFldObjFromVar reads of an equation variable's value: its number,
// its unit kind (1 length, 2 angle) and its text (null: a number).
struct JsInpVarVal {
  double number;
  int32_t unitKind;
  const char* text;
};
// Replaces field `field` of the record (active bin) by an object made from
// the value: a number (sub-class 2 for unit kind 1, 3 for 2, else the old
// number's, 1 without one; the old number's unit), nothing for a blank text,
// or a string; a field that held a pick path gets a new pick path carrying
// the string. The new object is stored before the old input's net goes, so a
// failure leaves the field as it was. 1 on any failure.
TARVO_DB_API int CdFldObjFromVar(JsObjHandle* record, int field, const JsInpVarVal* value);
