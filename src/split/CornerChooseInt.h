#pragma once
// Internal to the corner choice by direction: the split edge's own
// pre-edges at an end, the vertex and uv points the two methods share, and
// tangents evaluated with a status.
#include "handles/JkTopoHndl.h"
#include "split/CornerChoose.h"

namespace cornerchoose {

[[noreturn]] void Raise(int line);

// Everything an end item names: the vertex, the face, the own pre-edges and
// the split edge's uv point X at the vertex.
struct EndCtx {
  int vtx;         // the vertex of the end
  JsXRef2 face;    // {shell, face} of the split edge's loop
  JsXRef2 own[2];  // the split edge's own pre-edges, along it and against it
  JsXRef2 arr;     // the own pre-edge that arrives at the vertex in loop order
  JsPoint2 x;      // own[0] evaluated at its bound at the vertex
};
EndCtx EndContext(JsApplTopTable* tt, const JkNoTolEndItem& item);

// The pre-edge's parameter at vertex end (0 first, 1 second) of its edge.
double ParAtEdgeEnd(const JsPreEdge* pe, int end);
// The parameter where the loop walk along the pre-edge ends / starts.
double ParAtLoopEnd(const JsPreEdge* pe);
double ParAtLoopStart(const JsPreEdge* pe);

// The pre-edge record (the handles' exception when it cannot be read).
JsPreEdge* PEdg(JsApplTopTable* tt, JsXRef2 ref);

// The unit tangent of the pre-edge's stored uv curve at t, turned to point
// into the pre-edge away from t's end of its interval; throws line when the
// curve cannot be evaluated and JK_FCGNT_LINE_ZERO_DIR (when zeroLine is not
// 0) for a zero tangent. A zero tangent with zeroLine 0 is answered as is.
JsPoint TangentAway(JsApplTopTable* tt, JsXRef2 ref, double t, int line, int zeroLine);

}  // namespace cornerchoose
