#pragma once
// Merging one shape into another: the shells of the second are hung behind
// the first's top-level chain, and the second is deleted.
#include "DbApi.h"
#include "table/TopTable.h"

// Answer of JkShapeMergeFix and ShapeMergeCore when the merge was made but a
// shell tree check afterwards failed.
constexpr int JK_SHPMERGE_TREE_BAD = -1;

// Moves the shells of gone to keep, sets the vertices of the moved tree that
// named gone to keep, deletes gone. A negative keep gives 1, a negative gone
// 0 with nothing done.
TARVO_DB_API int JkShapeMerge(JsApplTopTable* tt, int keep, int gone);
// The same, then checks and repairs the shell trees of every live shape
// (JK_SHPMERGE_TREE_BAD when a check fails).
TARVO_DB_API int JkShapeMergeFix(JsApplTopTable* tt, int keep, int gone);
// Moves the shells without updating the vertices' shape.
TARVO_DB_API int JkShapeMerge1(JsApplTopTable* tt, int keep, int gone);
// The common body. 1 when a shape cannot be read (or keep and gone are one)
// or a step fails: the table is then given back as it was (JkTopTabTxn).
TARVO_DB_API int ShapeMergeCore(JsApplTopTable* tt, int keep, int gone, int updateVertices, int checkShellTrees);
// Every vertex of oldShape's shell tree whose shape_indx is oldShape gets
// newShape (touched below feature version 2000).
TARVO_DB_API int JkShapeVtxUpdat(JsApplTopTable* tt, int newShape, int oldShape);
