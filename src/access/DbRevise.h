#pragma once
// The record swap that every revise handler makes when it upgrades a record
// stored at an older revision.
#include "DbApi.h"
#include "om/OmTypes.h"

// Makes the new record: newSize bytes, the old record's oldSize bytes at its
// start and the rest zero, ready for the handler to fill the defaults. 1
// when the allocation fails (the header, its record and revision untouched);
// 1 (logged) for a null header, output or old record, a negative old size or
// a new size below it, or a record shorter than oldSize.
TARVO_DB_API int DbReviseBegin(JsOmObj* head, int oldSize, int newSize, void** newRec);
// Frees the old record and puts the new one in its place: the new size, bits
// 0 and 1 of the flags set, the stored revision set to revision and the two
// leading words reset; 0, or 1 (logged) for a null header or new record.
TARVO_DB_API int DbReviseEnd(JsOmObj* head, int oldSize, void* newRec, int newSize, int revision);
// For a record upgraded in place (its size unchanged): bits 0 and 1 of the
// flags set, the stored revision set to revision and the two leading words
// reset; 0, or 1 (logged) for a null header.
TARVO_DB_API int DbReviseMark(JsOmObj* head, int revision);
