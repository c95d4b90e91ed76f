#pragma once
// The faces and the top-level shells of a shape.
#include "DbApi.h"
#include "table/TopTable.h"

// Every face that is not DELETED of the shape's shell tree as a new array of
// {shell, face} (freed with JkMemFree) and its count: shell by shell, a
// shell, then its next siblings with their subtrees, then its nested shells.
// A DELETED shell ends its branch. With visibleOnly, faces of shells that
// JkDbInqShellVis calls hidden are left out (a shell it cannot answer for
// counts as visible); the walk still goes through them. A table without
// shapes, a DELETED shape or one without shells gives 0, count 0 and a null
// array; a cyclic shell tree gives 1.
TARVO_DB_API int JkShapeGetFaces(JsApplTopTable* tt, int shape, int visibleOnly, int* count, JsXRef2** faces);
// The shape's shl_indx, -1 when the shape cannot be read.
TARVO_DB_API int JkShpFirstShl(JsApplTopTable* tt, int shape);
// The shape's top-level shells along shl_nxt appended to *list (a plain
// int32 list made when null); the first DELETED shell ends the walk. 1 on
// any failure, a cyclic chain included.
TARVO_DB_API int JkShpGetTopShls(JsApplTopTable* tt, int shape, JsListObj** list);
