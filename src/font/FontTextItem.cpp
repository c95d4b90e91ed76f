// Text items: the release of what an array of them owns.
#include "font/FontTextItem.h"

#include <cstring>

#include "core/JkMem.h"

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
