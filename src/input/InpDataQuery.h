#pragma once
// Small queries and clean-ups on a record's inputs: pick-all inputs (pick
// paths carrying a filter object), whether an input holds entities, and the
// reference-state marker of a record.
#include "DbApi.h"

// 1 when field `field` of record (slot 0) holds a pick path carrying a
// filter object, else 0; the slot is restored.
TARVO_DB_API int CdDataPickAllExists(int record, int field);
// Undo off, slot 0: deletes the filter of every pick-all input of the
// record (entries 0 .. count); the first failure stops and is returned.
// Undo and the slot are restored.
TARVO_DB_API int CdDataRemPickAll(int record);
// Undo off, slot 0: deletes what hangs from every pick-all input of the
// record, the filter with it; the first failure stops and is returned.
TARVO_DB_API int CdPentListAdd(int record);
// 1 when the net of obj (in slot `slot`; below 0 the active one) holds a
// pick-path object or an object with a label, else 0.
// A failure reads as no: the answer is fixed as yes/no.
TARVO_DB_API int CdDataHasEnt(int obj, int slot);
// The reference-state marker a record may hold in field 21.
constexpr const char* kCdDataRefState = "!*! RefState !*!";
// 1 when field 21 of record (slot `slot`), read as a text of at most 24
// characters, is the reference-state marker, else 0; the slot is restored.
// A failure reads as no: the answer is fixed as yes/no.
TARVO_DB_API int CdDataHasTimestamp(int record, int slot);
