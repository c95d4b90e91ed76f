#pragma once
// Text items: the display primitives a text or glyph is laid out into (lines,
// polylines, polygons, arcs, curves, triangle groups, images), the release
// of what an array of them owns and the growth of a counted array by one
// line (the text layout's strokes).
#include <cstdint>

#include "DbApi.h"
#include "font/FontTextRec.h"

// Item types.
enum : uint16_t {
  kFnItemLine = 2,        // x1, y1, x2, y2
  kFnItemPolyline = 3,    // count points
  kFnItemPolygon = 4,     // loops, the point count of each loop, the points of all loops
  kFnItemArc = 6,         // centre, radius, start and end angle in degrees
  kFnItemArc3 = 8,        // three points
  kFnItemCurve = 9,       // a Bezier control polygon of count points
  kFnItemTriangles = 21,  // a triangle group: mode (4 triangles, 5 strip, 6 fan), count points
  kFnItemLine2 = 22,      // as a line
  kFnItemPolyline2 = 23,  // as a polyline
  kFnItemImage = 28,      // an image file path and its box
  kFnItemDecoLine = 98,   // a decoration line (underline, overline, strike-through)
  kFnItemPolyline3 = 99,  // as a polyline
};

// One text item: its type, then its fields by type. Points are (x, y) float
// pairs; the arrays and the path are the item's own, from JkMemAlloc. The
// stored form of the 32-bit library was 28 bytes; here the pointers are
// 8 bytes wide.
struct JsFnTextItem {
  uint16_t itemType;  // kFnItem*
  union {
    struct {
      float x1, y1, x2, y2;  // the two ends
    } line;                  // types 2, 22, 98
    struct {
      uint16_t count;  // points
      float* points;   // count (x, y) pairs
    } poly;            // types 3, 9, 23, 99
    struct {
      uint16_t loops;    // loops
      uint16_t* counts;  // the point count of each loop
      float* points;     // the points of all loops in order
    } polygon;           // type 4
    struct {
      float cx, cy, radius, start, end;  // centre, radius, angles in degrees
    } arc;                               // type 6
    struct {
      float x1, y1, x2, y2, x3, y3;  // the three points
    } arc3;                          // type 8
    struct {
      uint16_t mode;   // 4 triangles, 5 strip, 6 fan
      uint16_t count;  // points
      float* points;   // count (x, y) pairs
    } tris;            // type 21
    struct {
      char* path;           // the image file path (8-bit text)
      float x, y;           // its lower left corner
      float width, height;  // its size
    } image;                // type 28
  };
};

// Releases what each of the count items owns, by its type, and clears its
// fields after the type (types it does not know are left untouched); the
// array itself stays the caller's. 0, also for a null array.
TARVO_DB_API int fnTextItemsFree(int count, JsFnTextItem* items);

// Appends deep copies of the src items of types 2, 3, 4, 6, 8, 9, 21, 22,
// 23, 98 and 99 behind dst's *dstCount (dst must have room; other types are
// not copied) and adds their number to *dstCount. 0; 1 when a copy cannot
// be allocated (logged), the items copied by the call released again and
// *dstCount as it was, or for a null argument.
TARVO_DB_API int fnTextItemsCopy(JsFnTextItem* dst, int* dstCount, const JsFnTextItem* src, int srcCount);

// Mirrors p across the line through from and to; a line of no length (or
// not a number) leaves p. 0.
TARVO_DB_API int fnPointMirror(float p[2], const float from[2], const float to[2]);
// Mirrors every point of the items of types 2, 22, 98 (both ends), 3, 23,
// 99 and 4 across the attributes' mirror line; other types stay. 0; 1
// (logged) for a null argument.
TARVO_DB_API int fnTextPointsMap(const JsFnTextAttr* at, int count, JsFnTextItem* items);

// Most points one polyline item holds (its count is 16 bits).
constexpr long kFnItemPointsMax = 65535;
// What a glyph's item builders answer when memory runs out, apart from the
// 1 of a glyph the font lacks: callers pass it up rather than draw a
// stand-in for the glyph.
constexpr int kFnGlyphNoMem = 2;
// The polyline items n points (n of 2 or more) take: one per 65,534
// segments.
TARVO_DB_API int fnTextPolylineItems(long n);
// Splits n points (x, y pairs) into polyline items of type (3, 23 or 99)
// of at most 65,535 points each, the last point of one the first of the
// next, written into out (room for fnTextPolylineItems(n) items); *made
// their number. 0; 1 (logged) for fewer than two points, a null argument or
// when a point array cannot be allocated (nothing then made).
TARVO_DB_API int fnTextPolylineSplit(uint16_t type, const float* points, long n, JsFnTextItem* out, int* made);

// Appends a line item {kind 2, x1, y1, x2, y2} to the *count items of
// *items, the array allocated or resized to hold count + 4 items. 0; on a
// failed allocation what the items own is released (fnTextItemsFree), the
// array freed, *count set to 0 and 1 returned; 1 (logged) for a null
// address.
TARVO_DB_API int JkArr28Grow(float x1, float y1, float x2, float y2, int* count, JsFnTextItem** items);
// Room in *items for its count items, n more and four to spare (the array
// allocated, or resized when smaller). 0; 1 when memory runs out (the array
// as it was), logged for a null address or a negative number.
TARVO_DB_API int fnTextItemsReserve(int count, int n, JsFnTextItem** items);

// Calls f(&x, &y) for every point of the line, polyline and polygon items
// first to end (exclusive).
template <class F>
void fnTextItemsEachPoint(JsFnTextItem* items, int first, int end, F f) {
  for (int i = first; i < end; ++i) {
    JsFnTextItem& it = items[i];
    switch (it.itemType) {
      case kFnItemLine:
      case kFnItemLine2:
      case kFnItemDecoLine:
        f(&it.line.x1, &it.line.y1);
        f(&it.line.x2, &it.line.y2);
        break;
      case kFnItemPolyline:
      case kFnItemPolyline2:
      case kFnItemPolyline3:
        for (int k = 0; k < it.poly.count && it.poly.points; ++k) f(&it.poly.points[2 * k], &it.poly.points[2 * k + 1]);
        break;
      case kFnItemPolygon: {
        long sum = 0;
        for (int k = 0; k < it.polygon.loops && it.polygon.counts; ++k) sum += it.polygon.counts[k];
        for (long k = 0; k < sum && it.polygon.points; ++k) f(&it.polygon.points[2 * k], &it.polygon.points[2 * k + 1]);
        break;
      }
      default: break;
    }
  }
}

// An item array a scope owns: what its items own and the array are
// released when it ends (or at clear).
struct TARVO_DB_API FnTextItemsOwned {
  int count = 0;                  // items
  JsFnTextItem* items = nullptr;  // the array, from JkMemAlloc
  FnTextItemsOwned() = default;
  FnTextItemsOwned(const FnTextItemsOwned&) = delete;
  FnTextItemsOwned& operator=(const FnTextItemsOwned&) = delete;
  ~FnTextItemsOwned() { clear(); }
  void clear();
};
