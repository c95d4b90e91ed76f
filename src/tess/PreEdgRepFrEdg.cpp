// Pre-edge polylines from edges: the shared edge polyline, its per-face
// refinement in parameter space, and the degenerate edges' two points.
#include "tess/PreEdgRepFrEdg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "handles/JkTopoHndl.h"
#include "query/EntAcc.h"
#include "table/TtGeom.h"
#include "tess/CrvPoly.h"
#include "tess/TessErr.h"
#include "tess/TessLoopWalk.h"

// Turns the pre-edges of a face's loops into polylines that carry (u, v), a space point and a
// surface normal. The space points start from a polyline stored on the edge, made by EdgRepMk when
// absent, so pre-edges sharing an edge start from the same points. LoopRun projects those points
// onto the trimming curve and bisects where the surface strays from the chord; degenerate edges
// get two points instead. The polyline functions report failure by throwing, while EdgRepMk
// returns a status that the caller turns into an exception.
const char* const kPreEdgRepUnit = "src\\triangulation\\PreEdgRepFrEdg";

namespace {

[[noreturn]] void Throw(int line) { throw JK::JkException(kPreEdgRepUnit, line); }

// The deleter receives its own copy of the pointer, so the free function can take that copy's
// address. unique_ptr does not call it for null.
struct SrfFree {
  void operator()(JsNurbSurf* s) const { JkSrfFree(&s); }
};
struct CrvFree {
  void operator()(JsNurbCurv* c) const { JkCrvFree(&c); }
};
using SrfPtr = std::unique_ptr<JsNurbSurf, SrfFree>;
using CrvPtr = std::unique_ptr<JsNurbCurv, CrvFree>;

constexpr int kMaxDepth = 8;         // bisections of one segment
// With a tolerance of 0.01 a chord is split once the surface lies more than 0.015 from it.
constexpr double kFlatFactor = 1.5;  // the flatness limit in tolerances

// The space point comes from the edge (px, py, pz), not from the surface point (sx, sy, sz), which
// serves the flatness test alone. Faces meeting at an edge thus keep its points.
JsPreEdgPolyPnt Poly(const JsPreEdgSample& s) { return {s.u, s.v, s.px, s.py, s.pz, s.nx, s.ny, s.nz}; }

// The polylines of one loop's pre-edges.
class LoopRun {
 public:
  // The table and the map are held as plain pointers and must outlive the run. The surface, curves
  // and lists are working state that is replaced as the run moves on.
  LoopRun(int exactTol, JsApplTopTable* tt, double tol, PreEdgPolyMap* map)
      : m_exact(exactTol), m_tt(tt), m_tol(tol), m_map(map) {}

  void Run(int loop) {
    JcTtLpHndl lh(m_tt, JsXRef2{-1, loop});
    const JsLoop* lrec = lh.entPtrNE();
    if (!lrec) Throw(kPreEdgRepLineLoop);
    // One surface serves all pre-edges of the loop, so it must be set before the first PreEdge
    // call.
    m_srf.reset(lh.fc().srf(false));
    const int n = JkTtCount(lrec->list_uvcv);
    for (int i = 0; i < n; ++i) PreEdge(loop, i);
  }

 private:
  void PreEdge(int loop, int i) {
    JcTtPEHndl ph(m_tt, JsXRef2{loop, i});
    const JsPreEdge* pe = ph.entPtr();
    // A deleted pre-edge gets no entry in the map, not even an empty one.
    if (pe->mod == JK_TT_DELETED) return;
    // Sample and TwoPoints read this trimming curve, so it has to be set before either runs.
    m_q = ph.crv();
    const int edge = pe->edg_indx;
    int dir = 0;
    if (JkPEdgGetEdgDir(m_tt, i, loop, &dir) != 0) Throw(kPreEdgRepLineEdgDir);
    std::vector<JsPreEdgPolyPnt>& entry = (*m_map)[JsXRef2{loop, i}];
    entry.clear();
    JsEdge* erec = static_cast<JsEdge*>(JkTtHndlFind(m_tt->tbl_edge, static_cast<int>(sizeof(JsEdge)), edge));
    if (!erec) Throw(kPreEdgRepLineEdgRep);
    EdgRep* rep = nullptr;
    if (erec->type != JK_EDG_DEGEN) {
      rep = erec->edge_rep;
      if (!rep) {
        // The tolerance matters only for the first user of the edge; a representation already
        // stored is taken as it is, whatever tolerance it was made with.
        if (EdgRepMk(m_tol, edge, m_tt, &rep) != 0) Throw(kPreEdgRepLineEdgRep);
        erec->edge_rep = rep;
      }
      // A single point, as a collapsed closed edge gives, makes no segment, so such an edge is
      // handled like a degenerate one.
      if (rep->npnt < 2) rep = nullptr;
    }
    if (rep) {
      FromRep(rep, edge, dir, &entry);
      // FromRep delivers the points in the edge's direction, so both the edge and loop directions
      // count: -1 and -1 cancel and the order stays.
      if (ph.edgeDir() * ph.loopDir() == -1) std::reverse(entry.begin(), entry.end());
    } else {
      TwoPoints(ph, JcTtEdgHndl(m_tt, JsXRef2{-1, edge}), &entry);
      // TwoPoints follows the trimming curve itself, so the edge's direction plays no part here.
      if (ph.loopDir() == -1) std::reverse(entry.begin(), entry.end());
    }
  }

  // Point i of a representation of either stride, with its edge parameter
  // (a stride-3 representation without parameters: by chord length over the
  // curve's interval).
  void RepPoint(const EdgRep* rep, int i, double* t, JsPoint* p) const {
    // Stride 0 is read in the same layout as kEdgRepStrideDisp, with the parameter inside each
    // point record.
    if (rep->stride == kEdgRepStrideDisp || rep->stride == 0) {
      const JsCrvPolyPnt* q = reinterpret_cast<const JsCrvPolyPnt*>(rep->pnts);
      *t = q[i].t;
      *p = {q[i].x, q[i].y, q[i].z};
      return;
    }
    const double* q = rep->pnts + static_cast<size_t>(i) * kEdgRepStridePline;
    *p = {q[0], q[1], q[2]};
    *t = rep->params ? rep->params[i] : m_chordT[static_cast<size_t>(i)];
  }

  void FromRep(const EdgRep* rep, int edge, int dir, std::vector<JsPreEdgPolyPnt>* entry) {
    if (!rep->pnts || (rep->stride != 0 && rep->stride != kEdgRepStrideDisp && rep->stride != kEdgRepStridePline))
      Throw(kPreEdgRepLineEdgRep);
    // Both ChordParams and the bisection in Refine need the edge curve, so it is fetched before
    // them.
    m_k.reset(JcTtEdgHndl(m_tt, JsXRef2{-1, edge}).crv());
    const int m = rep->npnt;
    if (rep->stride == kEdgRepStridePline && !rep->params) ChordParams(rep);
    double t = 0.0;
    JsPoint p{};
    const JsNurbCurv* q = m_q.get();
    RepPoint(rep, 0, &t, &p);
    // The projection starts at the end of the trimming curve where this edge end should lie: t0
    // when dir is 1, otherwise t1.
    const JsPreEdgSample first = Sample(t, p, dir == 1 ? q->kv.t0 : q->kv.t1);
    RepPoint(rep, m - 1, &t, &p);
    const JsPreEdgSample last = Sample(t, p, dir == 1 ? q->kv.t1 : q->kv.t0);
    // Starts the list anew, dropping the previous pre-edge's samples. Refine relies on the list
    // never being empty.
    m_list.assign(1, first);
    for (int j = 1; j < m; ++j) {
      RepPoint(rep, j, &t, &p);
      Refine(0, t, p, last);
    }
    for (const JsPreEdgSample& s : m_list) entry->push_back(Poly(s));
  }

  void ChordParams(const EdgRep* rep) {
    const int m = rep->npnt;
    m_chordT.assign(static_cast<size_t>(m), 0.0);
    double total = 0.0;
    for (int i = 1; i < m; ++i) {
      const double* a = rep->pnts + static_cast<size_t>(i - 1) * 3;
      total += JkPntDist2Pnt(3, a, a + 3);
      m_chordT[static_cast<size_t>(i)] = total;
    }
    const double t0 = m_k->kv.t0, t1 = m_k->kv.t1;
    // Segment lengths 1 and 3 on the interval 0 to 2 give parameters 0, 0.5 and 2. When all points
    // coincide the total is 0 and each gets t0, which avoids a division by zero.
    for (double& v : m_chordT) v = total > 0.0 ? t0 + (t1 - t0) * v / total : t0;
  }

  // Both points take the space position of the edge's first vertex; they differ in (u, v) and
  // possibly in normal, which come from the two ends of the trimming curve.
  void TwoPoints(const JcTtPEHndl& ph, const JcTtEdgHndl& eh, std::vector<JsPreEdgPolyPnt>* entry) const {
    const JsPoint v = eh.vtx(0).coord();
    const JsNurbCurv* q = m_q.get();
    for (int k = 0; k < 2; ++k) {
      const double t = q->kv.t0 + k * (q->kv.t1 - q->kv.t0);
      const JsEvalCurv uv = ph.eval(t, 0);
      JsEvalSurf ev{};
      if (JkSrfEvalGeom(m_srf.get(), uv.pnt.x, uv.pnt.y, 1, 0, 0, 1, &ev) != 0)
        JkTopoHndlThrow(1, JK_HNDL_LINE_FC_EVAL);
      entry->push_back({uv.pnt.x, uv.pnt.y, v.x, v.y, v.z, ev.norm.x, ev.norm.y, ev.norm.z});
    }
  }

  JsPreEdgSample Sample(double t, const JsPoint& p, double guess) const {
    JsGeomEnt ent{};
    ent.kind = JK_ENT_UVCURVE;
    ent.crv = m_q.get();
    ent.srf = m_srf.get();
    ent.id = -1;
    ent.id2 = -1;
    double d = 0.0, s = guess;
    // The guess steers the projection towards the right part of the curve. The distance found is
    // not tested, so a point far from the curve is still accepted.
    if (JkPntOnCrvPrj(&p, &ent, guess, TolPointMax(), 1, &d, &s) != 0) Throw(kPreEdgRepLineProj);
    JsEvalCurv uv{};
    if (JkCrvEvalGeom(m_q.get(), s, 0, 0, &uv) != 0) Throw(kPreEdgRepLineUv);
    JsEvalSurf ev{};
    if (JkSrfEvalGeom(m_srf.get(), uv.pnt.x, uv.pnt.y, 1, 0, 0, 1, &ev) != 0) Throw(kPreEdgRepLineSrf);
    // The initialiser is positional, so its order must follow the fields of JsPreEdgSample: edge
    // parameter and point, curve parameter, (u, v), surface point, normal.
    return {t,        p.x,      p.y,      p.z,      s,         uv.pnt.x,  uv.pnt.y,
            uv.pnt.z, ev.pnt.x, ev.pnt.y, ev.pnt.z, ev.norm.x, ev.norm.y, ev.norm.z};
  }

  // True when the surface at the middle of a and b in (u, v) lies farther
  // than limit from the chord of their surface points.
  bool NeedSplit(double limit, const JsPreEdgSample& a, const JsPreEdgSample& b) const {
    JsEvalSurf ev{};
    if (JkSrfEvalGeom(m_srf.get(), 0.5 * (a.u + b.u), 0.5 * (a.v + b.v), 0, 0, 0, 0, &ev) != 0)
      Throw(kPreEdgRepLineFlat);
    const JsPoint pa{a.sx, a.sy, a.sz}, pb{b.sx, b.sy, b.sz};
    return JkDistPntLin(&ev.pnt, &pa, &pb) > limit;
  }

  // Appends the sample of (t, p), after the samples that bisection inserts
  // between the list's last sample and it.
  void Refine(int d, double t, const JsPoint& p, const JsPreEdgSample& e) {
    // This reference is used only for the guess; the nested calls append to the list and may move
    // its storage, so later steps call back() again.
    const JsPreEdgSample& b = m_list.back();
    // From t 0, s 0 towards t 4, s 2, a point at t 1 gets the guess 0.5. Equal edge parameters
    // would divide by zero, so the last sample's s is used then.
    const double guess = e.t != b.t ? b.s + (t - b.t) / (e.t - b.t) * (e.s - b.s) : b.s;
    const JsPreEdgSample r = Sample(t, p, guess);
    // Since d grows with each pass as well as with nesting, one segment gets at most 255 inserted
    // points, as a full bisection of depth 8 would give.
    while (d < kMaxDepth && NeedSplit(kFlatFactor * m_tol, m_list.back(), r)) {
      // Copied by value because the nested call changes which sample is last.
      const JsPoint pb{m_list.back().px, m_list.back().py, m_list.back().pz};
      const double tm = 0.5 * (m_list.back().t + r.t);
      JsEvalCurv km{};
      if (JkCrvEvalGeom(m_k.get(), tm, 0, 0, &km) != 0) Throw(kPreEdgRepLineBisect);
      ++d;
      Refine(d, tm, km.pnt, r);
      // Unless m_exact is 1, the sample just inserted is moved in space to the middle between pb
      // and r; its (u, v) and normal stay those found from the edge curve.
      if (m_exact != 1) {
        JsPreEdgSample& mid = m_list.back();
        mid.px = 0.5 * (pb.x + r.px);
        mid.py = 0.5 * (pb.y + r.py);
        mid.pz = 0.5 * (pb.z + r.pz);
      }
    }
    // The end sample goes in last, after the inserted ones, which keeps the list in order along
    // the edge.
    m_list.push_back(r);
  }

  int m_exact;
  JsApplTopTable* m_tt;
  double m_tol;
  PreEdgPolyMap* m_map;
  SrfPtr m_srf;
  JcTtCrvPtr m_q;
  CrvPtr m_k;
  std::vector<JsPreEdgSample> m_list;
  std::vector<double> m_chordT;
};

}  // namespace

void PreEdgRepFrEdg(int exactTol, JsApplTopTable* tt, const JsXRef2* face, int noInner, double tol,
                    PreEdgPolyMap* map) {
  JcTtFcHndl fc(tt, *face);
  PreEdgRepLpChain(exactTol, tt, fc.entPtr()->lp_indx, noInner, tol, map);
}

void PreEdgRepLpChain(int exactTol, JsApplTopTable* tt, int loop, int noInner, double tol, PreEdgPolyMap* map) {
  LoopRun run(exactTol, tt, tol, map);
  const int st = TessLoopWalk(tt, loop, noInner == 0, nullptr, [&](int lp, const JsLoop*) {
    // The same LoopRun serves the loops of the walk in turn; Run replaces its surface for each.
    run.Run(lp);
    return TessLoopNext::kInner;
  });
  if (st != 0) Throw(kPreEdgRepLineChain);
}

void PreEdgRepLoop(int exactTol, JsApplTopTable* tt, int loop, int noInner, double tol, PreEdgPolyMap* map) {
  LoopRun(exactTol, tt, tol, map).Run(loop);
  const JsLoop* rec = JcTtLpHndl(tt, JsXRef2{-1, loop}).entPtrNE();
  // The flag is tested already, so the inner chain is walked with 0. Siblings of this loop are not
  // visited.
  if (rec && rec->lp_in >= 0 && noInner == 0) PreEdgRepLpChain(exactTol, tt, rec->lp_in, 0, tol, map);
}

int EdgRepMk(double tol, int edge, JsApplTopTable* tt, EdgRep** out) {
  // Tested before anything else because the next step writes through out.
  if (!out) return TessErrLog(TESS_ERR_BAD_ARG, "EdgRepMk");
  *out = nullptr;
  if (!tt) return TessErrLog(TESS_ERR_BAD_ARG, "EdgRepMk");
  const JsXRef2 ref{-1, edge};
  void* got = nullptr;
  if (int st = JkTopTabGetGeom(tt, JK_TTG_EDGE_CRV, &ref, nullptr, &got)) return st;
  // Takes ownership, so the curve is freed on each return below.
  const CrvPtr crv(static_cast<JsNurbCurv*>(got));
  int k = 0;
  int* counts = nullptr;
  JsCrvPolyPnt** arrs = nullptr;
  if (int st = CrvPolySplitCusps(crv.get(), tol, crv->kv.t0, crv->kv.t1, &k, &counts, &arrs)) return st;
  auto release = [&]() {
    for (int i = 0; i < k; ++i) JkMemFree(&arrs[i]);
    if (arrs) JkMemFree(&arrs);
    if (counts) JkMemFree(&counts);
  };
  // The face triangulator from 1910 on: each piece made anew in even parts
  // that hold the tolerance at every chord's middle (the bisection's test
  // from the chord's line lets a chord of a rational arc stray past it).
  if (JgFtrVersion >= kEdgRepEvenVersion)
    for (int i = 0; i < k; ++i)
      if (int st = CrvPolyEven(crv.get(), tol, &counts[i], &arrs[i])) {
        release();
        return st;
      }
  size_t total = 0;
  for (int i = 0; i < k; ++i) total += static_cast<size_t>(counts[i]);
  const JsEdge* e = static_cast<const JsEdge*>(JkTtHndlFind(tt->tbl_edge, static_cast<int>(sizeof(JsEdge)), edge));
  const int vs = static_cast<int>(sizeof(JsVertex));
  const JsVertex* v0 = e ? static_cast<const JsVertex*>(JkTtHndlFind(tt->tbl_vrtx, vs, e->vertices[0])) : nullptr;
  const JsVertex* v1 = e ? static_cast<const JsVertex*>(JkTtHndlFind(tt->tbl_vrtx, vs, e->vertices[1])) : nullptr;
  // Passing this test also proves e is not null, since the vertices are looked up only through it;
  // later lines rely on that.
  if (total == 0 || !v0 || !v1) {
    release();
    return TessErrLog(total == 0 ? TESS_ERR_DOMAIN : TESS_ERR_BAD_ARG, "EdgRepMk");
  }
  JsCrvPolyPnt* pts = nullptr;
  EdgRep* rec = nullptr;
  // When the second allocation fails the first has succeeded, so pts is freed on its own.
  if (JkMemAlloc(total * sizeof(JsCrvPolyPnt), &pts) != 0 || JkMemAlloc(sizeof(EdgRep), &rec) != 0) {
    if (pts) JkMemFree(&pts);
    release();
    return TessErrLog(TESS_ERR_NO_MEMORY, "EdgRepMk");
  }
  auto put = [](JsCrvPolyPnt* p, const JsPoint& q) {
    p->x = q.x;
    p->y = q.y;
    p->z = q.z;
  };
  // The outer ends take the vertices' exact positions, so edges meeting at a vertex share its
  // point. The curve parameters stay as they were.
  put(&arrs[0][0], v0->pnt);
  put(&arrs[k - 1][counts[k - 1] - 1], v1->pnt);
  // A circle in one piece of fewer than 25 points keeps all of them, even neighbours within
  // JgTolPoint.
  const bool every = crv->kind == JK_CRV_CIRCLE && k == 1 && counts[0] < 25;
  int n = 0;
  pts[n++] = arrs[0][0];
  // Starting at 1 skips each piece's first point, the joint with the piece before. Pieces of 5 and
  // 4 points give at most 1 + 4 + 3 = 8, within the 9 allocated.
  for (int i = 0; i < k; ++i)
    for (int j = 1; j < counts[i]; ++j)
      if (every || !JkPntSame(3, &pts[n - 1].x, &arrs[i][j].x, JgTolPoint)) pts[n++] = arrs[i][j];
  // When all points merged into one but the edge has two different vertices, the end is added back
  // so that a segment remains.
  if (n == 1 && e->vertices[0] != e->vertices[1]) pts[n++] = arrs[k - 1][counts[k - 1] - 1];
  // The curve's last point may have been dropped as a duplicate, so the last one kept is put on
  // the end vertex.
  put(&pts[n - 1], v1->pnt);
  release();
  std::memset(rec, 0, sizeof(EdgRep));
  rec->npnt = n;
  // The stride set below tells RepPoint to cast this pointer back to JsCrvPolyPnt, so the two must
  // be changed together.
  rec->pnts = reinterpret_cast<double*>(pts);
  rec->tol = tol;
  rec->stride = kEdgRepStrideDisp;
  rec->params = nullptr;
  *out = rec;
  return 0;
}
