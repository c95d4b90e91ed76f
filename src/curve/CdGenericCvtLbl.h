#pragma once
// The label conversion (method 49) of objects whose topological label holds
// a pick path, as the 3D points and the number objects keep it. It stands
// with the 3D points: a point's type and entity switch take part in it.
#include "DbApi.h"
#include "om/OmTypes.h"

// msg->arg1 points at the mode word (a null arg1 reads as mode 0); the
// rest of the message is passed on unread. The active bin and the target
// are put back on every way out.
// - Mode 0, the path made persistent: a label that holds no path (none, or
//   one that is already persistent, its lead word -181 first) is left. The
//   host's conversion (application function kCdAppFnPathToLbl) is asked
//   first with the path's words; a non-zero answer ends the call with 0 and
//   the library changes nothing. Otherwise the label is made of the path
//   (CdLblFromPath), a 3D point's curve-parameter type conversion is
//   prepared (CdPnt3CvtType), and the label replaces the path; a 3D point
//   while a part is the target keeps it only when it highlights its
//   entity (CdPnt3HiEnt) and is otherwise made free (CdObjUnLink, which
//   deletes its label).
// - Any other mode, the persistent label made a current path again: a label
//   that is already a path (a path kind, -1 to -5, first) or none is left;
//   otherwise the path the label names in the target (CdLblToPath, from the
//   target's file) replaces it.
// Then the message goes to the class's inherited handler, whose status is
// returned. 1 (logged) for a null handle or message; 1 for an object that
// is gone; the status of the conversion that fails (the label unchanged;
// a 3D point's prepared type conversion may stay pending), of the free
// point's method 95 or of the label's store (touch, copy).
TARVO_DB_API int CdGenericCvtLbl(JsObjHandle* h, JsObjMsg* msg);
