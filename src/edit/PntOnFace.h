#pragma once
// Where a straight line from a model-space point meets a face, trimmed by the
// face's loops, and the first (or nearest or farthest) face a line meets
// among many faces of a table. They live with the editing operations because
// the trimming of the hits to the face is one of them.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// The hit of the line from point along direction (any length) with the face
// {shell, face}: the nearest one along the line, or the farthest when
// farthest is non-zero. bothWays non-zero: the line runs both ways from the
// point. loose non-zero: the intersection runs at tol and every hit counts;
// 0: at tol * 0.1, and only isolated point hits closer than a hundredth of
// tol count. keepStart 0 with a one-way line drops the point hits within tol
// of the point. *trimmedOut is 0, or 1 when a hit lay on the face's
// boundary or at a curve end while being trimmed.
// Answers: 0 a hit was taken (*uvOut its (u, v) on the face's surface,
// *pntOut its model-space point); JK_PNTFC_NO_HIT (also for a direction shorter
// than tol or a face whose surface cannot be fetched), *uvOut (0, 0) when no
// hit survived the trimming; 1 a failure, logged with Topo alert 4 (naming
// the face's database identifier) or, when the face cannot be fetched, 5
// (the shell's), with the point. Other outputs are written only on 0; every
// output may be null. 1 (Topo alert 901) for a null point, direction, table
// or face.
TARVO_DB_API int JkPntOnFace(const double* point, const double* direction, JsApplTopTable* tt, const JsXRef2* face,
                             double tol, int bothWays, int loose, int farthest, int keepStart, int* trimmedOut,
                             double* uvOut, double* pntOut);

// The answer of JkPntOnFace when the line meets the face nowhere.
constexpr int JK_PNTFC_NO_HIT = 3;

// Search modes of the searches over many faces.
enum : int {
  JK_PNTFC_NEAREST = 0,  // smallest signed distance along the line
  JK_PNTFC_FIRST = -1,   // the first face hit in walk order
  // any other value: the largest signed distance
};

// The line against the faces of faceList (JsXRef2 {shell, face}, walked in
// order) or, with allShells non-zero, of every shell whose box the line
// passes, each face whose box the line passes tested with JkPntOnFace (the
// search's mode as its farthest flag). A box passes when the line meets it
// and bothWays is set, it is entered at or ahead of the point, or it holds
// the point. Signed distance of a hit: |hit - point|, negative behind the
// point. JgTolPoint is tol while it runs. *faceOut: the face walked with
// allShells, else {-1, the face list iterator's position}.
// Answers: 0 a hit (outputs written); -1 no hit; 1 neither a list nor
// allShells, a zero direction, a failing face test or iterator, an escape.
// Every output may be null and is cleared on entry.
TARVO_DB_API int JkPntOnFaces(const double* point, const double* direction, JsApplTopTable* tt, double tol,
                              JsListObj* faceList, int bothWays, int loose, int mode, int keepStart, int allShells,
                              JsXRef2* faceOut, int* trimmedOut, double* uvOut, double* pntOut);
