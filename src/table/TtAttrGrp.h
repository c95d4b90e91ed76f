#pragma once
// Attribute groups: an attribute kind that ties the entities carrying its
// members into one group, which follows them through copies and splits and
// lives until its last member is released.
#include <cstdint>

#include "core/JkAllocator.h"

#include "DbApi.h"
#include "table/TtAttr.h"

struct YcTtAttrGrpBackPtr;

// A member of a group, hung on one entity's attribute ring.
struct TARVO_DB_API JsTtAttrGrp : JsTtAttr {
  YcTtAttrGrpBackPtr* group;  // the group, not owned; null when the member could not join one

  // Joins group (count up, member inserted); a null group, or a set that
  // cannot grow, leaves the member outside any group (group null).
  JsTtAttrGrp(int identifier, JeTtAttrOwner owner, JeTtAttrType type, YcTtAttrGrpBackPtr* group);
  // Leaves the group (once: a released member has left already).
  ~JsTtAttrGrp();
  JsTtAttrGrp(const JsTtAttrGrp&) = delete;
  JsTtAttrGrp& operator=(const JsTtAttrGrp&) = delete;

  // A new member of the same group, owner, type and identifier on the entity's
  // ring. 1 when the member cannot be made (out of memory, or this member has
  // no group): nothing is added, the count is unchanged; a null entity adds
  // nothing (0).
  int copyTo(JsTtEntBase* entity);
  // A new member on each entity of the list (entity record pointers), in list
  // order; an element that cannot be read, or a null one, is passed over. 1
  // at the first member that cannot be made (the ones made stay); an empty
  // or null list adds nothing (0).
  int splitTo(JsListObj* entities);
};

// The group: its member count and its members, each once. Made by
// JkTtAttrGrpMk (count 0, no member, a JkMemAlloc block); freed when its last
// member leaves.
struct YcTtAttrGrpBackPtr {
  int32_t count;                      // members that joined and have not left
  JkSortedSet<JsTtAttrGrp*> members;  // the members, each once; owned by their entities
};

// The kind's class table: sizeof(JsTtAttrGrp), an empty slot, then the split,
// copy and release handlers.
TARVO_DB_API extern const JsTtAttrClass JgTtAttrClassGrp;

// A new empty group (count 0). 1 and *out null when out of memory or out is
// null.
TARVO_DB_API int JkTtAttrGrpMk(YcTtAttrGrpBackPtr** out);
// A new member of group (JkMemAlloc), ready for TtBaseAddAttr; null when out
// of memory (logged: the core's alert, or Topo's out of memory when the
// group's member set cannot grow) or for a null group (logged as a bad
// argument).
TARVO_DB_API JsTtAttrGrp* JkTtAttrGrpNew(int identifier, JeTtAttrOwner owner, JeTtAttrType type,
                                         YcTtAttrGrpBackPtr* group);
// Release handler of the kind: the member leaves its group, then its record is
// freed and *member cleared; 0 (also for a null member).
TARVO_DB_API int AttrGrpRelease(JsTtAttr** member);
// Takes member out of group: only a member found in the set lowers the count
// (an absent one changes nothing). When the count reaches 0 the group is
// freed. Null arguments do nothing.
TARVO_DB_API void AttrGrpLeave(YcTtAttrGrpBackPtr* group, JsTtAttrGrp* member);
