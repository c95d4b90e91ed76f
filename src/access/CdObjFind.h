#pragma once
// Finding an object of a file by its name: a root of that name, else the
// first object whose own name (method 32) is the name.
#include "DbApi.h"
#include "om/OmTypes.h"

// h := {-1, null, 0}; binds the file's bin into slot 1 (it stays bound
// there) and answers its root of that name, else the first object whose name
// matches the name's first 32 characters. Not found: h stays -1 and, with
// report set, error 346 names the name. 1 only when the bin cannot be
// bound (or for a null argument, logged); else 0.
TARVO_DB_API int CdObjFind(const char* binName, const char* name, int report, JsObjHandle* h);
