// Reference sets over a keyed core list of integer sets, one per base.
#include "query/RefSet.h"

#include "query/RefMap.h"
#include "table/TopoErr.h"

namespace {

// Keeps one integer set per base inside a keyed list, so a pair {base, element} is a list index
// plus a member of the set stored there. Lookups pass a guard that turns down a negative base or a
// list of another record size, and additions go through JkRefSetGetEnts, which makes a missing set
// on demand. Each record holds memory of its own, so it is purged before its entry or the whole
// list goes. Pairs come out again by listing a set's members and appending them to a flat list.
constexpr int kSetSize = 5;
constexpr int kSetGrow = 5;
constexpr int kRefsSize = 10;
constexpr int kRefsGrow = 10;

bool SetOk(const JsListObj* set) {
  if (set->elemSize != static_cast<int>(sizeof(JsIntSet))) {
    JkListSizeError();
    return false;
  }
  return true;
}

// The base's integer set in place, null when absent.
JsIntSet* EntsOf(JsListObj* set, int base) {
  JsIntSet* s = nullptr;
  if (!set || base < 0 || !SetOk(set) || JkListGetPtr(set, base, &s) != 0) return nullptr;
  return s;
}

bool Empty(const JsIntSet* s) { return !s->values || s->values->count == 0; }

// Frees the base's integer set and removes its entry.
int DropBase(JsListObj* set, int base, JsIntSet* s) {
  // The purge comes first because s points into the list's own entry, which JkListDelElem removes.
  // The entry goes even when the purge fails.
  int st = JkIntSetPurge(s);
  if (JkListDelElem(set, base, base) != 0) st = 1;
  return st;
}

// Appends {base, member} for each member of s to refs.
int AppendMembers(const JsIntSet* s, int base, JsListObj* refs) {
  JsListObj* keys = nullptr;
  if (JkIntSetKeyList(s, &keys) != 0) return 1;
  JsListItr it{};
  int st = JkListItrInit2(keys, JK_REF_ITR_FWD, &it);
  int32_t member = 0;
  // The iterator's negative end status leaves the loop and becomes 0 below; a positive status, or
  // the 1 of a failed append, becomes 1.
  while (st == 0 && (st = JkListItr(&it, &member)) == 0) {
    const JsXRef2 ref{base, member};
    // Storing at index count extends the list by one, so pairs already in refs stay in front.
    if (JkListSet(refs, refs->count, &ref) != 0) st = 1;
  }
  JkListDel(&keys);
  return st > 0 ? 1 : 0;
}

}  // namespace

int JkRefSetMk(JsListObj* pairs, JsListObj** set) {
  if (!set) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkRefSetMk");
  *set = nullptr;
  int st = JkListMk(0, static_cast<int>(sizeof(JsIntSet)), kSetSize, kSetGrow, 0, set);
  if (st != 0) return st;
  if (!pairs) return 0;
  if (pairs->elemSize != static_cast<int>(sizeof(JsXRef2))) return JkListSizeError();
  JsListItr it{};
  if (JkListItrInit2(pairs, 0, &it) != 0) return 1;
  JsXRef2 ref{};
  while ((st = JkListItr(&it, &ref)) == 0) {
    if (ref.a < 0 || ref.b < 0) continue;
    JsIntSet* s = nullptr;
    if (JkRefSetGetEnts(*set, ref.a, &s) != 0 || JkIntSetAdd(s, ref.b) != 0) return 1;
  }
  return st > 0 ? 1 : 0;
}

int JkRefSetDel(JsListObj** set) {
  if (!set || !*set) return 0;
  if (!SetOk(*set)) return 1;
  int st = 0;
  JsListItr it{};
  int ws = JkListItrInit2(*set, 0, &it);
  JsIntSet* s = nullptr;
  // A failed purge is noted but does not end the walk, so the remaining sets are still freed.
  while (ws == 0 && (ws = JkListItrPtr(&it, &s)) == 0)
    if (JkIntSetPurge(s) != 0) st = 1;
  if (ws > 0) st = 1;
  if (JkListDel(set) != 0) st = 1;
  return st;
}

int JkRefSetDelBase(JsListObj* set, int base) {
  JsIntSet* s = EntsOf(set, base);
  if (!s) return 1;
  return DropBase(set, base, s);
}

int JkRefSetDelRef(JsListObj* set, int base, int element) {
  JsIntSet* s = EntsOf(set, base);
  if (!s) return 1;
  if (JkIntSetDelVal(s, element) != 0) return 1;
  if (!Empty(s)) return 0;
  return DropBase(set, base, s);
}

int JkRefSetContains(JsListObj* set, int base, int element) {
  const JsIntSet* s = EntsOf(set, base);
  return s ? JkIntSetContains(s, element) : 0;
}

int JkRefSetContainsBase(JsListObj* set, int base) {
  const JsIntSet* s = EntsOf(set, base);
  return s && !Empty(s) ? 1 : 0;
}

int JkRefSetAdd(JsListObj* set, int base, int element, int* added) {
  if (added) *added = 0;
  if (base < 0 || element < 0) return 0;
  JsIntSet* s = nullptr;
  if (JkRefSetGetEnts(set, base, &s) != 0) return 1;
  return JkIntSetAdd(s, element, added) != 0 ? 1 : 0;
}

int JkRefSetGetEnts(JsListObj* set, int base, JsIntSet** ents) {
  if (!ents) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkRefSetGetEnts");
  *ents = nullptr;
  if (!set || base < 0 || !SetOk(set)) return 1;
  JsIntSet* s = nullptr;
  if (JkListGetPtr(set, base, &s) != 0) {
    JsIntSet fresh{};
    if (JkIntSetInit(&fresh) != 0 || JkListSet(set, base, &fresh) != 0) return 1;
    // The set was built in a local record, so a second lookup is needed to hand out the address of
    // the list's own record.
    if (JkListGetPtr(set, base, &s) != 0) return 1;
  }
  *ents = s;
  return 0;
}

int JkRefSetGetRefs(JsListObj* set, int base, int mode, JsListObj** refs) {
  if (!refs || mode != JK_REF_ITR_FWD) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkRefSetGetRefs");
  if (!set || set->count == 0) return 0;
  if (!SetOk(set)) return 1;
  if (*refs && (*refs)->elemSize != static_cast<int>(sizeof(JsXRef2))) return JkListSizeError();
  // Non-null only when this call created the list, so the cleanup at the end never deletes a list
  // of the caller's.
  JsListObj* made = nullptr;
  JsListObj* out = *refs;
  if (!out) {
    if (JkListMk(2, static_cast<int>(sizeof(JsXRef2)), kRefsSize, kRefsGrow, 0, &made) != 0) return 1;
    out = made;
  }
  int st = 0;
  if (base >= 0) {
    const JsIntSet* s = EntsOf(set, base);
    if (s && !Empty(s)) st = AppendMembers(s, base, out);
  } else {
    JsListItr it{};
    int ws = JkListItrInit2(set, mode, &it);
    JsIntSet* s = nullptr;
    while (ws == 0 && (ws = JkListItrPtr(&it, &s)) == 0) {
      if (Empty(s)) continue;
      // After a step it.pos is the index of the entry just returned, which is the base.
      if (AppendMembers(s, it.pos, out) != 0) {
        st = 1;
        break;
      }
    }
    if (ws > 0) st = 1;
  }
  if (made) {
    // A caller's own list gets no rollback: it keeps the pairs appended before a failure.
    if (st == 0 && made->count > 0)
      *refs = made;
    else
      JkListDel(&made);
  }
  return st;
}
