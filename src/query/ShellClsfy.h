#pragma once
// Where points and shells lie against a closed shell: the ray-parity
// classification of a 3D point, the shell-in-shell test built on it, and
// whether an edge still has a live use.
#include "DbApi.h"
#include "table/TopTable.h"

// *dangling := 1 when no live pre-edge of a live loop uses the edge (0 for a
// DELETED edge). 0, 1 when the edge cannot be read, or a list status.
TARVO_DB_API int JkEdgDanglChk(JsApplTopTable* tt, int edge, int* dangling);
// *code := 1 inside, -1 outside, 0 on the shell for the point (x, y, z). An
// OPEN shell (open_flag 1) or a point outside the shell box (JgTolPoint) is
// outside without a ray. The shell box must be set: an empty box gives 1
// (logged). 1 also for a DELETED shell and when all twelve rays were
// unusable; a failing service's status otherwise. *code is written only on
// success.
TARVO_DB_API int JkPt3ShlClsfy(const double* pnt, JsApplTopTable* tt, int shell, int* code);
// The model-space middle of the first live, not degenerate edge in the
// outer loop of the shell's first live face. 1 when there is none; an
// evaluation status; pnt is written only on success.
TARVO_DB_API int ShlGetEdgMidPnt(JsApplTopTable* tt, int shell, double* pnt);
// *relation := 1 when shell b lies in a, 0 when a lies in b, else 2 (also
// when the boxes do not meet within JgTolPoint): an edge middle of b is
// classified against a (unless a is OPEN), then one of a against b. 0 or
// the first failure.
TARVO_DB_API int JkShlInShlChk(JsApplTopTable* tt, int a, int b, int* relation);

#ifdef TARVO_TEST_HOOKS
// Takes every ray of JkPt3ShlClsfy for unusable, and the number of rays the
// last classification cast.
TARVO_DB_API void JkPt3ShlTestRejectAll(bool on);
TARVO_DB_API int JkPt3ShlTestRayCount();
#endif
