#pragma once
// The projection of an input record from the input bin (slot 0) into the
// target bin (slot 4) as a feature's persistent data, the replacement of a
// feature's data by a new projection, and the dimensions that show the
// record's number inputs.
#include "DbApi.h"
#include "om/OmTypes.h"

// Projects source (a record of slot 0) into slot 4 in persistent form.
// Pick-all inputs (a pick path carrying a filter object, class 131) are cut
// out of their group rings for the copy, at most four of them (the walk over
// the entries ends at the fourth). Unless keepExplicit is set, the members of
// the other pick-path fields whose entities are explicit stay behind: each is
// taken out of its field for the copy and noted among the explicit pairs
// (member, field). The copy is made, in slot 4, and persisted when nothing
// failed and either no field was emptied or the caller asks for the flag;
// then the source gets its rings back and every member taken out returns to
// the end of its field. *explicitFlag (when asked): 0 nothing taken out, -1
// members taken out, 1 a field emptied. *newRecord: the copy, -1 when none
// was made. Switches, undo and the slot are restored on every way out.
TARVO_DB_API int CdDataPrjToPersist(int source, int keepExplicit, int* newRecord, int* explicitFlag);
// The explicit pairs of the last projection: *count words (member, field
// alternating), valid until the next projection or CdDataDebugExit.
TARVO_DB_API const int* CdDataExplicitPairs(int* count);

// Replaces the feature data featureData (slot 4) by a new projection of
// source (explicit members kept). Only while slot 4 is active (else 0,
// nothing done). With moveDims the new record's dimensions move into the
// target's history; the old data's dimensions are deleted, its sub-network
// deleted and the new record takes its place. 1 on any failure.
TARVO_DB_API int CdDataUpdate(int featureData, int source, int moveDims);
// The dimensions of the record's number inputs (variable 94 of a number):
// MoveDim adds each shown one to the target's history; DimDel deletes each
// that is active and sets variable 94 to -1. 0 without a target bin.
TARVO_DB_API int CdDataMoveDim(int record);
TARVO_DB_API int CdDataDimDel(int record);

// Frees the storage of the explicit pairs (their count and capacity 0).
void InpPrjPairsFree();
