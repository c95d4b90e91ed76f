#pragma once
// The display's entries for the library's primitive streams: a whole 2D
// picture stream, point sets, curves given as groups and control points,
// and triangle meshes. Each records its call and answers as a drawing entry.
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
