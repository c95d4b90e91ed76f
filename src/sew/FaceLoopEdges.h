#pragma once
// Internal: the loops of a face and the edges of a loop as index vectors,
// the walks that the face cluster and face group code share.
#include <vector>

#include "table/TopTable.h"

// Every loop of the face {shell, face}, a level before the levels nested in
// it (the order of FaceGetLoops), appended to out.
int SewFaceLoops(JsApplTopTable* tt, const JsXRef2& face, std::vector<int>* out);
// The edge of each pre-edge of the loop in ring order, appended to out; 1
// for a pre-edge whose edge is outside the edge list.
int SewLoopEdges(JsApplTopTable* tt, int loop, std::vector<int>* out);
