// The edge chain through a picked edge (EdgChain.h): a walk from each end,
// one edge per step, bounded by the table's edge count.
#include "sew/EdgChain.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkEsc.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkScope.h"
#include "geom/GeomTol.h"
#include "query/EdgCnvx.h"
#include "query/EdgEval.h"
#include "query/EdgGap.h"
#include "query/LoopFaceQry.h"
#include "sew/SewUtil.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

// Grows a chain outwards from the picked edge, first past its end vertex and then, unless that
// walk closed, past its start vertex. At a vertex, ChainWalk filters the edges there by
// permission, kind, tangent and smoothness, and goes on when they leave one clear continuation.
// JkEdgChain puts the reversed backward walk in front of the forward one and hands both lists out
// together. The request travels unchanged in a Walk, while the lists and the closed flag are
// filled along the way.
constexpr int kCnvxSmooth = 2;  // convexity code of a smooth edge
// Dividing by a length below this would turn rounding noise into a direction.
constexpr double kNoTangent = 1e-12;

// The caller's request, shared read-only by both walks. It borrows the table and the allowed list
// and frees neither.
struct Walk {
  JsApplTopTable* tt;
  double tanTol;
  int mode, smooth, branch;
  double smoothTol;
  const JsListObj* allowed;
};

const JsEdge* EdgeRec(JsApplTopTable* tt, int edge) {
  JsEdge* e = nullptr;
  if (edge < 0 || edge >= JkTtCount(tt->tbl_edge) || JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return nullptr;
  return e;
}

// The list acts as a set indexed by edge. Membership means that the entry at that index can be
// fetched, and its content is never looked at, hence the byte pointer.
bool Allowed(const Walk& w, int edge) {
  if (!w.allowed) return true;
  unsigned char* p = nullptr;
  return edge >= 0 && edge < JkTtCount(w.allowed) && JkTtGetPtr(const_cast<JsListObj*>(w.allowed), edge, &p) == 0;
}

bool OfKind(int mode, int n) {
  switch (mode) {
    case 1: return n == 1;
    case 2:
    case 4: return n == 2;
    case 3: return n >= 2;
    default: return true;
  }
}

// Smooth by the test of the feature version: the convexity code below 1355,
// the tangency within tol from then on. A failing test counts as not smooth.
bool Smooth(const Walk& w, int edge, double tol) {
  if (FtrBefore(kFtrV1355)) {
    int code = 0;
    return JkEdgGetCnvx(w.tt, edge, tol, &code) == 0 && code == kCnvxSmooth;
  }
  return JkEdgChkTanTol(w.tt, edge, 7, tol) != 0;
}

bool SmoothAtT(const Walk& w, int edge, double t, double tol) {
  int code = 0;
  return JkEdgGetCnvxAtT(w.tt, edge, t, tol, &code) == 0 && code == kCnvxSmooth;
}

// The unit first derivative of edge at t, reversed when asked; false when
// it cannot be evaluated or is shorter than kNoTangent.
bool Tangent(const Walk& w, int edge, double t, bool reverse, double* out) {
  double p[3], d[3];
  if (JkEdgEval(w.tt, edge, t, 1, p, d, nullptr) != 0) return false;
  const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (len < kNoTangent) return false;
  const double s = reverse ? -1.0 / len : 1.0 / len;
  for (int k = 0; k < 3; ++k) out[k] = d[k] * s;
  return true;
}

double Dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The sharp-edge count of the branch test at v exceeds two, or the walk
// must stop for another reason of the test.
bool BranchStops(const Walk& w, int v, const std::vector<int>& atV) {
  // The current edge is counted here too, so a crease running through v gives two sharp edges and
  // passes, while a third one stops the walk.
  const double tol = FtrBefore(kFtrV1020) ? w.tanTol : w.smoothTol;
  int sharp = 0;
  for (int x : atV) {
    const JsEdge* e = EdgeRec(w.tt, x);
    if (!e || e->type == JK_EDG_DEGEN) continue;
    const int n = JkTtCount(e->list_img);
    const bool two = w.mode == 4 ? n > 1 : n == 2;
    // In mode 4 an edge with at most one pre-image ends the walk outright, whatever the sharp
    // count. In the other modes such an edge just counts as sharp.
    if (w.mode == 4 && n <= 1) return true;
    if (!two) {
      ++sharp;
      continue;
    }
    const double tv = e->vertices[0] == v ? e->interval[0] : e->interval[1];
    const double to = e->vertices[0] == v ? e->interval[1] : e->interval[0];
    bool smooth = false;
    if (FtrBefore(kFtrV1210)) {
      smooth = SmoothAtT(w, x, tv, tol);
    } else if (FtrBefore(kFtrV1355)) {
      int code = 0;
      smooth = JkEdgGetCnvx(w.tt, x, tol, &code) == 0 && code == kCnvxSmooth;
    } else {
      smooth = JkEdgChkTanTol(w.tt, x, 7, tol) != 0;
      // An edge that fails the test as a whole may still count as smooth close to v. The parameter
      // lies a twentieth of the way in: on [0, 10] it is 0.5 when v is the start and 9.5 when v is
      // the end.
      if (!smooth && FtrFrom(kFtrV1420)) smooth = SmoothAtT(w, x, 0.95 * tv + 0.05 * to, JgTolAngCos);
    }
    if (!smooth) ++sharp;
  }
  return sharp > 2;
}

// Walks from edge cur entered at vertex from, appending to list and flags,
// one edge per step; *closed set when the walk comes back to start.
int ChainWalk(const Walk& w, int start, int cur, int from, int direction, std::vector<int>& list,
              std::vector<int>& flags, int* closed) {
  const int limit = JkTtCount(w.tt->tbl_edge);
  for (;;) {
    if (JkEscPoll()) return 0;
    const JsEdge* e = EdgeRec(w.tt, cur);
    if (!e) return 0;
    const bool fwd = e->vertices[0] == from;
    const int v = fwd ? e->vertices[1] : e->vertices[0];
    const double t = fwd ? e->interval[1] : e->interval[0];
    const bool curClosed = e->vertices[0] == e->vertices[1];
    // This is provisional: stop() clears it again, so reaching the start counts as closed when the
    // vertex also offers a single continuation.
    if (v == start) *closed = 1;
    const int nCur = JkTtCount(e->list_img);
    auto stop = [&] {
      *closed = 0;
      return 0;
    };
    if (FtrBefore(kFtrV1710) && w.smooth == 0 && nCur == 2 && SmoothAtT(w, cur, t, w.smoothTol)) return stop();
    // Into the current edge at v: reversed where the edge ends at v.
    double tan[3] = {0, 0, 0};
    const bool haveTan = Tangent(w, cur, t, fwd, tan);
    const JsVertex* vx = nullptr;
    {
      JsVertex* p = nullptr;
      if (v < 0 || v >= JkTtCount(w.tt->tbl_vrtx) || JkTtGetPtr(w.tt->tbl_vrtx, v, &p) != 0) return 0;
      vx = p;
    }
    int count = 0;
    int* raw = nullptr;
    if (JkVtxGetEdgs(vx->edges, &count, &raw) != 0) return 0;
    // The copy lets the array from JkVtxGetEdgs be released at once, so the many exits below need
    // no cleanup.
    std::vector<int> atV(raw, raw + count);
    JkMemFree(reinterpret_cast<void**>(&raw));
    if (w.branch && w.mode != 1 && BranchStops(w, v, atV)) return stop();
    // From 1355 every candidate shares the smoothness of the current edge.
    const bool curSmooth = FtrFrom(kFtrV1355) && w.mode != 1 ? Smooth(w, cur, w.smoothTol) : false;
    int counted = 0, sharp = 0, anyOne = -1, sharpOne = -1;
    for (int x : atV) {
      // A closed edge leaves through the vertex it entered by and stays a candidate there. In mode
      // 1 a lone closed edge, listed once at its vertex, is thus its own continuation and the
      // chain is reported closed; skipping it would end in stop().
      if (x == cur && from != v) continue;
      if (!Allowed(w, x)) continue;
      const JsEdge* xe = EdgeRec(w.tt, x);
      if (!xe || xe->type == JK_EDG_DEGEN) continue;
      const int n = JkTtCount(xe->list_img);
      bool s = false;
      if (w.mode == 1) {
        if (n != 1) continue;
      } else {
        if (!OfKind(w.mode, n) || !haveTan) continue;
        const bool xStarts = xe->vertices[0] == v;
        double xt[3];
        // For an edge that is not closed, both tangents point backwards along the walk. Walking
        // along +x, the current edge gives (-1, 0, 0), and a straight continuation starting at v
        // has its derivative reversed to the same vector, so d is 1.
        const bool ok = curClosed ? Tangent(w, x, xe->interval[0], false, xt)
                                  : Tangent(w, x, xStarts ? xe->interval[0] : xe->interval[1], xStarts, xt);
        if (!ok) continue;
        const double d = Dot(tan, xt);
        // The test has two stages. With tanTol 0.1, a d of 0.84 or less is rejected, one of 0.99
        // or more is accepted, and one in between is decided by the exact end tangents. From
        // tanTol 0.4 upwards the two limits coincide and the middle band is empty.
        const double wide = std::max(w.tanTol, 0.4);
        const double narrow = 1.0 - w.tanTol * w.tanTol;
        // Written as a negation so that a NaN dot product is rejected too.
        if (!(d > 1.0 - wide * wide)) continue;
        if (d < narrow) {
          double p[3], te[3], tx[3];
          if (JkEdgEvalExct(w.tt, cur, fwd ? 1 : 0, p, te) != 0) continue;
          if (JkEdgEvalExct(w.tt, x, xStarts ? 0 : 1, p, tx) != 0) continue;
          const double le = std::sqrt(Dot(te, te)), lx = std::sqrt(Dot(tx, tx));
          // The exact tangents are not turned to a common sense, so the absolute value is
          // compared. A reversal has already been ruled out by the coarse test above.
          if (le < kNoTangent || lx < kNoTangent || std::fabs(Dot(te, tx)) / (le * lx) < narrow) continue;
          if (FtrBefore(kFtrV1210)) {
            // Below 1210 the exact tangent replaces the first one for the candidates still to
            // come, so the result can depend on their order at the vertex. Keep this for old
            // feature versions.
            for (int k = 0; k < 3; ++k) tan[k] = te[k] / le * (fwd ? -1.0 : 1.0);
          }
        }
        s = FtrBefore(kFtrV1355) ? Smooth(w, x, w.smoothTol) : curSmooth;
        if (w.smooth == 0 && s) continue;
      }
      ++counted;
      anyOne = x;
      if (!s) {
        ++sharp;
        sharpOne = x;
      }
    }
    int next = -1;
    // A single sharp candidate wins over smooth ones beside it. Two sharp ones, or two smooth ones
    // without a sharp one, are ambiguous and stop the walk, while one smooth candidate alone is
    // followed.
    if (sharp == 1) {
      next = sharpOne;
    } else if (counted == 1) {
      next = anyOne;
    } else {
      return stop();
    }
    // Leaving before the append keeps the picked edge from entering the chain a second time.
    if (*closed) return 0;
    // Without this bound, a walk caught in a ring that misses the start vertex would never end.
    if (static_cast<int>(list.size()) + 1 > limit) return stop();
    const JsEdge* ne = EdgeRec(w.tt, next);
    if (!ne) return 0;
    list.push_back(next);
    // Walking forward, an edge that starts at v runs with the chain and gets 0. Walking backward,
    // the same edge leads away from the picked edge, against the chain, and gets 1.
    flags.push_back(direction != (ne->vertices[0] == v ? 1 : 0) ? 1 : 0);
    cur = next;
    from = v;
  }
}

int ToList(const std::vector<int>& v, JsListObj** out) {
  JsListObj* l = nullptr;
  if (ttutil::IntListMk(std::max<int>(1, static_cast<int>(v.size())), 8, &l) != 0) return 1;
  for (size_t i = 0; i < v.size(); ++i) {
    const int32_t x = v[i];
    if (JkListSet(l, static_cast<int>(i), &x) != 0) {
      JkListDel(&l);
      return 1;
    }
  }
  *out = l;
  return 0;
}

}  // namespace

int JkEdgChain(JsApplTopTable* tt, int edge, double tanTol, int mode, int smooth, int branch, double smoothTol,
               const JsListObj* allowed, JsListObj** edges, JsListObj** flags, int* closed) {
  const char* op = "JkEdgChain";
  if (!tt || !edges || !flags || !closed) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *edges = *flags = nullptr;
  *closed = 0;
  const JsEdge* e = EdgeRec(tt, edge);
  if (!e) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  const Walk w{tt, tanTol, mode, smooth, branch, smoothTol, allowed};
  if (!Allowed(w, edge) || e->type == JK_EDG_DEGEN) return 0;
  const int n = JkTtCount(e->list_img);
  if (!OfKind(mode, n)) return 0;
  if (smooth == 0 && n == 2 && Smooth(w, edge, smoothTol)) return 0;
  const int v0 = e->vertices[0], v1 = e->vertices[1];
  JkEscScope esc(10);
  std::vector<int> a{edge}, fa{0}, b, fb;
  int isClosed = 0;
  if (int st = ChainWalk(w, v0, edge, v0, 1, a, fa, &isClosed)) return st;
  if (!isClosed) {
    int backClosed = 0;
    if (int st = ChainWalk(w, v1, edge, v1, 0, b, fb, &backClosed)) return st;
    if (!a.empty() && !b.empty()) {
      // The walks have met if the backward one contains the last forward edge, and the overlap is
      // cut off. With a {5, 6, 7} and b {9, 8, 7, 6}, b shrinks to {9, 8} and the closed chain is
      // 8, 9, 5, 6, 7.
      auto it = std::find(b.begin(), b.end(), a.back());
      if (it != b.end()) {
        const auto cut = it - b.begin();
        b.resize(cut);
        fb.resize(cut);
        isClosed = 1;
      }
    }
  }
  // The backward walk was gathered outwards from the picked edge, so its farthest edge has to come
  // first.
  std::vector<int> all(b.rbegin(), b.rend()), allF(fb.rbegin(), fb.rend());
  all.insert(all.end(), a.begin(), a.end());
  allF.insert(allF.end(), fa.begin(), fa.end());
  JsListObj* le = nullptr;
  JsListObj* lf = nullptr;
  // The outputs are set after both lists exist, so a failure here leaves them null.
  if (ToList(all, &le) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgChain: no memory");
  if (ToList(allF, &lf) != 0) {
    JkListDel(&le);
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgChain: no memory");
  }
  *edges = le;
  *flags = lf;
  *closed = isClosed;
  return 0;
}
