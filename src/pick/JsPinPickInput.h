#pragma once
// The pick request of a point-index mesh (pin) pick: the entity kind, the
// area flag, the pick point and the view it lies in, and the 3D point a
// pick on an edge finds. A plain record, zero-filled by its builder.
#include <cstddef>
#include <cstdint>

// Entity kinds of a pin pick.
constexpr int kPinPickFaces = 1;
constexpr int kPinPickEdges = 2;
constexpr int kPinPickVertices = 3;

struct JsPinPickInput {
  int32_t kind;         // word 0: the entity kind picked (kPinPick...)
  int32_t view;         // word 1: the view the pick point lies in
  int32_t pntSet;       // word 2: 1 once pnt holds a found point, else 0
  int32_t area;         // word 3: non-zero every identifier inside the pick rectangle, 0 the closest
  int32_t reserved[4];  // words 4 to 7: not read by this library
  float devPnt[2];      // words 8 and 9: the pick point in the view's device coordinates
  int32_t pad[2];       // words 10 and 11: keep pnt on a double boundary
  double pnt[3];        // the 3D point found on a picked edge
};
static_assert(offsetof(JsPinPickInput, area) == 12 && offsetof(JsPinPickInput, devPnt) == 32 &&
                  offsetof(JsPinPickInput, pnt) == 48 && sizeof(JsPinPickInput) == 72,
              "the pick point in words 8 and 9, the area flag in word 3");
