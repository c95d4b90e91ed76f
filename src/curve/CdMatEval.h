#pragma once
// The evaluation of a matrix object's input record: the frame an entity, an
// origin point, a direction and a flip give, the matrix object made from it
// (or the regenerated feature's frame replaced), and the echo of the frame.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

// Input fields of a frame.
constexpr int kCdMatInEntity = 1;       // an entity whose frame is taken
constexpr int kCdMatInOrigin = 2;       // an origin point
constexpr int kCdMatInDir = 3;          // a direction the frame turns to
constexpr int kCdMatInFlip = 4;         // non-zero: half a turn about the frame's own Y axis
constexpr int kCdMatInOriginMode = 11;  // 0: the origin flattened onto the frame's plane through zero

// The origin mode of an input that gives none while no regeneration runs
// (0 flattens the origin, 1 keeps it); 1 at start.
TARVO_DB_API extern int JgCdPlaneOrigin;

// frame := the frame the input record (an input-data index) gives: the
// identity moved to the origin point without an entity; with one, the
// current transform for a class with its own frame, else the entity's frame
// (read with JgNsurfUseLim := mode, put back) composed with the current
// transform unless JgChildOfTarg is set; a face is kept in JgCdFacePick;
// the origin flattened, replaced or projected, the frame turned to the
// direction and flipped as the fields ask. The identity flag is recomputed
// (1e-12); the active bin is put back. 0; 1 for a null output or a failing
// read of the entity or its frame (frame then the identity).
TARVO_DB_API int CdMatEvalMat(int mode, int input, JsMat3* frame);
// Evaluates (mode 0 or 1) and, in the target's bin: while a feature is
// regenerated (JgFtrRegen) the feature JgFtrIndex takes the frame (method 69
// with the keep-data flag) and answers; otherwise a copy of the input record
// is made persistent and a matrix object is made from the frame and it
// (*index). A failure deletes the copy it made, leaves *index -1 and
// answers the failing status; the active bin is put back on every way.
TARVO_DB_API int CdMatEvalDrv(int mode, int input, int* index);
TARVO_DB_API int CdMatEval(int input, int* index);   // mode 0
TARVO_DB_API int CdMatEval2(int input, int* index);  // mode 1
// Evaluates with mode 1 and adds to list two arrows of size 1 made in bin 0
// (JgCdMatEvalCalls.arrowCreate), along the frame's X axis with the echo
// attributes' colour 2 and along its Y axis with colour 1 (JgCdEchoAt itself
// is left as it was). The first failure's status; an arrow made before it
// stays.
TARVO_DB_API int CdMatEval2Echo(int input, JsObjHandle* list);
// While JgCdMatEchoIdx names an object: evaluates with mode 1 and adds to
// list an entity reference of that object placed by the frame, made in bin
// 0 (JgCdMatEvalCalls.erefCreate). 0 when there is no echo object; else the
// first failure's status.
TARVO_DB_API int CdMatEval2EO(int input, JsObjHandle* list);
