#pragma once
// The part's traversals: the one way the rest of the library visits the
// object groups a part (or its current state) holds. Each hands the
// caller's message to every object of its groups in a fixed order and stops
// at the first non-zero answer, which it returns.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The traversal message is a JsObjMsg: method 11 (arg1 the callback's
// data, arg2 the JfOmTravCb) or a class message; its last word (end) is the
// state filter: -1, or the state id of the part state being walked.
//
// Unless a comment says otherwise every traversal takes (part, message):
// a handle that is no part is a class error (logged) and gives 1, so does a
// part or state that cannot be loaded; a group index below 1 adds nothing;
// the first non-zero answer is returned at once (-1 and the escape value
// included). "State" groups are read from the current state (the active
// state, else the default state, else the part itself), the others from the
// part. JgFtrMsgOff, JgTraversingReplayList and the state filter are put
// back before every return.

// ---- the group walks (CdPartTrav.cpp) ----------------------------------------
TARVO_DB_API int CdPartTravAnno(JsObjHandle* part, JsObjMsg* msg);  // idxAnno
// CdPartTravHist and CdPartTravHistObj (only while compGrpMode is 0), then
// CdPartTravAssy; a handle that is no part gives 0.
TARVO_DB_API int CdPartTravComp(JsObjHandle* part, JsObjMsg* msg);
// idxAnno; state idxHistDims, idxHistObjs; idxAuxFtrs; the PMI manager's
// dimensions when idxPmiMgr is 1 or more; idxHist with JgFtrMsgOff 1.
TARVO_DB_API int CdPartTravDim(JsObjHandle* part, JsObjMsg* msg);
// idxHist with JgFtrMsgOff 1; state idxHistObjs.
TARVO_DB_API int CdPartTravDtm(JsObjHandle* part, JsObjMsg* msg);
// The edges of the state's brep; 0 without one.
TARVO_DB_API int CdPartTravEdges(JsObjHandle* part, JsObjMsg* msg);
// The faces of every shell of the state's brep; the brep index is not
// tested: a part without one gets the brep traversal's class error (1).
TARVO_DB_API int CdPartTravFaces(JsObjHandle* part, JsObjMsg* msg);
// The shapes of the state's brep; 0 without one.
TARVO_DB_API int CdPartTravShapes(JsObjHandle* part, JsObjMsg* msg);
// The shells of the state's brep; 0 without one; the class check is silent
// (1).
TARVO_DB_API int CdPartTravShells(JsObjHandle* part, JsObjMsg* msg);
TARVO_DB_API int CdPartTravExplicit(JsObjHandle* part, JsObjMsg* msg);  // idxExplicit
TARVO_DB_API int CdPartTravGeom(JsObjHandle* part, JsObjMsg* msg);      // idxGeom
// idxAssy, then state idxAssy2, with the state filter set for the walked
// state and its assembly-owned attributes loaded.
TARVO_DB_API int CdPartTravAssy(JsObjHandle* part, JsObjMsg* msg);
// The components (class 88) of idxAssy only, each as an object message.
TARVO_DB_API int CdPartTravExplicitComp(JsObjHandle* part, JsObjMsg* msg);
TARVO_DB_API int CdPartTravAsmFtr(JsObjHandle* part, JsObjMsg* msg);  // idxAsmFtrs
// The temporary profile when one is set (visited before the class check),
// then idxHist with JgTraversingReplayList 0; a history field that names
// no live object: 1 (logged), nothing visited.
TARVO_DB_API int CdPartTravHist(JsObjHandle* part, JsObjMsg* msg);
// idxAuxFtrs; a load failure goes on (the record of the handle is used).
TARVO_DB_API int CdPartTravAuxFtr(JsObjHandle* part, JsObjMsg* msg);
TARVO_DB_API int CdPartTravHistDim(JsObjHandle* part, JsObjMsg* msg);  // state idxHistDims
TARVO_DB_API int CdPartTravHistFtr(JsObjHandle* part, JsObjMsg* msg);  // state idxHistFtrs
TARVO_DB_API int CdPartTravHistObj(JsObjHandle* part, JsObjMsg* msg);  // state idxHistObjs
// State idxHoles; idxExplicit; idxGeom.
TARVO_DB_API int CdPartTravHoles(JsObjHandle* part, JsObjMsg* msg);
TARVO_DB_API int CdPartLiteGrpMsg(JsObjHandle* part, JsObjMsg* msg);  // idxLights
TARVO_DB_API int CdPartTravLyr(JsObjHandle* part, JsObjMsg* msg);     // idxLayers
// idxGeom; idxHist with JgFtrMsgOff 1; idxAuxFtrs; state idxHistObjs.
TARVO_DB_API int CdPartTravProf(JsObjHandle* part, JsObjMsg* msg);
TARVO_DB_API int CdPartTravRef(JsObjHandle* part, JsObjMsg* msg);  // idxRefs
// idxReplay with JgFtrMsgOff 1 and JgTraversingReplayList 1; a handle that
// is no part gives 0, silently.
TARVO_DB_API int CdPartTravReplay(JsObjHandle* part, JsObjMsg* msg);
// idxViews while idxPmiMgr is below 1, else the PMI manager's views (and
// idxViews is not read).
TARVO_DB_API int CdPartTravViews(JsObjHandle* part, JsObjMsg* msg);
TARVO_DB_API int CdPartTravKernelPmi(JsObjHandle* part, JsObjMsg* msg);   // state idxKernelPmi
TARVO_DB_API int CdPartTravKernelVisu(JsObjHandle* part, JsObjMsg* msg);  // state idxVisu
TARVO_DB_API int CdPartTravAssyOwnAt(JsObjHandle* part, JsObjMsg* msg);   // state idxAssyOwnAt
// The PMI manager's entities, and its tool dimensions: 0 when idxPmiMgr is
// below 1; a load failure goes on.
TARVO_DB_API int CdPartTravPMIEnt(JsObjHandle* part, JsObjMsg* msg);
TARVO_DB_API int CdPartTravToolsDims(JsObjHandle* part, JsObjMsg* msg);
// The five groups of the part extra idxExtra; 0 when there is none; a load
// failure goes on.
TARVO_DB_API int CdPartTravExtraEnt(JsObjHandle* part, JsObjMsg* msg);
TARVO_DB_API int CdPartTravEq(JsObjHandle* part, JsObjMsg* msg);  // idxEqns
// The equations (class 120) of idxEqns as object messages and its
// equation sets (class 121) through the equation-set traversal, then the 2D
// sketches (class 70) of idxHist and idxReplay through the sketch equation
// traversal; a member that cannot be refreshed gives 1.
TARVO_DB_API int CdPartTravAllEq(JsObjHandle* part, JsObjMsg* msg);
// The three item groups of the part attribute idxAttrib.
TARVO_DB_API int CdPartTravAt(JsObjHandle* part, JsObjMsg* msg);
// CdPartTravShells, CdPartTravAssy, CdPartTravHist, CdPartTravHistObj,
// CdPartTravHistDim.
TARVO_DB_API int CdPartTravAllGroups(JsObjHandle* part, JsObjMsg* msg);
// CdPartTravHist, CdPartTravHistObj, CdPartTravGeom: 1 when any answers
// non-zero, else 0.
TARVO_DB_API int CdPartChnPick(JsObjHandle* part, JsObjMsg* msg);
// The state's faces, edges, idxHistObjs and idxHistDims (each only when its
// flag is non-zero), then idxAssy and state idxAssy2, with the state filter
// set as CdPartTravAssy sets it.
TARVO_DB_API int CdPartFtrGrpMsg(JsObjHandle* part, JsObjMsg* msg, int faces, int edges, int objects, int dims);

// ---- recursive assembly walks (CdPartTravAll.cpp) ----------------------------
// Entries of the path stack of the recursive walks.
constexpr int kCdPartPathMax = 200;
// The path stack: the objects from the walk's root down to the one visited.
struct JsCdPartPath {
  int32_t count;                    // entries in use
  int32_t entries[kCdPartPathMax];  // object indices, root first
};
struct JsCdPartTravCtx;
// The caller's callback of a recursive walk: the visited object and the
// context; its answer is ignored (the walk visits the whole tree).
using JfCdPartTravVisit = int (*)(JsObjHandle* h, JsCdPartTravCtx* ctx);
// The caller's context of a recursive walk.
struct JsCdPartTravCtx {
  void* user;               // the caller's data
  JfCdPartTravVisit visit;  // called at every block (CdPartTravAllBlock) or part extra (CdPartTravAllDispPart)
  JsCdPartPath* path;       // set by the walk: the path stack, valid during the walk
};
// Walks the assembly under object: every block (class 86) of every part's
// geometry is visited with its path pushed, then the part's components are
// descended. A push beyond kCdPartPathMax entries is refused (the walk
// answers 1) and a part already on the path is skipped, so a component cycle
// ends. Result: that of the object message.
TARVO_DB_API int CdPartTravAllBlock(int object, JsCdPartTravCtx* ctx);
// The same walk visiting the part extra of every part whose idxExtra is 1
// or more.
TARVO_DB_API int CdPartTravAllDispPart(int object, JsCdPartTravCtx* ctx);

// ---- the temporary profile (CdPartTrav.cpp) ----------------------------------
// Sets the profile CdPartTravHist visits before the history; returns index.
TARVO_DB_API int CdPartAddTmpPrf(int index);
// Clears it (-1).
TARVO_DB_API void CdPartRmTmpPrf();

// ---- operations built on a traversal (CdPartTravOps.cpp) ---------------------
// Appends the explicit features of the history to list.
TARVO_DB_API int CdPartExplicitFeatures(JsObjHandle* part, JsOmList* list);
// 1 when the part has a hole, thread feature or threaded face: the holes,
// the history, the history features, the explicit data feature's backup,
// then the faces, stopping after the first walk that found one; 0 else and
// for a handle that is no part (silently).
TARVO_DB_API int CdPartHasHoleOrThread(JsObjHandle* part);
// The dimension that shows parameter key of feature id among the part's
// dimensions: its index, -1 when none; *out (when given) the same index.
TARVO_DB_API int CdPartFtrDimGet(JsObjHandle* part, int id, int key, int* out);
// Bytes of the name a view search carries.
constexpr int kCdViewNameMax = 256;
// *outHandle := the view of the name among the part's views ({-1} none).
// 1 when the walk fails or the name does not fit kCdViewNameMax bytes
// (logged, nothing walked); else 0.
TARVO_DB_API int CdPartGetView(JsObjHandle* part, const char* name, JsObjHandle* outHandle);
// Components (class 88) re-evaluate their equation flags, alignments
// (class 114) their values.
TARVO_DB_API int CdPartAsmObjSuppUpd(JsObjHandle* part);
// The faces' per-vertex triangulation; skipped (0) while the application
// is busy; the progress report gets the result and the text of message 795.
TARVO_DB_API int CdPartFctUpdate(JsObjHandle* part);
// Once per part (byte1101 below 2): edges reset their tolerance and
// continuity, vertices their tolerance, over the part's net (its message 5
// forwards it) with JgIgnoreAssemblyOwnData 1; then the part is marked
// changed and byte1101 becomes 2. A walk that fails is answered as it is:
// the objects reset before it keep the unset values, byte1101 is left.
TARVO_DB_API int CdPartEdgeTolReset(JsObjHandle* part);
