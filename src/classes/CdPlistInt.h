#pragma once
// Internal to the folder: the pick list's member walk state, the grouping of
// member paths, the record access the handlers share, and the message
// handlers of class 102 that CdPlistClassSetup registers.
#include <cstdint>

#include "classes/CdPlist.h"
#include "core/JkList.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::Plist {

// The three words of the member walk (each -1 at load).
struct WalkState {
  int32_t start;    // the ring's first member
  int32_t next;     // the member the next step reads, below 1 at the end
  int32_t current;  // the member read last
};
// The walk state shared by every walk, and its save and restore around a
// walk nested in another one.
WalkState& Walk();
WalkState WalkSave();
void WalkRestore(const WalkState& s);

// The record of a pick list handle (the handle refreshed), null when it
// cannot be reached.
JsCdPlist* Rec(JsObjHandle* h);
// Whether h is a pick list in the active bin (no report).
bool IsPlist(JsObjHandle* h);
// Whether the active bin is the input bin.
bool InputBinActive();
// The object manager's touch of h in the active bin; 1 on failure.
int Touch(JsObjHandle* h);

// The groups of member paths, keyed by entity index, in the order the keys
// first appear (a list of keys beside a keyed list of path lists).
struct PathGroups {
  JsListObj* keys = nullptr;    // the keys in first-seen order (int32)
  JsListObj* groups = nullptr;  // keyed: entity index -> JsListObj* of JsCdPlistPath
};
// Adds each path of paths to its entity's group: word n set to 0 when n is
// below 200, a path naming the same entity as one in the group dropped.
// 0, or 1 when a list cannot grow.
int CdPlistGroupPaths(JsListObj* paths, PathGroups* groups);
// The same keyed by edge index without the key order (ascending read).
int CdBoundaryGroupPaths(JsListObj* paths, PathGroups* groups);
// One path per edge of the face: the face's path with its last word
// replaced by the edge index, appended to out.
int CdBoundaryFaceEdgePaths(const JsCdPlistPath* facePath, int count, const int* edges, JsListObj* out);
// Frees the groups and their lists.
void GroupsFree(PathGroups* groups);

// Message handlers of class 102.
int MsgSize(JsObjHandle* h, JsObjMsg* msg);      // 0
int MsgDump(JsObjHandle* h, JsObjMsg* msg);      // 1
int MsgRemap(JsObjHandle* h, JsObjMsg* msg);     // 2
int MsgNet(JsObjHandle* h, JsObjMsg* msg);       // 5
int MsgDraw(JsObjHandle* h, JsObjMsg* msg);      // 6, 115, 117
int MsgClassName(JsObjHandle* h, JsObjMsg* msg); // 9
int MsgUid(JsObjHandle* h, JsObjMsg* msg);       // 15
int MsgMatGet(JsObjHandle* h, JsObjMsg* msg);    // 23
int MsgPick(JsObjHandle* h, JsObjMsg* msg);      // 25
int MsgVar(JsObjHandle* h, JsObjMsg* msg);       // 27
int MsgName(JsObjHandle* h, JsObjMsg* msg);      // 32
int MsgParentGet(JsObjHandle* h, JsObjMsg* msg); // 33
int MsgWireAt(JsObjHandle* h, JsObjMsg* msg);    // 35
int MsgParentSet(JsObjHandle* h, JsObjMsg* msg); // 36
int MsgData(JsObjHandle* h, JsObjMsg* msg);      // 38
int MsgPickTest(JsObjHandle* h, JsObjMsg* msg);  // 40
int MsgLblMatch(JsObjHandle* h, JsObjMsg* msg);  // 48
int MsgLastMod(JsObjHandle* h, JsObjMsg* msg);   // 52
int MsgFtrGet(JsObjHandle* h, JsObjMsg* msg);    // 63
int MsgFtrSet(JsObjHandle* h, JsObjMsg* msg);    // 68
int MsgMatSet(JsObjHandle* h, JsObjMsg* msg);    // 69
int MsgUnsupp(JsObjHandle* h, JsObjMsg* msg);    // 80
int MsgFrozen(JsObjHandle* h, JsObjMsg* msg);    // 121
int MsgSuppState(JsObjHandle* h, JsObjMsg* msg); // 124
int MsgCfgRequest(JsObjHandle* h, JsObjMsg* msg); // 125

}  // namespace Halvern::Tarvo::Db::Plist
