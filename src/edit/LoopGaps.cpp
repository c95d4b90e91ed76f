// The first open junction of a loop's chain, by the uv ends of the pre-edges
// on either side and, in later documents, their shared vertex.
#include "edit/LoopGaps.h"

#include <vector>

#include "core/JkGlobals.h"
#include "edit/LoopLinks.h"
#include "edit/LoopPEdgChain.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "query/GeomLoad.h"
#include "query/UvEndSame.h"
#include "table/TopoErr.h"

namespace {

// The uv point and the vertex at the loop start (end 0) or loop end (end 1)
// of pre-edge pe; the vertex -1 when the pre-edge has no edge.
int LoopEnd(JsApplTopTable* tt, int loop, int pe, int end, JsPoint2* uv, int* vtx) {
  JsLoop* lp = nullptr;
  JsPreEdge* rec = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, pe, &rec) != 0) return 1;
  const JsPreEdge copy = *rec;
  *vtx = -1;
  int crvEnd = copy.loop_dir == 1 ? end : 1 - end;
  if (copy.edg_indx >= 0 && GetPeLpDirEnd(tt, &copy, end, vtx, &crvEnd) != 0) return 1;
  JsNurbCurv* crv = nullptr;
  if (JkPEdgGetCrv2d(tt, pe, loop, &crv) != 0 || !crv) return 1;
  const int st = JkCrvEvalEndPnt(crv, crvEnd, uv);
  JkCrvFree(&crv);
  return st;
}

bool UvSame(const JsNurbSurf* srf, const JsPoint2& a, const JsPoint2& b, double tol) {
  const double du = a.u - b.u;
  const double dv = a.v - b.v;
  return du * du + dv * dv < 1e-18 || HealLpChkUvEnd(srf, a.u, a.v, b.u, b.v, tol) != 0;
}

// The face's surface, released on every path.
struct SrfHold {
  JsNurbSurf* srf = nullptr;
  ~SrfHold() {
    if (srf) JkSrfFree(&srf);
  }
};

}  // namespace

int HealLpGapsValid(JsApplTopTable* tt, double tol, int loop, int* found, int* peA, int* peB, JsPoint2* uvA,
                    JsPoint2* uvB) {
  if (found) *found = 0;
  if (peA) *peA = -1;
  if (peB) *peB = -1;
  if (!tt || !found || !peA || !peB) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealLpGapsValid");
  try {
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
    if (lp->mod == JK_TT_DELETED) return 0;
    const int n = JkTtCount(lp->list_uvcv);
    if (n == 0) return 1;
    std::vector<int> chain(static_cast<size_t>(n));
    int len = 0;
    int state = JK_LP_CHAIN_CLOSED;
    if (HealLpGetPeLst(tt, loop, lp, &len, chain.data(), &state) != 0 || len == 0) return 1;
    if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
    const JsXRef2 face = lp->face_indx;
    SrfHold hold;
    if (JkFaceGetSrf(tt, face.b, face.a, &hold.srf) != 0 || !hold.srf) return 1;
    const bool byVertex = JgFtrVersion >= 1900;
    for (int k = 0; k < len; ++k) {
      const int cur = chain[static_cast<size_t>(k)];
      const int prev = chain[static_cast<size_t>(k == 0 ? len - 1 : k - 1)];
      JsPoint2 a{};
      JsPoint2 b{};
      int va = -1;
      int vb = -1;
      if (LoopEnd(tt, loop, prev, 1, &a, &va) != 0 || LoopEnd(tt, loop, cur, 0, &b, &vb) != 0) return 1;
      const bool closed = UvSame(hold.srf, a, b, tol) && (!byVertex || (va >= 0 && va == vb));
      if (closed) continue;
      *found = 1;
      *peA = prev;
      *peB = cur;
      if (uvA) *uvA = a;
      if (uvB) *uvB = b;
      return 0;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("HealLpGapsValid");
  }
}
