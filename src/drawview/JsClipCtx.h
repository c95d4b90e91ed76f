#pragma once
// The clip object of a drawing view: the boundaries it cuts by (its own
// one, a first list whose outside is cut away and a second list whose
// inside is), how the objects it clips get their pieces, and the objects
// made so far. Built by the clipping at breaks and the dependents update,
// handed to the objects it clips in argument word 1 of a traversal.
#include <cstdint>

struct JsListObj;
struct JsNurbCurv;

// Boundary kinds.
constexpr int kCdClipRect = 1;      // shape: two corners (x0, y0, x1, y1)
constexpr int kCdClipCircle = 2;    // shape: the centre and a point on the circle
constexpr int kCdClipPolygon = 3;   // pts: a closed polygon
constexpr int kCdClipBrkStrip = 4;  // pts: a straight or zig-zag break line, then its offset point
constexpr int kCdClipBrkCurve = 5;  // pts: the points of a curved break, then its offset point
constexpr int kCdClipOutline = 6;   // crvs: a closed outline given as curves

// One boundary (an element of both lists). Every pointer is owned.
struct JsClipBnd {
  int32_t kind;         // kCdClip*
  double size;          // the strip width (the gap of a break), kinds 4 and 5
  double shape[4];      // kinds 1 and 2
  double* pts;          // kinds 3 to 5: npts points (x, y pairs; JkMemAlloc)
  int32_t npts;         // points
  int32_t ncrv;         // boundary curves made (CdClipBndMk) or given (kind 6)
  JsNurbCurv* slot[4];  // kinds 1 and 2: the four sides or the circle
  JsNurbCurv** crvs;    // kinds 3 to 6: ncrv curves (JkMemAlloc array)
  JsListObj* isects;    // crossing records the builder attached, or null
  int32_t unused;       // not used here
};

// Modes of giving the pieces of CdClipChkObj their identity.
constexpr int kCdClipIdPiece = 1;     // from the source with the piece's index
constexpr int kCdClipIdKeepOne = 2;   // the same; one piece keeps the source's unique id
constexpr int kCdClipIdKeepOne3 = 3;  // the same, one piece taking no index

struct JsClipCtx {
  int32_t mode;       // kCdClipId* for CdClipChkObj; other values give no identity
  int32_t bin;        // object-manager bin slot in which CdClipChkObj makes the pieces
  int32_t viewWord;   // the drawing view (class 87) clipped, 0 none; not 0: CdClipChkObj records each
                      // piece's range on its source curve, and a hatch is clipped by this view
  int32_t count;      // objects created (taken as 0 while array is null)
  int32_t* array;     // their indices, grown one entry at a time (JkMemResize)
  int32_t idValue;    // handed to the identity step of CdClipChkObj
  JsListObj* second;  // boundaries whose inside is cut away (JsClipBnd elements), or null
  JsListObj* first;   // boundaries whose outside is cut away, or null
  int32_t noOwn;      // 1 when own is not used
  int32_t unused;     // not used here
  JsClipBnd own;      // the own boundary, used when noOwn is 0
};
