#pragma once
// The hierarchical strip set of a mesh level: strips, fans and groups of
// loose triangles sorted into a binary tree that halves a box along its
// longest side; each node keeps the box of what lies in its subtree. And the
// display tolerance of a level with a given number of triangles in a box.
#include <cstdint>

#include "core/JsGeom.h"
#include "pin/PinApi.h"

// The strip words of a node: kJkHierStripWords are groups {length, nodes},
// a negative length a fan; a loose triangle is a group of three.
inline constexpr int kJkHierStripWords = 1;

// One node of a set, owned by the set. box is x min, x max, y min, y max,
// z min, z max of everything added to the node and below it.
struct JsHierStripNode {
  const JsHierStripNode* left;   // the half below the split; null when nothing lies there
  const JsHierStripNode* right;  // the half above the split; null when nothing lies there
  double box[6];                 // the box of the subtree's strips (empty: 1e20, -1e20)
  int32_t kind;                  // the strip form of words (kJkHierStripWords)
  int32_t nWords;                // words in words; 0 for a node holding no strip of its own
  const int32_t* words;          // the node's strip words; null when nWords is 0
};

struct JsHierStripSet;

// An empty set over box (three intervals) whose tree is at most depth
// levels below its root (0 .. 30) and whose words are of form kind
// (kJkHierStripWords). 0; 1 for a null argument, a box with a minimum above
// its maximum or not finite, a depth or kind outside those, or no memory
// (*set untouched).
TARVO_PIN_API int JkHierStripMk(const JsLim1* box, int depth, int kind, JsHierStripSet** set);
// Adds one strip (length > 0) or fan (length < 0) of |length| >= 3 nodes
// with its box (three intervals): it goes to the deepest node whose half
// holds the whole box (the root when the box leaves the set's box). 0; 1
// (nothing added) for a null argument, fewer than 3 nodes, a negative node,
// an empty box, or no memory (then the boxes of the nodes on its way may
// have grown by it).
TARVO_PIN_API int JkHierStripAdd(const JsLim1* box, int length, const int32_t* nodes, JsHierStripSet* set);
// Adds count loose triangles (3 x count nodes) as one group with its box,
// each a group of three words. zero must be 0. 0; 1 as above (count 0 adds
// nothing and answers 0).
TARVO_PIN_API int JkHierStripAdd(const JsLim1* box, int zero, int count, const int32_t* nodes, JsHierStripSet* set);
// The root of the set's tree (null for a null set). Its nodes stay valid
// until the next add or the free.
TARVO_PIN_API const JsHierStripNode* JkHierStripRoot(const JsHierStripSet* set);
// Frees the set and clears the pointer (null allowed).
TARVO_PIN_API void JkHierStripFree(JsHierStripSet** set);

// The display tolerance of a level of faces triangles in box (three
// intervals): the box's diagonal over the square root of the triangle count
// (the diagonal itself for fewer than one triangle; 0 for a null or empty
// box). Coarser levels thus get larger tolerances.
TARVO_PIN_API double PINTolForLod(int faces, const JsLim1* box);
