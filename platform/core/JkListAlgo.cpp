// Lists: sorting, sorted search, copies, unique append, fill and reversal.
#include <cstring>

#include "core/JkCoreAlert.h"
#include "core/JkList.h"
#include "core/JkListImpl.h"
#include "core/JkMem.h"

using namespace JkListImpl;

namespace {

// Sorts, searches, fills and reverses lists addressed by position, and copies lists of either
// sort. Apart from copying, these calls turn a keyed list away, because moving or adding values
// without their keys would break the pairing of the two blocks. Searching relies on the order that
// sorting with the same comparator leaves, or on an index of positions in that order. Elements are
// moved as raw bytes, so the record size does not matter.
bool ArrayOk(JsListObj* l, const char* who) {
  if (!HeaderOk(l, who)) return false;
  if (!IsArrayKind(l->kind)) {
    JkCoreAlert(kJkCoreListKind, who, l->kind);
    return false;
  }
  return true;
}

}  // namespace

int JkListSort(JsListObj* list, JkListCmpFn cmp) {
  if (!cmp) return JkCoreAlert(kJkCoreListArg, "JkListSort", "null comparator");
  if (!list) return 0;
  if (!ArrayOk(list, "JkListSort")) return 1;
  const int32_t n = list->count;
  if (n < 2) return 0;
  const size_t es = static_cast<size_t>(list->elemSize);
  // Bottom-up merge sort over the raw records (stable; elements of any size
  // are moved with memcpy), alternating between the list and one buffer.
  char* buf = nullptr;
  if (JkMemAlloc(static_cast<size_t>(n) * es, &buf) != 0) return 1;
  char* src = static_cast<char*>(list->data);
  char* dst = buf;
  // Each pass merges sorted runs of width records into runs twice as long; five records need
  // widths 1, 2 and 4. The 64-bit counters keep the doubling from overflowing for large lists.
  for (int64_t width = 1; width < n; width *= 2) {
    for (int64_t lo = 0; lo < n; lo += 2 * width) {
      // Both ends are clipped to n, so the last run may be short or have no partner. With n = 5,
      // width 2 and lo = 4, mid and hi are both 5 and the single record is just copied.
      int64_t mid = lo + width < n ? lo + width : n;
      int64_t hi = lo + 2 * width < n ? lo + 2 * width : n;
      int64_t a = lo, b = mid, o = lo;
      while (a < mid && b < hi) {
        // The right-hand record goes first only when strictly smaller; taking the left one on a
        // tie is what keeps the sort stable.
        if (cmp(src + b * es, src + a * es) < 0)
          std::memcpy(dst + (o++) * es, src + (b++) * es, es);
        else
          std::memcpy(dst + (o++) * es, src + (a++) * es, es);
      }
      if (a < mid) std::memcpy(dst + o * es, src + a * es, static_cast<size_t>(mid - a) * es), o += mid - a;
      if (b < hi) std::memcpy(dst + o * es, src + b * es, static_cast<size_t>(hi - b) * es);
    }
    char* t = src;
    src = dst;
    dst = t;
  }
  // After an odd number of passes the result lies in the buffer: five records take three passes,
  // so they are copied back.
  if (src != list->data) std::memcpy(list->data, src, static_cast<size_t>(n) * es);
  JkMemFree(&buf);
  return 0;
}

int JkListSrch(JsListObj* list, JsListObj* sortIdx, const void* key, JkListCmpFn cmp, int* pos) {
  if (!key || !cmp || !pos) {
    const char* which = !key ? "null key" : !cmp ? "null comparator" : "null result pointer";
    return JkCoreAlert(kJkCoreListArg, "JkListSrch", which);
  }
  *pos = kJkListNoPos;
  if (!list) return 0;
  if (!ArrayOk(list, "JkListSrch")) return 1;
  int32_t n = list->count;
  if (sortIdx) {
    if (!ArrayOk(sortIdx, "JkListSrch")) return 1;
    if (sortIdx->elemSize != static_cast<int32_t>(sizeof(int32_t))) return JkListSizeError();
    n = sortIdx->count;
  }
  // Turns a rank in sorted order into a position in the list. On false, p still holds the bad
  // index entry, so that the alert can report it.
  auto at = [&](int32_t r, int32_t* p) -> bool {
    if (!sortIdx) {
      *p = r;
      return true;
    }
    std::memcpy(p, ElemAt(sortIdx, r), sizeof(int32_t));
    return *p >= 0 && *p < list->count;
  };
  int32_t lo = 0, hi = n;
  // Finds the first rank not below the key, so duplicates give the earliest one. For 30, 10, 20
  // with index 1, 2, 0 and key 20, rank 1 then rank 0 are probed, lo ends at 1 and *pos becomes 2.
  while (lo < hi) {
    int32_t mid = lo + (hi - lo) / 2;
    int32_t p = 0;
    if (!at(mid, &p)) return JkCoreAlert(kJkCoreListIndex, "JkListSrch", p, list->count);  // from the sort index
    if (cmp(ElemAt(list, p), key) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  // lo == n means that every element is below the key, and there is nothing to compare.
  if (lo < n) {
    int32_t p = 0;
    if (!at(lo, &p)) return JkCoreAlert(kJkCoreListIndex, "JkListSrch", p, list->count);
    if (cmp(ElemAt(list, p), key) == 0) *pos = p;
  }
  return 0;
}

int JkListCopy(const JsListObj* list, JsListObj** out) {
  if (!out) return JkCoreAlert(kJkCoreListArg, "JkListCopy", "null result pointer");
  if (!list) {
    *out = nullptr;
    return 0;
  }
  if (!HeaderOk(list, "JkListCopy")) return 1;
  JsListObj* c = nullptr;
  // The copy gets room for count elements, not the source's spare capacity. Pointers inside
  // elements are copied as they are, so both lists refer to the same targets.
  if (JkListMk(list->kind, list->elemSize, list->count, list->growBy, list->extra, &c) != 0) return 1;
  if (list->count) {
    std::memcpy(c->data, list->data, static_cast<size_t>(list->count) * list->elemSize);
    if (list->kind == 0) std::memcpy(c->keys, list->keys, static_cast<size_t>(list->count) * sizeof(int32_t));
  }
  c->count = list->count;
  *out = c;
  return 0;
}

int JkListSetUnique(JsListObj* list, const void* elem) {
  if (!list || !elem) return JkCoreAlert(kJkCoreListArg, "JkListSetUnique", list ? "null element" : "null list");
  if (!ArrayOk(list, "JkListSetUnique")) return 1;
  const size_t es = static_cast<size_t>(list->elemSize);
  // Compares whole records, padding bytes included, and scans the list from the start on each
  // call.
  for (int32_t s = 0; s < list->count; ++s)
    if (std::memcmp(ElemAt(list, s), elem, es) == 0) return 0;
  return JkListIns(list, list->count, elem);
}

int JkListFill(JsListObj* list, const void* elem, int count) {
  if (!list) return JkCoreAlert(kJkCoreListArg, "JkListFill", "null list");
  if (count < 0) return JkCoreAlert(kJkCoreListArg, "JkListFill", "negative count");
  if (!ArrayOk(list, "JkListFill")) return 1;
  const size_t es = static_cast<size_t>(list->elemSize);
  ElemCopy copy;
  // elem may lie in this list, which the growth can move and the loop overwrites, so it is copied
  // first.
  if (elem && copy.Take(elem, es) != 0) return 1;
  if (Reserve(list, count, "JkListFill") != 0) return 1;
  for (int32_t s = 0; s < count; ++s) {
    if (elem)
      std::memcpy(ElemAt(list, s), copy.p, es);
    else
      std::memset(ElemAt(list, s), 0, es);
  }
  list->count = count;
  return 0;
}

int JkListRvrs(JsListObj* list) {
  if (!list) return 0;
  if (!ArrayOk(list, "JkListRvrs")) return 1;
  const size_t es = static_cast<size_t>(list->elemSize);
  // An empty list starts with b = -1 and skips the loop; with an odd count the middle element
  // stays put.
  for (int32_t a = 0, b = list->count - 1; a < b; ++a, --b) {
    unsigned char* x = reinterpret_cast<unsigned char*>(ElemAt(list, a));
    unsigned char* y = reinterpret_cast<unsigned char*>(ElemAt(list, b));
    for (size_t k = 0; k < es; ++k) {
      unsigned char t = x[k];
      x[k] = y[k];
      y[k] = t;
    }
  }
  return 0;
}
