#pragma once
// The queries on edge objects (class 46): from an edge to its coedges,
// loops, faces, shell and vertices, its type and open test, the messages it
// forwards for its coedges and the small edits of its display state and
// tolerance; the computation of its 3D curve and the curve agreement test.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

// Alerts of the edge queries.
constexpr int kDbErrEdgeNoPedges = 97;  // an edge without coedges or an unreadable list entry (object name)
constexpr int kDbErrEdgeNoCurve = 717;  // the 3D curve of an edge could not be computed (edge index)
constexpr int kDbErrEdgeNoLabel = 54;   // an edge without coedges cannot be labelled (object name)

// A growable integer array {grow step, capacity, count, data}: data is a
// JkMemAlloc block the owner frees; it grows by step entries at a time.
struct JsCdIntArray {
  int32_t step;      // entries added when it is full (below 1 taken as 1)
  int32_t capacity;  // entries data holds
  int32_t count;     // entries in use
  int32_t* data;     // owned, capacity entries; null while empty
};

// The request of the traversal callbacks CdEdgeMsgIfShell and
// CdEdgeXformIfShell.
struct JsCdEdgeShellReq {
  JsObjMsg* msg;      // the message forwarded (CdEdgeMsgIfShell)
  const JsMat3* mat;  // the transform applied (CdEdgeXformIfShell)
  int32_t shell;      // the shell the edge's first face must lie in
};

// The coedge of the edge whose loop lies on face; *pedge -1 and 1 when none
// or the handle is not an edge (class error).
TARVO_DB_API int CdEdgeInqPedge(JsObjHandle* h, int face, int* pedge);
// A new JkMemAlloc array of the edge's coedges (entries below 1 skipped).
// 1 (count 0, array null) for a non-edge, a stored count below 1, an
// allocation failure or no coedge found; the caller frees the array.
TARVO_DB_API int CdEdgeInqPedges(JsObjHandle* h, int* count, int** pedges);
// The coedge of the edge that belongs to loop; -1 and 1 when none.
TARVO_DB_API int CdEdgeInqPedgeByLoop(JsObjHandle* h, int loop, int* pedge);
// The stored coedge count; 0 and 1 for a non-edge.
TARVO_DB_API int CdEdgeInqPedgeNum(JsObjHandle* h, int* count);
// The shell of the face of the loop of the first coedge; -1 and 1 on any
// failure.
TARVO_DB_API int CdEdgeInqShell(int edge, int* shell);
// 1 when the coedge count is 1, else 0; a non-edge (class error) answers 1.
TARVO_DB_API int CdEdgeIsOpen(JsObjHandle* h);
// Appends the face of every coedge to list, in list order; an edge index
// below 1 appends nothing (0). 1 for a non-edge or when the array cannot
// grow (what was appended stays).
TARVO_DB_API int CdEdgeFaces(int edge, JsCdIntArray* list);
// The first and second face (both -1 first): the face of coedge 0 and of
// coedge 1 (with one coedge the first again). A group (class 15) answers 0
// with nothing found, any class but 15 and 46 answers 1; an edge without a
// list or coedges reports kDbErrEdgeNoPedges with its name and answers 1.
TARVO_DB_API int CdEdgeGetFace(JsObjHandle* h, int face[2]);
// The display data index; 1 for a non-edge. A null placeholder is first
// refreshed by the edge display (CdEdgeDispData; its failure as it is, *idx
// the placeholder).
TARVO_DB_API int CdEdgeIdxDsp(JsObjHandle* h, int* idx);
// The only coedge of an open edge: -1 for an edge index below 1 or an edge
// without exactly one coedge (both 0); 1 for a non-edge.
TARVO_DB_API int CdEdgeOnePedge(int edge, int* pedge);
// The first coedge without an error report; 0 always, -1 when none.
TARVO_DB_API int CdEdgeFirstPedge(int edge, int* pedge);
// 1 when the feature that made the first face, or else the second, is ftr;
// 0 for ftr below 1 or when the faces cannot be found (quietly).
TARVO_DB_API int CdEdgeCheckFtr(JsObjHandle* h, int ftr);
// The coedge whose loop lies on face (-1 when none); the status of the last
// failing look-up (0 when none failed).
TARVO_DB_API int CdEdgeChkFace(int edge, int face, int* pedge);
// Forwards msg to the edge, except for a seam lying twice on one face
// (CdEdgeSeamOnTwoFaces 0) when dir is below 1: then 0, not forwarded.
TARVO_DB_API int CdEdgeFromPedge(int edge, int8_t dir, JsObjMsg* msg);
// The two vertices; -1, -1 for an edge index below 1 (0). 1 for a non-edge.
TARVO_DB_API int CdEdgeGetVtx(int edge, int vtx[2]);
// For an edge with a brep and a display state not negative: erased, marked
// changed, the state set to level and drawn; else nothing. 1 for a non-edge
// or a failed mark.
TARVO_DB_API int CdEdgeHilite(JsObjHandle* h, uint8_t level);
// The table index; 1 for a non-edge.
TARVO_DB_API int CdEdgeTtIdx(JsObjHandle* h, int* idx);
// msg to every coedge of the list (the first non-zero answer); 0 for a
// non-edge.
TARVO_DB_API int CdEdgeTravPedge(JsObjHandle* h, JsObjMsg* msg);
// The type byte; 0 for a non-edge.
TARVO_DB_API int CdEdgeType(JsObjHandle* h);
// 1 for two valid, different faces and end points closer than JgTolPoint.
TARVO_DB_API int CdEdgeHasAdjFaces(int edge);
// For a seam (type 1) with one or two coedges: 1 when it has one or its two
// lie on different faces; 0 otherwise and for any other edge.
TARVO_DB_API int CdEdgeSeamOnTwoFaces(JsObjHandle* h);
// Traversal callbacks (request a JsCdEdgeShellReq): the message forwarded,
// or the transform applied (message 77), only when the first face's shell
// is req->shell; 0 otherwise.
TARVO_DB_API int CdEdgeMsgIfShell(JsObjHandle* h, void* req);
TARVO_DB_API int CdEdgeXformIfShell(JsObjHandle* h, void* req);
// Clears the transformed mark of the edge's curve object. 1 for a non-edge.
TARVO_DB_API int CdEdgeGeomUnmark(JsObjHandle* h);
// Layer and display state (and with colour set the colour) from the first
// face; 1 when it cannot be found or the edge not marked.
TARVO_DB_API int CdEdgeFaceColor(JsObjHandle* h, int colour);
// Tolerance -1.0 and continuity -1, each only when not so already, the edge
// marked changed when one changes. 1 for a non-edge or a failed mark.
TARVO_DB_API int CdEdgeTolReset(int edge);

// Computes the edge's 3D curve from a coedge's parameter-space curve on its
// face when the edge has no curve object of its own, and stores it; 0 when
// nothing had to be done. 1 when it cannot be computed (kDbErrEdgeNoCurve
// for a domain longer than 1e-8); the edge is unchanged then.
TARVO_DB_API int CdEdgeCalculate(JsObjHandle* h);
// *same := 1 when the edge's NURBS curve agrees with its first coedge on its
// primitive face within the face tolerance, else 0. 1 for a non-edge.
TARVO_DB_API int CdEdgeCrvMatchesPedge(JsObjHandle* h, int* same);
// Builds and stores the edge's label {-46, first face's label, second
// face's label or -1, first position or -1, second position or -1}; the
// old label deleted first. kDbErrEdgeNoLabel and 1 for an edge without
// coedges.
TARVO_DB_API int CdEdgeLblMk(int edge, int face1, int face2, int pos1, int pos2);
