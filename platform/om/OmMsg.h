#pragma once
// Message delivery: to one object, groups, nets, index lists, whole bins.
#include "om/OmTypes.h"

// A message goes to the handler its class registered for msg->method; the
// handler's status comes back. No object, an inactive object, or no handler:
// non-zero. Method 11 is the manager's own: arg2 is a JfOmTravCb called with
// each object reached (arg1 its context); 0 goes on, any other answer stops
// the walk and is returned. Method 0 without a handler answers the record
// size into the message's first word. Group, net and list messages skip
// members whose class lacks the handler and inactive members; the first
// non-zero answer stops them and is returned. The argument words of each
// method are listed beside JsObjMsg (OmTypes.h).

// The traversal answer that stops a walk without a failure (OmUidFindCb).
constexpr int kOmTravStop = -1;
// The traversal answer of a net walk that goes on without walking the
// visited object's dependents (its attached chain, group members, forwards).
constexpr int kOmTravNoDescend = static_cast<int>(0xC83AAC2Fu);
// During a net walk of method 11 the message's reserved0 byte holds the
// visited object's depth below the walk's root (0 for the root, capped at
// 255); a walk started from inside a traversal callback goes on counting
// from the object that callback visits.

TARVO_OM_API int OmDocObjMsg(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, JsObjMsg* msg);
TARVO_OM_API int OmDocObjMsgIdx(JsObjDoc* doc, JsObjBin* bin, int index, JsObjMsg* msg);
// To the handler of the class's parent class (none registered: 0).
TARVO_OM_API int OmDocObjMsgInh(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, JsObjMsg* msg);
// As Inh, then on along the object's attached chain (each attached object
// gets the message through its own handler, when it has one).
TARVO_OM_API int OmDocObjMsgInh2(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, JsObjMsg* msg);

// Each member of the group whose first member is group, in ring order; a
// group below 1 sends nothing (0).
TARVO_OM_API int OmDocGrpMsgIdx(JsObjDoc* doc, JsObjBin* bin, int group, JsObjMsg* msg);
TARVO_OM_API int OmDocGrpMsg(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* group, JsObjMsg* msg);
// Last member to first (active bin).
TARVO_OM_API int OmGrpMsgIdx_Rev(int group, JsObjMsg* msg);
// Every member except those of class skipClass (active bin).
TARVO_OM_API int OmGrpMsgIgnore(JsObjHandle* group, JsObjMsg* msg, int skipClass);

// The object's net: the object, its attached chain, the members of a group it
// heads, then whatever its class's method-5 handler forwards to. Each object
// is reached once per call. Nothing below index 1 (0).
TARVO_OM_API int OmNetMsgIdx(int index, JsObjMsg* msg);
TARVO_OM_API int OmDocNetMsg(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, JsObjMsg* msg);

// Every entry (object index >= 1) of an index-list object.
TARVO_OM_API int OmIdxListMsg(int list, JsObjMsg* msg);
TARVO_OM_API int OmIdxListMsg(JsObjHandle* list, JsObjMsg* msg);
// The net of every entry; with cb, cb is called for each object reached
// instead of the class handlers.
TARVO_OM_API int OmIdxListNetMsg(int list, JsObjMsg* msg, JfOmTravCb cb);
TARVO_OM_API int OmIdxListNetMsg(JsObjHandle* list, JsObjMsg* msg, JfOmTravCb cb);

// Every object of the active bin (slot 4's bin when target is 1), index order.
TARVO_OM_API int OmBinMsg(JsObjMsg* msg, int unused, int target);
// cb(handle, msg) for every object (msg: method 11, arg1 ctx) until non-zero.
TARVO_OM_API int OmBinTrav(JfOmTravCb cb, void* ctx, int unused1, int unused2, int target);

// Traversal data of OmUidFindCb (msg->arg1): the UID looked for and the index
// of the object found (-1 none).
struct JsOmUidFind {
  JsUid uid;
  int32_t index;
};
// Stops (kOmTravStop) at the object whose UID (method 15 answer, else the
// header UID) equals the data's, writing its index.
TARVO_OM_API int OmUidFindCb(JsObjHandle* h, JsObjMsg* msg);
// Traversal callback: stamps the object with the process index in arg1.
TARVO_OM_API int OmSetProcIdx(JsObjHandle* h, JsObjMsg* msg);

// Net message to the object a name record names (its name-list or root entry
// in the record's bin); a name that names no object: non-zero.
TARVO_OM_API int OmNameMsg(JsOmName* name, JsObjMsg* msg);
