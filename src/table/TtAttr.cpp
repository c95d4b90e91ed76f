// Entity attributes: the base attribute kind and the ring operations on an
// entity record's attribute ring.
#include "table/TtAttr.h"

#include <cstring>

#include "core/JkMem.h"
#include "table/TopoErr.h"

const JsTtAttrClass JgTtAttrClassBase = {sizeof(JsTtAttr), nullptr, JkTtAttrSplit, JkTtAttrCopy, JkTtAttrDel};

void JkTtAttrInit(JsTtAttr* attr, int owner, int type, int id) {
  attr->cls = &JgTtAttrClassBase;
  attr->next = attr;
  attr->prev = attr;
  attr->id = id;
  attr->owner = owner;
  attr->type = type;
}

JsTtAttr* JkTtAttr(int owner, int type, int id) {
  JsTtAttr* attr = nullptr;
  if (JkMemAlloc(sizeof(JsTtAttr), &attr) != 0) return nullptr;
  JkTtAttrInit(attr, owner, type, id);
  return attr;
}

int JkTtAttrUnInit(JsTtAttr*) { return 0; }

int JkTtAttrDel(JsTtAttr** attr) {
  if (!attr || !*attr) return 0;
  if (JkTtAttrUnInit(*attr) != 0) return 1;
  JkMemFree(attr);
  return 0;
}

int JkTtAttrDup(JsTtAttr* attr, JsTtAttr** out) {
  if (out) *out = nullptr;
  if (!attr || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTtAttrDup");
  size_t size = attr->cls ? attr->cls->size : sizeof(JsTtAttr);
  if (size < sizeof(JsTtAttr)) size = sizeof(JsTtAttr);
  JsTtAttr* copy = nullptr;
  if (JkMemDup(size, attr, &copy) != 0) return 1;
  copy->next = copy;
  copy->prev = copy;
  *out = copy;
  return 0;
}

int JkTtAttrCopy(JsTtAttr* attr, JsTtEntBase* ent) {
  if (!attr || !ent) return 0;
  JsTtAttr* copy = nullptr;
  if (JkTtAttrDup(attr, &copy) != 0) return 1;
  return TtBaseAddAttr(ent, copy);
}

int JkTtAttrSplit(JsTtAttr* attr, JsListObj* entities) {
  if (!attr || !entities || entities->count == 0) return 0;
  for (int i = 0; i < entities->count; ++i) {
    JsTtEntBase* ent = nullptr;
    if (entities->elemSize != static_cast<int>(sizeof(ent))) return JkListSizeError();
    if (JkListGet(entities, i, &ent) != 0) return 1;
    if (!ent) continue;
    if (JkTtAttrCopy(attr, ent) != 0) return 1;
  }
  return 0;
}

int TtBaseAddAttr(JsTtEntBase* ent, JsTtAttr* attr) {
  if (!ent) return TopoErrLog(TOPO_ERR_BAD_ARG, "TtBaseAddAttr");
  if (!attr) return 0;
  JsTtAttr* head = ent->attrs;
  if (!head) {
    attr->next = attr;
    attr->prev = attr;
    ent->attrs = attr;
    return 0;
  }
  attr->prev = head;
  attr->next = head->next;
  head->next->prev = attr;
  head->next = attr;
  return 0;
}

JsTtAttr* TtBaseGetAttr(JsTtEntBase* ent, int owner, int type) {
  if (!ent || !ent->attrs) return nullptr;
  JsTtAttr* a = ent->attrs;
  do {
    if (a->owner == owner && (type == 0 || a->type == type)) return a;
    a = a->next;
  } while (a != ent->attrs);
  return nullptr;
}

int TtBaseKillAttr(JsTtEntBase* ent, JsTtAttr* attr) {
  if (!attr) return 0;
  JsTtAttr* next = attr->next;
  bool alone = next == attr;
  attr->prev->next = attr->next;
  attr->next->prev = attr->prev;
  attr->next = attr;
  attr->prev = attr;
  if (ent && ent->attrs == attr) ent->attrs = alone ? nullptr : next;
  int (*del)(JsTtAttr**) = attr->cls && attr->cls->del ? attr->cls->del : JkTtAttrDel;
  return del(&attr);
}

int TtBaseKillAttrAll(JsTtEntBase* ent) {
  if (!ent) return 0;
  while (ent->attrs) {
    int st = TtBaseKillAttr(ent, ent->attrs);
    if (st != 0) return st;
  }
  return 0;
}
