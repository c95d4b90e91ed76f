#pragma once
// The operations of a level of detail (class 158, display/CdLod.h) that
// reach into its hierarchical strip trees: a level made with its tree, the
// line test of the level for a display tolerance, and the STL facets of a
// level.
#include "DbApi.h"
#include "dispdata/CdHierStrip.h"
#include "om/OmTypes.h"
#include "tess/StlFile.h"

// CdLodLineTest's answer for a line that meets a triangle.
inline constexpr int kCdLodLineHit = 2;

// A new level (CdLodCreate) with the tree of node over the per-vertex
// record mesh (CdHierStripCreate) as its strip and tolerance set
// (CdLodSet); *lod the level. 0; 1 at the first failure: the level made is
// deleted again (a tree already made stays when only the last step fails),
// *lod untouched.
TARVO_DB_API int CdLodCreateStrip(double tolerance, const JsCdHierStripIn* node, int mesh, JsObjHandle* lod);
// The level of group for displayTolerance (CdLodFindLod): its strip trees
// in turn, by the segment walk, against the line from (line[0..2]) to
// (line[3..5]). kCdLodLineHit and the point where the line first met a
// triangle (in walk order) in result; 0 when no triangle is met or the
// group has no level; 1 for a null argument (logged) or a level, tree or
// strip object that cannot be read.
TARVO_DB_API int CdLodLineTest(int group, double displayTolerance, const double line[6], double result[3]);
// Every triangle of the level's strip trees appended to set as STL facets:
// the triangles counted first, the facets array grown once (a new
// JkMemAlloc block, the old one freed). 0, also with no triangle; 1 for a
// null argument (logged), a handle that is not a level, a tree that cannot
// be read or memory that runs out: the set unchanged.
TARVO_DB_API int CdLod2STL(JsObjHandle* lod, JsStlFacetSet* set);
