#pragma once
// The tag items of a sketch member: the chain, tag and Cont objects attached
// to an object, deleted by the sketch's tag callback.
#include "DbApi.h"
#include "om/OmTypes.h"

// For an object whose head's forward (attached) index is 1 or more: the
// attached objects of classes 68, 101 and 112 are deleted with their nets.
// Always 0 (a dead handle or a failed deletion leaves the rest, logged by
// the object manager).
TARVO_DB_API int CdObjDelTagCb(JsObjHandle* h);
