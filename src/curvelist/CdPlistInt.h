#pragma once
// Internal to the folder: the pick list's member walk state, the grouping of
// member paths, the record access the handlers share, and the message
// handlers of class 102 that CdPlistClassSetup registers.
#include <cstdint>
#include <map>
#include <vector>

#include "curvelist/CdPlist.h"
#include "core/JkList.h"
#include "om/OmTypes.h"
#include "pick/CdPickPathApp.h"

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

// What a member walk makes current around each visit: nothing, the whole
// path (the entity included), or the path without its entity.
enum class PathCurrent { None, Whole, Owner };

// Walks the members of the ring memberList starts, with the walk state of a
// surrounding walk kept. A member whose path cannot be made current is
// skipped; visit(path) answers 0 to go on, and its first other answer ends
// the walk and is the result; the walk's own refusal (1) ends it too; its
// end answers 0.
template <class Visit>
int EachMember(int memberList, PathCurrent current, Visit visit) {
  const WalkState saved = WalkSave();
  JsCdPlistPath path{};
  int first = 1;
  int st = 0;
  for (;;) {
    st = CdPlistGetPath(1, memberList, &first, &path);
    if (st == kCdPlistWalkEnd) {
      st = 0;
      break;
    }
    if (st != 0) break;
    if (path.count < 1) continue;
    int depth = -1;
    if (current != PathCurrent::None) {
      const int words = current == PathCurrent::Whole ? path.count : path.count - 1;
      if (CdPickPathAppend(words, path.ent, &depth) != 0) continue;
    }
    st = visit(path);
    if (depth >= 0) CdPickPathRestore(depth);
    if (st != 0) break;
  }
  WalkRestore(saved);
  return st;
}

// The record of a pick list handle (the handle refreshed), null when it
// cannot be reached.
JsCdPlist* Rec(JsObjHandle* h);
// The record of h checked as a pick list in the active bin (the object
// manager reports another class); null then, or for a null handle (logged
// with op).
JsCdPlist* Checked(JsObjHandle* h, const char* op);
// Whether h is a pick list in the active bin (no report).
bool IsPlist(JsObjHandle* h);
// Whether the active bin is the input bin.
bool InputBinActive();
// The object manager's touch of h in the active bin; 1 on failure.
int Touch(JsObjHandle* h);

// The groups of member paths, keyed by entity (or edge) index, with the
// order in which the keys first appeared.
struct PathGroups {
  std::vector<int32_t> keys;                             // first-seen order
  std::map<int32_t, std::vector<JsCdPlistPath>> groups;  // key -> its paths
};
// Adds each of the count paths to its entity's group: word n set to 0 when
// n is below 200, a path naming the same entity as one in the group (the
// same words) dropped. 0.
int CdPlistGroupPaths(JsCdPlistPath* paths, int count, PathGroups* groups);
// The same keyed by edge index; the groups are read in ascending key order.
int CdBoundaryGroupPaths(JsCdPlistPath* paths, int count, PathGroups* groups);
// One path per edge of the face: the face's path with its last word
// replaced by the edge index, appended to out.
int CdBoundaryFaceEdgePaths(const JsCdPlistPath& facePath, int count, const int* edges,
                            std::vector<JsCdPlistPath>* out);

// Message handlers of class 102.
int MsgDump(JsObjHandle* h, JsObjMsg* msg);       // 1
int MsgRemap(JsObjHandle* h, JsObjMsg* msg);      // 2
int MsgNet(JsObjHandle* h, JsObjMsg* msg);        // 5
int MsgDraw(JsObjHandle* h, JsObjMsg* msg);       // 6, 115, 117
int MsgClassName(JsObjHandle* h, JsObjMsg* msg);  // 9
int MsgMatGet(JsObjHandle* h, JsObjMsg* msg);     // 23
int MsgPick(JsObjHandle* h, JsObjMsg* msg);       // 25
int MsgVar(JsObjHandle* h, JsObjMsg* msg);        // 27
int MsgName(JsObjHandle* h, JsObjMsg* msg);       // 32
int MsgParentGet(JsObjHandle* h, JsObjMsg* msg);  // 33
int MsgWireAt(JsObjHandle* h, JsObjMsg* msg);     // 35
int MsgParentSet(JsObjHandle* h, JsObjMsg* msg);  // 36
int MsgData(JsObjHandle* h, JsObjMsg* msg);       // 38
int MsgPickTest(JsObjHandle* h, JsObjMsg* msg);   // 40
int MsgLblMatch(JsObjHandle* h, JsObjMsg* msg);   // 48
int MsgLastMod(JsObjHandle* h, JsObjMsg* msg);    // 52
int MsgFtrGet(JsObjHandle* h, JsObjMsg* msg);     // 63
int MsgFtrSet(JsObjHandle* h, JsObjMsg* msg);     // 68
int MsgMatSet(JsObjHandle* h, JsObjMsg* msg);     // 69
int MsgUnsupp(JsObjHandle* h, JsObjMsg* msg);     // 80
int MsgFrozen(JsObjHandle* h, JsObjMsg* msg);     // 121

}  // namespace Halvern::Tarvo::Db::Plist
