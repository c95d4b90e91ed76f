#pragma once
// The members of a group of folders (class 172): what a group holds with
// the folders descended, and the folders it holds.
#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdFolderClass = 172;
constexpr int kCdFolderVarGroup = 256;  // a folder's variable: its member group

// Appends to list (its array a JkMemAlloc block the caller frees) every
// object of group that is no folder, descending depth-first into each
// folder's member group (its variable 256); each folder once, so folders
// that hold each other end. 0; 1 when a group cannot be listed or memory
// runs out (the list keeps what was appended); 1 (logged) for a null list.
TARVO_DB_API int CdFolderGrpList(int group, JsOmList* list);
// Appends the folders among the members of group (not descended).
TARVO_DB_API int CdFolderList(int group, JsOmList* list);
