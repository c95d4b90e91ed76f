#pragma once
// Text items: the display primitives a text or glyph is laid out into (lines,
// polylines, polygons, arcs, curves, triangle groups, images), the release
// of what an array of them owns and the growth of a counted array by one
// line (the text layout's strokes).
#include <cstdint>

#include "DbApi.h"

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
// Appends a line item {kind 2, x1, y1, x2, y2} to the *count items of
// *items, the array allocated or resized to hold count + 4 items. 0; on a
// failed allocation what the items own is released (fnTextItemsFree), the
// array freed, *count set to 0 and 1 returned; 1 (logged) for a null
// address.
TARVO_DB_API int JkArr28Grow(float x1, float y1, float x2, float y2, int* count, JsFnTextItem** items);
