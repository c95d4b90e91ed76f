#pragma once
// External links of objects: the file and the object name an object (a
// component, say) refers to.
#include "om/OmTypes.h"

struct JsOmLink {
  char file[256];
  char name[256];
};

// Sets the link of the live object h names in bin (null: the active bin);
// texts longer than 255 bytes are refused. 0, or 1 (logged).
TARVO_OM_API int OmBinObjSetLink(JsObjBin* bin, JsObjHandle* h, const char* file, const char* name);
// The link of the object: out zeroed first. 0; 1 for an object without a
// link (an answer, not logged); 1, logged, for a dead handle or a null
// argument. A link goes with its object and is not copied with it.
TARVO_OM_API int OmBinObjInqLink(JsObjBin* bin, JsObjHandle* h, JsOmLink* out);
