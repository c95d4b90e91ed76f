// The validated coincident-edge split of sewing: the gathering of split
// points, the interval records and their matching, the removal of split
// points that bring no better match, and the splits, largest parameter
// first.
#include "sew/CoinEdgSplit2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <set>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkEsc.h"
#include "core/JkGlobals.h"
#include "core/JkScope.h"
#include "edit/ChkQuery.h"
#include "edit/EdgSplit.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomLength.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "query/LocGeomCnt.h"
#include "query/LoopFaceQry.h"
#include "query/VtxTol.h"
#include "sew/CoinEdgSplitSpan.h"
#include "sew/SewSteps.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"

using namespace sewutil;

namespace {

constexpr int kSameFaceFrom = kFtrV500;   // a vertex of the edge's own face never splits it
constexpr int kPerShellFrom = kFtrV1255;  // one vertex may split several edges
constexpr int kCheckFrom = kFtrV1600;     // the split points are validated
constexpr int kOpenSeamFrom = kFtrV1900;  // open-edge test, seam pieces, the translator rules
constexpr int kTinyFrom = kFtrV1910;      // clearances by vertex tolerance, tiny intervals, leftovers, own box
constexpr double kParEps = 1e-9;
// Stands for "not measured": the first pair measured falls below it and becomes the best so far,
// and an interval without a partner keeps it.
constexpr double kNoDev = 1e20;

int TraceOn = 0;  // developer traces, off

struct CrvFree {
  void operator()(JsNurbCurv* c) const { JkCrvFree(&c); }
};
using OwnCrv = std::unique_ptr<JsNurbCurv, CrvFree>;

int VtxPoint(JsApplTopTable* tt, int v, JsPoint* p) {
  JsVertex* r = VtxAt(tt, v);
  if (!r) return 1;
  *p = r->pnt;
  return 0;
}

// Merges interval i with its successor j: j's start becomes i's, its
// deviation the larger of the two, and i's node takes j's contents.
void MergeNext(JsCoinSplitEdg* rec, JsCoinSplitInt* i) {
  // The list has no back links, so node i stays in place and takes over j's end, match, keep flag
  // and successor before j is deleted. Pointers to i remain valid; pointers to j do not.
  JsCoinSplitInt* j = i->next;
  if (!j) return;
  j->t0 = i->t0;
  j->vtx0 = i->vtx0;
  j->dev = std::max(j->dev, i->dev);
  *i = *j;
  delete j;
  --rec->count;
}

}  // namespace

// A list that cannot be read counts as sharing nothing.
int IntLstsShare(JsListObj* a, JsListObj* b) {
  std::vector<int> va, vb;
  if (ReadInts(a, &va) != 0 || ReadInts(b, &vb) != 0) return 0;
  const std::set<int> sa(va.begin(), va.end());
  for (const int x : vb)
    if (sa.count(x)) return 1;
  return 0;
}

// The deviation is a sum, not a maximum: start to start, end to end, and a's middle parameter to
// its nearest point on b. Distances of 0.01, 0.02 and 0.03 give 0.06. For edges that run opposite
// ways the caller passes b0 above b1, so that a0 still faces b0. On a failure *dev stays at 1e20.
int EdgPairDev(JsApplTopTable* tt, int a, double a0, double a1, int b, double b0, double b1, double* dev) {
  if (!dev) return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgPairDev");
  *dev = kNoDev;
  JsNurbCurv* ca = nullptr;
  JsNurbCurv* cb = nullptr;
  int st = JkEdgGetCrv(tt, a, &ca);
  OwnCrv A(ca);
  if (st != 0) return st;
  st = JkEdgGetCrv(tt, b, &cb);
  OwnCrv B(cb);
  if (st != 0) return st;
  JsEvalCurv pa0{}, pb0{}, pa1{}, pb1{}, pm{};
  if ((st = JkCrvEvalGeom(A.get(), a0, 0, 0, &pa0)) != 0 || (st = JkCrvEvalGeom(B.get(), b0, 0, 0, &pb0)) != 0 ||
      (st = JkCrvEvalGeom(A.get(), a1, 0, 0, &pa1)) != 0 || (st = JkCrvEvalGeom(B.get(), b1, 0, 0, &pb1)) != 0 ||
      (st = JkCrvEvalGeom(A.get(), (a0 + a1) / 2, 0, 0, &pm)) != 0)
    return st;
  const double d0 = JkPt3Dist2Pnt(&pa0.pnt, &pb0.pnt);
  const double d1 = JkPt3Dist2Pnt(&pa1.pnt, &pb1.pnt);
  // B is this function's own curve. Its range is narrowed around the projection so that the foot
  // is sought on the interval and not elsewhere on the edge, and is put back before the status is
  // tested.
  const double saved[2] = {B->kv.t0, B->kv.t1};
  B->kv.t0 = std::min(b0, b1);
  B->kv.t1 = std::max(b0, b1);
  double t = 0.0, dm = 0.0;
  JsPoint foot{};
  st = DistPntCrv(&pm.pnt, B.get(), &t, &foot, &dm);
  B->kv.t0 = saved[0];
  B->kv.t1 = saved[1];
  if (st != 0) return st;
  *dev = d0 + d1 + dm;
  return 0;
}

// Cuts the interval that holds the point in two and keeps the list in ascending parameter order.
// On [0, 10] a point at 4 gives [0, 4] and [4, 10], and one at 7 then gives [4, 7] and [7, 10]. A
// point outside the edge's range returns 1.
int CoinEdgSplitRecAddPt(JsCoinSplitEdg* rec, const JsCoinSplitPt* pt) {
  if (!rec || !pt) return TopoErrLog(TOPO_ERR_BAD_ARG, "CoinEdgSplitRecAddPt");
  const double t = pt->t;
  if (t < rec->t0 - kParEps || t > rec->t1 + kParEps) return 1;
  for (JsCoinSplitInt* i = rec->first; i; i = i->next) {
    // The point falls on a boundary already there, so it adds nothing and its vertex is dropped: a
    // second point at 4 ends here, at the interval that starts at 4.
    if (i->t0 + kParEps > t) return 0;
    if (i->t1 - kParEps > t) {
      JsCoinSplitInt* n = new (std::nothrow) JsCoinSplitInt{t, i->t1, -1, pt->vertex, i->vtx1, kNoDev, 1, i->next};
      if (!n) return TopoErrLog(TOPO_ERR_NO_MEMORY, "CoinEdgSplitRecAddPt");
      i->next = n;
      i->t1 = t;
      i->vtx1 = pt->vertex;
      ++rec->count;
      return 0;
    }
  }
  return 0;
}

// Starts with one unmatched interval over the whole edge and lets CoinEdgSplitRecAddPt cut it.
// After a failure the record can still hold that interval, so the caller has to release it as
// well.
int CoinEdgSplitRecMk(JsApplTopTable* tt, JsCoinSplitEdg* rec, const JsCoinSplitPt* pt) {
  if (!tt || !rec || !pt) return TopoErrLog(TOPO_ERR_BAD_ARG, "CoinEdgSplitRecMk");
  JsEdge* e = EdgeAt(tt, pt->edge);
  if (!e) return 1;
  rec->edge = pt->edge;
  rec->t0 = e->interval[0];
  rec->t1 = e->interval[1];
  rec->count = 0;
  rec->first = nullptr;
  if (pt->t < rec->t0 - kParEps || pt->t > rec->t1 + kParEps) return 1;
  rec->first =
      new (std::nothrow) JsCoinSplitInt{rec->t0, rec->t1, -1, e->vertices[0], e->vertices[1], kNoDev, 0, nullptr};
  if (!rec->first) return TopoErrLog(TOPO_ERR_NO_MEMORY, "CoinEdgSplitRecMk");
  rec->count = 1;
  return CoinEdgSplitRecAddPt(rec, pt);
}

// Releases the intervals of the first count records, then the array, and nulls the caller's
// pointer, which makes a second call do nothing.
void CoinEdgSplitFree(int count, JsCoinSplitEdg** recs) {
  if (!recs || !*recs) return;
  for (int r = 0; r < count; ++r) {
    JsCoinSplitInt* i = (*recs)[r].first;
    while (i) {
      JsCoinSplitInt* n = i->next;
      delete i;
      i = n;
    }
  }
  delete[] * recs;
  *recs = nullptr;
}

void CoinEdgSplitPrt(int count, const JsCoinSplitEdg* recs, int mode) {
  if (!TraceOn || !recs) return;
  std::printf("\n\nValidate Split points - %d edges.\n\n", count);
  for (int r = 0; r < count; ++r) {
    const JsCoinSplitEdg& e = recs[r];
    std::printf("Edge[%d]:  bnds=<%.4f, %.4f>, numIntervals = %d \n", e.edge, e.t0, e.t1, e.count);
    int k = 0;
    for (const JsCoinSplitInt* i = e.first; i; i = i->next, ++k) {
      if (mode == 0)
        std::printf(" . Int[%d] : vrtxs=<%d, %d>, bnds=<%.4f, %.4f> \n", k, i->vtx0, i->vtx1, i->t0, i->t1);
      else if (i->match < 0)
        std::printf(" . NO MATCH: vrtxs=<%d, %d>, stat=%d\n", i->vtx0, i->vtx1, i->keep);
      else
        std::printf(" . MatchEdg[%d]: vrtxs=<%d, %d>, stat=%d, dist=%.4f\n", i->match, i->vtx0, i->vtx1, i->keep,
                    i->dev);
      if (mode == 2) std::printf(" . . bnds=<%.4f, %.4f> \n", i->t0, i->t1);
    }
  }
}

// A split point is worth keeping when the intervals on its two sides match different edges. Where
// both match the same edge, or neither has a match, the two are joined again. keep == 0 on an
// interval means that the point at its end goes.
void CoinEdgRmSplitPts(double tolA, JsApplTopTable* tt, int count, JsCoinSplitEdg* recs) {
  for (int r = 0; recs && r < count; ++r) {
    JsCoinSplitEdg& rec = recs[r];
    if (rec.count < 2) continue;
    const int m = rec.count - 1;
    bool dropped = false;
    rec.first->keep = 1;
    for (JsCoinSplitInt* i = rec.first; i && i->next; i = i->next) {
      JsCoinSplitInt* j = i->next;
      j->keep = 1;
      if (i->match != j->match) continue;
      // Two exceptions keep the point: the only split of an edge that closes on itself, whose
      // halves run between the same two vertices, and a matched edge that starts and ends at the
      // split vertex. If that edge's vertices cannot be read, the second does not apply.
      bool stays = m == 1 && i->vtx0 == j->vtx1;
      if (!stays && i->match != -1) {
        int v[2] = {-1, -1};
        stays = JkEdgGetVtxs(tt, i->match, v) == 0 && v[0] == i->vtx1 && v[1] == i->vtx1;
      }
      if (!stays) {
        i->keep = 0;
        dropped = true;
      }
    }
    if (dropped) {
      // Joining waits until all points of the edge are judged, since MergeNext overwrites the
      // matches compared above. cur stays put after a merge because it now carries the next
      // interval's keep: matches 5, 5, 5, 9 give keep 0, 0, 1, 1, and two merges leave one
      // interval for 5 and one for 9. Each of the m steps merges or moves on.
      JsCoinSplitInt* cur = rec.first;
      for (int s = 0; s < m && cur; ++s) {
        if (cur->keep == 0 && cur->next) {
          if (TraceOn) std::printf("Removing Edg[%d] - Interval[%d] - Vtx[%d].\n", r, s, cur->vtx1);
          MergeNext(&rec, cur);
        } else {
          cur = cur->next;
        }
      }
    }
    if (FtrFrom(kTinyFrom)) {
      // Joins an interval no longer than tolA to its successor when at least one of the two has no
      // match. An interval whose curve cannot be read stays, and the last one is not measured,
      // having no successor.
      for (JsCoinSplitInt* i = rec.first; i && i->next; i = i->next) {
        if (i->match != -1 && i->next->match != -1) continue;
        JsPoint p0{}, p1{};
        if (VtxPoint(tt, i->vtx0, &p0) != 0 || VtxPoint(tt, i->vtx1, &p1) != 0) continue;
        if (JkPt3Dist2Pnt(&p0, &p1) > 2 * tolA) continue;
        JsNurbCurv* c = nullptr;
        const int st = JkEdgGetCrv(tt, rec.edge, &c);
        OwnCrv full(c);
        if (st != 0) continue;
        JsNurbCurv* piece = nullptr;
        if (ExtractSubCurve(full.get(), i->t0, i->t1, &piece) != 0) continue;
        OwnCrv sub(piece);
        if (JkCrvArcLenTot(sub.get()) > tolA) continue;
        MergeNext(&rec, i);
      }
    }
  }
}

// Only collects points and cuts nothing, so the edge's range and end vertices hold for the whole
// walk. pts is shared by the edges of a pass, and an edge can replace an entry that an earlier one
// left. *found is 1 when this edge added or replaced a point, whatever the number.
int CoinEdgGetSplitPts(double low, double tolA, JsApplTopTable* tt, int edge, JsEdge* rec, const JsNurbCurv* crv,
                       int perShell, JsHierBndVol* vol, JsListObj* pts, int* found) {
  if (!tt || !rec || !crv || !pts || !found) return TopoErrLog(TOPO_ERR_BAD_ARG, "CoinEdgGetSplitPts");
  *found = 0;
  try {
    CoinEdgPiece piece;
    if (const int st = CoinEdgPieceMk(crv, rec->interval[0], rec->interval[1], FtrFrom(kTinyFrom), &piece); st != 0)
      return st;
    std::vector<JsXRef2> faces;
    if (const int st = CoinEdgFaces(tt, edge, &faces); st != 0) return st;
    const JsXRef2 face = faces.empty() ? JsXRef2{-1, -1} : faces[0];
    std::set<int> faceVtxs;
    if (!faces.empty()) {
      if (const int st = CoinEdgFaceVtxs(tt, {face}, &faceVtxs); st != 0) return st;
      if (FtrFrom(kOpenSeamFrom)) {
        JsNurbSurf* s = nullptr;
        if (JkFaceGetSrf(tt, face.b, face.a, &s) == 0 && s) {
          SrfPtr srf(s);
          // On a closed surface both sides of the seam can belong to one face, so a piece on the
          // seam has to be free to split at that face's own vertices.
          if ((srf->uk.closed || srf->vk.closed) && CrvIsOnSeam(piece.crv, srf.get(), low)) faceVtxs.clear();
        }
      }
    }
    const bool xlator = FtrFrom(kOpenSeamFrom) && JgCdXlatorActive;
    ListGuard edgeShells;
    if (xlator) {
      ListGuard ef;
      int n = 0;
      if (const int st = JkEdgGetFaces(tt, edge, &ef.list, &edgeShells.list, &n); st != 0) return st;
    }
    const double range[2] = {rec->interval[0], rec->interval[1]};
    const int v0 = rec->vertices[0], v1 = rec->vertices[1];
    return CoinEdgVolWalk(vol, piece.crv->box, low, [&](int v) -> int {
      if (v < 0 || v == v0 || v == v1) return 0;
      JsVertex* vr = VtxAt(tt, v);
      JsVertex* s = VtxAt(tt, v0);
      JsVertex* en = VtxAt(tt, v1);
      if (!vr || !s || !en) return 1;
      if (vr->mod == JK_TT_DELETED) return 0;
      const JsPoint p = vr->pnt;
      if (!JkOrBndBoxPtTst(&piece.obb, &p.x, low)) return 0;
      if (FtrFrom(kOpenSeamFrom)) {
        int open = 0;
        if (VtxHasOpenEdg(tt, v, &open) != 0 || !open) return 0;
      }
      if (faceVtxs.count(v) && FtrFrom(kSameFaceFrom)) return 0;
      bool near = false;
      double t = 0.0, d = 0.0;
      if (const int st = CoinEdgPieceProj(piece, p, low, &near, &t, &d); st != 0) return st;
      if (!near || !(d < low) || !(t > range[0] + kParEps && t < range[1] - kParEps)) return 0;
      vr = VtxAt(tt, v);
      s = VtxAt(tt, v0);
      en = VtxAt(tt, v1);
      double clrS = low, clrE = low;
      if (FtrFrom(kTinyFrom)) {
        const double tv = JkVtxGetTol(tt, v);
        // With tolA 0.001 and vertex tolerances of 0.004 for v, 0.01 for the start and 0.002 for
        // the end, the point must be at least 0.01 from the start and 0.004 from the end.
        clrS = std::max({tv, tolA, JkVtxGetTol(tt, v0)});
        clrE = std::max({tv, tolA, JkVtxGetTol(tt, v1)});
      }
      if (JkPt3Dist2Pnt(&p, &s->pnt) < clrS || JkPt3Dist2Pnt(&p, &en->pnt) < clrE) return 0;
      if (vr->shape_indx != s->shape_indx) return 0;
      const JsCoinSplitPt P{edge, face, v, d, t, 1};
      int at = -1;
      for (int i = 0; i < pts->count; ++i) {
        JsCoinSplitPt* r = nullptr;
        if (JkListGetPtr(pts, i, &r) != 0) return 1;
        if (r->vertex == v) {
          at = i;
          break;
        }
      }
      // A vertex has one entry unless perShell applies; then it is entered for each edge it lies
      // on and can split several. xlator switches perShell off.
      if (at < 0 || (perShell && FtrFrom(kPerShellFrom) && !xlator)) {
        if (JkListSet(pts, pts->count, &P) != 0) return 1;
        *found = 1;
      } else {
        JsCoinSplitPt* r = nullptr;
        if (JkListGetPtr(pts, at, &r) != 0) return 1;
        bool replace = r->dist > P.dist;
        if (xlator) {
          ListGuard vf, vs, rf, rs;
          int n = 0;
          if (const int st = JkVtxGetFaces(tt, v, &vf.list, &vs.list, &n); st != 0) return st;
          if (const int st = JkEdgGetFaces(tt, r->edge, &rf.list, &rs.list, &n); st != 0) return st;
          const bool a = IntLstsShare(edgeShells.list, vs.list) != 0;
          const bool b = IntLstsShare(vs.list, rs.list) != 0;
          // An edge in a shell of the vertex beats one that shares none, whatever the distances: a
          // recorded edge at 0.001 without a common shell gives way to this one at 0.005 with one.
          // Distance decides when both or neither share, and a tie keeps the recorded edge.
          replace = a == b ? r->dist > P.dist : a;
          if (JkListGetPtr(pts, at, &r) != 0) return 1;
        }
        if (replace) {
          *r = P;
          *found = 1;
        }
      }
      if (JkEscPoll()) return 1;
      return 0;
    });
  } catch (...) {
    return TopoErrCaught("CoinEdgGetSplitPts");
  }
}

// Groups the points into one record per edge, gives each interval the partner of least deviation
// and has CoinEdgRmSplitPts remove the points that bring nothing. *count is output only. On
// success the caller owns *recs and releases it with CoinEdgSplitFree; on failure *recs stays
// null.
int CoinEdgValidSplitPts(double tolA, JsApplTopTable* tt, int* count, JsListObj* pts, JsCoinSplitEdg** recs) {
  if (recs) *recs = nullptr;
  if (!tt || !count || !pts || !recs) return TopoErrLog(TOPO_ERR_BAD_ARG, "CoinEdgValidSplitPts");
  // One record per distinct edge of the list, whatever the caller counted.
  std::vector<int> edges;
  for (int i = 0; i < pts->count; ++i) {
    JsCoinSplitPt pt{};
    if (JkListGet(pts, i, &pt) != 0) {
      *count = 0;
      return 1;
    }
    if (std::find(edges.begin(), edges.end(), pt.edge) == edges.end()) edges.push_back(pt.edge);
  }
  const int room = static_cast<int>(edges.size());
  JsCoinSplitEdg* arr = new (std::nothrow) JsCoinSplitEdg[static_cast<size_t>(std::max(room, 1))]();
  if (!arr) {
    *count = 0;
    return TopoErrLog(TOPO_ERR_NO_MEMORY, "CoinEdgValidSplitPts");
  }
  int used = 0;
  auto fail = [&](int st) {
    CoinEdgSplitFree(used, &arr);
    *count = 0;
    return st;
  };
  for (int i = 0; i < pts->count; ++i) {
    JsCoinSplitPt pt{};
    if (JkListGet(pts, i, &pt) != 0) return fail(1);
    int r = 0;
    while (r < used && arr[r].edge != pt.edge) ++r;
    int st = 0;
    if (r < used) {
      st = CoinEdgSplitRecAddPt(&arr[r], &pt);
    } else {
      st = CoinEdgSplitRecMk(tt, &arr[used], &pt);
      // Counted before the status is tested, so that fail also releases a record that has its
      // first interval but not its point.
      ++used;
    }
    if (st != 0) return fail(st);
  }
  if (FtrFrom(kCheckFrom)) {
    for (int r = 0; r < used; ++r) {
      for (JsCoinSplitInt* I = arr[r].first; I; I = I->next) {
        if (I->match != -1) continue;
        const int vA = I->vtx0, vB = I->vtx1;
        JsCoinSplitInt* best = nullptr;
        for (int j = 0; j < used; ++j) {
          if (j == r) continue;
          for (JsCoinSplitInt* J = arr[j].first; J; J = J->next) {
            // J can run the other way between the same vertices, in which case its end parameter
            // is paired with I's start.
            double b0 = 0, b1 = 0;
            if (J->vtx0 == vA && J->vtx1 == vB) {
              b0 = J->t0;
              b1 = J->t1;
            } else if (J->vtx0 == vB && J->vtx1 == vA) {
              b0 = J->t1;
              b1 = J->t0;
            } else {
              continue;
            }
            double d = kNoDev;
            if (const int st = EdgPairDev(tt, arr[r].edge, I->t0, I->t1, arr[j].edge, b0, b1, &d); st != 0)
              return fail(st);
            // The smallest deviation wins, with no upper limit by tolerance; equal ones keep the
            // first found.
            if (I->dev > d) {
              I->dev = d;
              I->match = arr[j].edge;
              best = J;
            }
          }
        }
        JsVertex* va = VtxAt(tt, vA);
        if (!va) return fail(1);
        int n = 0;
        int* at = nullptr;
        if (va->edges && JkVtxGetEdgs(va->edges, &n, &at) != 0) return fail(1);
        std::vector<int> atA(at, at + n);
        JkMemFree(reinterpret_cast<void**>(&at));
        for (const int e : atA) {
          if (e == arr[r].edge) continue;
          JsEdge* er = EdgeAt(tt, e);
          if (!er) return fail(1);
          double b0 = 0, b1 = 0;
          if (er->vertices[0] == vA && er->vertices[1] == vB) {
            b0 = er->interval[0];
            b1 = er->interval[1];
          } else if (er->vertices[0] == vB && er->vertices[1] == vA) {
            b0 = er->interval[1];
            b1 = er->interval[0];
          } else {
            continue;
          }
          double d = kNoDev;
          if (const int st = EdgPairDev(tt, arr[r].edge, I->t0, I->t1, e, b0, b1, &d); st != 0) return fail(st);
          if (I->dev > d) {
            I->dev = d;
            I->match = e;
            // The partner is now a whole edge of the table and not an interval of a record, so
            // there is no interval to carry the match back to.
            best = nullptr;
          }
        }
        if (best) {
          best->dev = I->dev;
          best->match = arr[r].edge;
        }
      }
    }
    CoinEdgSplitPrt(used, arr, 1);
    // Runs after the matching loop is done, as it judges a point by the matches on both sides.
    CoinEdgRmSplitPts(tolA, tt, used, arr);
  }
  *count = used;
  *recs = arr;
  return 0;
}

// Works in two phases: the candidate edges are all searched before any is cut, since several edges
// can compete for one vertex and the intervals are matched against each other.
int JkCoinEdgSplit2(double low, double high, JsApplTopTable* tt, JsListObj* edges, JsHierBndVol* vol, int perShell,
                    JsListObj* leftover) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkCoinEdgSplit2");
  if (!tt->tbl_edge) return 0;
  // JgTolPoint is capped at high, and low wins over both: for low 0.001 and high 0.01, a
  // JgTolPoint of 0.05 gives 0.01 and one of 0.0001 gives 0.001.
  const double tolA = std::max(low, std::min(JgTolPoint, high));
  JsCoinSplitEdg* recs = nullptr;
  int nRec = 0;
  try {
    std::vector<int> walk;
    if (EdgeWalk(tt, edges, &walk) != 0) return 1;
    if (walk.empty()) return 0;
    JkEscScope esc(10);
    ListGuard pts;
    if (JkListMk(2, static_cast<int>(sizeof(JsCoinSplitPt)), 10, 10, 0, &pts.list) != 0) return 1;
    int found = 0;
    for (const int e : walk) {
      JsEdge* rec = EdgeAt(tt, e);
      if (!rec) return 1;
      if (!CoinEdgSplitCand(rec)) continue;
      CrvPtr crv;
      if (const int st = EdgeCrv(tt, e, &crv); st != 0) return st;
      int f = 0;
      (void)CoinEdgGetSplitPts(low, tolA, tt, e, EdgeAt(tt, e), crv.get(), perShell, vol, pts.list, &f);
      found += f;
    }
    if (pts.list->count == 0) return 0;
    // found counts edges and not points; the validation replaces it with the number of records.
    nRec = found;
    if (const int st = CoinEdgValidSplitPts(tolA, tt, &nRec, pts.list, &recs); st != 0) return st;
    int k = 0;
    for (int r = 0; r < nRec; ++r) k = std::max(k, recs[r].count - 1);
    for (int r = 0; k >= 1 && r < nRec; ++r) {
      std::vector<std::pair<double, int>> cuts;
      for (const JsCoinSplitInt* i = recs[r].first; i && i->next; i = i->next) cuts.emplace_back(i->t1, i->vtx1);
      // Cuts go from the largest parameter down because the edge keeps the lower part: on [0, 10]
      // with cuts at 7 and 4, the first leaves [0, 7] and the second [0, 4]. Going up, the cut at
      // 4 would leave 7 off the edge.
      for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
        if (TraceOn) std::printf("Split Edge[%d] at Vrtx[%d] t = %.4f\n", recs[r].edge, it->second, it->first);
        int newEdge = -1;
        int v = it->second;
        const double t = it->first;
        if (const int st = JkEdgSpltAtT(tt, recs[r].edge, &t, &newEdge, &v); st != 0) {
          CoinEdgSplitFree(nRec, &recs);
          return st;
        }
        if (leftover && FtrFrom(kTinyFrom)) {
          // Both halves are listed at each cut, so an edge cut twice appears twice.
          if (AppendInt(leftover, recs[r].edge) != 0 || AppendInt(leftover, newEdge) != 0) {
            CoinEdgSplitFree(nRec, &recs);
            return 1;
          }
        }
      }
    }
    CoinEdgSplitFree(nRec, &recs);
    return 0;
  } catch (...) {
    CoinEdgSplitFree(nRec, &recs);
    return TopoErrCaught("JkCoinEdgSplit2");
  }
}
