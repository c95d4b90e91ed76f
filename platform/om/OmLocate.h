#pragma once
// Locating an object by the name of its file and its own name: the file's
// bin bound into a slot of the current document and made active, and the
// root object of that name found in it.
#include "om/OmTypes.h"

// The slot a located file is bound into.
constexpr int kOmLocateSlot = 1;
// Bit of the locate mode: a failure is not reported.
constexpr int kOmLocateQuiet = 1;

// Binds the bin of file (open, else loaded by the object file; never a new
// one) into slot kOmLocateSlot of the current document and makes it
// active, then finds the root object named obj in it: 0 with *outIdx its
// index and that bin active. A null or empty file names the active bin
// (nothing is bound). 1 with *outIdx -1 and the active slot and bin as they
// were when the file cannot be had or holds no root of that name (alert
// kOmErrNotLocated, "file,object", unless mode has kOmLocateQuiet); 1
// (reported as kOmErrBadArg) for a null or empty obj or a null outIdx.
TARVO_OM_API int OmObjLocate(const char* file, const char* obj, int* outIdx, int mode);
// The four-key locate: file and obj as OmObjLocate; folder (null or empty
// none), where the file is looked for by its name part when it cannot be
// had as given; former (null or empty none), the object's former name,
// tried when obj names no root of the bin. mode as OmObjLocate's.
TARVO_OM_API int OmObjLocate3(const char* file, const char* obj, const char* folder, const char* former, int* outIdx,
                              int mode);
