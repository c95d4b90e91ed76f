// Attribute groups: members join a shared group when they are made (by the
// host, or by the copy and split handlers as their entity is copied or split)
// and leave it when they are released; the last one out frees the group.
#include "table/TtAttrGrp.h"

#include <new>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "table/TopoErr.h"

namespace {

int SplitHandler(JsTtAttr* attr, JsListObj* entities) { return static_cast<JsTtAttrGrp*>(attr)->splitTo(entities); }

int CopyHandler(JsTtAttr* attr, JsTtEntBase* ent) { return static_cast<JsTtAttrGrp*>(attr)->copyTo(ent); }

}  // namespace

const JsTtAttrClass JgTtAttrClassGrp = {sizeof(JsTtAttrGrp), nullptr, SplitHandler, CopyHandler, AttrGrpRelease};

JsTtAttrGrp::JsTtAttrGrp(int identifier, JeTtAttrOwner owner, JeTtAttrType type, YcTtAttrGrpBackPtr* grp)
    : group(nullptr) {
  JkTtAttrInit(this, owner, type, identifier);
  cls = &JgTtAttrClassGrp;
  if (!grp) return;
  try {
    if (!grp->members.insert(this).second) return;
  } catch (...) {
    // A constructor has no status: the member stays outside the group
    // (group null), which JkTtAttrGrpNew logs and answers as its failure.
    return;
  }
  ++grp->count;
  group = grp;
}

JsTtAttrGrp::~JsTtAttrGrp() {
  JkTtAttrUnInit(this);
  AttrGrpLeave(group, this);
  group = nullptr;
}

int JsTtAttrGrp::copyTo(JsTtEntBase* entity) {
  if (!entity) return 0;
  JsTtAttrGrp* m = JkTtAttrGrpNew(id, owner, type, group);
  if (!m) return 1;
  return TtBaseAddAttr(entity, m);
}

int JsTtAttrGrp::splitTo(JsListObj* entities) {
  if (!entities || entities->elemSize != static_cast<int>(sizeof(JsTtEntBase*))) return 0;
  for (int i = 0; i < entities->count; ++i) {
    JsTtEntBase* ent = nullptr;
    if (JkListGet(entities, i, &ent) != 0 || !ent) continue;
    if (int st = copyTo(ent)) return st;
  }
  return 0;
}

int JkTtAttrGrpMk(YcTtAttrGrpBackPtr** out) {
  if (!out) return 1;
  *out = nullptr;
  YcTtAttrGrpBackPtr* g = nullptr;
  if (JkMemAlloc(sizeof(YcTtAttrGrpBackPtr), &g) != 0) return 1;
  *out = new (g) YcTtAttrGrpBackPtr{0, {}};
  return 0;
}

JsTtAttrGrp* JkTtAttrGrpNew(int identifier, JeTtAttrOwner owner, JeTtAttrType type, YcTtAttrGrpBackPtr* group) {
  if (!group) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "JkTtAttrGrpNew");
    return nullptr;
  }
  JsTtAttrGrp* m = nullptr;
  if (JkMemAlloc(sizeof(JsTtAttrGrp), &m) != 0) return nullptr;
  new (m) JsTtAttrGrp(identifier, owner, type, group);
  if (!m->group) {
    m->~JsTtAttrGrp();
    JkMemFree(&m);
    TopoErrLog(TOPO_ERR_NO_MEMORY, "JkTtAttrGrpNew");
    return nullptr;
  }
  return m;
}

int AttrGrpRelease(JsTtAttr** member) {
  if (!member || !*member) return 0;
  JsTtAttrGrp* m = static_cast<JsTtAttrGrp*>(*member);
  // The destructor un-initialises and leaves the group, once.
  m->~JsTtAttrGrp();
  JkMemFree(member);
  return 0;
}

void AttrGrpLeave(YcTtAttrGrpBackPtr* group, JsTtAttrGrp* member) {
  if (!group || !member) return;
  if (group->members.erase(member) == 0) return;
  if (--group->count > 0) return;
  group->~YcTtAttrGrpBackPtr();
  JkMemFree(&group);
}
