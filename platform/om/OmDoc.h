#pragma once
// Documents of the object manager. The document system creates one per
// Ds::Document; the manager never makes documents on its own.
#include "om/OmTypes.h"

// A new document owned by owner, with an empty, unnamed bin in slot 0 that is
// also the active bin (active slot 0), undo recording off, the new-document
// flag (bit 0 of newDoc: no target data yet) and bit 0 of flags (made in
// this session) set. Non-zero and
// *out untouched on failure.
TARVO_OM_API int OmDocNew(Halvern::Tarvo::Ds::Document* owner, JsObjDoc** out);
// Frees the document, its slot-0 bin and its transactions, and clears *doc.
// A document that JgOm or JgOg points at is unset there first. Null allowed.
// The slot-0 bin and the named bins the manager opened for the document
// (bound into one of its slots by OmBinSetTarget, or loaded by
// OmBinGet/OmBinLocate while it was current) close as by OmBinUnMap
// (OmBinClosingFn told first), but for a named bin another open document
// still holds in a slot or as its active bin: that one stays open and closes
// with that document. Bins the caller opened (OmBinLoad, OmBinLoadMem) stay
// open for the caller to close.
TARVO_OM_API int OmDocFree(JsObjDoc** doc);
