#pragma once
// Traversals of the active target: the target is made ready and the
// caller's traversal message (method 11: word 1 the caller's data, word 2
// the callback) goes, unchanged, to the traversal of the target's class;
// a plan hands it to the application. A class without such a traversal
// answers 0; a class whose traversal is not installed fails (1, logged).
// Also the target's layers, reference count, markup comments and lights.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "om/OmTypes.h"

// Each makes the target ready with CdTargActivate (1 when that fails).
TARVO_DB_API int CdTargTravGeom(JsObjMsg* msg);
TARVO_DB_API int CdTargTravPlist(JsObjMsg* msg);
TARVO_DB_API int CdTargTravViews(JsObjMsg* msg);
TARVO_DB_API int CdTargTravHist(JsObjMsg* msg);  // a sketch: its last part's history
TARVO_DB_API int CdTargTravCns(JsObjMsg* msg);
TARVO_DB_API int CdTargTravComp(JsObjMsg* msg);
TARVO_DB_API int CdTargTravDtm(JsObjMsg* msg);
TARVO_DB_API int CdTargTravDim(JsObjMsg* msg);
TARVO_DB_API int CdTargTravFace(JsObjMsg* msg);
TARVO_DB_API int CdTargTravShell(JsObjMsg* msg);  // a sketch: its last part's shells
TARVO_DB_API int CdTargTravProf(JsObjMsg* msg);
TARVO_DB_API int CdTargTravText(JsObjMsg* msg);
TARVO_DB_API int CdTargTravRdText(JsObjMsg* msg);
TARVO_DB_API int CdTargTravRef(JsObjMsg* msg);
TARVO_DB_API int CdTargTravBlk(JsObjMsg* msg);
// The layers: prepared with CdTargBin only, or by the flag (non-zero:
// CdTargActivate).
TARVO_DB_API int CdTargTravLyrNoActivate(JsObjMsg* msg);
TARVO_DB_API int CdTargTravLyr(JsObjMsg* msg, int flag);
// The active layer of a part, sheet or animation target: mode 0 reads its
// name (32 bytes) and flag byte, another mode sets them.
TARVO_DB_API int CdTargActLyr(int mode, char* name, uint8_t* flag);
// count := 0; the references of a sketch or part target.
TARVO_DB_API int CdTargRefCnt(int* count);
// For a part or sheet target: msg to every member of the comment group
// (variable 510) of its markup holder (variable 501); other classes 0.
TARVO_DB_API int CdTargTravMarkupCmmt(JsObjMsg* msg);
// The target's equations (CdObjTravEq), made ready with CdTargActivate.
TARVO_DB_API int CdTargTravEq(JsObjMsg* msg);
// The alignments of the target's assembly displayed: message 106 through
// CdObjTravAssy of the target; its status.
TARVO_DB_API int CdTargDispAln();
// The pick lists of the target's history (a part) or wire (an animation)
// redisplayed; other classes 0. 1 when the target cannot be made ready or
// the redisplay is not installed.
TARVO_DB_API int CdTargCleanPlist();
// The blocks with point-index meshes among a part target's geometry and
// history objects, in the order found; empty for other targets.
TARVO_DB_API std::vector<int> CdTargFindBlocksWithPin();
// The lights of a part, animation or plan target made active: 1 when the
// class's answer is non-zero; 0 without a target record.
TARVO_DB_API int CdTargLiteAct();
