// Reference maps over keyed core lists: values of one size stored under a
// {base, element} pair, with a two-level iteration.
#include "query/RefMap.h"

#include <cstring>

#include "table/TopoErr.h"

namespace {

constexpr int kListSize = 5;
constexpr int kListGrow = 5;

// The map's outer list, or null (logged) when it is not one.
bool OuterOk(const JsListObj* map) {
  // The outer list holds pointers to inner lists, and its extra field carries the value size in
  // bytes, which is therefore at least 1.
  if (map->kind != 0 || map->elemSize != static_cast<int>(sizeof(JsListObj*)) || map->extra < 1) {
    JkListSizeError();
    return false;
  }
  return true;
}

// The inner list of base, null when absent (or the map is damaged).
JsListObj* InnerOf(const JsListObj* map, int base) {
  JsListObj* inner = nullptr;
  // Null stands for a missing base as well as a damaged map, so a caller that would create the
  // list must check OuterOk itself.
  if (base < 0 || !OuterOk(map) || JkListGet(map, base, &inner) != 0) return nullptr;
  return inner;
}

bool InnerOk(const JsListObj* map, const JsListObj* inner) {
  // Values are copied by the inner list's element size, so a mismatch with the map's value size
  // would read or write the wrong number of bytes.
  if (inner->elemSize != map->extra) {
    JkListSizeError();
    return false;
  }
  return true;
}

// Deletes an inner list and the base's outer entry.
int DropBase(JsListObj* map, int base, JsListObj* inner) {
  // The outer entry is removed even if deleting the inner list fails; either failure shows in the
  // status.
  int st = JkListDel(&inner);
  if (JkListDelElem(map, base, base) != 0) st = 1;
  return st;
}

}  // namespace

int JkRefMapMk(int valSize, JsListObj** map) {
  if (!map) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkRefMapMk");
  *map = nullptr;
  if (valSize < 1) return 1;
  JsListObj* m = nullptr;
  if (JkListMk(0, static_cast<int>(sizeof(JsListObj*)), kListSize, kListGrow, 0, &m) != 0) return 1;
  // The map takes over this field for the value size, so a new list must arrive with it unused.
  if (m->extra != 0) {
    JkListDel(&m);
    return 1;
  }
  m->extra = valSize;
  *map = m;
  return 0;
}

int JkRefMapDel(JsListObj** map) {
  if (!map) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkRefMapDel");
  if (*map && !OuterOk(*map)) return 1;
  return JkListOfListDel(map);
}

int JkRefMapDelBase(JsListObj* map, int base) {
  if (!map || base < 0 || !OuterOk(map)) return 1;
  JsListObj* inner = nullptr;
  if (JkListGet(map, base, &inner) != 0) return 1;
  return DropBase(map, base, inner);
}

int JkRefMapDelElem(JsListObj* map, const JsXRef2* key) {
  if (!map || !key || key->a < 0 || key->b < 0 || !OuterOk(map)) return 1;
  JsListObj* inner = nullptr;
  if (JkListGet(map, key->a, &inner) != 0) return 1;
  if (inner) {
    if (!InnerOk(map, inner)) return 1;
    if (JkListDelElem(inner, key->b, key->b) != 0) return 1;
    // A base lives only as long as it has elements: deleting {3, 1} when it is the sole element of
    // base 3 also removes base 3.
    if (inner->count > 0) return 0;
  }
  return DropBase(map, key->a, inner);
}

int JkRefMapContainsBase(JsListObj* map, int base) {
  if (!map) return 0;
  JsListObj* inner = InnerOf(map, base);
  // A base whose list is null or empty counts as absent.
  return inner && inner->count > 0 ? 1 : 0;
}

// The value has no type or size here: the caller must point to at least as many bytes as the value
// size given to JkRefMapMk.
int JkRefMapSetUnsafe(JsListObj* map, const JsXRef2* key, const void* value) {
  if (!map || !key || !value) return 1;
  if (key->a < 0 || key->b < 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkRefMapSetUnsafe");
  JsListObj* inner = InnerOf(map, key->a);
  // Keeps a damaged map, for which InnerOf also gave null, from receiving a new list.
  if (!OuterOk(map)) return 1;
  if (!inner) {
    // An absent base, or an entry left without a list: a new inner list.
    if (JkListMk(0, map->extra, kListSize, kListGrow, 0, &inner) != 0) return 1;
    if (JkListSet(map, key->a, &inner) != 0) {
      // The map did not take the new list, so it is deleted here.
      JkListDel(&inner);
      return 1;
    }
  } else if (!InnerOk(map, inner)) {
    return 1;
  }
  return JkListSet(inner, key->b, value) != 0 ? 1 : 0;
}

// The caller's buffer must have room for one value of the map's size.
int JkRefMapGet(JsListObj* map, const JsXRef2* key, void* out) {
  if (!map || !key || !out) return 1;
  JsListObj* inner = InnerOf(map, key->a);
  if (!inner || key->b < 0 || !InnerOk(map, inner)) return 1;
  return JkListGet(inner, key->b, out) != 0 ? 1 : 0;
}

int JkRefMapGetPtr(JsListObj* map, const JsXRef2* key, void** out) {
  if (!out) return 1;
  *out = nullptr;
  if (!map || !key) return 1;
  JsListObj* inner = InnerOf(map, key->a);
  if (!inner || !InnerOk(map, inner)) return 1;
  if (key->b < 0) return 1;
  void* p = nullptr;
  int st = JkListGetPtr(inner, key->b, &p);
  if (st == 0) *out = p;
  return st;
}

int JkRefMapItrInit(JsListObj* map, int mode, JsListItr* outer, JsListItr* inner) {
  if (!outer || !inner || mode != JK_REF_ITR_FWD) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkRefMapItrInit");
  if (map && !OuterOk(map)) return 1;
  if (JkListItrInit2(map, mode, outer) != 0) return 1;
  // An inner iterator without a list tells JkRefMapItrPtr to fetch the first outer entry. A null
  // map is accepted and ends the iteration at the first step.
  return JkListItrInit2(nullptr, mode, inner);
}

int JkRefMapItrPtr(JsListItr* outer, JsListItr* inner, JsXRef2* key, void** out) {
  if (out) *out = nullptr;
  if (!outer || !inner || !out) {
    if (key) *key = {-1, -1};
    return 1;
  }
  if (!outer->list) {
    if (key) *key = {-1, -1};
    return kJkListItrEnd;
  }
  // Takes the next outer entry and puts the inner iterator on its list.
  auto nextOuter = [&]() {
    JsListObj* list = nullptr;
    int st = JkListItr(outer, &list);
    if (st != 0) return st;
    return JkListItrInit2(list, JK_REF_ITR_FWD, inner);
  };
  int st = 0;
  if (!inner->list) {
    st = nextOuter();
    if (st != 0) {
      if (key) *key = {-1, -1};
      return st;
    }
  }
  void* p = nullptr;
  st = JkListItrPtr(inner, &p);
  // Entries whose list is null or empty are passed over.
  while (st < 0) {
    // The end of the outer list, or an error in it, becomes the result.
    int os = nextOuter();
    if (os != 0) {
      st = os;
      break;
    }
    st = JkListItrPtr(inner, &p);
  }
  if (key) *key = {outer->pos, inner->pos};
  if (st == 0) *out = p;
  return st;
}

int JkRefMapItr(JsListItr* outer, JsListItr* inner, JsXRef2* key, void* out) {
  void* p = nullptr;
  int st = JkRefMapItrPtr(outer, inner, key, &p);
  if (st != 0) return st;
  if (!out || !inner->list) return 1;
  // Copies one value out, so unlike JkRefMapItrPtr the caller gets no pointer into the map.
  std::memcpy(out, p, static_cast<size_t>(inner->list->elemSize));
  return 0;
}
