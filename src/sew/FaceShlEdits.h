#pragma once
// Small operations of shell work on faces, loops and pre-edges: the pre-edge
// next to another at a vertex, rebuilding a face from its loops, and
// orienting the faces of an open shell from its highest face.
#include "DbApi.h"
#include "table/TopTable.h"

// *out := the {loop, pre-edge} after pe in its loop when that one's edge has
// vertex as an end, else the one before pe when its edge has; {-1, -1} when
// neither (0). A null out answers 0 at once. 1 (logged) for a null table or
// pe; a failing neighbour, edge or vertex read answers its status with *out
// {-1, -1}.
TARVO_DB_API int JkPEdgGtNxtVtx(JsApplTopTable* tt, const JsXRef2* pe, int vertex, JsXRef2* out);
// Rebuilds the face's loops (FaceRebuildLpsII) and, when any results, sorts
// them (SortLoops) and makes a face of each (JkFacesFromLps, without label
// copies). 1 (logged) for a null table or face, no memory; the failing
// step's status otherwise, with what the steps before it did kept (loops
// rebuilt, faces made so far).
TARVO_DB_API int JkFaceRework(JsApplTopTable* tt, const JsXRef2* face);
// Orients the faces of an open shell: the reference face is the first live
// face reaching highest along the axis of the shell box's smallest extent
// (x before y before z on ties); when its face_dir differs from the one
// JkFaceSetFcDir(shell, face, arg) asks, the shell is oriented from it
// (JkShlFxFcSetDir(shell, face, 1, 1)) and that status answered. 0 when the
// direction query fails (nothing changes). 1 for a null table, a shell that
// cannot be read, is DELETED, has no faces or no live face.
TARVO_DB_API int JkOpnShlFcDirs(JsApplTopTable* tt, int shell, int arg);
