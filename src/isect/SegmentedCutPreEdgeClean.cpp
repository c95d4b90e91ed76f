// The clean-up of a classified segmented cut pre-edge: the corner fix-up of
// ON intervals along two adjacent boundary pre-edges, the review of ON
// intervals at the ends and of short intervals, and the merging of ON runs
// separated only by TINY intervals.
#include <algorithm>
#include <cmath>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomMarchCoin.h"
#include "geom/GeomParTol.h"
#include "handles/JkTopoHndl.h"
#include "isect/CutSplitGeom.h"
#include "isect/SegmentedCutPreEdge.h"
#include "query/VtxTol.h"
#include "table/TopoErr.h"

namespace {

// Corrects the intervals of a cut pre-edge after they have been given locations. One part edits
// intersection records: FixCornerOnInterval finds where two adjacent boundary pre-edges meet and
// turns an overlap pair lying past that corner into a single crossing. The other part edits the
// intervals themselves: ReviewIntervals may turn an ON interval OUT or drop a marked one, and
// MergeOnRunsOverTiny joins ON runs. Whatever erases an interval also erases one break point and
// one entry of marks, so the three lists stay aligned.
constexpr const char* kFile = "src/isect_tab/cut_edge_split/SegmentedCutPreEdge";

[[noreturn]] void Raise(int line) { throw JK::JkException(kFile, line); }

bool SameRef(const JsXRef2& a, const JsXRef2& b) { return a.a == b.a && a.b == b.b; }

// Order counts as well as content, because the first pre-edge of a list is the one the merging
// works with.
bool SameList(const std::vector<JsXRef2>& a, const std::vector<JsXRef2>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!SameRef(a[i], b[i])) return false;
  return true;
}

// The end e (1: the bounds' maximum) of pre-edge pe in loop direction
// atEnd, and the other end.
void PreEdgeEnd(JsApplTopTable* tt, const JsXRef2& pe, int atEnd, int* e, double* tEnd, double* tOther) {
  // Loop direction is turned into curve direction: for a pre-edge running against its curve, atEnd
  // 1 gives e = 0, and tEnd is the smaller bound.
  const JcTtPEHndl h(tt, pe);
  *e = h.loopDir() == 1 ? atEnd : 1 - atEnd;
  const double lo = std::min(h.bounds()[0], h.bounds()[1]), hi = std::max(h.bounds()[0], h.bounds()[1]);
  *tEnd = *e == 1 ? hi : lo;
  *tOther = *e == 1 ? lo : hi;
}

// A result side's parameter on its pre-edge: a point's, or the larger
// (upper) or smaller end of a range; another kind throws line.
double SideParam(const JsIsectGeom& side, bool upper, int line) {
  if (side.type == JK_IGEOM_POINT) return side.par[0];
  if (side.type != JK_IGEOM_CURVE) Raise(line);
  return upper ? std::max(side.par[0], side.par[1]) : std::min(side.par[0], side.par[1]);
}

// The uv-curve-on-surface entity of pre-edge pe (its own curve copy).
struct PreEdgeOnSrf {
  // The entity points into crv and srf, so this object must outlive every use of ent.
  JcTtCrvPtr crv;
  jkcut::SrfPtr srf;
  JsGeomEnt ent{};
  PreEdgeOnSrf(JsApplTopTable* tt, const JsXRef2& pe)
      : crv(JcTtPEHndl(tt, pe).crv()), srf(jkcut::FaceSrf(tt, JcTtPEHndl(tt, pe).lp().fc().xref())) {
    ent.kind = JK_ENT_UVCURVE;
    ent.crv = crv.get();
    ent.srf = srf.get();
    ent.id = pe.b;
    ent.id2 = pe.a;
  }
};

}  // namespace

// Acts only on an interval that coincides with exactly two pre-edges of one loop, on different
// edges, one directly following the other; A is the earlier, B the later. Only records are
// changed, not the break points made from them, so true means those break points are out of date.
bool SegmentedCutPreEdge::FixCornerOnInterval(double tol, const JsGeomEnt& /*desc*/, const JsXRef2& /*face*/, int i) {
  const std::vector<JsXRef2>& pes = intervals[i].coincidentPreEdges;
  if (pes.size() != 2) return false;
  const JsXRef2 p0 = pes[0], p1 = pes[1];
  if (SameRef(p0, p1) || p0.a != p1.a) return false;
  const JcTtPEHndl h0(table, p0), h1(table, p1);
  if (h0.edg().ent() == h1.edg().ent()) return false;
  JsXRef2 A{}, B{};
  if (h0.next().ent() == p1.b) {
    A = p0;
    B = p1;
  } else if (h1.next().ent() == p0.b) {
    A = p1;
    B = p0;
  } else {
    return false;
  }
  jkcut::SrfPtr srf = jkcut::FaceSrf(table, h1.lp().fc().xref());
  jkcut::RefinedEnt e0, e1;
  if (!jkcut::BoundaryEnt(table, p0, srf.get(), &e0)) Raise(1402);
  if (!jkcut::BoundaryEnt(table, p1, srf.get(), &e1)) Raise(1405);
  int n = 0;
  JsGenIsect* recs = nullptr;
  if (JkNrbIsect(1, &e0.ent, 1, &e1.ent, 1, tol, &n, &recs) != 0) Raise(1409);
  struct Free {
    int& n;
    JsGenIsect*& r;
    ~Free() {
      if (r) FreeGenIsecTbl(n, r);
    }
  } freeRecs{n, recs};
  if (n == 0) return false;
  const int g = FindCornerGenIsect(table, tol, A, B, n, recs);
  if (g < 0) return false;
  const JsGenIsect& rec = recs[g];
  // The intersector may name the two pre-edges in either order, so sides are picked by id.
  const auto sideOf = [&](const JsXRef2& pe) -> const JsIsectGeom& {
    return rec.ent[0].id == pe.b && rec.ent[0].id2 == pe.a ? rec.side[0] : rec.side[1];
  };
  const JsIsectGeom sideA = sideOf(A), sideB = sideOf(B);
  bool changed = MoveIsectToPreEdgeEnd(tol, FindOverlapStartBreakPt(i, A), FindOverlapEndBreakPt(i, A), sideA, A, 1);
  // The call stands left of the || so that B's overlap is handled even when A's has already
  // changed.
  changed =
      MoveIsectToPreEdgeEnd(tol, FindOverlapStartBreakPt(i, B), FindOverlapEndBreakPt(i, B), sideB, B, 0) || changed;
  return changed;
}

int FindCornerGenIsect(JsApplTopTable* tt, double tol, const JsXRef2& A, const JsXRef2& B, int n,
                       const JsGenIsect* results) {
  // The answer is an index, so a bad argument reads as none found rather
  // than as a status that would name result 1.
  if (!tt || (n > 0 && !results)) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "FindCornerGenIsect");
    return -1;
  }
  for (int k = 0; k < n; ++k) {
    const JsGenIsect& r = results[k];
    const JsXRef2 s0{r.ent[0].id2, r.ent[0].id}, s1{r.ent[1].id2, r.ent[1].id};
    int ia = -1;
    if (SameRef(s0, A) && SameRef(s1, B)) ia = 0;
    if (SameRef(s1, A) && SameRef(s0, B)) ia = 1;
    if (ia < 0) continue;
    if (GenIsectAtPreEdgeEnd(tt, tol, A, 1, r.side[ia]) && GenIsectAtPreEdgeEnd(tt, tol, B, 0, r.side[1 - ia]))
      return k;
  }
  return -1;
}

bool GenIsectAtPreEdgeEnd(JsApplTopTable* tt, double tol, const JsXRef2& pe, int atEnd, const JsIsectGeom& side) {
  int e = 0;
  double tEnd = 0.0, tOther = 0.0;
  PreEdgeEnd(tt, pe, atEnd, &e, &tEnd, &tOther);
  const double tc = SideParam(side, e == 1, 1600);
  PreEdgeOnSrf on(tt, pe);
  if (JkSameCurvePt(&on.ent, tc, tEnd, tol)) return true;
  if (JkSameCurvePt(&on.ent, tc, tOther, tol)) return false;
  JsEvalCurv pc{}, pe1{}, po{};
  if (JkNrbEvalGeom(&on.ent, &tc, 0, &pc) != 0) Raise(1623);
  if (JkNrbEvalGeom(&on.ent, &tEnd, 0, &pe1) != 0) Raise(1624);
  if (JkNrbEvalGeom(&on.ent, &tOther, 0, &po) != 0) Raise(1625);
  const double dEnd = jkcut::Dist(pc.pnt, pe1.pnt), dOther = jkcut::Dist(pc.pnt, po.pnt);
  // Decides the cases where neither end is the same point. With tol 0.01 and dEnd 0.5, a dOther of
  // 8 passes (0.5 < 0.8 and 0.5 < 1), while a dOther of 4 fails (0.5 > 0.4).
  return dEnd < 0.1 * dOther && dEnd < 100.0 * tol;
}

// Interval i carries pe because an overlap on it began at or before break point i, so the search
// runs backwards and treats finding none as an error.
int SegmentedCutPreEdge::FindOverlapStartBreakPt(int i, const JsXRef2& pe) const {
  for (int k = i; k >= 0; --k) {
    const CutPreEdgeBreakPt& bp = breakPts[k];
    if (bp.kind == JK_BP_BND_OVL_START && SameRef(wrapper->IsectRecAtConst(bp.isect).xref, pe)) return k;
  }
  Raise(1487);
}

int SegmentedCutPreEdge::FindOverlapEndBreakPt(int i, const JsXRef2& pe) const {
  for (int k = i + 1; k < static_cast<int>(breakPts.size()); ++k) {
    const CutPreEdgeBreakPt& bp = breakPts[k];
    if (bp.kind == JK_BP_BND_OVL_END && SameRef(wrapper->IsectRecAtConst(bp.isect).xref, pe)) return k;
  }
  Raise(1520);
}

bool SegmentedCutPreEdge::MoveIsectToPreEdgeEnd(double tol, int a, int b, const JsIsectGeom& side, const JsXRef2& pe,
                                                int atEnd) {
  int e = 0;
  double tEnd = 0.0, tOther = 0.0;
  PreEdgeEnd(table, pe, atEnd, &e, &tEnd, &tOther);
  const double tc = SideParam(side, e != 1, 1685);
  const int ra = breakPts[a].isect, rb = breakPts[b].isect;
  const double sA = wrapper->IsectRecAtConst(ra).s, sB = wrapper->IsectRecAtConst(rb).s;
  PreEdgeOnSrf on(table, pe);
  JsEvalCurv ev{};
  if (JkNrbEvalGeom(&on.ent, &tc, 1, &ev) != 0) Raise(1701);
  const double span = std::fabs(on.crv->kv.t1 - on.crv->kv.t0);
  // The cap keeps the tolerance below a quarter of the curve's range, so on a short curve it
  // cannot reach from one end to the other.
  const double step = std::min(JkCrvParmTol(on.crv.get(), tc, tol), 0.25 * span);
  int moved = -1, other = -1;
  if (e == 1) {
    if (!(sA > tc - step && sB > tc - step)) return false;
    moved = sA >= sB ? ra : rb;
  } else {
    if (!(sA < tc + step && sB < tc + step)) return false;
    moved = sA <= sB ? ra : rb;
  }
  other = moved == ra ? rb : ra;
  const int line = e == 1 ? 1718 : 1738;
  try {
    JsCutUvIsect& r = wrapper->IsectRecAt(moved);
    r.s = tEnd;
    r.overlap = 0;
    const int32_t value = other;
    if (JkListDelVal(wrapper->CutPreImgAt(r.preimg_indx).list_isect, &value) != 0) Raise(line + 7);
  } catch (const JK::JkException& ex) {
    // A failed list deletion keeps its own line (1725 or 1745); an error from the table accessors
    // is reported with this step's line instead.
    if (ex.file() == kFile) throw;
    Raise(line);
  }
  return true;
}

void SegmentedCutPreEdge::ReviewIntervals(double tol, int endOn, const JsGeomEnt& desc, const JsXRef2& face,
                                          std::vector<int>& marks) {
  for (size_t i = 0; i < intervals.size();) {
    const int k = static_cast<int>(i);
    if (endOn && intervals[i].loc == JK_LOC_ON) ReexamineEndOnInterval(tol, desc, face, k);
    // The location is read again here, so an interval just turned OUT is not dropped. After a drop
    // the next interval has moved into slot i, so i must not advance.
    if (marks[i] != 0 && (intervals[i].loc == JK_LOC_ON || intervals[i].loc == JK_LOC_IN) &&
        DropUncleanBreakPt(tol, k, marks))
      continue;
    ++i;
  }
}

void SegmentedCutPreEdge::ReexamineEndOnInterval(double tol, const JsGeomEnt& desc, const JsXRef2& face, int i) {
  const int n = static_cast<int>(intervals.size());
  // An empty range counts as all TINY, so the first and last intervals qualify as end intervals.
  const auto allTiny = [&](int from, int to) {
    for (int k = from; k < to; ++k)
      if (intervals[k].loc != JK_LOC_TINY) return false;
    return true;
  };
  const bool tinyBefore = allTiny(0, i), tinyAfter = allTiny(i + 1, n);
  if (tinyBefore == tinyAfter) return;
  // The nearest non-TINY interval on the other side.
  int other = -1;
  if (tinyAfter) {
    for (int k = i - 1; k >= 0 && other < 0; --k)
      if (intervals[k].loc != JK_LOC_TINY) other = k;
  } else {
    for (int k = i + 1; k < n && other < 0; ++k)
      if (intervals[k].loc != JK_LOC_TINY) other = k;
  }
  if (other < 0 || (intervals[other].loc != JK_LOC_IN && intervals[other].loc != JK_LOC_ON)) return;
  // The inner break point faces the rest of the curve, the outer one its end. For TINY, ON, IN and
  // i = 1, inner is 2 and outer is 1, and the walk below goes down to 0.
  const int inner = tinyAfter ? i : i + 1;
  const int step = tinyAfter ? 1 : -1;
  int outer = tinyAfter ? i + 1 : i;
  if (!breakPts[inner].SurfacePointsMeet(tol)) return;
  bool outerMeets = breakPts[outer].SurfacePointsMeet(tol);
  if (JgFtrVersion >= 2210) {
    while (!outerMeets && outer + step >= 0 && outer + step < static_cast<int>(breakPts.size())) {
      outer += step;
      outerMeets = breakPts[outer].SurfacePointsMeet(tol);
    }
  }
  // One outer break point where the surfaces meet is enough to keep the interval ON.
  if (outerMeets) return;
  JsXRef2 pe{-1, -1};
  if (SampleInterval(i, JsRefineCtx{nullptr, 0.1 * tol}, desc, face, &pe) == -1) intervals[i].loc = JK_LOC_OUT;
}

int SegmentedCutPreEdge::NextNonTinyLoc(int i) const {
  for (size_t k = static_cast<size_t>(i) + 1; k < intervals.size(); ++k)
    if (intervals[k].loc != JK_LOC_TINY) return intervals[k].loc;
  return JK_LOC_END;
}

bool SegmentedCutPreEdge::DropUncleanBreakPt(double tol, int i, std::vector<int>& marks) {
  int prev = JK_LOC_END;
  for (int k = i - 1; k >= 0; --k) {
    if (intervals[k].loc != JK_LOC_TINY) {
      prev = intervals[k].loc;
      break;
    }
  }
  const int next = NextNonTinyLoc(i);
  if (prev != JK_LOC_IN && next != JK_LOC_IN) return false;
  int cand = i, oth = i + 1;
  // The candidate is the interval's end on the side of its IN neighbour; when both neighbours are
  // IN, the later side is taken.
  if (next == JK_LOC_IN) std::swap(cand, oth);
  if (JgFtrVersion >= 2300) {
    for (int k : {i, i + 1}) {
      const int kind = breakPts[k].kind;
      if (kind == JK_BP_PREIMG || kind == JK_BP_PRE_OVL_START || kind == JK_BP_PRE_OVL_END) return false;
    }
  }
  if (breakPts[cand].SurfacePointsMeet(tol) || !breakPts[oth].SurfacePointsMeet(tol)) return false;
  // The neighbour on the candidate's side takes over the range: with break points 0, 4, 5, 10, i =
  // 1 and cand = 2, the points become 0, 4, 10 and the next interval covers 4 to 10. That
  // neighbour exists, so the curve's own ends are never erased.
  intervals.erase(intervals.begin() + i);
  breakPts.erase(breakPts.begin() + cand);
  marks.erase(marks.begin() + i);
  // Interval i - 1 may have grown, which can make its old mark wrong.
  if (JgFtrVersion >= 2300 && i >= 1) marks[i - 1] = IsTinyInterval(i - 1, i, tol) ? 1 : 0;
  return true;
}

void SegmentedCutPreEdge::MergeOnRunsOverTiny(double tol, std::vector<int>& marks) {
  for (size_t idx = 0; idx < intervals.size();) {
    const int i = static_cast<int>(idx);
    const int n = static_cast<int>(intervals.size());
    if (intervals[i].loc != JK_LOC_ON || breakPts[i + 1].isect < 0 || intervals[i].coincidentPreEdges.empty()) {
      ++idx;
      continue;
    }
    const std::vector<JsXRef2> P = intervals[i].coincidentPreEdges;
    const JsCutUvIsect R = wrapper->IsectRecAtConst(breakPts[i + 1].isect);
    if (JgFtrVersion < 1910 && !SameRef(R.xref, P[0])) {
      ++idx;
      continue;
    }
    const double* pb = JcTtPEHndl(table, P[0]).bounds();
    const double range = std::fabs(pb[1] - pb[0]);
    int j = i + 1;
    bool found = false;
    for (; j < n; ++j) {
      const int loc = intervals[j].loc;
      if (loc == JK_LOC_ON) {
        found = true;
        break;
      }
      if (loc != JK_LOC_TINY) break;
      const int far = breakPts[j + 1].isect;
      if (far < 0) break;
      const JsCutUvIsect R2 = wrapper->IsectRecAtConst(far);
      // The TINY stretch must stay on the same pre-edge and near the first run's end: with a range
      // of 20 and R.s = 5, a far point at 6.5 is accepted and one at 7.5 ends the search.
      if (!SameRef(R2.xref, P[0]) || std::fabs(R2.s - R.s) > 0.1 * range) break;
    }
    if (!found) {
      // The intervals skipped are TINY and cannot start a run.
      idx = JgFtrVersion >= 1910 ? static_cast<size_t>(std::max(j, i + 1)) : idx + 1;
      continue;
    }
    bool merge = false;
    if (SameList(intervals[j].coincidentPreEdges, P) && breakPts[j].isect >= 0) {
      const JsCutUvIsect J = wrapper->IsectRecAtConst(breakPts[j].isect);
      if (SameRef(J.xref, P[0])) {
        merge = true;
      } else if (J.xref.a == P[0].a && J.xref.a >= 0) {
        const JcTtPEHndl first(table, P[0]);
        const bool follows = first.next().ent() == J.xref.b,
                   precedes = JcTtPEHndl(table, J.xref).next().ent() == P[0].b;
        // The second run may begin at a crossing recorded on the neighbouring pre-edge instead,
        // which is the same place only if it lies at their common vertex.
        if (follows || precedes) {
          if (JgFtrVersion < 1910) {
            merge = true;
          } else {
            // The vertex the two pre-edges share.
            const JsEdge* ea = nullptr;
            const JsEdge* eb = nullptr;
            JsEdge* pa = nullptr;
            JsEdge* pj = nullptr;
            if (JkTtGetPtr(table->tbl_edge, first.edg().ent(), &pa) == 0 &&
                JkTtGetPtr(table->tbl_edge, JcTtPEHndl(table, J.xref).edg().ent(), &pj) == 0) {
              ea = pa;
              eb = pj;
              for (int v : {ea->vertices[0], ea->vertices[1]}) {
                // Two edges can share both vertices, so each common one is tried until one is
                // close enough.
                if (merge || (v != eb->vertices[0] && v != eb->vertices[1])) continue;
                const JsPoint vp = JcTtVtxHndl(table, v).coord();
                const double d = jkcut::Dist(breakPts[j].pnt, vp);
                merge = d <= tol || d <= 1.1 * JkVtxGetTol(table, v);
              }
            }
          }
        }
      }
    }
    if (!merge) {
      ++idx;
      continue;
    }
    // Interval i now reaches the end of interval j: for i = 2 and j = 4, intervals and break
    // points 3 and 4 go, and interval 2 ends at the former break point 5. The index stays put so
    // the longer interval can absorb a further run.
    intervals.erase(intervals.begin() + i + 1, intervals.begin() + j + 1);
    breakPts.erase(breakPts.begin() + i + 1, breakPts.begin() + j + 1);
    marks.erase(marks.begin() + i + 1, marks.begin() + j + 1);
  }
}
