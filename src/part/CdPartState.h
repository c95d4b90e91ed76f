#pragma once
// Part states and configurations: loading a part and its current state for
// an operation, the active state and configuration, the default state and
// new states, the calculated attributes of a state, the small services of
// the part and the callbacks the part's traversals hand round.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"
#include "part/CdPart.h"

// Variables and flags the operations read.
constexpr int kCdCfgVarDefault = 271;         // configuration: its default flag (a byte)
constexpr int kCdExtraVarDisp = 57;           // part extra: positive while it holds display data
constexpr int kCdCompVarSubPart = 180;        // component: its sub-part flag (a byte)
constexpr int kCdCompVarFlag41 = 41;          // component: the flag the assembly test's option skips
constexpr uint32_t kCdBrepEntryExplicit = 1;  // bit of a brep's object entry (carried word 0): explicit
constexpr int kCdPentBackupExplicit = 2;      // backup kind of the explicit data feature

// Every operation here takes handles in the current document's active bin
// (refreshed by the call) unless it names a bin. An operation that changes
// a part or state marks it changed first (CdDocPartTouch); a failing check
// answers before anything changes.

// ---- loading (CdPartState.cpp) ------------------------------------------------
// For a part: the handle itself and its record; for a state: its owner
// (which must be a part) and the owner's record. Outputs are cleared first
// ({-1}, null). 1 when the handle is no part or the owner cannot be
// resolved or is no part (a class error is logged).
TARVO_DB_API int CdPartLoadPartEx(JsObjBin* bin, JsObjHandle* h, JsObjHandle* outPart, JsCdPart** outPartRec);
// For a state: the handle itself; for a part: its active state when
// idxActiveState is 1 or more, else its default state when idxDefaultState
// is 1 or more, else the part itself. 1 when the chosen object cannot be
// resolved or is no part.
TARVO_DB_API int CdPartLoadStateEx(JsObjBin* bin, JsObjHandle* h, JsObjHandle* outState, JsCdPart** outStateRec);
// Both at once by the two rules; the outputs of a failing call are cleared.
TARVO_DB_API int CdPartLoadPartAndStateEx(JsObjBin* bin, JsObjHandle* h, JsObjHandle* outPart, JsCdPart** outPartRec,
                                          JsObjHandle* outState, JsCdPart** outStateRec);

// ---- origin, states and configurations (CdPartCfg.cpp) -----------------------
// When the handle is a part state, replaces it by its owner part (0; when
// the owner is no part the handle is put back and the class check's status
// is returned). A part that is no state is left and its idxOwnerPart (0 or
// negative) is returned. A handle that is no part: the silent class check's
// non-zero status.
TARVO_DB_API int CdPartGotoOrigin(JsObjHandle* h);
// The state's idxCfg; -1 for an index below 1 or an object that is no part.
TARVO_DB_API int CdPartStateGetCfg(int stateIndex);
// *out := the first configuration object (class 174) of the part's
// configuration group whose default flag (variable 271) is set, -1 none.
// 1 for a handle that is no part or a part that cannot be loaded; else 0
// whatever the walk found.
TARVO_DB_API int CdPartDefaultCfgGet(JsObjHandle* part, int* out);
// After going to the origin part: its idxActiveState when 1 or more, else
// idxDefaultState when 1 or more, else the part index; -1 when the index is
// no part.
TARVO_DB_API int CdPartActivePartStateInq(int partIndex);
// *outCfg := -1; with an active state, that state's configuration; when
// that gives none, the default configuration (1 when that fails). 1 for a
// handle that is no part or an unloadable part.
TARVO_DB_API int CdPartActiveCfgGet(JsObjHandle* part, int* outCfg);
// 1 when the part's active configuration exists and its state id equals
// stateId, else 0.
TARVO_DB_API int CdPartStateIsActive(JsObjHandle* part, int stateId);
// Makes the configuration's state the part's active state: nothing when it
// already is (0, no touch); a state other than the default one (or the
// part) becomes idxActiveState; the default state or the part sets
// idxActiveState to -1 unless it already is. 1 for an index that is no part
// of the bin or a configuration whose state cannot be looked up; a failed
// touch leaves the record as it was.
TARVO_DB_API int CdPartActiveCfgSet_Bin(int partIndex, int cfg, JsObjBin* bin);
// Makes a new part state: the default state is prepared first; the new
// state takes nextStateId (which counts up) and no configuration; with an
// explicit brep the active state's brep, explicit brep and history objects
// are copied into it; a state without a brep gets a new empty one.
// *outState := the new state. 1 for a handle that is no part, a state, or
// any failing step; a failure after the state was made deletes it again,
// puts nextStateId back and leaves *outState cleared.
TARVO_DB_API int CdPartMakePartState(JsObjHandle* part, JsObjHandle* outState);
// Prepares the default state (state id 0) of the part's default
// configuration: 0 when it exists (nextStateId above 0) or when the part has
// no default configuration (nextStateId becomes 1 all the same); 1 when
// idxDefaultState is set while nextStateId is 0. The state takes over the
// part's state fields (brep, history groups, box, ...), which become -1 in
// the part. A failure puts nextStateId back to 0 and answers 1.
TARVO_DB_API int CdPartDefCfgStatePrep(JsObjHandle* part);

// ---- routing (CdPartStateRoute.cpp) -------------------------------------------
// The part object that realises state stateId of the part in bin. *flag
// (when given) := 1 first. A negative id or a handle that is no part: the
// handle's index. A state goes to its owner part first (a failing check:
// the handle's index). Id 0: *flag := 0, the default state when the part
// has one, else the part. Other ids: the first state (class 89) of the
// chain from idxStates whose stateId is the id, *flag := 0; not found: the
// default state, else the part, *flag left 1. The chain walk ends at an
// index below 1, back at idxStates, a handle that cannot be refreshed or a
// member met twice (a ring that misses its start). Never fails.
TARVO_DB_API int CdPartRoute(JsObjBin* bin, JsObjHandle* part, int stateId, int* flag);
// Locates a root object by its file and object name (OmObjLocate, the
// file's bin made active) and routes it with the state id; -1 when the
// locate fails (nothing changed). The BinUpdate form also gives the object
// the locate found (before routing; -1 first) and the routing flag (1
// first), each when given; the 3 form locates with the four keys (file,
// object, folder, former name) and the mode (OmObjLocate3).
TARVO_DB_API int CdPartLocate(const char* name1, const char* name2, int stateId);
TARVO_DB_API int CdPartLocateBinUpdate(const char* name1, const char* name2, int stateId, int* second, int* flag);
TARVO_DB_API int CdPartLocate3(const char* key1, const char* key2, const char* key3, const char* key4, int stateId,
                               int key5);
// As CdPartGotoOrigin on an index in the active bin: a state's index
// becomes its owner's; anything else is left (the same status).
TARVO_DB_API int CdPartGotoOriginIdx(int* index);
// 1 when index is 1 or more, differs from the handle's index and the handle
// is a part state whose idxOwnerPart is index; else 0.
TARVO_DB_API int CdPartChkRefId(JsObjHandle* h, int index);
// Bound of the parent chain CdPartParent follows.
constexpr int kCdPartParentMaxSteps = 100;
// The first ancestor of the part (object parents upwards) that has no
// parent; 0 for a handle that is no part or after kCdPartParentMaxSteps.
TARVO_DB_API int CdPartParent(JsObjHandle* h);
// The state id of an object of the active bin (the Bin form: of bin): 0 for
// an index below 1 or an object that is no part; a state's own stateId; a
// part's active state's, or 0 when it has none.
TARVO_DB_API int CdPartStateIdInq(int index);
TARVO_DB_API int CdPartStateIdInqBin(JsObjBin* bin, int index);
// The state words of a part or state record of bin: *basePart := the part
// that owns a state (below 1 for a part), *activeState and *defaultState :=
// the record's active and default states (below 1 none). 1 for an index
// that is no part (every output -1, nothing logged).
TARVO_DB_API int CdPartStatesInqBin(JsObjBin* bin, int index, int* basePart, int* activeState, int* defaultState);
// The head of the assembly-owned attribute group of a part or state record
// of bin (idxAssyOwnAt), where the assembly context's attribute chain
// starts; -1 for an index that is no part (nothing logged).
TARVO_DB_API int CdPartFirstAsmAtInqBin(JsObjBin* bin, int index);

// ---- states and their configurations (CdPartStateOps.cpp) --------------------
// CdPartStateGetCfg of CdPartRoute(part, stateId) in the active bin; -1 for
// a handle that is no part or a route below 1.
TARVO_DB_API int CdPartCfgInqByStateId(JsObjHandle* part, int stateId);
// The state id of the part's configuration named name (lookup by name,
// message 71, in idxCfgs); 0 for a null or empty name or when none has it.
TARVO_DB_API int CdPartStateIdInqByCfgName(JsObjHandle* part, const char* name);
// Binds the configuration to the part or state (idxCfg). A part (no owner)
// takes only a configuration whose default flag (variable 271) is set,
// else 1. Nothing changes (0) when idxCfg already is cfg. 1 for a handle
// that is no part or a failed touch (nothing changed).
TARVO_DB_API int CdPartStateSetCfg(JsObjHandle* h, int cfg);
// The 24-bit colour of the part's current state (the part itself while it
// shows none), in surfAttr bytes 40 to 42 (red, green, blue). Setting does
// not mark the object changed. 1 for a handle that is no part, a state that
// cannot be loaded or a null output.
TARVO_DB_API int CdPartStateSetColor(JsObjHandle* part, uint32_t colour);
TARVO_DB_API int CdPartStateGetColor(JsObjHandle* part, uint8_t* rgb);
// Deletes the state with its network (the objects its state fields name,
// then the state) after removing its assembly-owned attributes from the
// assembly context. 0 for an index below 1. When the state belongs to
// partIndex the part lets go of it first (marked changed): idxActiveState
// and idxDefaultState become -1 where they name it, and a state group named
// by it is named by its next member. 1 for a state or part that is no part
// or a failed touch, nothing changed; a deletion that fails (its status) leaves the state named by the
// part again, with what was deleted of its network before the failure gone.
TARVO_DB_API int CdPartStateDel(int stateIndex, int partIndex);

// ---- configuration lists and the default configuration (CdPartCfgList.cpp) ---
// Clears *out, then the member of idxCfgs named name (message 71). 1 for a
// handle that is no part or a part that cannot be loaded; else 0.
TARVO_DB_API int CdPartGetCfgOh(JsObjHandle* part, const char* name, JsObjHandle* out);
// Texts of a new default configuration ("Db.MSG").
constexpr int kCdMsgDefaultCfgName = 1646;  // its name
constexpr int kCdMsgDefaultCfgText = 2099;  // its second text
// *out (when given) := the part's default configuration; when there is none,
// one is made (texts kCdMsgDefaultCfgName, kCdMsgDefaultCfgText), its
// default flag set, made the part's active configuration and bound to the
// part. 1 when any step fails (a configuration made by the call is deleted
// again); a part with a default configuration creates nothing.
TARVO_DB_API int CdPartDefaultCfgMake(JsObjHandle* part, JsObjHandle* out);
// CdNameExists over idxCfgs (objects of class kind skipped); 0 for a handle
// that is no part.
TARVO_DB_API int CdPartCfgNameExists(JsObjHandle* part, const char* name, int kind);
// *count := 0 and *list := null (when given) first. 1 for a handle that is
// no part or a part that cannot be loaded; 0 with nothing while idxCfgs is
// below 1; with list the members (an array from JkMemAlloc the caller
// frees, null when empty), else only their number.
TARVO_DB_API int CdPartGetAllCfgs(JsObjHandle* part, int* count, int** list);
// Kinds of a configuration key item (its kind byte).
constexpr int kCdCfgKeyKindKey = 0;     // a key item
constexpr int kCdCfgKeyKindCustom = 1;  // a custom item
constexpr int kCdCfgKeyKindConfig = 2;  // a configuration item
// The members of idxCfgKeyItems of one kind, in group order: *count and,
// when list is given and the count positive, a copy (JkMemDup) the caller
// frees. Outputs cleared first. 1 for a handle that is no part, a load
// failure, a kind that cannot be read or a failed copy (nothing returned);
// an empty group gives 0.
TARVO_DB_API int CdPartGetAllCfgKeyItems(JsObjHandle* part, int* count, int** list);
TARVO_DB_API int CdPartGetAllCfgCoustumItems(JsObjHandle* part, int* count, int** list);
TARVO_DB_API int CdPartGetAllCfgConfigItems(JsObjHandle* part, int* count, int** list);
// *out := idxCfgKeyItems (-1 first); 1 for a handle that is no part.
TARVO_DB_API int CdPartGetCfgKeyItemGrpIndx(JsObjHandle* part, int* out);
// Marks the part changed and deletes the network of idxCfgKeyItems (the
// field then -1). 1 for a handle that is no part or a failed touch.
TARVO_DB_API int CdPartCfgDelKeyItems(JsObjHandle* part);

// ---- calculated attributes of the current state (CdPartState.cpp) ------------
// Bytes of a calculated-attribute object's data.
constexpr int kCdCalcAttrBytes = 232;
// Clears the outputs given (kCdCalcAttrBytes of data, two words, a byte),
// then reads the state's calculated-attribute data. 1 when the state has no
// calculated-attribute object; the class check's status for a handle that
// is no part.
TARVO_DB_API int CdPartCalcAttrGet(JsObjHandle* part, void* data, int* out1, int* out2, uint8_t* outFlag, int arg);
// Writes the data (kCdCalcAttrBytes, null: zeros) into the state's
// calculated-attribute object; a state without one gets one made from the
// data, the state touched, its idxCalcAttr the new object, the object's
// parent the part. a1 to a3 go to the data writer. A failure after the
// object was made deletes it and leaves idxCalcAttr as it was.
TARVO_DB_API int CdPartCalcAttrSet(JsObjHandle* part, const void* data, int a1, int a2, int a3);
// With the current bin switched to slot 4 for the call, writes the three
// user values into the state's calculated-attribute object; 0 when the
// state has none.
TARVO_DB_API int CdPartUsrCalcAttrSet(JsObjHandle* part, const double* v1, const double* v2, const double* v3);
// 1 when the state has a calculated-attribute object whose data reads
// without error, else 0.
TARVO_DB_API int CdPartIsCAValid(JsObjHandle* part);
// *outIdx := the state's idxCalcAttr (-1 first).
TARVO_DB_API int CdPartGetCalcAttrIdx(JsObjHandle* part, int* outIdx);

// ---- other services (CdPartSvc.cpp; CdDocPartTouch in CdPartState.cpp) -------
// Touches the part and sets idxReplay (a failed touch: unchanged, 1).
TARVO_DB_API int CdPartReplaySetIdx(JsObjHandle* part, int idx);
// *outIdx := idxRefs when replaySrcRefs is set, else idxHist.
TARVO_DB_API int CdPartReplaySource(JsObjHandle* part, int* outIdx);
// With the layer-sync switch (JgCdLayerSync) on and the blanking log
// (JgCdBlankLog) off for the call, sends message 70 (the shell traversal)
// to the part, then blanks all by layer (mode -3 with flag, else -2). Both
// switches are restored. 1 when the traversal fails or the blanking is not
// installed (logged).
TARVO_DB_API int CdPartSyncLayers(JsObjHandle* part, int flag);
// Bound of the parent chain CdPartHistObjExist follows.
constexpr int kCdHistObjMaxDepth = 100000;
// 1 when the object idx lies, through its chain of parent groups, in the
// part's idxHist or idxReplay; 0 when the chain ends, comes back to idx,
// meets an object that is no group, or is longer than kCdHistObjMaxDepth.
TARVO_DB_API int CdPartHistObjExist(JsObjHandle* part, int idx);
// Merges the topology tables of the state's brep (one pass, final merge);
// 1 when the merge fails.
TARVO_DB_API int CdPartTtMerge(JsObjHandle* part);
// 1 when the state's idxExtra names a part extra whose variable 57 is
// positive, else 0.
TARVO_DB_API int CdPartHasDispData(JsObjHandle* part);
// Checks that the handle is a part (logged when strict, silent otherwise;
// 1 when not), then has the object manager mark it changed with its
// idxNetLink set to -1 for the call and put back after.
TARVO_DB_API int CdDocPartTouch(JsObjDoc* om, JsObjBin* bin, int strict, JsObjHandle* part);
// The value of the part's word variable code; read from the running
// animation (JgActiveAnim) instead when animOverride is set, an animation
// runs and its parent is this part. -1 when nothing is read.
TARVO_DB_API int CdPartOrAnimVar(JsObjHandle* part, int code);
// Attaches the entity to the brep brepIdx; with brepIdx below 1, the
// state's brep, made for the origin part first when the state has none.
// 1 when the attachment fails; a brep made by the call is then deleted and
// the state's idxBrep is -1 again.
TARVO_DB_API int CdPartAttachEnt(JsObjHandle* part, int brepIdx, JsObjHandle* entity);

// ---- callbacks of the part's traversals (CdPartSvc.cpp) ----------------------
// Message-11 callback of the assembly test: 1 for a component (class 88)
// whose variable 180 is 0, unless the request's flag byte is set and the
// component's variable 41 is set; 0 for anything else.
TARVO_DB_API int CdPartHasComp(JsObjHandle* h, JsObjMsg* msg);
// The request of CdPartNameMatchCb (argument word 1).
struct JsCdPartNameFind {
  const char* name;  // the name sought
  int32_t found;     // the index of the object found, -1 none
};
// Stops (-1) at the object whose name equals the request's, recording its
// index; else 0.
TARVO_DB_API int CdPartNameMatchCb(JsObjHandle* h, JsObjMsg* msg);
// Stops (-1) at a hole (class 147), a class-53 object, a feature (class 48)
// or a face (class 43) that inherits class 156, setting the int argument
// word 1 points to to 1; else 0.
TARVO_DB_API int CdPartHoleOrThreadCb(JsObjHandle* h, JsObjMsg* msg);
// Appends every explicit feature to the JsOmList argument word 1 points to;
// always 0 but for a failing append (1).
TARVO_DB_API int CdPartExplicitFtrCb(JsObjHandle* h, JsObjMsg* msg);

// ---- explicit data and assembly tests (CdPartSvc.cpp) ------------------------
// Silent class check (0); 1 when the state's idxExplicitBrep is positive;
// else 0 when idxBrep is below 1 or cannot be reached; else bit 0 of the
// flag byte of the brep's object entry.
TARVO_DB_API int CdPartHasExplicitBrep(JsObjHandle* part);
// 1 when the first member of idxHist is a backup of kind 2, with its
// handle in *out (when given); 1 when the history index cannot be read;
// else 0. That 1 for a failure is the call's fixed answer: *out keeps its
// -1 index then, so a caller that gave one tells the two apart by it, and
// any caller can read the history index first (CdPartHistIdx, a status).
TARVO_DB_API int CdPartHasExplicitDataFtr(JsObjHandle* part, JsObjHandle* out);
// The part's compGrpMode; 0 for a handle that is no part.
TARVO_DB_API int CdPartVarAssy(JsObjHandle* part);
