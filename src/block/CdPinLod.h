#pragma once
// The levels of detail of a pin block: the full mesh and coarser ones, each
// about half the triangles of the one before, made by quadric edge
// collapses and stored as hierarchical strip trees over one vertex object
// of the mesh's nodes, with the display tolerance of each level.
#include "DbApi.h"
#include "block/YePin.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

// Levels at most, and the triangles the count starts from.
inline constexpr int kCdPinLodMax = 20;
inline constexpr int kCdPinLodBase = 100;

// The level count of a mesh of faces triangles: trunc(ln(faces / 100) /
// ln 2) within 1 .. 20 (1 for fewer than 200 triangles).
TARVO_DB_API int CdPinLodCount(int faces);

// Makes the block's levels of detail from pin and builds them: the levels
// (class 158) join the block's member group, finest first, and the block's
// vertex objects are replaced by one vertex object of the pin's nodes (in
// their order, so a stored pin's node indices keep their meaning), which
// every level's strips refer to. The block should have no levels yet. The
// document works in its target's bin (slot 4, when one is bound) for the
// call and is put back on every way out. pin is decimated in place and
// ends as the coarsest mesh, also on failure. 0; 1 (logged) for a null
// argument, a handle that is no block, a pin whose half-edges name a node
// it lacks, a mesh without triangles, or any step that fails: then every
// level, tree and vertex object this call made is deleted again and the
// block keeps its members and vertex objects (it may be marked changed).
TARVO_DB_API int CdPinToLOD(JK::PIN& pin, JsObjHandle* block);

// Fills the levels levels[0 .. count - 1] from pin (faces triangles, in
// box, three intervals): the strip set of the full mesh to level 1, then
// for each further level one decimation step of ratio 0.5 and the strips of
// what is left (faces halved by integer division each time). Each level
// gets the tolerance PINTolForLod(faces, box), or keeps its own when tolFlag
// is 0. The vertex object of the nodes is made first and every tree refers
// to it; on success it becomes parent's vertex group (a block: its old
// vertex objects deleted) or joins parent (any other object: CdObjAddTo).
// 0; 1 (logged) for a null argument, count outside 1 .. 20, or any step
// that fails: the trees made are deleted again (each level's strips as
// before the call), so is the vertex object, and parent is untouched.
TARVO_DB_API int PinCreateLODs(JK::PIN& pin, JsLim1* box, int count, int faces, int tolFlag, JsObjHandle* parent,
                               JsObjHandle* levels);
