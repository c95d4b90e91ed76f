#pragma once
// The integrity check of an index an object stores (method 14): an index
// that names nothing it may name is counted and, outside the corruption
// check, replaced.
#include "DbApi.h"
#include "om/OmTypes.h"

// What a stored index must name, besides a class number above 0.
constexpr int kCdFixAnyClass = -1;    // any live object
constexpr int kCdFixCurveClass = -2;  // a live curve object
constexpr int kCdFixDisplay = -79;    // a display object (replaced by -478)
constexpr int kCdFixDisplay2 = -89;   // a display object (replaced by -1)
constexpr int kCdFixQuiet = -99;      // any live object, no error logged
// The stored sentinels a check leaves alone.
constexpr int kCdIdxClearedDisp = -478;
constexpr int kCdIdxPendingDisp = -369;
// Whether objects of the class are curves (what kCdFixCurveClass accepts).
TARVO_DB_API bool CdFixIsCurveClass(int cls);
// Alert of a replaced index (the index and the owner's class).
constexpr int kDbErrBadStoredIdx = 719;
// Alert of a corrupt object (its index and class).
constexpr int kDbErrCorruptObj = 721;

// While on, bad indices are counted only (nothing is replaced). 0 at load.
extern TARVO_DB_API int JgDbCorruptionCheck;
// The bad indices found since start-up.
extern TARVO_DB_API int JgDbObjErrCount;

// Checks *index, an index the object h stores, in the active bin. An index
// of 0, -1, kCdIdxClearedDisp or kCdIdxPendingDisp is left. Any other must
// name a live object: a display object for kCdFixDisplay and
// kCdFixDisplay2, an object of class expected when that is above 0, a curve
// for kCdFixCurveClass, any for kCdFixAnyClass and kCdFixQuiet. A bad index
// is counted (JgDbObjErrCount); unless JgDbCorruptionCheck is on it becomes
// kCdIdxClearedDisp (kCdFixDisplay) or -1, the owner is marked modified and
// alert kDbErrBadStoredIdx is logged (not for kCdFixDisplay, kCdFixDisplay2
// and kCdFixQuiet). 0, or 1 (logged) for a null argument or an owner that
// cannot be marked.
TARVO_DB_API int CdFixIdx(JsObjHandle* h, int expected, int* index);
// The same for a stored group, named by its first member: *group must name
// a live object of any class (CdFixIdx with kCdFixAnyClass).
TARVO_DB_API int CdFixGrp(JsObjHandle* h, int* group);
// CdFixIdx that also passes a null display object (class 14) where a class
// above 0 is expected, and names the field (name, or null) in the alert.
// The label repair the last word asks for is not made: a bad index is
// replaced as CdFixIdx replaces it.
TARVO_DB_API int CdFixIdxLbl(JsObjHandle* h, int expected, int* index, const char* name, int labelRepair);
// CdFixIdx for an index that must name a live object of one of up to three
// classes (0 unused): a bad one becomes -1 (logged, counted, the owner
// marked modified; only counted under the corruption check).
TARVO_DB_API int CdFixIdx2(JsObjHandle* h, int* index, int cls1, int cls2, int cls3);
// CdFixGrp, then every member of the group counted that is no live object:
// 1 when the field was bad or a member is (or the group cannot be listed),
// else 0. A bad field is replaced as CdFixGrp replaces it; the ring itself
// is the object manager's.
TARVO_DB_API int CdFixGrp2(JsObjHandle* h, int* group);

// Counts the object at index as corrupt (JgDbObjErrCount) and, unless the
// corruption check is on, reports it (alert kDbErrCorruptObj). 0.
TARVO_DB_API int CdOmObjErrAdd(int index);
