// Entity attributes: the base attribute kind and the ring operations on an
// entity record's attribute ring, with the handler loops that make the
// attributes follow an entity through splits, merges and copies.
#include "table/TtAttr.h"

#include <cstring>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "table/TopoErr.h"

namespace {

// Element i of a list of pointers (entities or attributes), with the size test.
template <class T>
int PtrAt(JsListObj* list, int i, T** out) {
  *out = nullptr;
  if (list->elemSize != static_cast<int>(sizeof(T*))) return JkListSizeError();
  return JkListGet(list, i, out);
}

// A list of entity pointers without ent: the list itself when ent is not in
// it, else a copy (*owned) with every ent taken out.
int ListWithout(JsListObj* entities, JsTtEntBase* ent, JsListObj** use, JsListObj** owned) {
  *use = entities;
  *owned = nullptr;
  for (int i = 0; i < entities->count; ++i) {
    JsTtEntBase* e = nullptr;
    if (int st = PtrAt(entities, i, &e)) return st;
    if (e != ent) continue;
    if (int st = JkListCopy(entities, owned)) return st;
    if (int st = JkListDelVal(*owned, &ent)) {
      JkListDel(owned);
      return st;
    }
    *use = *owned;
    return 0;
  }
  return 0;
}

// Runs fn on every attribute of ent's ring from the head; the first non-zero
// status ends the walk. The next attribute is taken before fn runs.
template <class Fn>
int EachAttr(JsTtEntBase* ent, Fn fn) {
  JsTtAttr* head = ent->attrs;
  if (!head) return 0;
  JsTtAttr* a = head;
  do {
    JsTtAttr* next = a->next;
    if (int st = fn(a)) return st;
    a = next;
  } while (a != head);
  return 0;
}

const JsTtAttrClass* ClassOf(const JsTtAttr* attr) { return attr->cls ? attr->cls : &JgTtAttrClassBase; }

}  // namespace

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
    if (PtrAt(entities, i, &ent) != 0) return 1;
    if (!ent) continue;
    if (JkTtAttrCopy(attr, ent) != 0) return 1;
  }
  return 0;
}

int JkTtAttrMerge(JsListObj* attrs, JsTtEntBase* ent) {
  if (!attrs || attrs->count == 0) return 0;
  for (int i = 0; i < attrs->count; ++i) {
    JsTtAttr* attr = nullptr;
    if (PtrAt(attrs, i, &attr) != 0) return 1;
    if (!attr || !ent) continue;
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

JsTtAttr* JkTtAttrNext(JsTtEntBase* ent, JsTtAttr* cur) {
  if (!ent || !cur || !ent->attrs) return nullptr;
  for (JsTtAttr* a = cur->next; a != ent->attrs && a != cur; a = a->next)
    if (a->owner == cur->owner || a->type == cur->type) return a;
  return nullptr;
}

int TtBaseHasAttr(JsTtEntBase* ent, JsTtAttr* attr) {
  if (!ent || !attr) return 0;
  int found = 0;
  EachAttr(ent, [&](JsTtAttr* a) { return found = a == attr ? 1 : 0; });
  return found;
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
  int (*del)(JsTtAttr**) = ClassOf(attr)->del ? ClassOf(attr)->del : JkTtAttrDel;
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

int TtBaseMoveAttr(JsTtEntBase* src, JsTtEntBase* dest) {
  if (!src || !dest || src == dest || !src->attrs) return 0;
  JsTtAttr* first = src->attrs;
  src->attrs = nullptr;
  JsTtAttr* head = dest->attrs;
  if (!head) {
    dest->attrs = first;
    return 0;
  }
  JsTtAttr* last = first->prev;
  head->prev->next = first;
  first->prev = head->prev;
  last->next = head;
  head->prev = last;
  return 0;
}

int TtBaseCopyAttr(JsTtEntBase* src, JsTtEntBase* dest) {
  if (!src || !dest || src == dest) return 0;
  return EachAttr(src, [dest](JsTtAttr* a) {
    const JsTtAttrClass* cls = ClassOf(a);
    return cls->copy ? cls->copy(a, dest) : JkTtAttrCopy(a, dest);
  });
}

int TtBaseSplitAttr(JsTtEntBase* ent, JsListObj* entities) {
  if (!ent || !entities) return 0;
  JsListObj* use = nullptr;
  JsListObj* owned = nullptr;
  if (int st = ListWithout(entities, ent, &use, &owned)) return st;
  int st = EachAttr(ent, [use](JsTtAttr* a) {
    const JsTtAttrClass* cls = ClassOf(a);
    return cls->split ? cls->split(a, use) : JkTtAttrSplit(a, use);
  });
  JkListDel(&owned);
  return st;
}

int TtBaseMergeAttr(JsListObj* entities, JsTtEntBase* dest) {
  if (JgFtrVersion < 2100 || !dest || !entities) return 0;
  JsListObj* use = nullptr;
  JsListObj* owned = nullptr;
  if (int st = ListWithout(entities, dest, &use, &owned)) return st;
  int st = 0;
  JsTtEntBase* src = nullptr;
  if (use->count == 1 && !dest->attrs && (st = PtrAt(use, 0, &src)) == 0 && src) st = TtBaseCopyAttr(src, dest);
  JkListDel(&owned);
  return st;
}
