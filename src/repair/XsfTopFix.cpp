// The extension topology fix: the driver over its three phases and the
// first of them, which joins each offset uv curve to its loop neighbours
// again at the vertices it shares with them.
#include "repair/XsfTopFix.h"

#include <cmath>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkStr.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomOffset.h"
#include "geom/GeomParTol.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "query/FaceLim.h"
#include "query/GeomLoad.h"
#include "repair/XsfEdgMtchBlnd.h"
#include "repair/XsfSSiXtnd.h"
#include "repair/XsfTopEdg.h"
#include "repair/XsfTopVtx.h"
#include "table/TopoErr.h"

namespace {

using R = JsXsfEdgRec;

constexpr double kOffsetMin = 1e-9;   // an offset record moves at least this far
constexpr double kCornerMin = 1e-12;  // another record at a corner moves at least this far
constexpr double kParSame = 1e-9;     // crossings at the joint or the far ends
constexpr double kFar = 1e20;
constexpr int kMethClosed = 0;
constexpr int kMethJoin = 1;
constexpr int kMethCorner = 2;
constexpr int kModeNoBlend = 3;

bool IsOffset(const R& r) { return r.fOpen == 1 && std::fabs(r.Offset) >= kOffsetMin; }
bool IsClosed(const R& r) { return r.vtxIds[0] == r.vtxIds[1]; }

void Trace(const char* text) {
  if (JgXsfDbgTrace) JkPrintf("%s", text);
}

// The surfaces fetched by loop, freed when the phase ends.
class Surfaces {
 public:
  explicit Surfaces(JsApplTopTable* tt) : tt_(tt) {}
  Surfaces(const Surfaces&) = delete;
  Surfaces& operator=(const Surfaces&) = delete;
  ~Surfaces() {
    for (Entry& e : got_) JkSrfFree(&e.srf);
  }
  // The surface of the face of record r's loop.
  int Of(const R& r, JsNurbSurf** out) {
    *out = nullptr;
    for (const Entry& e : got_) {
      if (e.loop == r.lp) {
        *out = e.srf;
        return 0;
      }
    }
    JsLoop* lp = nullptr;
    if (r.lp < 0 || r.lp >= JkTtCount(tt_->tbl_loop) || JkTtGetPtr(tt_->tbl_loop, r.lp, &lp) != 0 || !lp) {
      return TopoErrLog(TOPO_ERR_BAD_ARG, "XsfTopXtndPE: loop");
    }
    JsNurbSurf* srf = nullptr;
    if (const int st = JkFaceGetSrf(tt_, lp->face_indx.b, lp->face_indx.a, &srf); st != 0 || !srf) {
      JkSrfFree(&srf);
      return st != 0 ? st : TopoErrLog(TOPO_ERR_GEOM, "XsfTopXtndPE: surface");
    }
    got_.push_back({r.lp, srf});
    *out = srf;
    return 0;
  }

 private:
  struct Entry {
    int loop;
    JsNurbSurf* srf;
  };
  JsApplTopTable* tt_;
  std::vector<Entry> got_;
};

// Turns curve c when flag is set; undone by the destructor on the curve
// then held by the slot (a join may replace the record's curve).
class Turned {
 public:
  Turned(JsNurbCurv** slot, bool flag) : slot_(slot), flag_(flag) {
    if (flag_ && *slot_) JkCrvRvrsDir(*slot_);
  }
  Turned(const Turned&) = delete;
  Turned& operator=(const Turned&) = delete;
  ~Turned() {
    if (flag_ && *slot_) JkCrvRvrsDir(*slot_);
  }

 private:
  JsNurbCurv** slot_;
  bool flag_;
};

// A curve turned so that it starts at vtx: its uv curve runs from its start
// vertex when edgDir is positive.
bool TurnToStart(const R& r, int vtx) {
  return (r.edgDir < 0 && vtx == r.vtxIds[0]) || (r.edgDir >= 0 && vtx != r.vtxIds[0]);
}
// A curve turned so that it ends at vtx.
bool TurnToEnd(const R& r, int vtx) {
  return (r.edgDir > 0 && vtx == r.vtxIds[0]) || (r.edgDir <= 0 && vtx != r.vtxIds[0]);
}

double Dist2(const JsPoint& a, const JsPoint& b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// The first record other than i of edge in loop, -1 none.
int FindInLoop(int count, const R* recs, int i, int edge, int loop) {
  for (int m = 0; m < count; ++m) {
    if (m != i && recs[m].id == edge && recs[m].lp == loop) return m;
  }
  return -1;
}

// Among the records of edge in i's loop, the one whose uv curve's box lies
// nearest to i's curve end k (a later one only when strictly nearer).
int NearestInLoop(int count, const R* recs, int i, int k) {
  const R& ri = recs[i];
  if (!ri.UvCv) return -1;
  const int end = ri.edgDir < 0 ? 1 - k : k;
  JsPoint p{};
  if (JkCrvEvalEndPnt(ri.UvCv, end, &p) != 0) return -1;
  const double pt[2] = {p.x, p.y};
  double best = kFar;
  int found = -1;
  for (int m = 0; m < count; ++m) {
    if (m == i || recs[m].id != ri.adjEdg[k] || recs[m].lp != ri.lp || !recs[m].UvCv) continue;
    // The control-point box: umin, umax, vmin, vmax (and z for a 3D record).
    const JsNurbCurv* c = recs[m].UvCv;
    double box[6];
    if (JkBndBoxMk(c->rational ? -c->stride : c->stride, c->ncp, c->cps, box) != 0) continue;
    const double d = JkBndBoxDistPnt(2, box, pt);
    if (d < best) {
      best = d;
      found = m;
    }
  }
  return found;
}

// Another record than i with vtx among its old vertices that moves.
int OtherAtVertex(int count, const R* recs, int i, int vtx) {
  for (int m = 0; m < count; ++m) {
    if (m == i || !(std::fabs(recs[m].Offset) >= kCornerMin)) continue;
    if (recs[m].vtxIds[0] == vtx || recs[m].vtxIds[1] == vtx) return m;
  }
  return -1;
}

// The first crossing of cj and ci in the parameter plane of srf that is
// neither the joint (cj's end, ci's start) nor the far ends; false none.
bool LaterCrossing(const JsNurbSurf* srf, const JsNurbCurv* cj, const JsNurbCurv* ci, double tol, double* tj,
                   double* ti) {
  JsGeomEnt a{}, b{};
  a.kind = b.kind = JK_ENT_CURVE;
  a.crv = const_cast<JsNurbCurv*>(cj);
  b.crv = const_cast<JsNurbCurv*>(ci);
  a.id = a.id2 = b.id = b.id2 = -1;
  const double uvTol = srf ? SfParamTol(srf, tol) : tol;
  int n = 0;
  JsGenIsect* hits = nullptr;
  if (JkNrbIsect(1, &a, 1, &b, 1, uvTol > 0.0 ? uvTol : tol, &n, &hits) != 0) return false;
  bool found = false;
  for (int k = 0; k < n && !found; ++k) {
    const JsGenIsect& h = hits[k];
    if (h.kind != 0 || h.side[0].type != 0 || h.side[1].type != 0) continue;
    const int sj = h.ent[0].crv == cj ? 0 : 1;
    const double pj = h.side[sj].par[0], pi = h.side[1 - sj].par[0];
    const bool joint = std::fabs(pj - cj->kv.t1) <= kParSame && std::fabs(pi - ci->kv.t0) <= kParSame;
    const bool far = std::fabs(pj - cj->kv.t0) <= kParSame && std::fabs(pi - ci->kv.t1) <= kParSame;
    if (joint || far) continue;
    *tj = pj;
    *ti = pi;
    found = true;
  }
  if (hits) FreeGenIsecTbl(n, hits);
  return found;
}

// Cuts the record curve *slot to [t0, t1], the piece replacing (and freeing)
// it.
int CutTo(JsNurbCurv** slot, double t0, double t1) {
  JsNurbCurv* piece = nullptr;
  if (const int st = ExtractSubCurve(*slot, t0, t1, &piece); st != 0 || !piece) {
    JkCrvFree(&piece);
    return st != 0 ? st : 1;
  }
  JkCrvFree(slot);
  *slot = piece;
  return 0;
}

void Dump(const char* title, int count, const R* recs) {
  if (JgXsfDbgTrace) XsfModEdgDump(title, count, recs);
}

// One end k of offset record i at vertex vtx: finds the neighbour and joins
// by the method the corner asks for. *handled is set when the end was
// worked on (its vertex then counts as done).
int WorkEnd(JsApplTopTable* tt, Surfaces& srfs, int count, R* recs, int i, int k, bool matched, JsNurbSurf* srfI,
            int mode, bool* handled) {
  *handled = false;
  const double tol = JgTolPoint;
  R& ri = recs[i];
  const int vtx = ri.vtxIds[k];
  const bool closed = IsClosed(ri);
  const int j = closed && matched ? NearestInLoop(count, recs, i, k) : FindInLoop(count, recs, i, ri.adjEdg[k], ri.lp);
  int meth = kMethJoin;
  int m = -1;
  if (closed) {
    meth = matched ? kMethJoin : kMethClosed;
  } else if (j >= 0 && !recs[j].fOpen) {
    m = OtherAtVertex(count, recs, i, vtx);
    if (m >= 0) meth = kMethCorner;
  }
  if (j < 0 && meth != kMethClosed) return 0;
  if (meth == kMethClosed) {
    ri.fMod = 1;
  } else if (meth == kMethJoin) {
    if (const int st = XsfJoinAdjPE(tol, srfI, i, j, vtx, recs, mode)) return st;
  } else {
    int j2 = -1;
    for (int q = 0; q < count && j2 < 0; ++q) {
      if (q != j && recs[q].id == recs[j].id) j2 = q;
    }
    if (j2 < 0) {
      meth = kMethJoin;
      if (const int st = XsfJoinAdjPE(tol, srfI, i, j, vtx, recs, mode)) return st;
    } else {
      JsNurbSurf* srfJ2 = nullptr;
      if (const int st = srfs.Of(recs[j2], &srfJ2)) return st;
      JsNurbSurf* const pair[2] = {srfI, srfJ2};
      const int off[2] = {i, m}, nbr[2] = {j, j2};
      int st = XsfSSiXtndPE(tt, pair, off, nbr, vtx, count, recs, mode);
      if (st != 0) {
        Trace("\n*** ERR: returned from XsfSSiXtndPE try corner.\n");
        if ((st = XsfJoinAdjPE(tol, srfI, i, j, vtx, recs, mode)) != 0) return st;
        if ((st = XsfJoinAdjPE(tol, srfJ2, m, j2, vtx, recs, mode)) != 0) return st;
      }
      recs[i].fMod = recs[m].fMod = recs[j].fMod = recs[j2].fMod = 1;
    }
  }
  if (JgXsfDbgTrace) {
    JkPrintf("\n\nExtending Edge=%d, Meth=%d, idxVtx=%d.\n", i, meth, vtx);
    XsfModEdgDump("After Trim/Extend.", count, recs);
  }
  *handled = true;
  return 0;
}

}  // namespace

int XsfTopXtndPE(JsApplTopTable* tt, int count, JsXsfEdgRec* recs, int mode) {
  const char* op = "XsfTopXtndPE";
  try {
    if (!tt || count < 0 || (count > 0 && !recs)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    const int nVtx = JkTtCount(tt->tbl_vrtx);
    if (nVtx < 1) return TopoErrLog(TOPO_ERR_BAD_ARG, "XsfTopXtndPE: no vertices");
    for (int i = 0; i < count; ++i) recs[i].fMod = 0;
    std::vector<unsigned char> done(static_cast<size_t>(nVtx), 0);
    auto inRange = [nVtx](int v) { return v >= 0 && v < nVtx; };
    Surfaces srfs(tt);
    if (JgFtrVersion >= 2300) {
      for (int i = 0; i < count; ++i) {
        if (!IsOffset(recs[i]) || IsClosed(recs[i])) continue;
        JsNurbSurf* srf = nullptr;
        if (int st = srfs.Of(recs[i], &srf)) return st;
        if (int st = XsfFixUvCrv(i, count, recs, srf)) return st;
      }
    }
    for (int i = 0; i < count; ++i) {
      R& ri = recs[i];
      if (!IsOffset(ri)) continue;
      const bool closed = IsClosed(ri);
      bool work[2] = {false, false};
      bool matched = false;
      if (closed) {
        matched = ri.adjEdg[0] >= 0 && ri.adjEdg[0] == ri.adjEdg[1] && ri.adjEdg[0] != ri.id;
        work[0] = inRange(ri.vtxIds[0]);
        work[1] = matched && work[0];
      } else {
        for (int k = 0; k < 2; ++k) {
          work[k] = ri.adjEdg[k] != -1 && inRange(ri.vtxIds[k]) && !done[static_cast<size_t>(ri.vtxIds[k])];
        }
        if (!work[0] && !work[1]) continue;
      }
      if (!work[0] && !work[1]) continue;
      JsNurbSurf* srf = nullptr;
      if (int st = srfs.Of(ri, &srf)) return st;
      if (!closed && work[0] && work[1] && JgFtrVersion >= 2100 && JgFtrVersion < 2300) {
        if (int st = XsfFixUvCrv(i, count, recs, srf)) return st;
      }
      for (int k = 0; k < 2; ++k) {
        if (!work[k]) continue;
        bool handled = false;
        if (int st = WorkEnd(tt, srfs, count, recs, i, k, matched, srf, mode, &handled)) return st;
        if (handled) done[static_cast<size_t>(ri.vtxIds[k])] = 1;
      }
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int XsfJoinAdjPE(double tol, JsNurbSurf* srf, int i, int j, int vtx, JsXsfEdgRec* recs, int mode) {
  const char* op = "XsfJoinAdjPE";
  if (!recs || i < 0 || j < 0 || i == j) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  R& ri = recs[i];
  R& rj = recs[j];
  if (!ri.UvCv || !rj.UvCv) return TopoErrLog(TOPO_ERR_GEOM, op);
  bool turnI = false, turnJ = false;
  if (IsClosed(ri)) {
    // The pair of ends nearest each other becomes the joint (cj's end, ci's
    // start); a later pair wins only when strictly nearer.
    JsPoint p[2], q[2];
    for (int e = 0; e < 2; ++e) {
      if (JkCrvEvalEndPnt(ri.UvCv, e, &p[e]) != 0 || JkCrvEvalEndPnt(rj.UvCv, e, &q[e]) != 0) return 1;
    }
    const double d[4] = {Dist2(p[0], q[0]), Dist2(p[1], q[0]), Dist2(p[0], q[1]), Dist2(p[1], q[1])};
    int best = 0;
    for (int k = 1; k < 4; ++k) {
      if (d[k] < d[best]) best = k;
    }
    turnI = best == 1 || best == 3;  // ci's end is at the joint
    turnJ = best == 0 || best == 1;  // cj's start is at the joint
  } else {
    turnI = TurnToStart(ri, vtx);
    turnJ = TurnToEnd(rj, vtx);
  }
  int st = 0;
  {
    Turned backI(&ri.UvCv, turnI), backJ(&rj.UvCv, turnJ);
    const int method = JgFtrVersion >= 1400 || mode != 0 ? JK_OFFJOIN_TRIM : JK_OFFJOIN_MEET;
    st = OffCvJoinAdjCv(srf, rj.UvCv, ri.UvCv, tol, method, mode);
    if (st != 0) {
      Trace("\n*** ERR: returned from OffCvJoinAdjCv.\n");
      if (mode == kModeNoBlend) return st;
      if ((st = XsfEdgMtchBlnd(srf, rj.UvCv, ri.UvCv, 2)) != 0) {
        Trace("\n*** ERR: returned from XsfEdgMtchBlnd.\n");
        return st;
      }
    }
    double tj = 0.0, tiPar = 0.0;
    if (JgFtrVersion >= 2300 && LaterCrossing(srf, rj.UvCv, ri.UvCv, tol, &tj, &tiPar)) {
      if ((st = CutTo(&rj.UvCv, rj.UvCv->kv.t0, tj)) != 0) return st;
      if ((st = CutTo(&ri.UvCv, tiPar, ri.UvCv->kv.t1)) != 0) return st;
    }
  }
  ri.fMod = rj.fMod = 1;
  return 0;
}

int XsfFixUvCrv(int i, int count, JsXsfEdgRec* recs, JsNurbSurf* srf) {
  const char* op = "XsfFixUvCrv";
  if (!recs || i < 0 || i >= count) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  R& ri = recs[i];
  const int p = FindInLoop(count, recs, i, ri.adjEdg[0], ri.lp);
  const int n = FindInLoop(count, recs, i, ri.adjEdg[1], ri.lp);
  if (p < 0 || n < 0) return 0;
  if (!ri.UvCv || !recs[p].UvCv || !recs[n].UvCv) return TopoErrLog(TOPO_ERR_GEOM, op);
  // The neighbours are read through turned copies, so that a neighbour on
  // both sides (a loop of two) is seen the right way at each end.
  JsNurbCurv* prev = JkCrvCpy(recs[p].UvCv);
  JsNurbCurv* next = JkCrvCpy(recs[n].UvCv);
  int st = prev && next ? 0 : TopoErrLog(TOPO_ERR_NO_MEMORY, op);
  if (st == 0 && TurnToEnd(recs[p], ri.vtxIds[0])) st = JkCrvRvrsDir(prev);
  if (st == 0 && TurnToStart(recs[n], ri.vtxIds[1])) st = JkCrvRvrsDir(next);
  if (st == 0) {
    Turned t(&ri.UvCv, ri.edgDir < 0);
    st = FixOffsetUvCrvOnSrf(prev, next, ri.UvCv, srf);
  }
  JkCrvFree(&prev);
  JkCrvFree(&next);
  return st;
}

int XsfTopFix(JsApplTopTable* tt, int shell, int count, JsXsfEdgRec* recs, int mode) {
  const char* op = "XsfTopFix";
  try {
    if (!tt || count < 0 || (count > 0 && !recs)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    Dump("All mod edges - pre topo fix", count, recs);
    if (int st = XsfTopXtndPE(tt, count, recs, mode)) {
      Trace("\n*** ERR: returned from XsfTopXtndPE.\n");
      return st;
    }
    int st = XsfTopVtxMk(tt, count, recs);
    if (st != 0) {
      Trace("\n*** ERR: returned from XsfTopVtxMk.\n");
      return st;
    }
    st = XsfTopEdgFix(tt, shell, count, recs);
    if (st != 0) {
      Trace("\n*** ERR: returned from XsfTopEdgFix.\n");
      return st;
    }
    Dump("Mod edges - post topo fix", count, recs);
    std::vector<int> loops;
    for (int i = 0; i < count; ++i) {
      bool seen = false;
      for (int l : loops) seen = seen || l == recs[i].lp;
      if (seen) continue;
      loops.push_back(recs[i].lp);
      if ((st = JkLoopSetUVBox(tt, recs[i].lp, 1)) != 0) return st;
    }
    return JkShlSetBndBox(tt, shell);
  } catch (...) {
    return TopoErrCaught(op);
  }
}
