#pragma once
// A part's shells and the representations kept beside its brep: which shells
// it has, which are outer, shown or displayed, the brep, explicit-brep and
// imported-kernel indices, the shell transform and the brep's replacement.
#include "DbApi.h"
#include "om/OmTypes.h"

// Shell lists are JkMemAlloc arrays of shell indices in the order of the
// brep's shell group unless said otherwise; the caller frees them with
// JkMemFree. Every list operation frees its temporary group list on every
// path. Parts are named by their index in the current bin, or by a handle.

// Display byte of a shell (the second answer of the shell's display query).
constexpr int kCdShellDispBlanked = 255;     // blanked
constexpr int kCdShellDispSuppressed = 253;  // suppressed

// *out := -1, then the first shell of the part's brep that is not
// suppressed (left -1 when every shell is). 1 (class error logged) for an
// index that is no part, and for a brep or shell group that cannot be read
// or listed.
TARVO_DB_API int CdPartInqFirstShell(int part, int* out);
// *count := 0 and *array := null first; then the shells that are not
// suppressed, counted, in an array allocated for the whole group (only when
// the group has members: a part whose shells are all suppressed gets an
// allocated, empty array). 1 as CdPartInqFirstShell, and when the
// allocation fails (nothing left allocated). Runs in the current bin.
TARVO_DB_API int CdPartInqShell2(int part, int* count, int** array);
// Makes bin slot 4 current, leaves it current, and answers CdPartInqShell2.
TARVO_DB_API int CdPartInqShell(int part, int* count, int** array);
// The outer shells: those CdPartInqShell2 lists that lie in no listed
// shell's tree, in ascending index order. array may be null: then only the
// count is given and nothing is allocated. Works in bin slot 4 and restores
// the current slot on every path. 1 when the shell list, a shell tree or
// the allocation fails (outputs cleared).
TARVO_DB_API int CdPartInqOutShell(int part, int* count, int** array);
// Makes bin slot 4 current (left current); every member of the shell group
// that is a shell and whose display byte is below 255 and not 253. The array
// is allocated for the whole group before the filter (an empty group: null).
// 1 on a failing class check, brep, group list, display query or allocation.
TARVO_DB_API int CdPartInqShellNoBlank(int part, int* count, int** array);
// The part's display shapes: the members of its part extra's display-shape
// group (variable 57). 0 with none when the part has no extra or its state
// cannot be loaded. 1 only for an index that is no part, a failing variable
// read or a failing group list. Works in bin slot 4, restored on every path.
TARVO_DB_API int CdPartInqDispShell(int part, int* count, int** array);

// 0 when the handle is no part or its brep (variable 59) is below 1; else
// the brep's CdBrepHasShell.
TARVO_DB_API int CdPartHasShell(JsObjHandle* part);
// The current state's idxBrep; -1 (class error logged) when the handle is no
// part or cannot be loaded.
TARVO_DB_API int CdPartBrepIdx(JsObjHandle* part);
// The state's imported-kernel brep (idx2336) and visualisation group
// (idxVisu) when 1 or more, else -1; silent class check (-1).
TARVO_DB_API int CdPartGetKernelBrep(JsObjHandle* part);
TARVO_DB_API int CdPartGetKernelVisu(JsObjHandle* part);
// The shell transform over all shells of the state's brep
// (CdBrepTransShells). 1 when the handle is no part or cannot be loaded.
TARVO_DB_API int CdPartTransShell(JsObjHandle* part);
// Error reported when an old brep cannot be deleted (with the part's name).
constexpr int kCdPartErrBrepDel = 127;
// Replaces the state's brep by a new empty one. The state is marked changed
// and the new brep made before anything is deleted: a failure of either
// leaves idxBrep, idxExplicitBrep and the old breps as they were (a new brep
// made before a failure is deleted again). Then, with keep set, the old
// brep is flagged for backup and the explicit brep deleted under the
// automatic-backup option (idxExplicitBrep := -1); the old brep's network
// is deleted. A failing deletion is reported (error 127) and the operation
// goes on. 1 for a handle that is no part (silent).
TARVO_DB_API int CdPartClearBrep(JsObjHandle* part, int keep);
