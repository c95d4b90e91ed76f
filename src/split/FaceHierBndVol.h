#pragma once
// The 3D boxes of faces of a table in a hierarchical bounding volume of the
// geometry layer.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Adds the faces of faces (JsXRef2 list; null with byRef set: every live face
// of every live shell) to *vol (made when null), in the strided order i + j
// s (s = floor(sqrt(n)) + 1), DELETED faces and shells passed over; with
// filter only faces whose box touches an item of it (JgTolPoint). Items:
// kind 3, the face box, user {shell, face} with byRef, else {0, position}.
// 0 (also with nothing to add); 1 without a list and byRef clear, or a
// non-empty list on a table without shapes or shells; else the first failing
// call's status.
TARVO_DB_API int JkFaceHierBndVolMk(JsApplTopTable* tt, JsListObj* faces, int byRef, JsHierBndVol* filter,
                                    JsHierBndVol** vol);
