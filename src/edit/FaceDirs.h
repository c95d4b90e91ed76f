#pragma once
// Face directions in a shell: the direction a seed face needs to point out
// of its shell (by ray casting), and the walk that makes every face reached
// across manifold edges agree with it.
#include "DbApi.h"
#include "table/TopTable.h"

// Status of the walks when some face was reached twice with conflicting
// demands; not an error: the directions set stay.
constexpr int JK_FCDIR_CONFLICT = 5;
// Before feature version 2300: the walk reached a DELETED loop or face, or a
// loop without a uv-curve list.
constexpr int JK_FCDIR_DELETED = 3;
// The visited array of JkShlFxFcSetDir cannot be made.
constexpr int JK_FCDIR_NO_MEMORY = 2;

// Re-orients a closed shell from its first live face. 1 when open_flag is not
// 0 or the shell has no faces; else the status of JkShlFxFcSetDir. A seed
// whose ray casting fails keeps its direction and still propagates.
TARVO_DB_API int JkShlSetFcDirs(JsApplTopTable* tt, int shell, int reverse);
// *direction := the face_dir (+1 or -1) the face needs to point out of the
// shell, negated with reverse set. 1 when the ray casting gives no answer
// (also after the last replacement ray), a failing service's status.
TARVO_DB_API int JkFaceSetFcDir(JsApplTopTable* tt, int shell, int face, int reverse, int* direction);
// With flip set, negates the seed's face_dir, makes it MODIFIED and marks its
// edges modified, then propagates from it (mode 1 when flipped, else mode).
// 1 for a shell without faces, JK_FCDIR_NO_MEMORY when the visited array cannot be made, else
// the status of JkFcSetAdjFcDir.
TARVO_DB_API int JkShlFxFcSetDir(JsApplTopTable* tt, int shell, int face, int flip, int mode);
// Propagates directions from the face over the shell; visited holds one int
// per face slot of the shell. Mode 1 re-orients every face reached, mode 0
// only faces that are not UN_MODIFIED (the walk still passes the others).
// 0, JK_FCDIR_CONFLICT, JK_FCDIR_DELETED before feature version 2300, or 1.
TARVO_DB_API int JkFcSetAdjFcDir(JsApplTopTable* tt, int shell, int face, int* visited, int mode);

#ifdef TARVO_TEST_HOOKS
// Takes every ray of JkFaceSetFcDir for unusable, and the number of rays the
// last call cast.
TARVO_DB_API void JkFaceSetFcDirTestRejectAll(bool on);
TARVO_DB_API int JkFaceSetFcDirTestRayCount();
// The decision from the recorded ray parameters (the face's point at 0.5):
// 0 and *direction, or 1 when no single hit lies at the point.
TARVO_DB_API int JkFaceDirFromRayParsTest(const double* par, int n, int reverse, int* direction);
#endif
