// Text items: the release of what an array of them owns, and the growth of
// a counted array by one line.
#include "font/FontTextItem.h"

#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMem.h"

namespace {
constexpr int kGrowRoom = 4;  // items allocated beyond the count
}  // namespace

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

int JkArr28Grow(float x1, float y1, float x2, float y2, int* count, JsFnTextItem** items) {
  if (!count || !items) return DbErrLog(kDbErrNullArg, "JkArr28Grow");
  const int n = *count < 1 ? 1 : *count + 1;
  void* block = *count < 1 ? nullptr : *items;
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
