#pragma once
// Small edge and loop utilities: an edge by the database identifier of its
// object, the blend flags of an edge's faces, an edge curve record of its
// own, and the face of a loop.
#include "DbApi.h"
#include "table/TopTable.h"

// JkEdgGetIndx given a null output.
constexpr int JK_EDG_NULL_OUT = 3;
// The first edge (in index order, DELETED ones included) whose database
// index record names the object id. Edges without a database index entry
// are passed over. *edge := -1 first. 0 found; 1 none, an empty edge list
// or a record that cannot be read; JK_EDG_NULL_OUT for a null output.
TARVO_DB_API int JkEdgGetIndx(JsApplTopTable* tt, int id, int* edge);
// The faces of the edge (JkEdgGetFaces2) with each face's blend method
// (JkFcGtFlltFlg), as two arrays the caller frees with JkMemFree. From
// feature version 1000 an edge without faces gives 0, count 0 and null
// arrays. On any failure (an edge without faces before 1000 among them)
// nothing is handed out: both arrays null, count 0, 1.
TARVO_DB_API int JkEdgGtFlltFlg(JsApplTopTable* tt, int edge, int** flags, JsXRef2** faces, int* count);
// Gives the edge {any, edge} a curve record of its own: a copy of its curve
// assigned back (JkTopTabSetGeom), so that a shared record loses one use and
// the edge gets a new record, and a record of its own keeps the same curve.
// The status of the fetch or of the assignment.
TARVO_DB_API int YeTtMkGmUniq(JsApplTopTable* tt, const JsXRef2* edge);
// The loop's face_indx into *face ({-1, -1} first), the loop record and (when
// asked) the face record to the outputs given (each may be null; null
// first). 1 when the loop or the face cannot be read.
TARVO_DB_API int JkLoopGetFace(JsApplTopTable* tt, int loop, JsXRef2* face, JsLoop** loopRec, JsFace** faceRec);
