#pragma once
// The shaded echo's skip list: the objects a live preview replaces in a
// rendered view, which the face, display-face and display-shape drawing
// leave out, and the bodies whose vertex buffers are dropped with them.
#include "DbApi.h"

// 1 when the object is skipped: the skip list holds it while a render is
// active and external references are not being drawn (JgCdErefDisp 0); also
// 1 for a face (class 43) or display face (class 457) while the display's
// echo-skip flag is set with its edge switch on and its face switch off.
// Else 0 (also for an index of no object).
TARVO_DB_API int CdShdEchoSkipDisp(int index);
// 1 when name is the name of the document the skip list was set for, else 0
// (a null name is the empty one).
TARVO_DB_API int CdShdEchoSkipIsName(const char* name);
// The number of objects in the skip list.
TARVO_DB_API int CdShdEchoSkipCount();
// Replaces the skip list with the count indices (null with count 0: an empty
// list). The same objects in any order change nothing. Otherwise the bodies
// (brep objects) of the faces, shells and edges among them are found, the
// vertex buffers of each new body and of each old body no longer listed
// are dropped, and the list, its bodies and the document name (the slot-0
// bin's) are replaced; JgOmActiveVBOFile is -1 once the list differs. 0; 1 for a
// negative count or a null list with a count (logged); a body that cannot
// be found: its status, and the list, its bodies and name as they were (no
// buffer dropped).
TARVO_DB_API int CdShdEchoSkipReplace(const int* indices, int count);
// Clears the display's echo-skip flag, replaces the list with an empty one
// (dropping the bodies' buffers), empties the name and calls the host's
// function 56 (void(), no arguments) when it gives one. 0, or the status of the replacement.
TARVO_DB_API int CdShdEchoSkipClear();
// After a failed echo that was not escaped (JgEchoEscaped 0): a non-empty
// list, its bodies and name are emptied and every buffer kept under the
// document's name dropped. An escaped echo or an empty list keeps all. 0.
TARVO_DB_API int CdShdEchoSkipErr();
