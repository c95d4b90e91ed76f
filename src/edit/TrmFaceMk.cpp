// Trimmed face creation and the seam merge of the edges it leaves.
#include "edit/TrmFaceMk.h"

#include <algorithm>

#include "edit/EdgMerge.h"
#include "edit/EntDel.h"
#include "edit/EntMkGeom.h"
#include "edit/LoopDirs.h"
#include "edit/PEdgGet.h"
#include "edit/SrfToFace.h"
#include "geom/GeomCopy.h"
#include "geom/GeomRecog.h"
#include "query/EdgTol.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

// Adds a face on a surface to a shell, then joins the duplicate edges left where a closed surface
// meets itself. The edge count taken before anything is made marks where the new edges begin, and
// the merge looks from there to the end of the table. SeamCheck walks that range twice, first
// asking for opposite seam sides, then only for matching ends and curves. It keeps the last
// surface it fetched, so a run of edges on one face loads it once.
constexpr double kSeamTol = 1e-9;
constexpr int kCrvSameMode = 3;

// The pre-image of a single-use edge that takes part: its {loop, pre-edge}
// and the loop's face; false for a DELETED, degenerate or not single-use
// edge, or one whose pre-image or loop cannot be read.
bool SingleUse(JsApplTopTable* tt, const JsEdge* e, JsXRef2* img, JsXRef2* face) {
  // An edge with two pre-images already joins two sides, so only a count of exactly 1 leaves
  // something to merge.
  if (e->mod == JK_TT_DELETED || e->type == JK_EDG_DEGEN || JkTtCount(e->list_img) != 1) return false;
  if (JkListGet(e->list_img, 0, img) != 0) return false;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, img->a, &lp) != 0) return false;
  *face = lp->face_indx;
  return true;
}

// The seam side of a pre-edge's 2D curve on srf (0: none or unreadable).
int SeamSide(JsApplTopTable* tt, const JsXRef2& img, const JsNurbSurf* srf) {
  JsNurbCurv* c2 = nullptr;
  if (!srf || JkPEdgGetCrv2d(tt, img.b, img.a, &c2) != 0 || !c2) return 0;
  // The sign matters: Scan pairs a curve with one whose side is the negative of its own, so 1 goes
  // with -1, and 0 keeps an edge out of pass 0.
  const int side = UvCvIsOnSeam(c2, srf, kSeamTol, kSeamTol);
  JkCrvFree(&c2);
  return side;
}

bool SameEnds(const JsEdge* a, const JsEdge* b) {
  // Vertex indices are compared, not positions, and the direction is free: {3, 7} matches {7, 3},
  // but two vertices at the same point with different indices do not match.
  return (a->vertices[0] == b->vertices[0] && a->vertices[1] == b->vertices[1]) ||
         (a->vertices[0] == b->vertices[1] && a->vertices[1] == b->vertices[0]);
}

// The curves and bounds of the edge being matched, fetched once.
struct EdgeCurve {
  JsNurbCurv* crv = nullptr;
  double bnds[2] = {0, 0};
  ~EdgeCurve() { JkCrvFree(&crv); }
  int Fetch(JsApplTopTable* tt, int edge) {
    // A loaded curve stands for loaded bounds too. That holds because a failure of either fetch
    // ends the whole scan, so a half-filled object is not asked again.
    if (crv) return 0;
    if (int st = JkEdgGetCrv(tt, edge, &crv)) return st;
    return JkEdgGetNrbBnds(tt, edge, bnds);
  }
};

class SeamCheck {
 public:
  explicit SeamCheck(JsApplTopTable* tt) : tt_(tt) {}
  ~SeamCheck() { JkSrfFree(&srf_); }

  int Pass(int pass, int firstEdge) {
    // The last edge has no later partner, so the walk stops one short. The count is read afresh
    // each round because merges happen inside the loop.
    for (int i = firstEdge; i < JkTtCount(tt_->tbl_edge) - 1; ++i) {
      JsEdge* ei = nullptr;
      if (int st = JkTtGetPtr(tt_->tbl_edge, i, &ei)) return st;
      JsXRef2 img{}, face{};
      if (!SingleUse(tt_, ei, &img, &face) || !Surface(face)) continue;
      int side = 0;
      if (pass == 0 && (side = SeamSide(tt_, img, srf_)) == 0) continue;
      int cand = -1;
      double candTol = 0.0;
      if (int st = Scan(pass, i, face, side, &cand, &candTol)) return st;
      if (cand >= 0) {
        // The merge waits until Scan has seen every later edge, so the closest match is taken
        // rather than the first. ei is not used after this call.
        if (int st = JkEdgMerge(candTol, tt_, i, cand)) return st;
      }
    }
    return 0;
  }

 private:
  // The surface of face, kept while the face stays the same; false when it
  // cannot be fetched.
  bool Surface(const JsXRef2& face) {
    if (srf_ && face == srfFace_) return true;
    // The old surface and its key go together before the fetch, so a failure cannot leave a
    // surface filed under the wrong face.
    JkSrfFree(&srf_);
    srfFace_ = {-1, -1};
    if (JkFaceGetSrf(tt_, face.b, face.a, &srf_) != 0 || !srf_) return false;
    srfFace_ = face;
    return true;
  }

  int Scan(int pass, int i, const JsXRef2& face, int side, int* cand, double* candTol) {
    // The curve of edge i is loaded only when some edge j has passed the cheaper tests, and then
    // serves for all further candidates.
    EdgeCurve ci;
    double best = 1e20;
    // Starting after i looks at each pair once and makes the candidate the later edge of the two.
    for (int j = i + 1; j < JkTtCount(tt_->tbl_edge); ++j) {
      JsEdge* ej = nullptr;
      if (int st = JkTtGetPtr(tt_->tbl_edge, j, &ej)) return st;
      JsXRef2 imgJ{}, faceJ{};
      if (!SingleUse(tt_, ej, &imgJ, &faceJ) || faceJ != face) continue;
      if (pass == 0 && SeamSide(tt_, imgJ, srf_) != -side) continue;
      JsEdge* ei = nullptr;
      if (int st = JkTtGetPtr(tt_->tbl_edge, i, &ei)) return st;
      if (!SameEnds(ei, ej)) continue;
      if (int st = ci.Fetch(tt_, i)) return st;
      EdgeCurve cj;
      if (int st = cj.Fetch(tt_, j)) return st;
      // The looser tolerance decides: with 0.001 and 0.005 the curves are compared within 0.005,
      // and the same value goes on to the merge.
      const double tol = std::max(JkEdgGetTol(tt_, i), JkEdgGetTol(tt_, j));
      int same = 0;
      double dev = 0.0;
      // A comparison that fails counts as no match, unlike a failed fetch, which ends the pass
      // with its status.
      if (JkCrvSame(ci.crv, ci.bnds, cj.crv, cj.bnds, kCrvSameMode, tol, 0, &same, &dev) != 0 || !same) continue;
      // The strict test keeps the earlier edge on a tie: deviations 0.002, 0.001, 0.001 choose the
      // second candidate.
      if (dev < best) {
        best = dev;
        *cand = j;
        *candTol = tol;
      }
    }
    return 0;
  }

  JsApplTopTable* tt_;
  JsNurbSurf* srf_ = nullptr;
  JsXRef2 srfFace_{-1, -1};
};

}  // namespace

int JkTrmFaceMk(JsApplTopTable* tt, int shell, JsNurbSurf* srf, int* face) {
  if (!tt || !srf) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTrmFaceMk");
  try {
    // This must be read before any edge is made. With 40 edges in the table the merge starts at
    // index 40 and leaves 0 to 39 out.
    const int firstEdge = JkTtCount(tt->tbl_edge);
    int fi = -1;
    if (srf->trim && srf->ntrim > 0) {
      JsShell* shl = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
      // The loops are made before their face, so they are given the position the face will take
      // when appended. No other face may be added to this shell in between.
      const JsXRef2 ref{shell, JkTtCount(shl->list_face)};
      int shape = -1;
      if (JkShlGetInfo(tt, shell, nullptr, &shape, nullptr, nullptr) != 0) return 1;
      int loop = -1;
      if (int st = JkTrmBndToLp(tt, srf->trim, srf, shape, 0, &ref, &loop)) return st;
      if (JkSrfToFace(tt, shell, srf, loop, 1, 1, &fi) != 0) {
        // A face appended before the failure goes with its loops.
        const JsXRef2 made{shell, fi};
        if (fi >= 0) {
          JkFaceDel(tt, &made, nullptr);
        } else if (loop >= 0) {
          JkLoopDel(tt, loop);
        }
        return 1;
      }
      if (face) *face = fi;
      if (JkLoopSetLpDirs(tt, loop, 0) != 0) {
        const JsXRef2 made{shell, fi};
        JkFaceDel(tt, &made, nullptr);
        return 1;
      }
    } else {
      if (int st = JkFaceMk(tt, shell, srf, &fi, nullptr)) {
        const JsXRef2 made{shell, fi};
        if (fi >= 0) JkFaceDel(tt, &made, nullptr);
        return st;
      }
      if (face) *face = fi;
      if (int st = JkUnTrmSrfToLp(tt, shell, fi)) {
        const JsXRef2 made{shell, fi};
        JkFaceDel(tt, &made, nullptr);
        return st;
      }
    }
    // A surface open in both directions has no seam, so the search over edge pairs is skipped.
    if (!srf->uk.closed && !srf->vk.closed) return 0;
    return FaceMkSeamChk(tt, firstEdge);
  } catch (...) {
    return TopoErrCaught("JkTrmFaceMk");
  }
}

int FaceMkSeamChk(JsApplTopTable* tt, int firstEdge) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "FaceMkSeamChk");
  try {
    SeamCheck check(tt);
    // The stricter pass goes first, so that pairs on opposite seam sides are joined before the
    // looser test can match one of their edges with something else.
    for (int pass = 0; pass < 2; ++pass) {
      // A negative start is taken as 0, which covers the whole table.
      if (int st = check.Pass(pass, std::max(firstEdge, 0))) return st;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("FaceMkSeamChk");
  }
}
