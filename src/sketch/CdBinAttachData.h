#pragma once
// The release of a bin's attached assembly data as the bin goes away: the
// sketches' service the object manager is handed at start-up.
#include "DbApi.h"
#include "om/OmTypes.h"

// Destroys the assembly-owned attribute trees a bin carries (when it is
// given and carries any) and clears the bin's pointer to them. Always 0.
TARVO_DB_API int CdBinAttachDataDestroy(JsObjBin* bin);
// The same, as the object manager's bin-closing callback (OmBinClosingFn).
TARVO_DB_API int CdBinAttachDataDestroyCb(JsObjBin* bin);
