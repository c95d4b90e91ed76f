#pragma once
// Document management: write checks, the atomic rename of a saved file, and
// the search folders of components.

// The folders searched for a document's files, in order: the component
// folder in force (DmCompPathActive), the active folder (DmPathActive), the
// document search folders (DmPathAdd), then the core search path and the data
// directories (JkPathFind).
#include "core/CoreApi.h"

// Non-zero when path may be written; 0 refuses (a test can refuse a path).
// dmCtx is the object manager's document-management context (may be null).
TARVO_CORE_API int DmFileWrite(void* dmCtx, const char* path, int mode);
// Renames from over to, both in the same folder, atomically (the folder's
// entry is synced too). 0 on success; non-zero and a log entry otherwise, to
// left unchanged.
TARVO_CORE_API int DmFileRename(const char* from, const char* to);
// 0 and the full path of name in out when found; non-zero when not.
TARVO_CORE_API int DmFileFind(const char* name, int size, char* out);
// The same in place.
TARVO_CORE_API int DmPathFind(char* name, int size);
// 0 and the active folder ("" when none) in out.
TARVO_CORE_API int DmPathActiveGet(char* out, int size);
// Makes folder the active one (null or "": none).
TARVO_CORE_API int DmPathActive(const char* folder);
// Adds a document search folder at the end (once) / removes it (non-zero
// when it was not there).
TARVO_CORE_API int DmPathAdd(const char* folder);
TARVO_CORE_API int DmPathDel(const char* folder);
// Makes the folder of a file path the component folder, keeping the one in
// force for DmCompPathRestore; scopes nest.
TARVO_CORE_API int DmCompPathActive(const char* filePath);
// Puts back the component folder of the enclosing scope; non-zero when no
// scope is open.
TARVO_CORE_API int DmCompPathRestore();

#ifdef TARVO_TEST_HOOKS
// Test hooks: refuse writes of a path (null: accept every path again), the
// number of document search folders, and resetting all folders.
TARVO_CORE_API void DmFileTestRefuse(const char* path);
TARVO_CORE_API int DmPathTestCount();
TARVO_CORE_API void DmPathTestClear();
#endif  // TARVO_TEST_HOOKS
