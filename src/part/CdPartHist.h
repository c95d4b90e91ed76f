#pragma once
// A part's modelling history kept as object groups: finding objects in the
// history, replay, component and assembly-feature groups, adding features,
// entities and explicit objects, rolling back, the assembly and
// explicit-data answers, and the frozen bar that freezes the history before
// it.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

// Parts are handles (or indices where said) in the current bin. A change of
// a part record goes through the object manager's change mark with the
// record's idxNetLink set to -1 for the call (CdDocPartTouch); a failing mark
// ends the operation with 1 before the record changes. "Marking the part
// modified": timeModified := now; timeMark2 := now - 1 unless below it;
// nChanges + 1; the current bin's modified byte := 1.

// ---- lookups (CdPartHistFind.cpp) ---------------------------------------------
// Each clears *out to -1 first and answers 1 (class error logged) for a
// handle that is no part or cannot be loaded.
// The part's idxHist.
TARVO_DB_API int CdPartHistIdx(JsObjHandle* part, int* out);
// The last member of idxHist (-1 for an empty or missing history).
TARVO_DB_API int CdPartHistLastIdx(JsObjHandle* part, int* out);
// The current state's idxHistObjs.
TARVO_DB_API int CdPartHistObjIdx(JsObjHandle* part, int* out);
// The part's idxReplay.
TARVO_DB_API int CdPartReplayIdx(JsObjHandle* part, int* out);
// The part's idxAuxFtrs.
TARVO_DB_API int CdPartGetAuxFtrIdx(JsObjHandle* part, int* out);
// The part's idxAsmFtrs.
TARVO_DB_API int CdPartAsmFtrIdx(JsObjHandle* part, int* out);

// The uid and label searches never report: *out is cleared to {-1, 0, 0}
// first, and a handle that is no part answers 0.
// 1 with the member whose uid it is, searched in idxHist and then idxReplay.
TARVO_DB_API int CdPartHistFindUid(JsObjHandle* part, const JsUid* uid, JsObjHandle* out);
// 1 with the member of idxAsmFtrs (0 when the part has none).
TARVO_DB_API int CdPartAsmFtrFindUid(JsObjHandle* part, const JsUid* uid, JsObjHandle* out);
// 1 with the member of idxAssy, else of the state's idxAssy2.
TARVO_DB_API int CdPartCompFindUid(JsObjHandle* part, const JsUid* uid, JsObjHandle* out);
// For an alignment (class 114) or a component (class 88) only, else 0: 1 with
// the member of idxAssy or the state's idxAssy2 of that uid.
TARVO_DB_API int CdPartAssyObjFindUidByClass(JsObjHandle* part, int cls, const JsUid* uid, JsObjHandle* out);
// 1 with *outIndex the first component (class 88) of idxAssy, then of the
// state's idxAssy2, whose topological label equals label; else 0 (-1).
TARVO_DB_API int CdPartCompFindLbl(JsObjHandle* part, const int* label, int* outIndex);
// The name-exists query over idxAssy and the state's idxAssy2 (objects of
// class kind skipped); 0 for a handle that is no part.
TARVO_DB_API int CdPartAssyObjNameExists(JsObjHandle* part, const char* name, int kind);
// The uniqueness query over the same two groups: 1 when name was changed to
// a unique one; 0 for a handle that is no part.
TARVO_DB_API int CdPartAssyObjNameUnique(JsObjHandle* part, JsOmName* name);
// For a dummy feature only (else 0): *out := the member of the part's own
// idxHist with the feature's uid ({-1, 0, 0} none), 0; 1 when the handle is
// no part or the uid cannot be read.
TARVO_DB_API int CdPartDummyFtrGrpFind(JsObjHandle* part, JsObjHandle* feature, JsObjHandle* out);
// idxHandles when it names a non-blank string, else 0 (also for no part).
TARVO_DB_API int CdPartHasHandles(int part);
// In the given bin: *comp := -1, then a component-tree walk (message 86)
// stops at the first component (class 88) entered whose uid is uid, which
// *comp then names. 0 whether or not one is found; 1 when the walk fails,
// and 1 (class error logged) for a handle that is no part.
TARVO_DB_API int CdPartFindCompByUid(JsObjBin* bin, JsObjHandle* part, const JsUid* uid, int* comp);

// ---- components (CdPartHistComp.cpp) ------------------------------------------
// The objects of a class: components (class 88) from idxAssy and the
// state's idxAssy2; alignments (class 114) from idxAssy, and from idxAssy2
// unless asmMode is set; any other class none (0, empty). *count := 0 and
// *array := null first; the array (JkMemAlloc, the caller frees it) holds
// their handles. 1 for a handle that is no part, and when the list cannot
// grow (nothing left allocated).
TARVO_DB_API int CdPartAssyObjsByClass(JsObjHandle* part, int cls, int* count, JsObjHandle** array);
// Appends to list (elements JsObjHandle) every member of idxAssy and the
// state's idxAssy2 whose feature is feature. 1 for a handle that is no part,
// a list of another element size, and when the list cannot grow (the
// members appended before stay).
TARVO_DB_API int CdPartInqAsmFtrObj(JsObjHandle* part, int feature, JsListObj* list);
// Error value reported for a part without a component group.
constexpr int kCdPartErrNoCompGrp = 85;
// Inserts the component into idxAssy after before (before below 1: at the
// end). A part without a component group reports error 85 and answers 0
// without inserting. 1 when the component is not explicit, when before is
// positive and no member of idxAssy, and when the insertion fails.
TARVO_DB_API int CdPartInsertComp(JsObjHandle* part, int comp, int before);

// ---- outdated components (CdPartHistOutdated.cpp) -----------------------------
// The message of "Db.MSG" that lists the outdated components ("%s": their
// "file:object" entries joined by ",").
constexpr int kCdPartMsgCompOutdated = 1387;
// 1 when a component (class 88) of idxAssy that is not suppressed refers to
// an object (its variables 140 and 150: file and object name, located in
// bin slot 4's document) whose stamp (variable 315) is later than the
// component's own; the message then lists each file and object once
// (application base message output). Bin slot 4 is current during the
// walk; the active slot, bin and slot 1 are as they were on every exit.
// 0 while a macro test runs, for no outdated component, for a handle that
// is no part (class error logged), and for what the walk has not reached
// when a component cannot be read or the suppression test is not there
// (Db 9012 logged): the walk stops there.
TARVO_DB_API int CdPartAnyCompOutdated(JsObjHandle* part);

// ---- additions and moves (CdPartHistAdd.cpp) ----------------------------------
// Additions return the first failing step's code; what was added stays.
// Adds a feature: its name made unique in idxHist and in the state's
// idxHistFtrs; into the state's idxHistFtrs while the automatic-backup
// option is below 1, else into idxExplicit (a hole feature) or idxGeom; its
// parent the active target, locked for editing, the part marked modified.
TARVO_DB_API int CdPartAddFtr(JsObjHandle* part, int feature);
// Adds an entity to the state's idxHistObjs: the part (and state) marked
// changed, the entity's matrix set when matrix is given, a new geometric
// label from label1 and label2 when makeLabel is set, its parent the part,
// its feature JgFtrIndex, locked with lock; the part marked modified, the
// state's box invalid, the group's vertex buffers deleted, the entity's
// display limits cleared.
TARVO_DB_API int CdPartAddEnt(JsObjHandle* part, JsObjHandle* entity, const JsMat3* matrix, int label1, int label2,
                              int makeLabel, int lock);
// Moves the object into idxExplicit: it is added first (which takes it out
// of the group it was in), then, for class 56, 85 or 178, taken out of the
// state's idxHistObjs, idxHist or the state's idxHistFtrs when it is still
// a member there. A failed addition leaves the object where it was (1).
TARVO_DB_API int CdPartAddExplicit(JsObjHandle* part, int object, int cls);
// Adds the feature to idxReplay at the end; 1 when that fails.
TARVO_DB_API int CdPartFtrRollback(JsObjHandle* part, int feature);
// Clears the history: the part marked changed, value1168 := 0, the network
// of idxHist deleted, the current topology tables and pick data cleared,
// the label cache switched off. The first failure's code, else the pick
// clear's answer.
TARVO_DB_API int CdPartClearHist(JsObjHandle* part);
// Error reported for each renamed object (with its class and index).
constexpr int kCdPartErrNameFixed = 722;
// Walks idxHist and then idxLayers from the last member to the first,
// making every named object that is no marker unique in its group (error
// 722 each). 0 for a handle that is no part (silent); 1 when the load or a
// walk fails.
TARVO_DB_API int CdPartFixNames(JsObjHandle* part);
// Hands the two tag groups of every 2D sketch (class 70) of idxHist to the
// sketch's tag deletion; 1 when the walk answers non-zero.
TARVO_DB_API int CdPartDelTag(JsObjHandle* part);

// ---- predicates (CdPartHistAsm.cpp) -------------------------------------------
// Silent class checks (0) unless said.
// isExplicit non-zero.
TARVO_DB_API int CdPartIsExplicit(JsObjHandle* part);
// 0 unless asmMode is set; then 1 from version 1800, else setting307 != 0.
TARVO_DB_API int CdPartIsExplicitAsm(int part);
// 1 when asmMode is set, version is below 1800 and setting307 is 0; 1 when
// the part cannot be loaded. This 1 for both "yes" and a load failure is
// the call's fixed answer: a caller that must tell them apart loads the
// part first (CdPartHistIdx, a status).
TARVO_DB_API int CdPartIsPartialExplicitAsm(JsObjHandle* part);
// For a part that loads: 1 when asmMode and setting186 are set and version
// is 1800 or more (or 1700 or more with setting307 set); else 1 when
// idxGeom has members. Otherwise (also for no part): 1 when the history
// cannot be read, or when its first member is a backup of kind 2; else 0.
// The 1 for a history that cannot be read is the call's fixed answer: a
// caller that must tell it from "yes" reads the history index first
// (CdPartHistIdx, a status).
TARVO_DB_API int CdPartHasExplicit(JsObjHandle* part);
// The start-data query of the first member of idxHist (0 for an empty
// history); 1 when the history index cannot be read (logged by the read)
// or the query is not installed (logged). This 1 for both "yes" and a
// failure is the call's fixed answer: a caller that must tell them apart
// reads the history index first (CdPartHistIdx, a status).
TARVO_DB_API int CdPartHasStartData(JsObjHandle* part);
// With compGrpMode set: CdPartVarIsAsm; else 1 when a walk of idxHist with
// CdPartHasComp answers non-zero.
TARVO_DB_API int CdPartIsAsm(JsObjHandle* part);
// 1 when a walk of idxAssy or the state's idxAssy2 with CdPartHasComp
// answers non-zero, setting setting186 (the document part touched) unless
// set; else 0, clearing setting186 when set. 0 for no part, a failing load
// and a part without both groups.
TARVO_DB_API int CdPartVarIsAsm(JsObjHandle* part);
// Marks the part changed and sets compGrpMode := 1; always 0.
TARVO_DB_API int CdPartMkVarAssy(JsObjHandle* part);
// asmMode of the owner part; 0 for an index below 1 or no part.
TARVO_DB_API int CdPartAsmMode(int part);
// 1 when setting349 is 1.
TARVO_DB_API int CdPartIsInterPartEditing(JsObjHandle* part);
// In bin slot 4 (restored): 1 when the active target is a 2D sketch (class
// 70) whose parent is a part with idxAuxFtrs 0 or more and whose group head
// is that group; else 0.
TARVO_DB_API int CdTargIsActAuxFtr();

// ---- frozen bar (CdPartHistFrozen.cpp) ----------------------------------------
// hasFrozenBar (0 for no part).
TARVO_DB_API int CdPartHasFrozenBar(JsObjHandle* part);
// 0 when hasFrozenBar equals flag already; else the part marked changed and
// flag stored. 1 for no part or a failing mark.
TARVO_DB_API int CdPartFrozenBarExistSet(JsObjHandle* part, int flag);
// The first object of idxHist, following the next links from the group's
// own index, that is a frozen bar; -1 when none, when a handle cannot be
// refreshed, when the links come back to the start or run longer than the
// group's member count (a ring that cycles elsewhere), or on an escape.
TARVO_DB_API int CdPartGetFrozenBar(JsObjHandle* part);
// 0 unless hasFrozenBar is set and a frozen bar exists; 0 when the bar is
// the first member of idxHist; else the bar's index.
TARVO_DB_API int CdPartGetActiveFrozenBar(JsObjHandle* part);
// Unfreezes the members of the group in order while they are frozen, up to
// the first that is not. 1 for a negative group or a failing unfreeze.
TARVO_DB_API int CdGrpFrozenStateClear(int group);
// Freezes the members before the bar (backwards, up to the first already
// frozen one) and unfreezes those after it (forwards, up to the first not
// frozen one); a negative bar clears the group. Backwards the first member
// is the last one taken (a group head object, class 15, is left); forwards
// the leg ends back at the first member; an index below 1 and the group's
// member count of steps end either. 1 for a negative group, another class-15
// object on a leg, or a failing change.
TARVO_DB_API int CdGrpFrozenStateUpdate(int group, int bar);
