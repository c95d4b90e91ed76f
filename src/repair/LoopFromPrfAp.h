#pragma once
// Loops, edges and pre-edges of a face built from a profile loop tree: each
// node that carries a loop becomes a loop whose curve items become its
// edges and pre-edges, then its two children are built the same way.
#include <cstdint>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// One curve item of a profile node.
struct JsPrfApItem {
  JsNurbCurv* uv;   // the item's uv curve on the face's surface (the caller's)
  int32_t crv_idx;  // the index of its 3D curve in the caller's curve array
  int32_t pe;       // the pre-edge made for it (list index in the loop), -1 none
  int32_t edge;     // the edge made for it, -1 none
};

// A node of the profile loop tree (built and freed by the caller).
struct JsPrfApNode {
  JsPrfApNode* child1;  // the first child, null for none
  JsPrfApNode* child2;  // the second child, null for none
  int32_t n;            // the number of curve items
  JsPrfApItem* items;   // the n curve items
  int32_t is_loop;      // non-zero when the node carries a loop
  int32_t loop;         // the loop made from it, -1 none
};

// The record the build starts from.
struct JsPrfApArea {
  JsPrfApNode* root;  // the node to build from
  int32_t pass[8];    // the caller's, passed through unread
  JsXRef2 face;       // the face reference {shell, face} every loop made receives
  int32_t pass2;      // the caller's, passed through unread
};

// An entry of the curve array of mode 2.
struct JsPrfApCrvRec {
  int32_t words[8];  // the caller's, not read
  JsNurbCurv* crv;   // the item's 3D curve
  int32_t rest[2];   // the caller's, not read
};

// Modes of JkLoopFromPrfAp: where an item's 3D curve comes from.
enum : int {
  JK_PRFAP_MAP = 0,      // curves is the face's surface (JsNurbSurf*): the uv curve mapped onto it
  JK_PRFAP_CURVES = 1,   // curves is an array of JsNurbCurv*, entry crv_idx
  JK_PRFAP_RECORDS = 2,  // curves is an array of JsPrfApCrvRec, entry crv_idx
  JK_PRFAP_LOOPS = 3,    // the root's loop only, left empty: the call answers 1
};

// Builds area->root and, after it, its first and then its second child
// (each with area's face). A node with is_loop gets a new loop (JkLoopMk,
// *nLoops raised by one, the loop stored in the node, face_indx := area's
// face); each item then gets an edge on its 3D curve (JkEdgMk with tol and
// edgFlag as its shape) and a pre-edge of the loop on its uv curve
// (JkPEdgMk), stored in the item, linked in item order with the last
// pointing back to the first, and oriented by JkPEdgSetEdgDir (edge_dir 1
// when that fails). Mode JK_PRFAP_LOOPS makes the root's loop, visits
// nothing more and answers 1 with the loop kept. A node that fails deletes
// the edges and the loop it made, resets its items and its loop slot to -1,
// lowers *nLoops again and answers 1; loops its children made before stay.
// 1 for a null table, record, node or nLoops, a bad mode, an item's curve
// that is missing, or a tree deeper than 4096 or that leads back to a node.
TARVO_DB_API int JkLoopFromPrfAp(double tol, JsApplTopTable* tt, int edgFlag, const JsPrfApArea* area, int mode,
                                 void* curves, int* nLoops);
