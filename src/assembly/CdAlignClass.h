#pragma once
// The class set-up of the alignment objects (class 114): the registrar, the
// reader and writer, the upgrade of the ten earlier revisions, and the
// block of the configured-state messages 124 and 125.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The stored size of a record of the given revision (method 0): 280, 336
// (1 to 3), 344, 424 (5, 6), 616, 624 (8, 9), 640 from 10; 0 for a
// revision below 0.
TARVO_DB_API int CdAlignSizeOfRevision(int revision);
// Reader (ctx null) and writer of the record, stream versions 1 to 3 (the
// writer gives 3). Reading runs the defaults of what the object's revision
// lacked. Zero matrices are written as the identity. 1 (logged) for an
// unknown revision or a short record.
TARVO_DB_API int CdAlignIo(void* ctx, intptr_t unused, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
// Upgrades a record of revision 0 to 9 to revision 10 (640 bytes): the
// fields that existed moved to their places, the others given their
// defaults; the revision set to 10, 3 ORed into the header's flags and its
// two cache words cleared. 1 (logged, nothing changed) for a revision above
// 10 or a record whose size is not its revision's.
TARVO_DB_API int CdAlignRevise(intptr_t unused, JsOmObj* head);
// The registrar: revision 10 of 640 bytes with CdAlignIo and CdAlignRevise
// and the handlers of methods 0, 1, 2, 5, 6, 9, 15, 16, 25, 27, 32, 35,
// 38, 63, 68, 91, 106, 114 to 117, 124 and 125.
TARVO_DB_API void CdAlignClassSetup();

// Method 124 takes the object layer's suppression-state block
// (JsCfgSuppState of feature/CdCfgKeyItem.h, argument word 1): dir 0 reads,
// 1 writes; cfg the configuration index (-1 the alignment itself); s1 the
// configured flag; s2 the enabled flag; s3 unused. The expression travels
// in argument word 2: for a write the text (null or "" none), for a read
// the address of a const char* that receives the stored text (valid until
// it changes; null none).
constexpr int kCdAlnCfgGet = 0;
constexpr int kCdAlnCfgSet = 1;
// Method 27's codes (positive sets, negated reads; argument word 1 points
// to the code, word 2 to the value: an int, or a double for code 72).
constexpr int kCdAlnVarNameNum = 48;   // the name number
constexpr int kCdAlnVarValue = 72;     // the value (a double)
constexpr int kCdAlnVarDispObj = 94;   // the associated display object
constexpr int kCdAlnVarI584 = 132;     // the int at 584
constexpr int kCdAlnVarEnabled = 195;  // the enabled byte
constexpr int kCdAlnVarShow = 254;     // the show flag (never marks the object changed)
constexpr int kCdAlnVarB295 = 320;     // the byte at 295
