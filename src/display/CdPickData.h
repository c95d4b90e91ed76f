#pragma once
// The pick data of a document: the ray-pick trees and path list of its
// private block, made for the target's path and released.
#include "DbApi.h"

// Makes the ray-pick data when they are not made yet (the face tree null)
// and the target's path reaches its first object: from the target's path
// cut to the first view's pick depth (not below its first object), through
// the ray picking (JgCdPickDataCalls.rayPickInit). Then, while the index of
// the target's path in the data's path list is unset (below 0), the first
// equal path's index is stored. Nothing while there is no target object.
// 0; 1 when the ray picking fails (what it made stays for the next free).
TARVO_DB_API int CdPickDataInit();
// Records an undo step (-29) while undo recording is on, then releases the
// ray-pick data (CdRayPickFree), the target path's index unset (-1). 0.
TARVO_DB_API int CdPickDataClear();
// Releases the ray-pick data without the undo step. 0.
TARVO_DB_API int CdPickDataFree();
