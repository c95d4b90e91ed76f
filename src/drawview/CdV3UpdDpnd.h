#pragma once
// The update of the objects that depend on a drawing view after it is
// regenerated or rescaled: so far the switch that suspends it for the
// length of a regeneration and the broken-out views derived from a view.
#include "DbApi.h"
#include "core/JkList.h"
#include "om/OmTypes.h"

// Suspends (on non-zero) or resumes the update of dependents. The calls
// nest: the update stays suspended while more suspensions than
// resumptions were made, so that a nested regeneration cannot resume it
// for its caller; a resumption without a suspension does nothing.
TARVO_DB_API void CdV3UpdDpndSuspend(int on);
// 1 while the update of dependents is suspended.
TARVO_DB_API int CdV3UpdDpndSuspended();
// Appends to *list (made when null; the caller frees it) every view of
// type 37 of the active sheet whose base view is the view or a view
// already listed, each once. 1 without a sheet target or on a failed
// list step.
TARVO_DB_API int CdV3BrkSects(JsObjHandle* view, JsListObj** list);
