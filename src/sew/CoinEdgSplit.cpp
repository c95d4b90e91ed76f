// The coincident-edge split of the older sewing, and the curve piece, span
// boxes, face vertices and projection the validated split shares.
#include "sew/CoinEdgSplit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkEsc.h"
#include "core/JkGlobals.h"
#include "core/JkMemArr.h"
#include "core/JkScope.h"
#include "edit/EdgSplit.h"
#include "geom/GeomBox.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "geom/GeomSplit.h"
#include "query/EntAsoc.h"
#include "sew/CoinEdgSplitSpan.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

using namespace sewutil;

namespace {

constexpr int kSameFaceFrom = kFtrV500;  // a vertex of the edge's own face never splits it
// Parameters closer than this count as equal: a piece that spans the curve's whole range uses the
// curve itself, and a split must lie more than this inside the edge's range.
constexpr double kParEps = 1e-9;

}  // namespace

// Borrows full when [t0, t1] is its own range, so full has to outlive the piece; otherwise the
// piece owns an extracted curve. ownBox recomputes the box of an extracted curve only, as a
// borrowed one belongs to the caller.
int CoinEdgPieceMk(const JsNurbCurv* full, double t0, double t1, bool ownBox, CoinEdgPiece* piece) {
  if (!full || !piece) return 1;
  piece->owned.reset();
  piece->crv = full;
  if (std::fabs(t0 - full->kv.t0) > kParEps || std::fabs(t1 - full->kv.t1) > kParEps) {
    JsNurbCurv* sub = nullptr;
    if (const int st = ExtractSubCurve(full, t0, t1, &sub); st != 0) return st;
    piece->owned.reset(sub);
    piece->crv = sub;
  }
  JsNurbCurv* c = const_cast<JsNurbCurv*>(piece->crv);
  const int dim = c->stride - (c->rational ? 1 : 0);
  const int mkDim = c->rational ? -c->stride : dim;
  if (ownBox && piece->owned) {
    if (const int st = JkBndBoxMk(mkDim, c->ncp, c->cps, c->box); st != 0) return st;
  }
  piece->spans.clear();
  const int d = c->kv.degree;
  // One box per run of degree + 1 control points, whose hull holds that span of the curve (for
  // positive weights). Degree 3 with 7 control points gives 4 boxes, over points 0-3, 1-4, 2-5 and
  // 3-6.
  for (int i = d; i < c->ncp; ++i) {
    std::array<double, 6> b{1e20, -1e20, 1e20, -1e20, 0, 0};
    if (const int st = JkBndBoxMk(mkDim, d + 1, c->cps + static_cast<size_t>(i - d) * c->stride, b.data()); st != 0)
      return st;
    // A planar curve gets a zero z range, because the point test reads three ranges from each box.
    if (dim == 2) b[4] = b[5] = 0.0;
    piece->spans.push_back(b);
  }
  return JkCrvMkOBB(c, &piece->obb);
}

// Tests the point against the span boxes before the costlier projection. When no box holds it,
// *near stays false and t and d are not written; when *near is true, d can still exceed tol, so
// the caller has to compare it.
int CoinEdgPieceProj(const CoinEdgPiece& piece, const JsPoint& p, double tol, bool* near, double* t, double* d) {
  *near = false;
  bool held = false;
  for (const auto& b : piece.spans)
    if (JkBndBoxPntTest(3, b.data(), &p.x, tol)) {
      held = true;
      break;
    }
  if (!held) return 0;
  JsGeomEnt a{};
  a.kind = JK_ENT_CURVE;
  a.crv = const_cast<JsNurbCurv*>(piece.crv);
  a.id = a.id2 = -1;
  JsGeomEnt b{};
  b.kind = JK_ENT_POINT;
  JsPoint q = p;
  b.pnt = &q;
  b.id = b.id2 = -1;
  double pa[2] = {0, 0}, pb[2] = {0, 0};
  if (const int st = JkNrbEvalDist(&a, &b, 3, pa, pb, nullptr, nullptr, d); st != 0) return st;
  *t = pa[0];
  *near = true;
  return 0;
}

int CoinEdgFaces(JsApplTopTable* tt, int e, std::vector<JsXRef2>* faces) {
  faces->clear();
  JsXRef2* arr = nullptr;
  int n = 0;
  const JkMemArray8Free freeArr(&arr, &n);  // also when the copy throws
  if (const int st = JkEdgGetFaces2(tt, e, &arr, &n); st != 0) return st;
  faces->assign(arr, arr + n);
  return 0;
}

// Gathers the vertices of all the faces into one set, so a vertex shared by two faces appears
// once.
int CoinEdgFaceVtxs(JsApplTopTable* tt, const std::vector<JsXRef2>& faces, std::set<int>* vtxs) {
  vtxs->clear();
  for (const JsXRef2& f : faces) {
    ListGuard l;
    if (ttutil::IntListMk(10, 10, &l.list) != 0) return 1;
    if (const int st = JkTopTabGetAsoc(tt, JK_TT_FACE, &f, JK_TT_VERTEX, l.list); st != 0) return st;
    std::vector<int> vs;
    if (ReadInts(l.list, &vs) != 0) return 1;
    vtxs->insert(vs.begin(), vs.end());
  }
  return 0;
}

namespace {

// One piece's walk over the vertex volume: each split appends the piece it
// made to todo.
int SplitPiece(double tol, JsApplTopTable* tt, int edge, const JsNurbCurv* full, JsHierBndVol* vol,
               std::vector<int>* todo) {
  JsEdge* rec = EdgeAt(tt, edge);
  if (!rec) return 1;
  CoinEdgPiece piece;
  // The geometry is made once, for the range the edge has on entry, and is not remade after a
  // split; range narrows instead.
  if (const int st = CoinEdgPieceMk(full, rec->interval[0], rec->interval[1], false, &piece); st != 0) return st;
  std::vector<JsXRef2> faces;
  std::set<int> faceVtxs;
  if (const int st = CoinEdgFaces(tt, edge, &faces); st != 0) return st;
  if (const int st = CoinEdgFaceVtxs(tt, faces, &faceVtxs); st != 0) return st;
  double range[2] = {rec->interval[0], rec->interval[1]};
  return CoinEdgVolWalk(vol, piece.crv->box, tol, [&](int v) -> int {
    // A split changes the edge's end vertex and interval, so the record and both ends are looked
    // up afresh for each vertex.
    rec = EdgeAt(tt, edge);
    if (!rec) return 1;
    const int v0 = rec->vertices[0], v1 = rec->vertices[1];
    if (v < 0 || v == v0 || v == v1) return 0;
    JsVertex* vr = VtxAt(tt, v);
    JsVertex* s = VtxAt(tt, v0);
    JsVertex* en = VtxAt(tt, v1);
    if (!vr || !s || !en) return 1;
    if (vr->mod == JK_TT_DELETED) return 0;
    const JsPoint p = vr->pnt;
    if (!JkOrBndBoxPtTst(&piece.obb, &p.x, tol)) return 0;
    if (faceVtxs.count(v) && FtrFrom(kSameFaceFrom)) return 0;
    bool near = false;
    double t = 0.0, d = 0.0;
    if (const int st = CoinEdgPieceProj(piece, p, tol, &near, &t, &d); st != 0) return st;
    // The negated comparison also turns away a distance that is not a number. range shrinks with
    // each split: after [0, 10] is cut at 6, a vertex at 8 fails here and is found when the new
    // edge [6, 10] is searched.
    if (!near || !(d < tol) || !(t > range[0] + kParEps && t < range[1] - kParEps)) return 0;
    // A cut this close to an end vertex would leave a piece whose two ends lie within tol of each
    // other.
    if (JkPt3Dist2Pnt(&p, &s->pnt) < tol || JkPt3Dist2Pnt(&p, &en->pnt) < tol) return 0;
    if (vr->shape_indx != s->shape_indx) return 0;
    int newEdge = -1;
    int at = v;
    if (const int st = JkEdgSpltAtT(tt, edge, &t, &newEdge, &at); st != 0) return st;
    if (newEdge >= 0 && newEdge != edge) todo->push_back(newEdge);
    rec = EdgeAt(tt, edge);
    if (!rec) return 1;
    range[0] = rec->interval[0];
    range[1] = rec->interval[1];
    if (JkEscPoll()) return 1;
    return 0;
  });
}

}  // namespace

int CoinEdgSplitOne(double tol, JsApplTopTable* tt, int edge, JsEdge* rec, const JsNurbCurv* crv, JsHierBndVol* vol) {
  if (!tt || !rec || !crv) return TopoErrLog(TOPO_ERR_BAD_ARG, "CoinEdgSplitOne");
  try {
    // Each piece split off is searched in its turn; every split uses up a
    // vertex of the volume, so the pieces are bounded by its item count.
    const long bound = (vol ? static_cast<long>(vol->key) : 0) + 1;
    // Works as a stack, so the piece split off last is searched next. With 3 items in the volume
    // at most 4 pieces are searched.
    std::vector<int> todo{edge};
    for (long done = 0; !todo.empty() && done < bound; ++done) {
      const int e = todo.back();
      todo.pop_back();
      if (const int st = SplitPiece(tol, tt, e, crv, vol, &todo); st != 0) return st;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("CoinEdgSplitOne");
  }
}

int JkCoinEdgSplit(double tol, JsApplTopTable* tt, JsListObj* edges, JsHierBndVol* vol) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkCoinEdgSplit");
  if (!tt->tbl_edge) return 0;
  try {
    // The edges to visit are fixed before the first split, so new edges are reached through
    // CoinEdgSplitOne and not by this loop.
    std::vector<int> walk;
    if (EdgeWalk(tt, edges, &walk) != 0) return 1;
    if (walk.empty()) return 0;
    JkEscScope esc(10);
    for (const int e : walk) {
      JsEdge* rec = EdgeAt(tt, e);
      if (!rec) return 1;
      if (!CoinEdgSplitCand(rec)) continue;
      CrvPtr crv;
      if (const int st = EdgeCrv(tt, e, &crv); st != 0) return st;
      rec = EdgeAt(tt, e);
      (void)CoinEdgSplitOne(tol, tt, e, rec, crv.get(), vol);  // one edge's failure is not an answer
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkCoinEdgSplit");
  }
}
