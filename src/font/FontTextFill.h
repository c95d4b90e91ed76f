#pragma once
// The fill of a TrueType character: its outline contours read from its text
// items, tessellated by GLU under the non-zero winding rule, and appended as
// triangle groups.
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "DbApi.h"
#include "font/FontTextItem.h"

// One outline contour: its points (x, y, 0).
using FnContour = std::vector<std::array<double, 3>>;

// What the tessellator gave: its primitives and the points it made where
// edges cross.
struct FnTessResult {
  struct Primitive {
    uint16_t mode;              // 4 triangles, 5 strip, 6 fan
    std::vector<float> points;  // (x, y) pairs
  };
  std::vector<Primitive> primitives;       // in the order given
  std::deque<std::array<double, 3>> made;  // the points made at crossings (stable addresses)
};

// Appends the triangle groups (type 21) that fill the character's outline
// (type-23 polylines, each contour closed by a type-22 line) after its
// items. 0, also when there is nothing to fill or the tessellator reports
// an error (no fill); 1 when memory runs out (the items as they were).
TARVO_DB_API int fnTextItemsFill(int* count, JsFnTextItem** items);
// The contours of an outline. 0 (none when it has no type-22 item); 1 when
// a type-22 item closes a contour of no point (the contours cleared).
TARVO_DB_API int fnTextContoursGet(int count, const JsFnTextItem* items, int* contourCount,
                                   std::vector<FnContour>* contours);
// Tessellates the contours as one polygon. 0 and *result; 1 when the
// tessellator reports an error or cannot be made, 2 when memory runs out
// (*result cleared).
TARVO_DB_API int fnTessRun(const std::vector<FnContour>& contours, int contourCount, FnTessResult* result);
// The primitives as type-21 items in a new array (room for four more); a
// primitive of more than 65,535 points is split into groups that draw the
// same triangles. 0; 1 when memory runs out (nothing made).
TARVO_DB_API int fnTessToItems(const FnTessResult& result, JsFnTextItem** items, int* count);
