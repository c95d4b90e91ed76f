#pragma once
// Ray picking of faces: the leaf records of the face tree, the hit record,
// the adding of a face to the tree and the search along a line, nearest or
// farthest hits first, through the boxes before any surface is met.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"
#include "pick/JsPickPath.h"

struct JsHierBndVol;

// Kind of a leaf record (the dimension of its box).
constexpr int kCdRayPickLeafKind = 3;
// The distance of an empty slot of the best list (negated for farthest
// first).
constexpr double kCdRayPickFar = 1e20;
// The line tolerance of the box tests.
constexpr double kCdRayPickBoxTol = 1e-8;

// The record a leaf of a ray-pick tree carries (core memory, freed by
// CdRayPickFree).
struct JsRayPickLeaf {
  int32_t index;   // the face or edge object
  int32_t kind;    // kCdRayPickLeafKind
  int32_t pathNo;  // its pick path's number in the path list
  int32_t pad;     // unused, 0
  double box[6];   // its box in assembly space: x min, x max, y min, y max, z min, z max
};
static_assert(sizeof(JsRayPickLeaf) == 64, "a leaf record is four words and a box");

// A candidate of the search: a leaf and the distance at which the line
// enters (nearest first) or leaves (farthest first) its box.
struct JsRayPickCand {
  JsHierBndVol* leaf;  // the tree's leaf
  double dist;         // the box distance along the line
};
static_assert(sizeof(JsRayPickCand) == 16, "a candidate is a leaf and a distance");

// One hit (CdRayPickHitClear empties it).
struct JsRayPickHit {
  JsPickPath path;  // the pick path of the hit object, down to the face or edge
  int32_t index;    // the face or edge object
  double pnt[3];    // the hit point, assembly space (on an edge: the curve's point nearest the line)
  double uv[2];     // its surface parameters; an edge's curve parameter, then 0
  double dist;      // its distance from the line's origin along the unit direction
};
static_assert(sizeof(JsRayPickHit) == 856, "the hit record is 856 bytes");
static_assert(offsetof(JsRayPickHit, index) == 804, "the object follows the path");
static_assert(offsetof(JsRayPickHit, pnt) == 808, "the point follows the object");
static_assert(offsetof(JsRayPickHit, uv) == 832, "the parameters follow the point");
static_assert(offsetof(JsRayPickHit, dist) == 848, "the distance closes the record");

// What CdRayPickAddFace adds into: the trees (either null: that kind is not
// collected), the path number the leaves get and the instance matrix that
// carries a box into assembly space (null: none).
struct JsRayPickAddCtx {
  JsHierBndVol* faceTree;  // faces' tree, or null
  JsHierBndVol* edgeTree;  // edges' tree, or null
  int32_t pathNo;          // the path number of the leaves added
  const JsMat3* mat;       // the current instance matrix, or null
};

// Empties a hit: path count 0, object -1, everything else 0. 0, or 1
// (logged) for a null hit.
TARVO_DB_API int CdRayPickHitClear(JsRayPickHit* hit);

// The candidate order (qsort): larger distance first; equal distances by the
// leaf's box size ascending, then by the leaf's number ascending.
TARVO_DB_API int CdRayPickHitCmp(const void* a, const void* b);

// Adds a face (class 43) to the face tree and an edge (class 46) to the edge
// tree, each when its tree exists; other objects are ignored (0). The leaf
// record (kind 3, the index, the path number) carries the object's box
// (method 62) moved by the instance matrix. 0; 1 (logged) for a null
// argument; the box query's status when the object has none; 1 when memory
// runs out. A failure adds nothing to the tree.
TARVO_DB_API int CdRayPickAddFace(JsObjHandle* obj, JsRayPickAddCtx* ctx);

// Fills hits with up to count hits of the line origin + t dir on the faces
// of faceTree and the edges of edgeTree (an edge is hit where the line
// passes within tol of its curve, its box met within tol), faces and edges
// in one list ordered by distance (ascending, descending when farthest is
// set); *found the number written, the other slots cleared. The origin and
// direction are in the active target's space; a hit's distance is t of the
// unit direction. selector picks the leaves by their path number p among the
// n paths of the path list: 0 <= selector < n keeps p = selector, -n <=
// selector < 0 drops p = -selector - 1, selector > n keeps the paths below or
// equal to path selector - n - 1, selector < -n drops those, selector n keeps
// all. A face or edge whose path holds an object of display mode -1 or -3
// is not hit; a face or edge is met where its path places it; while a
// dynamic section is on and takes in a face's path, a crossing it clips is
// passed over for the next one (none left: no hit). Either tree may be
// null. 0 (also for empty or missing trees), -1 when the user interrupts (no
// hits), 1 (logged) for bad arguments, or the first failing status of a
// list, a path, a surface intersection or an edge's curve; on any failure no
// hits are written (*found 0).
// Nothing in the trees or the path list changes.
TARVO_DB_API int CdRayPick(const double origin[3], const double dir[3], JsHierBndVol* faceTree, JsHierBndVol* edgeTree,
                           JsListObj* paths, int selector, double tol, int farthest, int count, JsRayPickHit* hits,
                           int* found);

// The faces of faceTree that belong to the active target's own part
// (CdRayPickOwnPart of their path), every one the line meets up to count,
// nearest first, within the point tolerance; otherwise as CdRayPick (no
// edges).
TARVO_DB_API int CdRayPickAllFace(const double origin[3], const double dir[3], JsHierBndVol* faceTree, JsListObj* paths,
                                  int selector, int count, JsRayPickHit* hits, int* found);

// What the searches did since the counts were last cleared: the tree nodes
// tested against the line and the surfaces intersected.
struct JsRayPickStats {
  int64_t nodes;     // nodes whose box was tested
  int64_t surfaces;  // candidate faces whose surface was intersected
};
TARVO_DB_API extern JsRayPickStats JgCdRayPickStats;
