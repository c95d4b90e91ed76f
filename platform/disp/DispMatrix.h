#pragma once
// The display's matrix stack and its matrix operations.

// The stack's top is the current matrix: drawing records carry it, and
// object coordinates pass through it on their way to the view. Matrices are
// JsMat3 placements (p' = R p + t).
#include "core/JsGeom.h"
#include "disp/DispApi.h"

// Replaces the current matrix (the stack keeps its depth).
TARVO_DISP_API int diMatSetAct(const JsMat3* m);
// *out := the current matrix; 1 (logged) for a null out.
TARVO_DISP_API int diMatGetAct(JsMat3* out);
// Empties the stack; the current matrix becomes the identity.
TARVO_DISP_API int diMatZero();
// Pushes: the new current matrix is current * m (m applies first).
TARVO_DISP_API int diMatPush(const JsMat3* m);
// Pops one push; non-zero (and an error-log entry) on an empty stack.
TARVO_DISP_API int diMatPop();
// Saves the whole stack on the display's own save stack...
TARVO_DISP_API int diMatSave();
// ...or into a block for the caller (freed with JkMemFree).
TARVO_DISP_API int diMatSave(void** state);
// Puts back the last diMatSave() state (and drops it), or a saved block.
TARVO_DISP_API int diMatRestore();
TARVO_DISP_API int diMatRestore(const void* state);
// Hands the current matrix to the drawing state again (after a restore).
TARVO_DISP_API int DspSetMat();
// out := a * b: b applies first, then a.
TARVO_DISP_API int diMultMat(const JsMat3* a, const JsMat3* b, JsMat3* out);
// m := a * m.
TARVO_DISP_API int diMultMat(const JsMat3* a, JsMat3* m);
// Non-zero when the matrices differ (entries beyond 1e-12).
TARVO_DISP_API int diMatCmp(const JsMat3* a, const JsMat3* b);
// Non-zero when their rotation parts differ.
TARVO_DISP_API int diMatCmpRot(const JsMat3* a, const JsMat3* b);
// 1 when the matrices are equal (entries within 1e-12), else 0.
TARVO_DISP_API int diMatrixEqual(const JsMat3* a, const JsMat3* b);
// m := rotation by angle (radians) about the axis through origin, times m.
TARVO_DISP_API int diRotMat(JsMat3* m, const double origin[3], const double axis[3], double angle);
// Scales the rotation part of m by s.
TARVO_DISP_API int diScaleMat(JsMat3* m, double s);
// Switches renormalising of normals on or off.
TARVO_DISP_API int diNormalize(int on);
