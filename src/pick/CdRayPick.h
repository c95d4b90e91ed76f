#pragma once
// The trees and the path list that ray picking keeps for a document.
#include "DbApi.h"
#include "core/JkList.h"

struct JsHierBndVol;

// Frees the leaf records of both bounding-volume trees (core memory), the
// trees and the pick-path list, and clears the three handles. Any of them
// may be null; 0, or 1 (logged) when a handle's place is null.
TARVO_DB_API int CdRayPickFree(JsHierBndVol** faceTree, JsHierBndVol** edgeTree, JsListObj** paths);
