#pragma once
// The fatal-error check of a topology table: the gate a table passes before
// it is written back as document objects. It finds the faults that would
// make the table unusable, repairs in place those it can when healing, and
// answers in one status whether the table may be used.
#include "DbApi.h"
#include "table/TopTable.h"
#include "table/TopoInit.h"

// Heal switch the table-to-object conversion passes (1 at load).
TARVO_DB_API extern int JgCdFixFatalTtErr;
// The conversion runs the check only while JgCdPtnIndex (table/TopoInit.h,
// the pattern instance a table is made for) is negative.

// Checks the table: 0 when it passed (repairs made with heal stay), was
// skipped, or the document's feature version JgFtrVersion is below 1910; 1
// when a fault or failure stopped it (repairs made before stay). level 0
// looks only at records that are not UN_MODIFIED, 1 or more at every live
// record; a negative level checks every edge and the modified records of the
// other kinds. With report every fault goes to the error log and none stops
// the check, and curves and surfaces are not checked. While no check-error
// callback is installed the check installs FatalErrChkCb for the run; the
// callback in force before the call is in force after it. A null table is
// logged and answers 1.
TARVO_DB_API int JkTopTabFatalErrChk(JsApplTopTable* tt, int heal, int level, int report);
// The next JkTopTabFatalErrChk answers 0 without looking at its table.
TARVO_DB_API void JkTopTabSkipFatalErrChk();
// The label check of faces (a face without label is fatal): on at load.
TARVO_DB_API void JkTopTabDisableLabelChk();
TARVO_DB_API void JkTopTabEnableLabelChk();
