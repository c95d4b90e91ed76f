#pragma once
// Evaluating a feature's persistent inputs back into current pick paths:
// the walk over a record's fields, the clean-up of what one field's
// evaluation marked, the evaluation of a copy in the input bin, and the
// partial-match rules.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// What the label-conversion handlers mark while one field is evaluated: -i
// an object i of the input bin they put into a group, i a target-bin object
// whose evaluation mark they raised.
extern TARVO_DB_API JsOmList JgDataList;
// Feature data regeneration mode.
extern TARVO_DB_API int JgCdFtrDataRegen;

// Header flags of evaluated objects (free bits of JsOmObj::flags): 0x20 the
// object was placed in its group by a second, inexact try; 0x40 it belongs
// where it is and stays in its group.
constexpr uint8_t kCdDataFlagInexact = 0x20;
constexpr uint8_t kCdDataFlagKeep = 0x40;
// Marks of kCdDataMarkKeep or more are lowered by one by the clean-up; lower
// ones are cleared.
constexpr int32_t kCdDataMarkKeep = 100000;

// Evaluates every field of record (active bin) from field 1: the field's net
// gets the label-conversion message with mode 1 and JgDataList, then
// CdDataZeroIdx clears what it marked; the first failing field ends the
// walk and its status is returned. With quiet set, error output is off
// (and application functions 54 and 55 bracket the walk). Slot 1's binding
// and the active slot are put back.
TARVO_DB_API int CdDataEval(int record, int quiet);
// Clears what one evaluation marked (slot 4, undo off; both restored).
TARVO_DB_API int CdDataZeroIdx(JsOmList* list);
// Copies source (slot 4) into slot 0 and evaluates the copy there: the
// label-conversion message with mode 1, then the regenerate message with a
// zeroed context, to the copy's inputs; application variable 13 reads 1
// meanwhile. Undo, the slot and the variable are restored. *copy: the copy
// (-1 when none); without copy nothing is done. The first failing status.
TARVO_DB_API int CdDataEvalInput(int source, int* copy);

// The record and field being evaluated (0 when none).
TARVO_DB_API int CdDataEvalRecord();
TARVO_DB_API int CdDataEvalField();

// The partial-match level a label evaluation may accept: 1 for the third
// field of a "FtBoolAll" record from feature version 2200 on, else 10.
TARVO_DB_API int CdDataAcceptablePartialMatch();
// Raises error 735 (feature name, field text from application function 75)
// when a feature is worked on and both texts are known; 0.
TARVO_DB_API int CdDataReportPartialMatch();
TARVO_DB_API int CdDataLblConvertAll();               // 1 when JgEvalPartialInputEn is 0
TARVO_DB_API int CdDataLblNoPartialMatch();           // see the switches below
TARVO_DB_API int CdDataLblNoInexactMatch(int value);  // sets the switch; returns value
