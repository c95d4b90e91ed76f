#pragma once
// What a view's clipping keeps of a 2D point or a dimension: the copies of
// the parts inside the view's clip region, each carrying its source's
// identifiers.
#include "DbApi.h"
#include "om/OmTypes.h"
#include "drawview/ViewHooks.h"

// Both take the clip context (JsClipCtx) in argument word 1 of msg and
// append the objects they create to its list. 0, or the first failing
// status (copies made before it stay in the list); 1 without a context or
// without the operations of JgDbClipCalls.
// A 2D point (class 65) inside the region is copied.
TARVO_DB_API int CdClipChkWire(JsObjHandle* point, JsObjMsg* msg);
// A segment dimension (type 86, value -1.0) is cut to the pieces of its
// line inside the region, each with the end flags of its cut ends; another
// dimension is copied when its first point is inside.
TARVO_DB_API int CdClipChkGeom(JsObjHandle* dim, JsObjMsg* msg);
