#pragma once
// The dimension class (77): its registration, the reader and writer of the
// stored record, and the upgrade of the records of older revisions.
#include <cstdint>

#include "DbApi.h"
#include "annot/JsCdDim.h"
#include "om/OmTypes.h"

constexpr int kCdDimRecSize = static_cast<int>(sizeof(JsCdDim));
// The object head of a new dimension: class 77, revision 13, flag bits 1.
constexpr uint32_t kCdDimHeadWord = 0x010D004D;
// The stream format level the writer uses (bytes 191 to 194 from level 2).
constexpr uint8_t kCdDimFormatLevel = 2;
// The oldest revision the reader takes: older ones are stored raw.
constexpr int kCdDimIoOldest = 10;

// The stored record size of a revision: 304 for 0 to 2, 312 for 3, 320 for
// 4, 352 for 5, 432 for 6, 528 otherwise.
TARVO_DB_API int CdDimRecSizeOf(int revision);

// Registers the reader and writer, the upgrade at revision 13 and 528 bytes,
// and the message handlers of the class.
TARVO_DB_API void CdDimClassSetup();

// Reader (a null context) and writer of the record, the label last; after a
// read the field fix-ups of the stored revision run. A stored revision below
// kCdDimIoOldest is refused. 1 when the stream cannot be opened or closed
// (a record read so far is freed), else 0.
TARVO_DB_API int CdDimIo(void* ctx, intptr_t ignored, JsOmObj* head, void** outRec, int* outSize, void** outEnc);

// Upgrades a record of an older revision in place: nothing when the head's
// flag bit 0x10 is set; revisions 0 to 9 are grown to 528 bytes and
// converted, and those of revisions 0 and 1 move their one datum (made from
// the record's values when it had none) into a datum group of their own;
// every revision below 13 gets its field fix-ups and revision 13. 1 when a
// step of the object manager fails: the record stays as that step left it
// (before the swap unchanged, after it at its old revision).
TARVO_DB_API int CdDimRevise(intptr_t ignored, JsOmObj* head);

// Fills the zeroed current record from an old record of revision 0 to 9
// (old holds at least 320 bytes, the record's own zero-padded).
TARVO_DB_API void CdDimReviseLayout(int revision, const uint8_t* old, JsCdDim* rec);

// The field fix-ups of a record stored at revision (below 13), on the
// current layout: a new identifier below revision 3, the font names made
// from the font number (negated) below 6, the defaults of each later
// field. 0; 1 (logged) for a null record.
TARVO_DB_API int CdDimReviseFields(int revision, JsCdDim* rec);
