#pragma once
// The diagnostic view of a face's or a loop's pre-edges: each drawn as an
// arrow in loop direction, in the face's parameter plane or in space, with
// optional labels, through the geometry layer's display hooks.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The source file the library exceptions of the pre-edge display name.
inline constexpr const char* kJkFaceDispPreEdgesFile = "src\\face\\FaceDispPreEdges";

// Lines of its library exceptions.
enum : int {
  JK_FDPE_LINE_HOOKS = 30,  // the line colour or curve display hook is not installed
  JK_FDPE_LINE_LIST = 44,   // the pre-edges cannot be listed
  JK_FDPE_LINE_CURVE = 71,  // a curve cannot be had, evaluated or mapped into space
};

// Display modes.
constexpr int kJkFdpeSpace = 1;  // the curves mapped through the face's surface
constexpr int kJkFdpeUv = 0;     // (u, v, 0); 2 as well

// Draws the pre-edges of the face {shell, face}: with mode 1 in space, with
// 0 and 2 in the parameter plane as arrows (DispUvAsArrow) of 0.01 times the
// diagonal of the surface's box or parameter range (other modes 0.01), in
// the given line colour; with the flags, labels through JkDbAnnoDisp
// (skipped while it is not installed) at height 0.01 in that colour, its
// arguments the text, the position (3 doubles), the height and the colour
// (an int): "PE%d/%d" (loop, position) at 0.66 t0 + 0.34 t1, "E%d" at the
// middle, "V%d" of the edge's vertex 0 at t0 and vertex 1 at t1, exchanged
// outside mode 1 when the loop runs against the edge. The host's line colour
// is put back on every path; a face without pre-edges draws nothing and
// leaves it untouched. Throws JK::JkException of kJkFaceDispPreEdgesFile
// when the colour or curve hook is missing, the list or a curve cannot be
// had, or a mapping or evaluation fails.
TARVO_DB_API void FaceDispPreEdges(JsApplTopTable* tt, int shell, int face, int mode, int labelPreEdges, int labelEdges,
                                   int labelVertices, int colour);
// The same for the pre-edges of one loop in loop order.
TARVO_DB_API void LoopDispPreEdges(JsApplTopTable* tt, int loop, int mode, int labelPreEdges, int labelEdges,
                                   int labelVertices, int colour);
// Draws the (u, v) curve uc (taken over and released) with an arrow head of
// length size and half width size / 2 at its end, in line colour 1, the
// curve itself in the colour current at the call. A curve collapsed to a
// point (shape JK_SHAPE_DEGEN) or one whose end cannot be evaluated gets no
// head. Nothing for a null curve.
TARVO_DB_API void DispUvAsArrow(JsNurbCurv* uc, double size);
