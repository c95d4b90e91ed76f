// Text items: the release of what an array of them owns, their deep copies,
// mirroring and polyline splitting, and the growth of a counted array by
// one line.
#include "font/FontTextItem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "font/FontErr.h"

namespace {
constexpr int kGrowRoom = 4;  // items allocated beyond the count
}  // namespace

// Releases what the items own but not the array itself, which stays the caller's to free. Each
// handled item keeps its type and has its other fields zeroed, so no pointer to a released block
// is left in it. An item of an unlisted type is skipped with its fields untouched.
int fnTextItemsFree(int count, JsFnTextItem* items) {
  if (!items) return 0;
  for (int i = 0; i < count; ++i) {
    JsFnTextItem& it = items[i];
    switch (it.itemType) {
      case kFnItemLine:
      case kFnItemLine2:
      case kFnItemDecoLine:
      case kFnItemArc:
      case kFnItemArc3: break;
      case kFnItemPolyline:
      case kFnItemCurve:
      case kFnItemPolyline2:
      case kFnItemPolyline3: JkMemFree(&it.poly.points); break;
      case kFnItemTriangles: JkMemFree(&it.tris.points); break;
      case kFnItemPolygon:
        JkMemFree(&it.polygon.counts);
        JkMemFree(&it.polygon.points);
        break;
      case kFnItemImage: JkMemFree(&it.image.path); break;
      default: continue;
    }
    // The fields after the type, whatever the type's layout.
    char* fields = reinterpret_cast<char*>(&it.line);
    std::memset(fields, 0, sizeof it - static_cast<size_t>(fields - reinterpret_cast<char*>(&it)));
  }
  return 0;
}

namespace {

// A copy of n floats in *to; false when it cannot be made.
bool Dup(const float* from, size_t n, float** to) {
  *to = nullptr;
  // No floats is a success with a null pointer, so callers tell an empty item from a failure by
  // the result alone.
  if (n == 0) return true;
  return JkMemDup(n * sizeof(float), from, to) == 0 && *to;
}

// A deep copy of one item into to (cleared first); false when a copy
// cannot be made (nothing then owned by to), or for a type not copied.
bool CopyOne(const JsFnTextItem& from, JsFnTextItem& to, bool* copied) {
  std::memset(&to, 0, sizeof to);
  // The assignment also copies the source's pointers. Each owning case below must replace them, or
  // two items would free one block.
  to = from;
  *copied = true;
  switch (from.itemType) {
    case kFnItemLine:
    case kFnItemLine2:
    case kFnItemDecoLine:
    case kFnItemArc:
    case kFnItemArc3: return true;
    case kFnItemPolyline:
    case kFnItemCurve:
    case kFnItemPolyline2:
    case kFnItemPolyline3: return Dup(from.poly.points, 2u * from.poly.count, &to.poly.points);
    case kFnItemTriangles: return Dup(from.tris.points, 2u * from.tris.count, &to.tris.points);
    case kFnItemPolygon: {
      // Cleared before the first allocation, so that a failure leaves no pointer into the source's
      // arrays.
      to.polygon.counts = nullptr;
      to.polygon.points = nullptr;
      // The point total in a wide count: many loops of 16-bit counts pass 16 bits.
      size_t sum = 0;
      for (int k = 0; k < from.polygon.loops; ++k) sum += from.polygon.counts[k];
      if (from.polygon.loops > 0 &&
          (JkMemDup(from.polygon.loops * sizeof(uint16_t), from.polygon.counts, &to.polygon.counts) != 0 ||
           !to.polygon.counts))
        return false;
      if (!Dup(from.polygon.points, 2 * sum, &to.polygon.points)) {
        JkMemFree(&to.polygon.counts);
        return false;
      }
      return true;
    }
    // The slot still holds the source's pointers here. The caller does not count it, so the next
    // item overwrites it or it stays past the end, where it must not be freed.
    default: *copied = false; return true;
  }
}

}  // namespace

// Appends after the *dstCount items already in dst, which needs room for srcCount more. The count
// is written only once all copies succeed; on a failure the new copies are released and the
// earlier items stay as they were.
int fnTextItemsCopy(JsFnTextItem* dst, int* dstCount, const JsFnTextItem* src, int srcCount) {
  if (!dst || !dstCount || (srcCount > 0 && !src) || *dstCount < 0) return FnErrLog(kFnErrNullArg, "fnTextItemsCopy");
  int n = *dstCount;
  for (int i = 0; i < srcCount; ++i) {
    bool copied = false;
    if (!CopyOne(src[i], dst[n], &copied)) {
      std::memset(&dst[n], 0, sizeof dst[n]);
      fnTextItemsFree(n - *dstCount, dst + *dstCount);
      return 1;  // logged by the allocator
    }
    if (copied) ++n;
  }
  *dstCount = n;
  return 0;
}

// Reflects p across the line through from and to: t places the foot of the perpendicular, and p
// moves twice the way to it. For the line (0,0)-(2,0) and p (1,3), dd is 4, t is 0.5 and p becomes
// (1,-3).
int fnPointMirror(float p[2], const float from[2], const float to[2]) {
  const double dx = to[0] - from[0], dy = to[1] - from[1];
  const double dd = dx * dx + dy * dy;
  // Written as a negation so that NaN is caught along with zero. Without a usable direction the
  // point stays where it is.
  if (!(dd > 0.0) || !std::isfinite(dd)) return 0;
  const double px = p[0] - from[0], py = p[1] - from[1];
  const double t = (dx * px + dy * py) / dd;
  p[0] = static_cast<float>(p[0] + 2.0 * (t * dx - px));
  p[1] = static_cast<float>(p[1] + 2.0 * (t * dy - py));
  return 0;
}

int fnTextPointsMap(const JsFnTextAttr* at, int count, JsFnTextItem* items) {
  if (!at || (count > 0 && !items)) return FnErrLog(kFnErrNullArg, "fnTextPointsMap");
  const auto mirror = [at](float* pts, long n) {
    for (long k = 0; k < n; ++k) fnPointMirror(pts + 2 * k, at->mirrorFrom, at->mirrorTo);
  };
  for (int i = 0; i < count; ++i) {
    JsFnTextItem& it = items[i];
    switch (it.itemType) {
      case kFnItemLine:
      case kFnItemLine2:
      // Reads x1, y1, x2, y2 as two consecutive points, so these fields must stay adjacent and in
      // this order.
      case kFnItemDecoLine: mirror(&it.line.x1, 2); break;
      case kFnItemPolyline:
      case kFnItemPolyline2:
      case kFnItemPolyline3:
        if (it.poly.points) mirror(it.poly.points, it.poly.count);
        break;
      case kFnItemPolygon: {
        long sum = 0;
        for (int k = 0; k < it.polygon.loops && it.polygon.counts; ++k) sum += it.polygon.counts[k];
        if (it.polygon.points) mirror(it.polygon.points, sum);
        break;
      }
      default: break;
    }
  }
  return 0;
}

// Neighbouring pieces share a point, so each piece after the first adds one point less than the
// maximum. With a maximum of 65,535, 65,535 points give 1 piece and 65,536 give 2, the second
// having two points.
int fnTextPolylineItems(long n) { return n < 2 ? 0 : static_cast<int>((n - 2) / (kFnItemPointsMax - 1) + 1); }

// out needs room for fnTextPolylineItems(n) items. type must be one of the polyline types, since
// fnTextItemsFree finds the points to release by it when a later piece fails.
int fnTextPolylineSplit(uint16_t type, const float* points, long n, JsFnTextItem* out, int* made) {
  if (made) *made = 0;
  if (!points || !out || !made || n < 2) return FnErrLog(kFnErrNullArg, "fnTextPolylineSplit");
  const int pieces = fnTextPolylineItems(n);
  for (int p = 0; p < pieces; ++p) {
    // Starts on the last point of the piece before, so the line has no gap at the split.
    const long first = p * (kFnItemPointsMax - 1);
    const long count = std::min(kFnItemPointsMax, n - first);
    JsFnTextItem& it = out[p];
    std::memset(&it, 0, sizeof it);
    it.itemType = type;
    it.poly.count = static_cast<uint16_t>(count);
    if (!Dup(points + 2 * first, 2 * static_cast<size_t>(count), &it.poly.points)) {
      fnTextItemsFree(p, out);
      std::memset(&it, 0, sizeof it);
      return 1;
    }
  }
  *made = pieces;
  return 0;
}

// Unlike fnTextItemsReserve, a failure here gives up the whole array: the items' own blocks, then
// the array, with the count set to 0.
int JkArr28Grow(float x1, float y1, float x2, float y2, int* count, JsFnTextItem** items) {
  if (!count || !items) return DbErrLog(kDbErrNullArg, "JkArr28Grow");
  const int n = *count < 1 ? 1 : *count + 1;
  void* block = *items;  // a reserved array of no items is grown, not lost
  const size_t bytes = sizeof(JsFnTextItem) * static_cast<size_t>(n + kGrowRoom);
  const int st = block ? JkMemResize(bytes, &block) : JkMemAlloc(bytes, &block);
  if (st != 0) {
    if (*count > 0) fnTextItemsFree(*count, *items);
    JkMemFree(items);
    *count = 0;
    return 1;
  }
  *items = static_cast<JsFnTextItem*>(block);
  JsFnTextItem& it = (*items)[n - 1];
  it = JsFnTextItem{};
  it.itemType = kFnItemLine;
  it.line = {x1, y1, x2, y2};
  *count = n;
  return 0;
}

// Changes only the capacity; the caller fills the new slots and raises its count. For 10 items and
// 3 more it wants room for 17. On a failure *items is unchanged and still owned by the caller.
int fnTextItemsReserve(int count, int n, JsFnTextItem** items) {
  if (!items || count < 0 || n < 0) return DbErrLog(kDbErrNullArg, "fnTextItemsReserve");
  const size_t want = sizeof(JsFnTextItem) * (static_cast<size_t>(count) + n + kGrowRoom);
  if (*items) {
    size_t have = 0;
    // Asks the allocator for the block's real size, so room left by an earlier call is used before
    // the block is resized.
    if (JkMemSize(*items, &have) == 0 && have >= want) return 0;
    void* block = *items;
    if (JkMemResize(want, &block) != 0) return 1;
    *items = static_cast<JsFnTextItem*>(block);
    return 0;
  }
  return JkMemAlloc(want, items) == 0 && *items ? 0 : 1;
}

// The items' blocks go first, as their pointers lie in the array. Whoever hands the items on must
// null the pointer and zero the count beforehand, as fnTessToItems does.
void FnTextItemsOwned::clear() {
  fnTextItemsFree(count, items);
  JkMemFree(&items);
  count = 0;
}
