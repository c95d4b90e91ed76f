#pragma once
// The hierarchical strip tree (class 160): one node of a binary tree that
// parts a triangle mesh by space, with the box of its subtree, up to two
// children and the strips that lie in it (a strip object of class 161);
// drawing and picking skip whole subtrees by their boxes. Its creation
// from a caller's tree, the queries and walks over a tree, and its
// handlers.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "core/JkList.h"
#include "om/OmTypes.h"
#include "tess/CdFctHdr.h"

inline constexpr int kCdHierStripTreeClass = kCdClsTriStrip160;
inline constexpr int kCdHierStripTreeRevision = 1;

// The stored record, revision 1.
struct JsCdHierStripNode {
  int32_t left;      // the left child node; -1 when none
  int32_t right;     // the right child node; -1 when none
  int32_t strips;    // the node's strip object (class 161); -1 when none
  int32_t reserved;  // zero
  double box[6];     // x min, x max, y min, y max, z min, z max of the subtree
};
static_assert(sizeof(JsCdHierStripNode) == 64 && offsetof(JsCdHierStripNode, strips) == 8 &&
                  offsetof(JsCdHierStripNode, box) == 16,
              "the hierarchical strip node record");

// A node of the caller's tree to create from (owned by the caller).
struct JsCdHierStripIn {
  const JsCdHierStripIn* left;   // null when absent
  const JsCdHierStripIn* right;  // null when absent
  double box[6];                 // as the stored box
  int32_t kind;                  // the strip form: 1 strips (a length, negative for a fan, then indices), 0 triples
  int32_t nWords;                // strip words in words; 0 for a node without strips
  JsListObj* words;              // a core list of int32 strip words (element size 4)
};

// Makes the tree of node over the per-vertex record mesh (class 159): the
// left subtree, the right subtree, then the node's strip object (when
// nWords > 0: the first nWords words copied from the list, the strip count
// taken from them) and the node; *index the root. 0; 1 (logged) for a null
// argument, a list that is not of 4-byte elements (the core's size error)
// or shorter than nWords, words that are not well formed,
// a caller's tree deeper than 10000 nodes, or the manager's failure:
// nothing is left of what this call made (children, strip objects and their
// lists deleted again), *index -1. The caller's lists are left as given.
TARVO_DB_API int CdHierStripCreate(const JsCdHierStripIn* node, int mesh, int* index);
// The node's strip object and children. 1 for another class (outputs -1).
TARVO_DB_API int CdHierStripInqChild(int index, int* strips, int* left, int* right);
// The per-vertex record of the tree's first strip object (the node's own,
// else the left subtree's, else the right's, depth first). 1 for another
// class, a tree without strips or a tree that meets a node twice.
TARVO_DB_API int CdHierStripInqTriVtx2(int index, int* vtx2);
// The node's box. 1 for another class.
TARVO_DB_API int CdHierStripInqBox(int index, double box[6]);
// The tree's first strip object in *strips, left untouched when the tree
// has none. 1 for another class or a tree that meets a node twice.
TARVO_DB_API int CdHierStripFirstStrip(int index, int* strips);
// Over the tree, node first, then left, then right: each node's strip
// object handed to the strip walker by indices (CdHierStripWalk1) or by
// points (CdHierStripWalk2) with cb and ctx; the first non-zero answer
// ends the walk and is returned. 1 for another class or a tree that meets
// a node twice (logged).
TARVO_DB_API int CdHierStripTreeWalk1(int index, JfCdTriIdxCb cb, void* ctx);
TARVO_DB_API int CdHierStripTreeWalk2(int index, JfCdTriPntCb cb, void* ctx);
// The strips (index-list elements of strip form: the strip count; of
// triples: the triangle count) and triangles of the tree summed: a strip
// of length m makes m - 2 (none below 3). 1 for another class, a strip
// object that cannot be read or a tree that meets a node twice (counts 0).
TARVO_DB_API int CdHierStripCount(int index, int* strips, int* triangles);
// Over the nodes whose box the segment (two points of three doubles) meets
// (or holds its first point), within 1e-12: each node's strips walked by
// points with cb and ctx, then its children; the first non-zero answer is
// returned. Nodes the segment misses are pruned with their subtrees. 1 for
// another class or a tree that meets a node twice.
TARVO_DB_API int CdHierStripSegWalk(int index, const double segment[6], JfCdTriPntCb cb, void* ctx);
// Every node's strip words added to the display's mesh buffer of (file,
// block) (diVBOSTL_AddElements with the strip object's index), node first,
// then left, then right. 1 for another class, a strip object that cannot be
// read, a buffer that does not take them (the nodes before it added) or a
// tree that meets a node twice.
TARVO_DB_API int CdHierStripVboFill(int file, int block, int index);

// A hole object (class 147, CdHoleCreate: no feature, pattern or number)
// of kind 1, or of the given kind, added to the active target
// (CdTargAddTo); *hole (may be null) its handle. 0; 1 when there is no
// active bin or a step fails: a hole already made is deleted again, *hole
// untouched.
TARVO_DB_API int CdHierStripHoleAdd(JsObjHandle* hole);
TARVO_DB_API int CdHierStripHoleAddKind(int kind, JsObjHandle* hole);

// The registrar of class 160 (revision 1, 64 bytes; methods 0, 1, 2, 5, 6,
// 9, 14, 25, 54, 62, 73, 77, 114, 117).
TARVO_DB_API void CdHierStripClassSetup();
