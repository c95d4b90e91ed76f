#pragma once
// A document's bins taken into use in this session, and the document
// system's update of a document.
#include "DbApi.h"
#include "om/OmTypes.h"

// Marks the current document's bin of slot index (0..5) as in use when it
// is not yet; nothing for an empty slot or an index outside 0..5.
TARVO_DB_API void CdBinInSession(int index);
// The document system's update of the document doc belongs to, with reason;
// 1 for a document without an owner.
TARVO_DB_API int YsCdDocUpdate(JsObjDoc* doc, int reason);
