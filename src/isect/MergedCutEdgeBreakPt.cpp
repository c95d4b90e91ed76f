// Merged cut-edge break points: one position for a run of break points on
// the cut edge and on each cut pre-edge, and the records they keep.
#include "isect/MergedCutEdgeBreakPt.h"

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "geom/GeomProject.h"
#include "handles/JkTopoHndl.h"
#include "isect/CutSplitGeom.h"
#include "isect/SegmentedCutEdge.h"

namespace {

// Turns a run of break points into one position on the cut edge and one on each cut pre-edge. The
// constructor does it in steps: it averages t and the 3D point, has
// SegmentedCutEdge::PointOnPreEdge place that point on each pre-edge, picks the record to keep
// there and rewrites it. preUvs, preTs and isects grow in step, so one k addresses the same
// pre-edge in all three.
constexpr const char* kFile = "src/isect_tab/cut_edge_split/MergedCutEdgeBreakPt";

[[noreturn]] void Raise(int line) { throw JK::JkException(kFile, line); }

// The test for -1 has to come first: such a record has no boundary pre-edge to build a handle
// from.
bool DegenBoundary(JsApplTopTable* tt, const JsCutUvIsect& r) {
  return r.xref.a != -1 && JcTtPEHndl(tt, r.xref).edg().type() == JK_EDG_DEGEN;
}

}  // namespace

MergedCutEdgeBreakPt::MergedCutEdgeBreakPt(JsApplTopTable* table, YeShapeIsectWrapper* wrapper,
                                           const SegmentedCutEdge& cutEdge, const std::vector<CutEdgeBreakPt>& breakPts,
                                           int f, int l, const std::vector<int>& run, double tol,
                                           JsShapeIsectTable* outTable)
    : first(f), last(l) {
  if (run.empty() || breakPts.empty()) Raise(28);
  const int nPre = static_cast<int>(cutEdge.preEdges.size());
  if (run.size() == 1) {
    const CutEdgeBreakPt& b = breakPts[run[0]];
    t = b.t;
    pnt = b.pnt;
    for (int k = 0; k < nPre; ++k) {
      // The break point already knows its place on its own pre-edge; on the others it is computed
      // and no record is kept.
      if (b.preEdge == k) {
        preUvs.push_back(b.preUv);
        preTs.push_back(b.preT);
        isects.push_back(b.isect);
        continue;
      }
      double pt = 0.0;
      JsPoint2 uv{};
      JsPoint sp{};
      cutEdge.PointOnPreEdge(t, pnt, k, tol, false, &pt, &uv, &sp);
      preUvs.push_back(uv);
      preTs.push_back(pt);
      isects.push_back(-1);
    }
    return;
  }
  // An index taken from the wrapper's table also fits the output table, because IsectTabClsfySg2
  // copies the records over index by index before it writes a cut edge.
  YeShapeIsectWrapper list(JgFtrVersion < 1810 ? wrapper->RawIT() : outTable);
  t = 0.0;
  pnt = {0, 0, 0};
  for (int m : run) {
    t += breakPts[m].t;
    pnt.x += breakPts[m].pnt.x;
    pnt.y += breakPts[m].pnt.y;
    pnt.z += breakPts[m].pnt.z;
  }
  const double n = static_cast<double>(run.size());
  t /= n;
  pnt = {pnt.x / n, pnt.y / n, pnt.z / n};
  for (int k = 0; k < nPre; ++k) {
    isects.push_back(-1);
    bool pole = false;
    for (int m : run) {
      const CutEdgeBreakPt& b = breakPts[m];
      if (b.preEdge == k && b.isect >= 0 && DegenBoundary(table, wrapper->IsectRecAtConst(b.isect))) pole = true;
    }
    double pt = 0.0;
    JsPoint2 uv{};
    JsPoint sp{};
    cutEdge.PointOnPreEdge(t, pnt, k, tol, pole, &pt, &uv, &sp);
    preUvs.push_back(uv);
    preTs.push_back(pt);
    int choice = -1;
    for (int m : run) {
      const CutEdgeBreakPt& b = breakPts[m];
      if (b.preEdge != k || b.isect < 0) continue;
      const int x = b.isect;
      if (choice < 0) {
        choice = x;
        continue;
      }
      const JsCutUvIsect& c = wrapper->IsectRecAtConst(choice);
      const JsCutUvIsect& r = wrapper->IsectRecAtConst(x);
      // One of the three conditions is enough to replace the choice. With record 7 chosen and off
      // the boundary, record 9 on a boundary pre-edge takes over; a later record 5 then replaces 9
      // by its lower index alone.
      if ((c.xref.a == -1 && r.xref.a != -1) || (DegenBoundary(table, c) && !DegenBoundary(table, r)) || x < choice)
        choice = x;
    }
    if (choice < 0) continue;
    isects.back() = choice;
    JsCutUvIsect* rec = nullptr;
    try {
      rec = &list.IsectRecAt(choice);
    } catch (...) {
      Raise(145);
    }
    rec->uv = preUvs.back();
    // The uv has just moved, so the old s no longer matches it and serves as the start value of
    // the projection.
    if (rec->xref.a != -1 && JgFtrVersion >= 1900) {
      const JsXRef2 pe = rec->xref;
      jkcut::SrfPtr srf = jkcut::FaceSrf(table, JcTtPEHndl(table, pe).lp().fc().xref());
      jkcut::RefinedEnt bnd;
      if (!jkcut::BoundaryEnt(table, pe, srf.get(), &bnd)) Raise(155);
      // The uv curve projected on in its own space.
      JsGeomEnt plain{};
      plain.kind = JK_ENT_CURVE;
      plain.crv = bnd.ent.crv;
      plain.id = plain.id2 = -1;
      const JsPoint p3{rec->uv.u, rec->uv.v, 0.0};
      double d = 0.0, s = rec->s;
      JsPoint foot{};
      if (JkPntOnCrvPrj(&p3, &plain, rec->s, tol, 1, &d, &s, &foot) != 0) Raise(156);
      rec->s = s;
    }
  }
  // Runs after every pre-edge has been placed, so a throw in the loop above leaves pnt and t of
  // the records untouched.
  for (int k = 0; k < nPre; ++k) {
    if (isects[k] < 0) continue;
    try {
      JsCutUvIsect& rec = list.IsectRecAt(isects[k]);
      rec.pnt = pnt;
      // The record's t is its parameter on its own pre-image.
      rec.t = preTs[k];
    } catch (...) {
      Raise(170);
    }
  }
}
