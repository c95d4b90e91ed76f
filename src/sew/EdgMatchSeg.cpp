// The matching of the edge match table: the next open segment, the overlap
// walk along the other segment's samples, the area deviation of a match,
// the choice of the best partner, the cut of a segment to its matched
// stretch and the matching pass over the table.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "geom/GeomSplit.h"
#include "sew/EdgMatchTbl.h"
#include "table/TopoErr.h"

namespace {

// Pairs stretches of edges that run alongside one another and records the pairs as mutual links in
// the table. Open segments are tested against those of other entries by a polyline walk, refined
// by projection onto the curves. The candidate with the least area per unit of span wins, and both
// sides are cut to the common stretch before they are linked. Links are positions, not pointers,
// so a cut that replaces an entry's segment array must also repair the positions held elsewhere.
// JgSewCloseMatchTol has to be set before the pass, because distances and lengths are judged by
// it.
constexpr double kParEps = 1e-9;
constexpr double kNoDev = 1e20;
constexpr double kFarFactor = 25.0;   // the far limit in match tolerances
constexpr double kLengthRatio = 3.0;  // matched stretches differ at most so much in length
constexpr int kOvlpSamples = 5;       // samples of the length test of an overlap

int TraceOn = 0;  // developer traces, off

// The release routine takes the address of a pointer, so the deleter passes that of its own copy.
struct PtsFree {
  void operator()(JsPoint* p) const { JkMemFree(reinterpret_cast<void**>(&p)); }
};
using OwnPts = std::unique_ptr<JsPoint, PtsFree>;
struct CrvFree {
  void operator()(JsNurbCurv* c) const { JkCrvFree(&c); }
};
using OwnCrv = std::unique_ptr<JsNurbCurv, CrvFree>;

bool EntryOk(const JsEdgMatchTbl* tbl, int e) { return tbl && tbl->ent && e >= 0 && e < tbl->num_edg; }

// The result points into the entry's live array, so it holds only until SewCloseSpltSeg replaces
// that array. Null stands for an entry or position out of range.
JsEdgMatchSeg* SegAt(const JsEdgMatchTbl* tbl, int e, int j) {
  if (!EntryOk(tbl, e)) return nullptr;
  JsEdgMatchEnt& ent = tbl->ent[e];
  if (!ent.seg || j < 0 || j >= ent.num_seg) return nullptr;
  return &ent.seg[j];
}

// A parameter of the segment's range from a polyline parameter over n samples.
double OnRange(const JsEdgMatchSeg* s, int n, double u) { return s->bnds[0] + u / (n - 1) * (s->bnds[1] - s->bnds[0]); }

// The entity borrows the curve, so the curve's owner must outlive it.
JsGeomEnt CrvEnt(JsNurbCurv* c) {
  JsGeomEnt e{};
  e.kind = 1;
  e.crv = c;
  e.id = -1;
  e.id2 = -1;
  return e;
}

// The polyline length of the curve sampled over range.
int SampledLength(const JsNurbCurv* c, const double range[2], int n, double* len) {
  // Stays null when the sampling fails, so the single release below serves both outcomes.
  JsPoint* p = nullptr;
  const int st = CrvSampleRange(c, range, n, &p, len);
  JkMemFree(reinterpret_cast<void**>(&p));
  return st;
}

bool HasOpen(const JsEdgMatchEnt& e) {
  for (int j = 0; e.seg && j < e.num_seg; ++j)
    if (e.seg[j].status == JK_EMT_SEG_OPEN) return true;
  return false;
}

// The samples of a piece of entry e over its range (n samples, none when
// matched).
int Resample(const JsEdgMatchEnt& e, int n, JsEdgMatchSeg* s) {
  // s is a copy of a table segment, and the pointer it brings along still belongs to that segment.
  // It is dropped here rather than freed, or the samples would be released twice.
  s->pnt = nullptr;
  if (s->status == JK_EMT_SEG_MATCHED) {
    s->num_pnt = 0;
    return 0;
  }
  s->num_pnt = n;
  return CrvSampleRange(e.crv, s->bnds, n, &s->pnt, &s->d_len);
}

}  // namespace

int SewCloseSegCrv(const JsEdgMatchTbl* tbl, int entry, int seg, JsNurbCurv** out) {
  if (out) *out = nullptr;
  if (!out) return TopoErrLog(TOPO_ERR_BAD_ARG, "SewCloseSegCrv");
  const JsEdgMatchSeg* s = SegAt(tbl, entry, seg);
  if (!s || !tbl->ent[entry].crv) return TopoErrLog(TOPO_ERR_BAD_ARG, "SewCloseSegCrv");
  // Whatever status the cut fails with, the caller sees 1.
  return ExtractSubCurve(tbl->ent[entry].crv, s->bnds[0], s->bnds[1], out) == 0 ? 0 : 1;
}

int SewCloseNxtSeg(JsEdgMatchEnt* ent, int from, JsEdgMatchSeg* seg) {
  if (!ent || ent->status == JK_EMT_MATCHED) return -1;
  for (int j = std::max(from, 0); ent->seg && j < ent->num_seg; ++j) {
    if (ent->seg[j].status != JK_EMT_SEG_OPEN) continue;
    if (seg) *seg = ent->seg[j];
    return j;
  }
  // A search begun further on has not looked at the earlier positions, so just a start at 0 may
  // conclude that nothing is open and close the entry.
  if (from == 0) ent->status = JK_EMT_MATCHED;
  return -1;
}

// Projects the samples of s in order onto t's polyline until either segment runs out. The
// polylines decide where the overlap ends and supply start values; projection onto the curves then
// refines the parameters. The overlap is anchored at the start of s, so a common stretch that
// begins further along s is not reported.
int SewCloseSegOvlp(JsEdgMatchTbl* tbl, const JsEdgMatchSeg* s, const JsEdgMatchSeg* t, int* found, int* reversed,
                    int vtx[2], double rangeS[2], double rangeT[2]) {
  if (!tbl || !s || !t || !found || !reversed || !vtx || !rangeS || !rangeT)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "SewCloseSegOvlp");
  *found = 0;
  *reversed = 0;
  // The vertex pair follows the direction of s. Its second vertex is replaced when t runs out
  // first.
  vtx[0] = s->vtx[0];
  vtx[1] = s->vtx[1];
  if (!EntryOk(tbl, s->mt_edg) || !EntryOk(tbl, t->mt_edg) || !s->pnt || !t->pnt || s->num_pnt < 2 || t->num_pnt < 2)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "SewCloseSegOvlp");
  try {
    const double m = JgSewCloseMatchTol, far = kFarFactor * m;
    const int ns = s->num_pnt, nt = t->num_pnt;
    const JsPoint& P = s->pnt[0];
    const JsPoint& T0 = t->pnt[0];
    const JsPoint& T1 = t->pnt[nt - 1];
    JsPoint F{};
    double d = 0.0;
    double u = PlnProjPnt(&P, nt, t->pnt, &F, &d);
    if (d > far) return 0;
    // With 21 samples u runs from 0 to 20. A start in the first or last piece of t and within the
    // match tolerance of that end is taken as the end itself, so the test below treats it as one.
    if (u < 1.0 && (JkPt3Dist2Pnt(&F, &T0) < m || JkPt3Dist2Pnt(&P, &T0) < m)) u = 0.0;
    if (u > nt - 2 && (JkPt3Dist2Pnt(&F, &T1) < m || JkPt3Dist2Pnt(&P, &T1) < m)) u = nt - 1;
    if (u < kParEps || u > nt - 1 - kParEps) {
      const JsPoint& end = u < kParEps ? T0 : T1;
      // An end of t must project back into the first piece of s. If it lands at 7.4 on s, then s
      // begins well before t and its start has no counterpart there.
      if (PlnProjPnt(&end, ns, s->pnt, nullptr, nullptr) > 1.0) return 0;
    }
    JsNurbCurv* cs = nullptr;
    JsNurbCurv* ct = nullptr;
    // Cutting the curves keeps a projection from landing on a neighbouring stretch. The ranges
    // found on the pieces are later applied to the entries' whole curves, so this relies on the
    // cut keeping the parameters.
    int st = SewCloseSegCrv(tbl, s->mt_edg, s->mt_seg, &cs);
    OwnCrv pieceS(cs);
    if (st == 0) st = SewCloseSegCrv(tbl, t->mt_edg, t->mt_seg, &ct);
    OwnCrv pieceT(ct);
    if (st != 0) return st;
    const JsGeomEnt entS = CrvEnt(pieceS.get()), entT = CrvEnt(pieceT.get());
    JsPoint foot{};
    double par = 0.0;
    // OnRange gives the start value: 21 samples over the range 0 to 2 turn u = 5 into 0.5. It is
    // an estimate, since a fraction along a chord need not be the same fraction of the parameter.
    if ((st = JkPntProjCurv(&P, &entT, OnRange(t, nt, u), m, &par, &foot)) != 0) return st;
    rangeS[0] = s->bnds[0];
    rangeT[0] = par;
    // The overlap ends where t ends (its end sample taken back onto s) or
    // where s ends (s's last sample taken onto t).
    auto endAtT = [&](const JsPoint& end, double tEnd, int v) -> int {
      // The end of t is known exactly as one of its bounds, but on s it usually falls between
      // samples and has to be projected.
      const double us = PlnProjPnt(&end, ns, s->pnt, nullptr, nullptr);
      double ps = 0.0;
      if (int e = JkPntProjCurv(&end, &entS, OnRange(s, ns, us), m, &ps, &foot)) return e;
      rangeS[1] = ps;
      rangeT[1] = tEnd;
      vtx[1] = v;
      *found = 1;
      return 0;
    };
    for (int k = 1; k < ns && !*found; ++k) {
      u = PlnProjPnt(&s->pnt[k], nt, t->pnt, nullptr, &d);
      // One sample too far off rejects the pair, even when the earlier samples ran close to t.
      if (d > far) return 0;
      // Both ends of t are tested because t may run against s. They come before the test for the
      // last sample of s, so when both segments end together the vertex of t is taken.
      if (u < kParEps) {
        if ((st = endAtT(T0, t->bnds[0], t->vtx[0])) != 0) return st;
      } else if (u > nt - 1 - kParEps) {
        if ((st = endAtT(T1, t->bnds[1], t->vtx[1])) != 0) return st;
      } else if (k == ns - 1) {
        if ((st = JkPntProjCurv(&s->pnt[k], &entT, OnRange(t, nt, u), m, &par, &foot)) != 0) return st;
        rangeS[1] = s->bnds[1];
        rangeT[1] = par;
        *found = 1;
      }
    }
    if (!*found) return 0;
    // If s starts at 0.8 on t and leaves it at 0.3, the range becomes 0.3 to 0.8 and the direction
    // is kept in the flag. vtx is not swapped and still follows s.
    if (rangeT[1] < rangeT[0]) {
      std::swap(rangeT[0], rangeT[1]);
      *reversed = 1;
    }
    double ls = 0.0, lt = 0.0;
    if ((st = SampledLength(pieceS.get(), rangeS, kOvlpSamples, &ls)) != 0 ||
        (st = SampledLength(pieceT.get(), rangeT, kOvlpSamples, &lt)) != 0) {
      *found = 0;
      return st;
    }
    // Lengths 2 and 7 fail because 7 exceeds 3 x 2. The lower limit drops segments that merely
    // touch at an end, whose stretch has almost no length.
    if (ls < m || lt < m || ls > kLengthRatio * lt || lt > kLengthRatio * ls) *found = 0;
    return 0;
  } catch (...) {
    *found = 0;
    return TopoErrCaught("SewCloseSegOvlp");
  }
}

int SewCloseSegDev(JsEdgMatchTbl* tbl, const JsEdgMatchSeg* s, const JsEdgMatchSeg* t, const double rangeS[2],
                   const double rangeT[2], double* dev) {
  if (!dev) return TopoErrLog(TOPO_ERR_BAD_ARG, "SewCloseSegDev");
  *dev = kNoDev;
  if (!s || !t || !rangeS || !rangeT || !EntryOk(tbl, s->mt_edg) || !EntryOk(tbl, t->mt_edg))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "SewCloseSegDev");
  JsPoint* ps = nullptr;
  JsPoint* pt = nullptr;
  double len = 0.0;
  int st = CrvSampleRange(tbl->ent[s->mt_edg].crv, rangeS, JK_EMT_SAMPLES, &ps, &len);
  OwnPts a(ps);
  if (st == 0) st = CrvSampleRange(tbl->ent[t->mt_edg].crv, rangeT, JK_EMT_SAMPLES, &pt, &len);
  OwnPts b(pt);
  if (st != 0) return st;
  // Nearest points are compared, not samples of equal index, so a t that runs against s needs no
  // reversal here.
  return PlnAreaDev(JK_EMT_SAMPLES, a.get(), JK_EMT_SAMPLES, b.get(), dev);
}

// Tries the open segments of the other entries and changes nothing in the table. The two results
// are copies that still name their own places, which SewCloseSpltSeg needs to find the segments to
// cut.
int SewCloseBestSeg(JsEdgMatchTbl* tbl, const JsEdgMatchSeg* s, JsEdgMatchSeg* own, JsEdgMatchSeg* partner) {
  if (!tbl || !tbl->ent || !s || !own || !partner) return 0;
  bool have = false;
  double bestDev = kNoDev, bestSpan = 0.0;
  const JsEdgMatchSeg* bestT = nullptr;
  int bestRev = 0, bestVtx[2] = {-1, -1};
  double bestS[2] = {0, 0}, bestR[2] = {0, 0};
  for (int e = 0; e < tbl->num_edg; ++e) {
    const JsEdgMatchEnt& ent = tbl->ent[e];
    if (e == s->mt_edg || ent.status == JK_EMT_MATCHED) continue;
    for (int j = 0; ent.seg && j < ent.num_seg; ++j) {
      const JsEdgMatchSeg* t = &ent.seg[j];
      if (t->status != JK_EMT_SEG_OPEN) continue;
      int found = 0, rev = 0, vtx[2] = {-1, -1};
      double rs[2] = {0, 0}, rt[2] = {0, 0}, dev = kNoDev;
      if (SewCloseSegOvlp(tbl, s, t, &found, &rev, vtx, rs, rt) != 0 || found != 1) continue;
      if (SewCloseSegDev(tbl, s, t, rs, rt, &dev) != 0) continue;
      const double span = rs[1] - rs[0];
      // Keeps the division below away from a span near zero.
      if (span < kParEps) continue;
      // Compares deviation per span, which is fair because the spans are all measured on s. A best
      // of 0.2 over span 4 loses to 0.03 over span 1, as 4 x 0.03 / 1 = 0.12 is less than 0.2.
      if (have && !(bestDev > bestSpan * dev / span)) continue;
      have = true;
      bestDev = dev;
      bestSpan = span;
      bestT = t;
      bestRev = rev;
      bestVtx[0] = vtx[0];
      bestVtx[1] = vtx[1];
      std::copy(rs, rs + 2, bestS);
      std::copy(rt, rt + 2, bestR);
    }
  }
  if (!have) return 0;
  *own = *s;
  own->status = JK_EMT_SEG_MATCHED;
  own->bnds[0] = bestS[0];
  own->bnds[1] = bestS[1];
  own->num_pnt = 0;
  // The samples stay with the table's segment; a copy that kept the pointer could lead to a second
  // release.
  own->pnt = nullptr;
  own->vtx[0] = bestVtx[0];
  own->vtx[1] = bestVtx[1];
  *partner = *bestT;
  partner->status = JK_EMT_SEG_MATCHED;
  partner->bnds[0] = bestR[0];
  partner->bnds[1] = bestR[1];
  partner->num_pnt = 0;
  partner->pnt = nullptr;
  // The partner's range is stored forward, so its start vertex is the overlap's end when it runs
  // against s: the pair 4, 9 becomes 9, 4.
  partner->vtx[0] = bestVtx[bestRev ? 1 : 0];
  partner->vtx[1] = bestVtx[bestRev ? 0 : 1];
  return 1;
}

// Builds the new segment array completely before touching the old one, which is what leaves the
// entry intact on failure. Cutting 0 to 10 by a piece 3 to 7 gives three segments, the outer two
// open.
int SewCloseSpltSeg(JsEdgMatchTbl* tbl, JsEdgMatchSeg* piece) {
  if (!piece) return TopoErrLog(TOPO_ERR_BAD_ARG, "SewCloseSpltSeg");
  JsEdgMatchSeg* at = SegAt(tbl, piece->mt_edg, piece->mt_seg);
  if (!at || !tbl->ent[piece->mt_edg].crv) return TopoErrLog(TOPO_ERR_BAD_ARG, "SewCloseSpltSeg");
  JsEdgMatchEnt& E = tbl->ent[piece->mt_edg];
  const int p = piece->mt_seg;
  // A copy of the old segment, from which the remainders take their outer bounds and vertices.
  const JsEdgMatchSeg o = *at;
  const double o0 = o.bnds[0], o1 = o.bnds[1], a = piece->bnds[0], b = piece->bnds[1];
  const bool front = a > o0 + kParEps, back = o1 - kParEps > b;
  if (!front && !back) {
    at->status = piece->status;
    if (at->status == JK_EMT_SEG_MATCHED) {
      JkMemFree(reinterpret_cast<void**>(&at->pnt));
      at->num_pnt = 0;
    }
    return 0;
  }
  const double m = JgSewCloseMatchTol;
  const int n = o.num_pnt >= 2 ? o.num_pnt : JK_EMT_SAMPLES;
  std::vector<JsEdgMatchSeg> pieces;  // owns the samples made until they are placed
  auto release = [&pieces]() {
    for (JsEdgMatchSeg& q : pieces) JkMemFree(reinterpret_cast<void**>(&q.pnt));
  };
  try {
    pieces.reserve(3);  // no piece with samples is lost to a failing push
    JsEdgMatchSeg x = *piece;
    x.pnt = nullptr;
    x.num_pnt = 0;
    if (front) {
      JsEdgMatchSeg f = o;
      f.bnds[1] = a;
      f.vtx[1] = piece->vtx[0];
      f.status = JK_EMT_SEG_OPEN;
      // Nothing has been collected yet and a failed sampling leaves f without samples, so a plain
      // return leaks nothing.
      if (int st = Resample(E, n, &f)) return st;
      if (f.d_len > m) {
        pieces.push_back(f);
      } else {
        JkMemFree(reinterpret_cast<void**>(&f.pnt));
        // A remainder too short to match later is given to the piece, which then takes over the
        // old bound together with its vertex.
        x.bnds[0] = o0;
        x.vtx[0] = o.vtx[0];
      }
    }
    JsEdgMatchSeg k{};
    // k stays outside the vector until the piece is placed, so the failure path for the piece has
    // to free its samples separately.
    bool keepBack = false;
    if (back) {
      k = o;
      k.bnds[0] = b;
      k.vtx[0] = x.vtx[1];
      k.status = JK_EMT_SEG_OPEN;
      if (int st = Resample(E, n, &k)) {
        release();
        return st;
      }
      keepBack = k.d_len > m;
      if (!keepBack) {
        JkMemFree(reinterpret_cast<void**>(&k.pnt));
        x.bnds[1] = o1;
        x.vtx[1] = o.vtx[1];
      }
    }
    if (int st = Resample(E, n, &x)) {
      release();
      if (keepBack) JkMemFree(reinterpret_cast<void**>(&k.pnt));
      return st;
    }
    const size_t xi = pieces.size();
    pieces.push_back(x);
    if (keepBack) pieces.push_back(k);
    const int count = E.num_seg - 1 + static_cast<int>(pieces.size());
    JsEdgMatchSeg* arr = nullptr;
    // The last step that can fail; from here on the entry is changed.
    if (int st = JkMemAlloc(sizeof(JsEdgMatchSeg) * static_cast<size_t>(count), reinterpret_cast<void**>(&arr))) {
      release();
      return st;
    }
    int w = 0;
    // Copying a segment hands its sample array over to the new array.
    for (int j = 0; j < p; ++j) arr[w++] = E.seg[j];
    for (size_t q = 0; q < pieces.size(); ++q) {
      // The piece also names its own place for now; SewCloseMatch replaces that with the
      // partner's.
      pieces[q].mt_seg = w;
      if (q == xi) piece->mt_seg = w;
      arr[w++] = pieces[q];
    }
    // The samples now belong to the new array, so release must no longer find them.
    pieces.clear();
    // Position 2 replaced by three pieces leaves w = 5 and a shift of 5 - 3 = 2. With both
    // remainders absorbed the shift is 0 and the links stay valid.
    const int shift = w - (p + 1);
    for (int j = p + 1; j < E.num_seg; ++j) {
      arr[w] = E.seg[j];
      if (shift != 0) {
        if (arr[w].status == JK_EMT_SEG_OPEN) {
          arr[w].mt_seg = w;
        } else if (JsEdgMatchSeg* mate = SegAt(tbl, arr[w].mt_edg, arr[w].mt_seg)) {
          mate->mt_seg = w;
        }
      }
      ++w;
    }
    // Just the replaced segment's samples are freed; those of the others live on through the new
    // array.
    JkMemFree(reinterpret_cast<void**>(&E.seg[p].pnt));
    JkMemFree(reinterpret_cast<void**>(&E.seg));
    E.seg = arr;
    E.num_seg = w;
    return 0;
  } catch (...) {
    release();
    return TopoErrCaught("SewCloseSpltSeg");
  }
}

int SewCloseMatch(JsEdgMatchTbl* tbl) {
  if (!tbl) return TopoErrLog(TOPO_ERR_BAD_ARG, "SewCloseMatch");
  for (int i = 0; tbl->ent && i < tbl->num_edg; ++i) {
    if (tbl->ent[i].status == JK_EMT_MATCHED) continue;
    int from = 0, j = -1;
    JsEdgMatchSeg s{};
    while ((j = SewCloseNxtSeg(&tbl->ent[i], from, &s)) >= 0) {
      JsEdgMatchSeg own{}, partner{};
      if (!SewCloseBestSeg(tbl, &s, &own, &partner)) {
        // The segment stays open and is passed over for this entry, but a later entry can still
        // choose it as its partner.
        from = j + 1;
        continue;
      }
      if (int st = SewCloseSpltSeg(tbl, &own)) return st;
      if (int st = SewCloseSpltSeg(tbl, &partner)) return st;
      const int oe = own.mt_edg, os = own.mt_seg, pe = partner.mt_edg, ps = partner.mt_seg;
      // Both cuts may have replaced their arrays, so the segments are looked up again by the
      // positions the cuts wrote back.
      JsEdgMatchSeg* a = SegAt(tbl, oe, os);
      JsEdgMatchSeg* b = SegAt(tbl, pe, ps);
      if (!a || !b) return TopoErrLog(TOPO_ERR_INTERNAL, "SewCloseMatch");
      a->status = b->status = JK_EMT_SEG_MATCHED;
      // From here each side names the other instead of itself. After this, from is unchanged, so
      // the next search also finds a remainder left open by the cut.
      a->mt_edg = pe;
      a->mt_seg = ps;
      b->mt_edg = oe;
      b->mt_seg = os;
      if (!HasOpen(tbl->ent[oe])) tbl->ent[oe].status = JK_EMT_MATCHED;
      if (!HasOpen(tbl->ent[pe])) tbl->ent[pe].status = JK_EMT_MATCHED;
      if (TraceOn) {
        SewClosePrtEdg(tbl, oe);
        SewClosePrtEdg(tbl, pe);
      }
    }
    // The loop may have ended on a search begun past 0, which cannot close the entry, so one more
    // search runs from the start.
    SewCloseNxtSeg(&tbl->ent[i], 0, nullptr);
  }
  return 0;
}
