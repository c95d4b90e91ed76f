#pragma once
// The display's entries for the library's primitive streams: a whole 2D
// picture stream, point sets, curves given as groups and control points,
// and triangle meshes. Each records its call and answers as a drawing entry.
#include <cstddef>
#include <cstdint>

#include "disp/DispApi.h"
#include "disp/DispTypes.h"

// Draws a 2D picture stream of nFloats floats (its command count first)
// with the pen. Recorded as "diDrawCop2" with the pen's six bytes and
// nFloats as integers, the first eight floats as reals and the whole
// stream as its 2D points (two floats each, an odd count padded with 0).
// 1 (logged) for a null pen or stream or a count below 1.
TARVO_DISP_API int diDrawCop2(const DiWireAttr* pen, int nFloats, const float* stream);
// Draws n points (x, y, z each) at once with the pen, each with its own
// colour (three bytes a point) when colours is given. Recorded as
// "diDrawPointSet" {pen bytes, n, colours given} with the points.
TARVO_DISP_API int diDrawPointSet(const DiWireAttr* pen, int n, const float* points, const uint8_t* colours);
// Draws a curve at the display tolerance from its a groups of four values
// and b control points of four (x, y, z, weight). Recorded as
// "diDrawCurve" {a, b} (tol) with the control points.
TARVO_DISP_API int diDrawCurve(double tol, int a, int b, const float* groups, const float* ctrl);
// Draws triangles over n vertices (positions and normals, three floats
// each) with the pen's colour: mode 0 an index list of whole triangles,
// mode 1 strips and fans in one list (a fan preceded by its negated
// length, a strip by its length). Recorded as "diDrawTriMesh" {pen bytes,
// n, nIdx, mode} with the positions.
TARVO_DISP_API int diDrawTriMesh(const DiWireAttr* pen, int n, const float* positions, const float* normals, int nIdx,
                                 const int* idx, int mode);

// A ready-made display list drawn at an anchor (an annotation object's),
// 40 bytes where a pointer is four: the placement flag, the anchor and the
// screen offsets, and the list itself.
struct DiAnnoListRec {
  int32_t matPushed;   // 1 when the caller pushed a placement matrix for it
  int32_t one;         // 1
  uint8_t pad8[2];     // 0
  uint8_t offsetFlag;  // byte 10: the list is drawn displaced by the screen offsets
  uint8_t pad11;       // 0
  float anchor[3];     // the anchor point
  float offset[2];     // the horizontal and vertical screen offsets
  int32_t words;       // the list's length in 32-bit words
  const void* data;    // the list's data
};
static_assert(offsetof(DiAnnoListRec, offsetFlag) == 10 && offsetof(DiAnnoListRec, anchor) == 12 &&
                  offsetof(DiAnnoListRec, offset) == 24 && offsetof(DiAnnoListRec, words) == 32,
              "display-list record layout");
// Draws the display list of rec. Recorded as "diDrawAnnoList" {matPushed,
// offsetFlag, words} with the anchor and the offsets as reals. 1 (logged)
// for a null record or list or a length below 1.
TARVO_DISP_API int diDrawAnnoList(const DiAnnoListRec* rec);
