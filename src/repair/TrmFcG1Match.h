#pragma once
// G1 match of trimmed faces: faces refitted to meet reference faces with
// tangent continuity along the edges they share, a closed reference face
// that borders none of them matched to itself across its seam.
#include <vector>

#include "DbApi.h"
#include "table/TopTable.h"

// Results of TrmFcG1MatchII besides 0 and 1.
enum : int {
  kG1NoSeam = 2,        // a self-matched reference face without edges or without a seam edge
  kG1NotConnected = 4,  // a face to change shares no edge with a reference face
  kG1NotTangent = 6,    // done, but a G1 edge is still not tangent-continuous
};

// Deforms the nChg faces chgFaces so that they meet the nRef refFaces G1
// along their shared edges (level sets the smoothing, G1MatchSmoothWeight):
// each face to change, and each self-matched reference face, gets a surface
// fitted to the positions along its G1 and free edges and the fixed faces'
// normals along its G1 edges, and its box; an edge between two faces to
// change that touches a reference face only at a vertex is split off, and
// each such edge is rebuilt on its face's new surface. The reference faces
// that border a face to change are not touched.
// Results 2 and 4 come before anything changes; 6 after every change is
// made. 1 for a null table or face list (logged), a DELETED face or shell,
// an edge used by more than two faces of the match, a self-matched sample
// whose two normals cancel, or a failed table, list, memory or geometry
// call: faces already refitted and edges already split or rebuilt stay so
// (each face either keeps its surface or has its new one and box whole).
// The application data of the faces and edges is used for the call and put
// back as it was on every path.
TARVO_DB_API int TrmFcG1MatchII(double tol, JsApplTopTable* tt, int nChg, const JsXRef2* chgFaces, int nRef,
                                const JsXRef2* refFaces, double level);
// The smoothing weight of a level, ((level - 1) / 4)^4 / 500.
TARVO_DB_API double G1MatchSmoothWeight(double level);
// The check after a refit: each G1 edge's continuity error at 50 samples; 6
// when an angular error exceeds 20 times the angular tolerance (JgTolAngCos
// read as 1 - cos of the angle), else 0; the status of a failed sampling.
TARVO_DB_API int G1MatchCheck(JsApplTopTable* tt, const std::vector<int>& g1Edges);
