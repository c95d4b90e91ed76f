// Groups (rings through the header links) and the growable lists the
// manager fills for callers.
#include "om/OmGrp.h"

#include <cstdio>
#include <cstring>

#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "om/OmStore.h"

namespace {

JsObjBin* ActiveBin() { return OmStoreBin(nullptr, nullptr); }

JsOmObj* Need(JsObjBin* b, int idx, const char* what) {
  JsOmObj* o = OmStoreFind(b, idx);
  if (!o) {
    char t[80];
    std::snprintf(t, sizeof(t), "%s: index %d", what, idx);
    OmStoreErr(kOmErrNoObject, t);
  }
  return o;
}

int LastOf(JsObjBin* b, int first, int* last) {
  JkVector<int> m;
  if (OmStoreRingMembers(b, first, &m) != 0) return 1;
  *last = m.empty() ? -1 : m.back();
  return 0;
}

// Links m (not in any group) after `after` in the ring whose first is first.
int LinkAfter(JsObjDoc* d, JsObjBin* b, int first, int after, JsOmObj* m) {
  JsOmObj* a = Need(b, after, "group insert");
  if (!a) return 1;
  JsOmObj* n = a->grpNext >= 1 ? OmStoreFind(b, a->grpNext) : nullptr;
  if (OmStoreTouch(d, a) || OmStoreTouch(d, m) || (n && OmStoreTouch(d, n))) return 1;
  m->grpPrev = after;
  m->grpNext = n ? n->index : -1;
  m->grpHead = first;
  a->grpNext = m->index;
  if (n) n->grpPrev = m->index;
  return 0;
}

int Append(JsObjDoc* d, JsObjBin* b, int first, JsOmObj* m) {
  JsOmObj* f = Need(b, first, "group");
  if (!f) return 1;
  if (m->index == first) return 0;
  int last = -1;
  if (LastOf(b, first, &last) != 0) return 1;
  return LinkAfter(d, b, first, last, m);
}

int Start(JsObjDoc* d, JsOmObj* m) {
  if (OmStoreTouch(d, m)) return 1;
  m->grpHead = m->index;
  m->grpPrev = -1;
  m->grpNext = -1;
  return 0;
}

int Unlink(JsObjDoc* d, JsObjBin* b, JsOmObj* o) {
  if (o->grpHead < 1 && o->grpNext < 1 && o->grpPrev < 1) return 0;
  JsOmObj* p = o->grpPrev >= 1 ? OmStoreFind(b, o->grpPrev) : nullptr;
  JsOmObj* n = o->grpNext >= 1 ? OmStoreFind(b, o->grpNext) : nullptr;
  bool first = (o->grpHead == o->index) || !p;
  JkVector<int> rest;
  if (first && n && OmStoreRingMembers(b, n->index, &rest) != 0) return 1;
  if (OmStoreTouch(d, o) || (p && OmStoreTouch(d, p)) || (n && OmStoreTouch(d, n))) return 1;
  for (int i : rest)
    if (OmStoreTouch(d, OmStoreFind(b, i))) return 1;
  if (p) p->grpNext = n ? n->index : -1;
  if (n) n->grpPrev = p ? p->index : -1;
  if (first && n) {
    for (int i : rest) OmStoreFind(b, i)->grpHead = n->index;
    // The group's flag is its first member's: the next one takes it over.
    if (o->isGroup) {
      n->isGroup = 1;
      o->isGroup = 0;
    }
  }
  o->grpHead = -1;
  o->grpNext = -1;
  o->grpPrev = -1;
  return 0;
}

int AddToField(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* owner, JsObjHandle* member, int* field, int pos) {
  if (!member || !field) return OmStoreErr(kOmErrBadArg, "OmDocGrpAddTo");
  JsObjDoc* d = OmStoreDoc(doc);
  JsObjBin* b = OmStoreBin(d, bin);
  JsOmObj* m = Need(b, member->idx, "group member");
  if (!m) return 1;
  member->obj = m;
  if (*field >= 1 && !OmStoreFind(b, *field)) return OmStoreErr(kOmErrNoObject, "group field names no object");
  if (*field >= 1 && m->grpHead == *field) return 0;  // already a member
  if (Unlink(d, b, m) != 0) return 1;
  if (owner && owner->idx >= 1) {
    // Unlink images m only when it was in a group; the owner word must be in
    // the image too.
    if (OmStoreTouch(d, m)) return 1;
    m->owner = owner->idx;
  }
  if (*field < 1) {
    if (Start(d, m) != 0) return 1;
    *field = m->index;
    return 0;
  }
  if (pos >= 1) {
    JkVector<int> mem;
    if (OmStoreRingMembers(b, *field, &mem) != 0) return 1;
    if (pos == 1) {
      // A new first member: the field moves to it.
      int old = *field;
      JkVector<int> all = mem;
      if (Start(d, m) != 0) return 1;
      JsOmObj* f = OmStoreFind(b, old);
      if (OmStoreTouch(d, f)) return 1;
      m->grpNext = old;
      f->grpPrev = m->index;
      if (f->isGroup) {  // the flag goes with the first place
        m->isGroup = 1;
        f->isGroup = 0;
      }
      for (int i : all) {
        JsOmObj* x = OmStoreFind(b, i);
        if (OmStoreTouch(d, x)) return 1;
        x->grpHead = m->index;
      }
      *field = m->index;
      return 0;
    }
    if (static_cast<size_t>(pos) <= mem.size()) return LinkAfter(d, b, *field, mem[static_cast<size_t>(pos) - 2], m);
  }
  return Append(d, b, *field, m);
}

int RemoveFrom(JsObjBin* b, JsObjDoc* d, int member, int* field, bool del) {
  if (!field) return OmStoreErr(kOmErrBadArg, "group field");
  JsOmObj* m = Need(b, member, "group member");
  if (!m) return 1;
  if (*field >= 1 && m->grpHead != *field && member != *field)
    return OmStoreErr(kOmErrNotGroup, "member of another group");
  int next = m->grpNext;
  bool wasFirst = (member == *field);
  if (Unlink(d, b, m) != 0) return 1;
  if (wasFirst) *field = next >= 1 ? next : -1;
  if (del) {
    JsObjHandle h{member, m, 0};
    return OmDocObjDel(d, b, &h);
  }
  return 0;
}

int ListOut(const JkVector<int>& v, int* count, int** out) {
  *count = 0;
  *out = nullptr;
  if (v.empty()) return 0;
  int* a = nullptr;
  if (JkMemAlloc(sizeof(int) * v.size(), &a) != 0) return 1;
  std::memcpy(a, v.data(), sizeof(int) * v.size());
  *out = a;
  *count = static_cast<int>(v.size());
  return 0;
}

int MemberUid(JsOmObj* o, JsUid* uid) {
  *uid = o->uid;
  OmClassEntry* e = OmClassAt(o->classId);
  if (e && e->methods[kOmMethodUid]) {
    JsObjMsg q;
    JsObjMsgInit(&q, kOmMethodUid);
    q.arg2 = reinterpret_cast<uintptr_t>(uid);
    JsObjHandle h{o->index, o, 0};
    return e->methods[kOmMethodUid](&h, &q);
  }
  return 0;
}

}  // namespace

// Runs the group change op that unlinks before it links: with undo on, an
// image that cannot be had halfway takes back what had changed already.
template <class F>
static int Guarded(const char* op, JsObjDoc* doc, F&& change) {
  JsObjDoc* d = OmStoreDoc(doc);
  int32_t prevMark = -1;
  int32_t mark = OmStoreXnMark(d, &prevMark);
  int st = 1;
  try {
    st = change();
  } catch (...) {
    st = OmCatch(op);
  }
  OmStoreXnMarkEnd(d, mark, prevMark, st != 0);
  return st;
}

// The member leaves the group held in *field of the active bin (and is
// deleted with del): the body of OmGrpDelFrom and OmGrpRmFrom.
static int RemoveActive(const char* op, int member, int* field, bool del) {
  try {
    return RemoveFrom(ActiveBin(), OmStoreDoc(nullptr), member, field, del);
  } catch (...) {
    return OmCatch(op);
  }
}

int OmGrpUnlinkObj(JsObjDoc* doc, JsObjBin* bin, JsOmObj* o) {
  if (!o) return 1;
  return Unlink(OmStoreDoc(doc), OmStoreBin(doc, bin), o);
}

int OmDocGrpAddTo(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* owner, JsObjHandle* member, int* field) {
  return Guarded("OmDocGrpAddTo", doc, [&] { return AddToField(doc, bin, owner, member, field, -1); });
}

int OmDocGrpAddTo(JsObjHandle* owner, JsObjHandle* member, int* field) {
  return OmDocGrpAddTo(nullptr, nullptr, owner, member, field);
}

int OmDocGrpAddToLoc(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* owner, JsObjHandle* member, int* field, int pos) {
  return Guarded("OmDocGrpAddToLoc", doc, [&] { return AddToField(doc, bin, owner, member, field, pos); });
}

int OmDocGrpIns(JsObjDoc* doc, JsObjBin* bin, int group, JsObjHandle* obj, int at) {
  if (!obj) return OmStoreErr(kOmErrBadArg, "OmDocGrpIns");
  return Guarded("OmDocGrpIns", doc, [&]() -> int {
    JsObjDoc* d = OmStoreDoc(doc);
    JsObjBin* b = OmStoreBin(d, bin);
    if (group < 1) return OmStoreErr(kOmErrNotGroup, "OmDocGrpIns: no group");
    if (!Need(b, group, "group")) return 1;
    JsOmObj* m = Need(b, obj->idx, "group member");
    if (!m) return 1;
    obj->obj = m;
    if (m->index == group) return 0;
    // The position is checked before the object leaves its ring, so a bad
    // one changes nothing.
    if (at >= 1) {
      JsOmObj* a = Need(b, at, "group position");
      if (!a) return 1;
      if (a->grpHead != group && at != group) return OmStoreErr(kOmErrNotGroup, "position outside the group");
      if (at == m->index) return OmStoreErr(kOmErrBadArg, "OmDocGrpIns: object placed after itself");
    }
    if (Unlink(d, b, m) != 0) return 1;
    if (at >= 1) return LinkAfter(d, b, group, at, m);
    return Append(d, b, group, m);
  });
}

int OmDocGrpIns(JsObjDoc* doc, JsObjBin* bin, int group, int obj, int at) {
  JsObjHandle h{obj, nullptr, 0};
  return OmDocGrpIns(doc, bin, group, &h, at);
}

int OmGrpInsIdx(int group, int obj, int at) { return OmDocGrpIns(nullptr, nullptr, group, obj, at); }
int OmGrpAppend(int group, int obj) { return OmDocGrpIns(nullptr, nullptr, group, obj, -2); }

int OmDocGrpList(JsObjDoc* doc, JsObjBin* bin, int group, int* count, int** members) {
  if (!count || !members) return OmStoreErr(kOmErrBadArg, "OmDocGrpList");
  *count = 0;
  *members = nullptr;
  if (group < 1) return 0;
  try {
    JsObjBin* b = OmStoreBin(OmStoreDoc(doc), bin);
    if (!Need(b, group, "group")) return 1;
    JkVector<int> v;
    if (OmStoreRingMembers(b, group, &v) != 0) return 1;
    return ListOut(v, count, members);
  } catch (...) {
    return OmCatch("OmDocGrpList");
  }
}

int OmGrpListByClass(int group, int cls, int* count, int** members) {
  if (!count || !members) return OmStoreErr(kOmErrBadArg, "OmGrpListByClass");
  *count = 0;
  *members = nullptr;
  if (group < 1) return 0;
  try {
    JsObjBin* b = ActiveBin();
    if (!Need(b, group, "group")) return 1;
    JkVector<int> v, w;
    if (OmStoreRingMembers(b, group, &v) != 0) return 1;
    for (int i : v)
      if (OmStoreFind(b, i)->classId == cls) w.push_back(i);
    return ListOut(w, count, members);
  } catch (...) {
    return OmCatch("OmGrpListByClass");
  }
}

int OmDocGrpRem(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h) {
  if (!h) return OmStoreErr(kOmErrBadArg, "OmDocGrpRem");
  try {
    JsObjDoc* d = OmStoreDoc(doc);
    JsObjBin* b = OmStoreBin(d, bin);
    JsOmObj* o = Need(b, h->idx, "OmDocGrpRem");
    if (!o) return 1;
    h->obj = o;
    return Unlink(d, b, o);
  } catch (...) {
    return OmCatch("OmDocGrpRem");
  }
}

int OmDocGrpRemForBackup(void*, intptr_t, JsObjHandle* h) { return OmDocGrpRem(nullptr, nullptr, h); }

int OmGrpRemIdx(int index) {
  JsObjHandle h{index, nullptr, 0};
  return OmDocGrpRem(nullptr, nullptr, &h);
}

int OmGrpDelFrom(JsObjHandle*, JsObjHandle* member, int* field) {
  if (!member) return OmStoreErr(kOmErrBadArg, "OmGrpDelFrom");
  return RemoveActive("OmGrpDelFrom", member->idx, field, true);
}
int OmGrpDelFrom(void*, int member, int* field) { return RemoveActive("OmGrpDelFrom", member, field, true); }
int OmGrpRmFrom(JsObjHandle*, JsObjHandle* member, int* field) {
  if (!member) return OmStoreErr(kOmErrBadArg, "OmGrpRmFrom");
  return RemoveActive("OmGrpRmFrom", member->idx, field, false);
}
int OmGrpRmFrom(void*, int member, int* field) { return RemoveActive("OmGrpRmFrom", member, field, false); }

int OmBinGrpGetFirst(JsObjBin* bin, int group) {
  if (group < 1) return kOmNoIdx;
  return OmStoreFind(OmStoreBin(nullptr, bin), group) ? group : kOmNoIdx;
}

int OmBinGrpHasObj(JsObjBin* bin, int group) { return OmBinGrpGetFirst(bin, group) >= 1 ? 1 : 0; }

int OmGrpCntIdx(int group, int* count) {
  if (!count) return OmStoreErr(kOmErrBadArg, "OmGrpCntIdx");
  *count = 0;
  if (group < 1) return 0;
  try {
    JsObjBin* b = ActiveBin();
    if (!Need(b, group, "group")) return 1;
    JkVector<int> v;
    if (OmStoreRingMembers(b, group, &v) != 0) return 1;
    *count = static_cast<int>(v.size());
    return 0;
  } catch (...) {
    return OmCatch("OmGrpCntIdx");
  }
}

int OmBinGrpCnt(JsObjBin* bin, JsObjHandle* group, int* count) {
  if (!group || !count) return OmStoreErr(kOmErrBadArg, "OmBinGrpCnt");
  *count = 0;
  if (group->idx < 1) return 0;
  try {
    JsObjBin* b = OmStoreBin(nullptr, bin);
    if (!Need(b, group->idx, "group")) return 1;
    JkVector<int> v;
    if (OmStoreRingMembers(b, group->idx, &v) != 0) return 1;
    *count = static_cast<int>(v.size());
    return 0;
  } catch (...) {
    return OmCatch("OmBinGrpCnt");
  }
}

int OmDocHeadCreate(JsObjDoc* doc, JsObjBin* bin, int, int, int* out) {
  if (!out) return OmStoreErr(kOmErrBadArg, "OmDocHeadCreate");
  *out = -1;
  JsOmAddHead head{};
  head.reqIdx = -1;
  head.classWord = OmClassWord(15, 0);
  int idx = -1;
  if (OmDocObjAdd(doc, bin, &head, &idx) != 0) return 1;
  JsOmObj* o = OmStoreFind(OmStoreBin(OmStoreDoc(doc), bin), idx);
  o->isGroup = 1;
  o->grpHead = idx;
  *out = idx;
  return 0;
}

int OmDocHeadCreate(JsObjDoc* doc, JsObjBin* bin, int a, int b, JsObjHandle* out) {
  if (!out) return OmStoreErr(kOmErrBadArg, "OmDocHeadCreate");
  *out = JsObjHandle{-1, nullptr, 0};
  int idx = -1;
  if (OmDocHeadCreate(doc, bin, a, b, &idx) != 0) return 1;
  *out = JsObjHandle{idx, OmStoreFind(OmStoreBin(OmStoreDoc(doc), bin), idx), 0};
  return 0;
}

int OmBinGrpCreate(JsObjBin* bin, JsObjHandle* h) {
  if (!h) return OmStoreErr(kOmErrBadArg, "OmBinGrpCreate");
  JsObjBin* b = OmStoreBin(nullptr, bin);
  JsOmObj* o = Need(b, h->idx, "OmBinGrpCreate");
  if (!o) return 1;
  h->obj = o;
  if (OmStoreTouch(OmStoreDoc(nullptr), o) != 0) return 1;
  o->isGroup = 1;
  if (o->grpHead < 1) o->grpHead = o->index;
  return 0;
}

int OmBinObjIsGrp(JsObjBin* bin, JsObjHandle* h, int* flag) {
  if (!h || !flag) return OmStoreErr(kOmErrBadArg, "OmBinObjIsGrp");
  *flag = 0;
  JsOmObj* o = Need(OmStoreBin(nullptr, bin), h->idx, "OmBinObjIsGrp");
  if (!o) return 1;
  h->obj = o;
  *flag = o->isGroup ? 1 : 0;
  return 0;
}

int OmGrpFlag(int index) {
  JsObjHandle h{index, nullptr, 0};
  return OmBinGrpCreate(nullptr, &h);
}

int OmGrpAdd(int head, int index) {
  int f = head;
  JsObjHandle m{index, nullptr, 0};
  return OmDocGrpAddTo(nullptr, nullptr, nullptr, &m, &f);
}

int OmGrpAdd2(int* field, int index) {
  if (!field) return OmStoreErr(kOmErrBadArg, "OmGrpAdd2");
  JsObjHandle m{index, nullptr, 0};
  return OmDocGrpAddTo(nullptr, nullptr, nullptr, &m, field);
}

int OmGrpHead(int index, int* head) {
  if (!head) return OmStoreErr(kOmErrBadArg, "OmGrpHead");
  *head = -1;
  JsOmObj* o = Need(ActiveBin(), index, "OmGrpHead");
  if (!o) return 1;
  *head = o->grpHead;
  return 0;
}

int OmGrpGet(int group, int pos, int* member) {
  if (!member) return OmStoreErr(kOmErrBadArg, "OmGrpGet");
  *member = -1;
  if (group < 1) return OmStoreErr(kOmErrNotGroup, "OmGrpGet: no group");
  try {
    JkVector<int> v;
    if (OmStoreRingMembers(ActiveBin(), group, &v) != 0) return 1;
    if (pos < 1 || static_cast<size_t>(pos) > v.size())
      return OmStoreErr(kOmErrBadArg, "OmGrpGet: position outside the group");
    *member = v[static_cast<size_t>(pos) - 1];
    return 0;
  } catch (...) {
    return OmCatch("OmGrpGet");
  }
}

int OmGrpGet(JsObjHandle* group, int pos, int* member) {
  if (!group) return OmStoreErr(kOmErrBadArg, "OmGrpGet");
  return OmGrpGet(group->idx, pos, member);
}

int OmGrpElemPos(int group, int member, int* pos) {
  if (!pos) return OmStoreErr(kOmErrBadArg, "OmGrpElemPos");
  *pos = 0;
  if (group < 1) return 0;
  try {
    JkVector<int> v;
    if (OmStoreRingMembers(ActiveBin(), group, &v) != 0) return 1;
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i] == member) {
        *pos = static_cast<int>(i) + 1;
        break;
      }
    return 0;
  } catch (...) {
    return OmCatch("OmGrpElemPos");
  }
}

int OmGrpFirst(int group, int* first) {
  if (!first) return OmStoreErr(kOmErrBadArg, "OmGrpFirst");
  *first = OmBinGrpGetFirst(nullptr, group);
  return 0;
}

int OmGrpFirstByClass(int group, int cls, int* first) {
  if (!first) return OmStoreErr(kOmErrBadArg, "OmGrpFirstByClass");
  *first = -1;
  if (group < 1) return 0;
  try {
    JkVector<int> v;
    JsObjBin* b = ActiveBin();
    if (OmStoreRingMembers(b, group, &v) != 0) return 1;
    for (int i : v)
      if (OmStoreFind(b, i)->classId == cls) {
        *first = i;
        break;
      }
    return 0;
  } catch (...) {
    return OmCatch("OmGrpFirstByClass");
  }
}

int OmGrpNext(int index, int* next) {
  if (!next) return OmStoreErr(kOmErrBadArg, "OmGrpNext");
  *next = -1;
  JsOmObj* o = Need(ActiveBin(), index, "OmGrpNext");
  if (!o) return 1;
  *next = (o->grpNext >= 1 && o->grpNext != o->grpHead) ? o->grpNext : -1;
  return 0;
}

int OmGrpNext2(int index, int* next) { return OmGrpNext(index, next); }
int OmGrpNext3(int index, int* next) { return OmGrpNext(index, next); }

int OmGrpPrev(int index, int* prev) {
  if (!prev) return OmStoreErr(kOmErrBadArg, "OmGrpPrev");
  *prev = -1;
  JsOmObj* o = Need(ActiveBin(), index, "OmGrpPrev");
  if (!o) return 1;
  *prev = o->grpPrev >= 1 ? o->grpPrev : -1;
  return 0;
}

int OmGrpLast(int group, int* last) {
  if (!last) return OmStoreErr(kOmErrBadArg, "OmGrpLast");
  *last = -1;
  if (group < 1) return 0;
  try {
    return LastOf(ActiveBin(), group, last);
  } catch (...) {
    return OmCatch("OmGrpLast");
  }
}

int OmObjInGrpIdx(int index, int group, int* result) {
  if (!result) return OmStoreErr(kOmErrBadArg, "OmObjInGrp");
  *result = 0;
  JsOmObj* o = OmStoreFind(ActiveBin(), index);
  if (!o || group < 1) return 0;
  *result = (o->grpHead == group || index == group) ? 1 : 0;
  return 0;
}

int OmObjInGrp(JsObjHandle* h, int group, int* result) {
  if (!h) return OmStoreErr(kOmErrBadArg, "OmObjInGrp");
  return OmObjInGrpIdx(h->idx, group, result);
}

int OmGrpFindUid(int group, const JsUid* uid, int* found) {
  if (!uid || !found) return OmStoreErr(kOmErrBadArg, "OmGrpFindUid");
  *found = -1;
  if (group < 1) return 0;
  try {
    JkVector<int> v;
    JsObjBin* b = ActiveBin();
    if (OmStoreRingMembers(b, group, &v) != 0) return 1;
    for (int i : v) {
      JsUid u{};
      if (MemberUid(OmStoreFind(b, i), &u) != 0) continue;
      if (u.id0 == uid->id0 && u.id1 == uid->id1 && u.seq == uid->seq) {
        *found = i;
        break;
      }
    }
    return 0;
  } catch (...) {
    return OmCatch("OmGrpFindUid");
  }
}

int OmGrpFix(int* field) {
  if (!field) return OmStoreErr(kOmErrBadArg, "OmGrpFix");
  try {
    JsObjDoc* d = OmStoreDoc(nullptr);
    JsObjBin* b = ActiveBin();
    JkVector<int> live;
    long steps = 0;
    for (int i = *field; i >= 1;) {
      JsOmObj* o = OmStoreFind(b, i);
      if (!o) break;  // the ring ends at the first link to a deleted object
      live.push_back(i);
      if (++steps > OmStoreStepMax(b)) return OmStoreErr(kOmErrEndlessGroup, "OmGrpFix");
      i = o->grpNext;
      if (i == *field) break;
    }
    for (size_t k = 0; k < live.size(); ++k) {
      JsOmObj* o = OmStoreFind(b, live[k]);
      int prev = k > 0 ? live[k - 1] : -1;
      int next = k + 1 < live.size() ? live[k + 1] : -1;
      if (o->grpPrev != prev || o->grpNext != next || o->grpHead != live[0]) {
        if (OmStoreTouch(d, o)) return 1;
        o->grpPrev = prev;
        o->grpNext = next;
        o->grpHead = live[0];
      }
    }
    *field = live.empty() ? -1 : live[0];
    return 0;
  } catch (...) {
    return OmCatch("OmGrpFix");
  }
}

// A list header describes its storage: 0 <= count <= capacity, and an array
// whenever the capacity is not 0 (a header with room but no array would have
// the value written through a null pointer).
int OmAddToList(JsOmList* list, int value) {
  if (!list || list->count < 0 || list->capacity < list->count || (list->capacity > 0 && !list->array))
    return OmStoreErr(kOmErrBadArg, "OmAddToList");
  if (list->count == list->capacity) {
    int cap = list->capacity < 8 ? 8 : list->capacity * 2;
    int* a = list->array;
    if (JkMemResize(sizeof(int) * static_cast<size_t>(cap), &a) != 0) return 1;
    list->array = a;
    list->capacity = cap;
  }
  list->array[list->count++] = value;
  return 0;
}

int OmAddToList2(JsOmList* list, int value) { return OmAddToList(list, value); }

int OmAddPtrToList(JsOmPtrList* list, void* p) {
  if (!list || list->count < 0 || list->capacity < list->count || (list->capacity > 0 && !list->array))
    return OmStoreErr(kOmErrBadArg, "OmAddPtrToList");
  if (list->count == list->capacity) {
    int cap = list->capacity < 8 ? 8 : list->capacity * 2;
    void** a = list->array;
    if (JkMemResize(sizeof(void*) * static_cast<size_t>(cap), &a) != 0) return 1;
    list->array = a;
    list->capacity = cap;
  }
  list->array[list->count++] = p;
  return 0;
}
