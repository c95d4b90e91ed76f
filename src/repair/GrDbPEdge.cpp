// Debug drawing of pre-edges, one lap of a loop at most.
#include "repair/GrDbPEdge.h"

#include <cstdio>

#include "geom/GeomTol.h"
#include "query/FaceDbgDisp.h"
#include "query/IdxListItr.h"
#include "query/LoopFirstPEdg.h"
#include "repair/PEdgArrow.h"
#include "table/TopoErr.h"

namespace {

// The label height, handed over in single precision.
constexpr float kLabelHeight = 0.01f;

// Answers nothing: an unset hook or a failed arrow only leaves the label out, and the caller still
// draws the edge. Loop 3 and pre-edge 7 give the text "PE3/7".
void Label(JsApplTopTable* tt, JsLoop* lp, int loop, int pe, int colour) {
  if (!JkDbAnnoDisp) return;
  JsPoint base{}, dir{}, tip{};
  if (PuPedgeGetArrow(tt, lp, loop, pe, JgTolPoint, &base, &dir, &tip) != 0) return;
  char text[32];
  std::snprintf(text, sizeof text, "PE%d/%d", loop, pe);
  double at[3] = {tip.x, tip.y, tip.z};
  int c = colour;
  JkDbAnnoDisp(text, at, static_cast<double>(kLabelHeight), &c);
}

}  // namespace

int JkGrDbPEdge(JsApplTopTable* tt, int loop, int pe, int follow, int colour, int label) {
  const char* op = "JkGrDbPEdge";
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
    if (pe < 0) {
      // A failing lookup is answered like a loop without live pre-edges: 0, nothing drawn.
      JsPreEdge* first = nullptr;
      if (LoopGet1stPEdg(tt, loop, &pe, &first) != 0 || pe < 0) return 0;
    }
    const int start = pe;
    // The count includes DELETED records, so it bounds any lap. It also ends a chain that closes
    // without reaching start: with three records linked 0, 1, 2, 1, the walk draws 0, 1 and 2,
    // then stops.
    const int n = JkTtCount(lp->list_uvcv);
    for (int k = 0; k < n && pe >= 0; ++k) {
      JsPreEdge* rec = nullptr;
      if (JkTtGetPtr(lp->list_uvcv, pe, &rec) != 0) return 1;
      if (rec->mod == JK_TT_DELETED) break;
      // Both are copied out before the drawing calls, so rec is not read after them.
      const int edge = rec->edg_indx, next = rec->next;
      if (label) Label(tt, lp, loop, pe, colour);
      if (int st = JkGrDbEdge(tt, edge, colour)) return st;
      if (!follow || next == start) break;
      pe = next;
      // Fetched again so that the next round does not go through a loop pointer taken before the
      // drawing.
      if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int JkGrDbPEdgeList(JsApplTopTable* tt, JsListObj* refs, JsTtfFilter* filter, int follow, int colour) {
  const char* op = "JkGrDbPEdgeList";
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    JsListItr itr{};
    if (JkListItrInit2(refs, 0, &itr) != 0) return 1;
    for (;;) {
      JsXRef2 at{-1, -1};
      // Negative means the list is used up, positive a failure, 0 a pre-edge in at.
      const int it = JkPeIdxListItr(tt, &itr, filter, &at, nullptr, nullptr);
      if (it < 0) return 0;
      if (it > 0) return 1;
      // With follow set, two entries from one closed loop draw its lap twice.
      if (int st = JkGrDbPEdge(tt, at.a, at.b, follow, colour, 0)) return st;
    }
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int JkGrDbPEdgeList2(JsApplTopTable* tt, int loop, JsListObj* pes, JsTtfFilter* filter, int colour) {
  const char* op = "JkGrDbPEdgeList2";
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    JsListItr itr{};
    if (JkListItrInit2(pes, 0, &itr) != 0) return 1;
    for (;;) {
      int pe = -1;
      const int it = JkPeIdxListItr2(tt, loop, &itr, filter, &pe, nullptr, nullptr);
      if (it < 0) return 0;
      if (it > 0) return 1;
      // follow is 0 because the list itself names the pre-edges to draw.
      if (int st = JkGrDbPEdge(tt, loop, pe, 0, colour, 0)) return st;
    }
  } catch (...) {
    return TopoErrCaught(op);
  }
}
