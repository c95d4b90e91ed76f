#pragma once
// A block's point-index mesh: its pin object read as an owning mesh or a
// stored view, the accessors over it, its replacement, and the walks that
// hand its vertices, edges and triangles to a visitor.
#include <tuple>
#include <utility>
#include <vector>

#include "DbApi.h"
#include "block/PinVisitor.h"
#include "block/YePin.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

// Where the accessors' exceptions say they were raised.
inline constexpr const char* kYeDbBlockSrc = "src/class/YeDbBlock";
inline constexpr const char* kYeDbPinSrc = "src/class/YeDbPin";
// Lines of the pin loader (source JK::kYePinSrc).
inline constexpr int kYePinLineStoredView = 146;  // the vertex arrays of a stored view
inline constexpr int kYePinLineNodes = 397;       // the vertex arrays of an owning mesh
inline constexpr int kYePinLineArrayOwn = 479;    // an array object of another class (owning)
inline constexpr int kYePinLineArrayView = 496;   // an array object of another class (stored view)
inline constexpr int kYePinLineNotPin = 513;      // the index names no pin object
inline constexpr int kYePinLineCount = 516;       // the half-edge count cannot be read
inline constexpr int kYePinLineArray = 517;       // the array index cannot be read
inline constexpr int kYePinLineBroken = 518;      // stored half-edges that do not form triangles
// Lines of the accessors' block checks (source kYeDbBlockSrc).
inline constexpr int kYeDbBlockLineEdgeIdxsBlock = 2511, kYeDbBlockLineEdgeIdxsPin = 2513;
inline constexpr int kYeDbBlockLineVtxIdxsBlock = 2528, kYeDbBlockLineVtxIdxsPin = 2530;
inline constexpr int kYeDbBlockLineLargestFaceBlock = 2557, kYeDbBlockLineLargestFacePin = 2559;
inline constexpr int kYeDbBlockLineLargestEdgeBlock = 2567, kYeDbBlockLineLargestEdgePin = 2569;
inline constexpr int kYeDbBlockLineIndex = 2580;  // an accessor's index outside the mesh
// Lines of the pin replacement (source kYeDbBlockSrc).
inline constexpr int kYeDbBlockLineReplBlock = 2594;
inline constexpr int kYeDbBlockLineReplMembers = 2599, kYeDbBlockLineReplVtx = 2600;
inline constexpr int kYeDbBlockLineReplPin = 2601, kYeDbBlockLineReplFacet = 2602;
inline constexpr int kYeDbBlockLineReplFloats = 2614, kYeDbBlockLineReplVtxObj = 2615;
inline constexpr int kYeDbBlockLineReplAdd = 2616, kYeDbBlockLineReplSwap = 2617;
inline constexpr int kYeDbBlockLineReplPinObj = 2619, kYeDbBlockLineReplPinAdd = 2620;
// Lines of the walks (source kYeDbPinSrc).
inline constexpr int kYeDbPinLineEdgeLoad = 247, kYeDbPinLineVtxLoad = 274;

// The block's idx_pin; -1 when the handle names no block record.
TARVO_DB_API int CdBlockGetPinIdx(JsObjHandle* block);
// The face count of the block's pin (half-edges / 3); -1 for a handle that
// is no block, a block without a pin, or a pin index that names no pin.
TARVO_DB_API int CdBlockNumFace(JsObjHandle* block);
// Object-walk callback (method 11): an object that is a block, no point
// cloud and has a pin is appended to the JsOmList of msg->arg1. Always 0.
TARVO_DB_API int CdBlockHavePin(JsObjHandle* obj, JsObjMsg* msg);

// The accessors throw JK::JkException (source and line above) for what they
// cannot answer: a handle that is no block, a block without a pin, a pin
// that cannot be read or whose half-edges are broken, an index outside the
// mesh.
// Node count - 1 (the whole pin loaded).
TARVO_DB_API int CdPinLargestVtxIdx(JsObjHandle* block);
// Half-edge count - 1 (faces are named by half-edges).
TARVO_DB_API int CdPinLargestEdgeIdx(JsObjHandle* block);
TARVO_DB_API int CdPinLargestFaceIdx(JsObjHandle* block);
// All nodes in index order (out's earlier content replaced).
TARVO_DB_API void CdPinAllVtxs(JsObjHandle* block, std::vector<JsPoint>& out);
// Node v.
TARVO_DB_API JsPoint CdPinVtxCoords(JsObjHandle* block, int v);
// The origins of half-edge e and of next(e).
TARVO_DB_API std::pair<JsPoint, JsPoint> CdPinEdgeVtxs(JsObjHandle* block, int e);
// The corners of face f in face order (single precision widened).
TARVO_DB_API std::tuple<JsPoint, JsPoint, JsPoint> CdPinFaceVtxs(JsObjHandle* block, int f);
// node(f), node(next(f)), node(next(next(f))).
TARVO_DB_API std::tuple<int, int, int> CdPinFaceVtxIdxs(JsObjHandle* block, int f);
// The undirected edges (the smaller half-edge of a twin pair) of the
// previous half-edge of f, of f and of next(f).
TARVO_DB_API std::tuple<int, int, int> CdPinFaceEdgeIdxs(JsObjHandle* block, int f);

// Replaces the block's mesh by pin: the new vertex object (the pin's nodes)
// and pin object are made first; then the old member group, vertex group,
// pin and facet object are deleted (each field -1), the display buffers
// dropped, the new objects stored and the subclass set to 5. A pin without
// nodes only empties the block (subclass kept). Throws JK::JkException
// (kYeDbBlockSrc, the step's line) on failure: what failed while making
// the new objects leaves the block untouched (what was made is deleted
// again); a failed deletion leaves the fields deleted so far -1, the new
// objects deleted again.
TARVO_DB_API void CdBlockReplacePin(JsObjHandle* block, const JK::PIN& pin);

// The walks: the block's object index into visitor.obj, then every vertex
// (VisitVtx), every undirected edge once (VisitEdge, at the half-edge whose
// twin is -1 or greater), or every face (VisitFace, at its smallest
// half-edge). A non-zero visit stops the vertex and edge walks; the face
// walk stops once the sum of its visits is non-zero. With parallel set the
// visits run on several threads at once (the visitor must allow it) and a
// stop ends every thread's visits. The vertex and edge walks load the pin
// as the block operations do (a block without a pin: its levels of detail
// or strips) and throw JkException (kYeDbPinSrc, 274 / 247) when that
// fails; the face walk reads the stored pin and throws what the stored
// view throws.
TARVO_DB_API void CdPinForEachVtx(JsObjHandle* block, PinVisitor& visitor, bool parallel);
TARVO_DB_API void CdPinForEachEdge(JsObjHandle* block, PinVisitor& visitor, bool parallel);
TARVO_DB_API void CdPinForEachFace(JsObjHandle* block, PinVisitor& visitor, bool parallel);
