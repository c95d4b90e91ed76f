#pragma once
// The class set-up of configurations (class 174): the registrar and the
// upgrade of older records.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// Upgrades a record of revision 0 (stored with 76 or 80 bytes), 1 (80) or 2
// (96) to revision 3, the missing fields defaulted by the revision read. 1
// (logged, nothing installed) for any other stored size or a revision above
// 3; 1 when the new record cannot be made (the old one kept).
TARVO_DB_API int CdCfgRevise(intptr_t unused, JsOmObj* head);
// The registrar: revision 3 of 104 bytes with CdCfgRevise, the record stored
// as it stands, the handlers of messages 0, 1, 2, 5, 9, 27, 31, 32, 33, 36,
// 52 and 71.
TARVO_DB_API void CdCfgClassSetup();
