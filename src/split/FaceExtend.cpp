// The extension of a face across one of its edges: a working copy of the
// face's surface and trim boundary is grown or its trim curve moved, the new
// curves of the edge and its two neighbours are made from it, and only then
// is anything stored in the table.
#include "split/FaceExtend.h"

#include <cmath>
#include <initializer_list>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFit.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "geom/GeomParTol.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "geom/GeomSplit.h"
#include "geom/GeomSrfExtend.h"
#include "geom/GeomTol.h"
#include "query/EntAcc.h"
#include "query/FaceLim.h"
#include "query/GeomAssign.h"
#include "query/GeomLoad.h"
#include "query/LocGeomCnt.h"
#include "query/LoopFaceQry.h"
#include "query/LoopInner.h"
#include "repair/CrvRecEdit.h"
#include "repair/XsfCvOff.h"
#include "repair/XsfMapEdgToLp.h"
#include "repair/XsfModEdg.h"
#include "split/FaceExtendInt.h"
#include "split/SrfCenUVLen.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TtGeom.h"

namespace fcext {

constexpr int kRefitDeg = 3;
constexpr int kRefitCps = 12;

double NatLo(const JsKnotVec& k) { return k.knots[k.degree]; }
double NatHi(const JsKnotVec& k) { return k.knots[k.nknots - k.degree - 1]; }

void WholeDomain(JsNurbSurf* s) {
  s->uk.t0 = NatLo(s->uk);
  s->uk.t1 = NatHi(s->uk);
  s->vk.t0 = NatLo(s->vk);
  s->vk.t1 = NatHi(s->vk);
}

int WorkingCopy(JsApplTopTable* tt, const JsXRef2& face, JsNurbSurf** fetched, JsNurbSurf** srf) {
  void* got = nullptr;
  if (int st = JkTopTabGetGeom(tt, JK_TTG_FACE_TRM, &face, nullptr, &got)) return st;
  *fetched = static_cast<JsNurbSurf*>(got);
  // The copy takes over the fetched surface's trim boundary; a failed copy
  // gives it back, so that it is released with the fetched surface.
  const int ntrim = (*fetched)->ntrim;
  JsTrmBndNode* trim = (*fetched)->trim;
  (*fetched)->ntrim = 0;
  (*fetched)->trim = nullptr;
  *srf = JkSrfCpy(*fetched);
  if (!*srf) {
    (*fetched)->ntrim = ntrim;
    (*fetched)->trim = trim;
    return 0;
  }
  (*srf)->ntrim = ntrim;
  (*srf)->trim = trim;
  WholeDomain(*srf);
  return 0;
}

int Reverse(JsNurbCurv* c) { return JkCrvRvrsDir(c) != 0 ? 1 : 0; }

int TakeOut(const JsNurbCurv& c, JsNurbCurv** out, bool* none) {
  *out = nullptr;
  JsExtrctOpt opt{0, JgTolPoint2, 0};
  const double range[2] = {c.kv.t0, c.kv.t1};
  int n = 0;
  JsNurbCurv* pieces = nullptr;
  if (int st = JkNrbExtrct(&opt, 0, &c, range, &n, &pieces)) return st;
  *none = n < 1;
  int st = 0;
  if (n >= 1) {
    if (JkMemAlloc(sizeof(JsNurbCurv), out) != 0 || !*out) {
      st = 1;
    } else {
      **out = pieces[0];
      pieces[0] = JsNurbCurv{};
    }
  }
  for (int i = 0; i < n; ++i) JkCrvPurge(&pieces[i]);
  JkMemFree(&pieces);
  return st;
}

int Uv23d(JsApplTopTable* tt, int pe, int loop, const JsNurbSurf* srf, const JsNurbCurv* uv, JsNurbCurv** out) {
  if (int st = JkCrvUVtoNrb(srf, uv, JgTolPoint, out)) return st;
  int dir = 0;
  if (int st = JkPEdgGetEdgDir(tt, pe, loop, &dir)) return st;
  return dir == -1 ? Reverse(*out) : 0;
}

bool Heavy(const JsNurbCurv* c) { return c && (c->kv.degree > kRefitDeg || c->ncp > kRefitCps); }

void Refit(JsNurbCurv** c, double tol, double fineTol) {
  if (!Heavy(*c)) return;
  JsNurbCurv* r = nullptr;
  if (JkCrvRefit(*c, tol, fineTol, &r) != 0 || !r) return;
  JkCrvFree(c);
  *c = r;
}

void RefitUv(JsNurbCurv** uv, const JsTol2& tol) {
  if (!Heavy(*uv)) return;
  const JsNurbCurv* c = *uv;
  const int dim = c->stride - c->rational;
  const double* p = c->cps;
  const double* q = c->cps + static_cast<size_t>(c->ncp - 1) * c->stride;
  const double wa = c->rational ? p[dim] : 1.0, wb = c->rational ? q[dim] : 1.0;
  const double mid[2] = {0.5 * (p[0] / wa + q[0] / wb), 0.5 * (p[1] / wa + q[1] / wb)};
  double du = 0.0, dv = 0.0, t = JgTolPoint / 100.0;
  if (JkTol2Get(&tol, mid, &du, &dv) == 0 && std::fmin(du, dv) > 0.0) t = std::fmin(du, dv);
  Refit(uv, t, t);
}

}  // namespace fcext

using namespace fcext;

namespace {

int MethodCode(int mode) {
  switch (mode) {
    case 0: return JK_SRFEXT_NATURAL;
    case 1: return JK_SRFEXT_NATURAL19;
    case 2: return JK_SRFEXT_TANGENT;
    case 3: return JK_SRFEXT_NATURAL20;
    default: return JK_SRFEXT_NATURAL21;
  }
}

// The working state of one call; everything it holds is freed at the end
// (the working surface unless handed out).
struct Work {
  JsNurbSurf* fetched = nullptr;
  JsNurbSurf* srf = nullptr;
  JsNurbCurv* edgeCrv = nullptr;              // the edge's old 3D curve
  JsNurbCurv* line = nullptr;                 // the new boundary line (boundary case)
  JsNurbCurv* uv = nullptr;                   // the pre-edge's new uv curve
  JsNurbCurv* e3d = nullptr;                  // the edge's new 3D curve
  JsNurbCurv* piece[2] = {nullptr, nullptr};  // the previous and next uv pieces
  JsNurbCurv* n3d[2] = {nullptr, nullptr};    // the previous and next 3D curves
  JsTol2 tol{};
  bool tolMade = false;
  ~Work() {
    for (JsNurbCurv** c : {&edgeCrv, &line, &uv, &e3d, &piece[0], &piece[1], &n3d[0], &n3d[1]}) JkCrvFree(c);
    if (tolMade) JkTol2Del(&tol);
    JkSrfFree(&srf);
    JkSrfFree(&fetched);
  }
};

// Orients a new 3D curve against the uv curve of its pre-edge: reversed when
// the edge runs with the pre-edge (edge direction 1) but the curve does not,
// or against it and the curve runs with it. *reversed tells.
int Orient(JsApplTopTable* tt, int pe, int loop, const JsNurbCurv* uv, const JsNurbSurf* srf, JsNurbCurv* crv,
           bool* reversed) {
  *reversed = false;
  if (JgFtrVersion >= 2200 && ChkDegenCv(crv, JgTolPoint) == 1) return 0;
  int dir = 0, same = 0;
  if (int st = JkPEdgGetEdgDir(tt, pe, loop, &dir)) return st;
  if (int st = JkCrvOrientSame(uv, srf, crv, JgTolPoint, &same)) return st;
  *reversed = (dir == 1 && same == 0) || (dir == -1 && same == 1);
  return 0;
}

// The percentage of |d| over a length, clamped; false for a length that is
// not a positive number.
bool Percent(double d, double len, double factor, double* pct) {
  if (!(len > 0.0) || !std::isfinite(len)) return false;
  *pct = d / len * factor;
  FcExtPcntClamp(len, pct);
  return true;
}

struct Map {
  int loop = -1, pe = -1, trimLoop = -1, trimCrv = -1, prev = -1, next = -1;
  int lpDir = 1, nbDir[2] = {1, 1};
  int ip = -1, in = -1;  // the neighbours' indices in the trim loop
  bool single = false;
};

// The previous and next trim curves of the changed trim loop as pieces of
// their own; -1 (a stop with nothing stored) when either does not come out.
int TakeNeighbours(Work& w, const Map& m, const JsTrmBndNode& node) {
  bool none = false;
  for (int k = 0; k < 2; ++k) {
    bool nk = false;
    if (int st = TakeOut(node.crvs[k == 0 ? m.ip : m.in], &w.piece[k], &nk)) return st;
    none = none || nk;
  }
  return none ? -1 : 0;
}

// The outward move of an edge on a side of the surface: the surface grown,
// the new boundary line, the neighbours' pieces and (untrimmed) their iso
// curves, then the edge's iso curve.
int Boundary(JsApplTopTable* tt, Work& w, const Map& m, int side, int mode, int code, double ad, bool untrimmed) {
  JsNurbSurf* s = w.srf;
  const bool uSide = side % 2 == 0;
  const bool endSide = side == JK_XSF_BDRY_UHI || side == JK_XSF_BDRY_VHI;
  if ((uSide ? s->uk.closed : s->vk.closed) != 0) return JK_FCEXT_CLOSED_SIDE;
  double lu = 0.0, lv = 0.0;
  SrfGetCenUVLen(s, &lu, &lv);
  double len = uSide ? lu : lv;
  if (JgFtrVersion >= 2200 && (mode == 0 || mode == 3 || mode == 5)) {
    const double uMid = 0.5 * (NatLo(s->uk) + NatHi(s->uk)), vMid = 0.5 * (NatLo(s->vk) + NatHi(s->vk));
    double u = uMid, v = vMid;
    if (uSide)
      u = endSide ? NatHi(s->uk) : NatLo(s->uk);
    else
      v = endSide ? NatHi(s->vk) : NatLo(s->vk);
    JsEvalSurf ev{};
    if (int st = JkSrfEvalGeom(s, u, v, 1, &ev)) return st;
    const JsPoint& der = uSide ? ev.su : ev.sv;
    const JsKnotVec& kv = uSide ? s->uk : s->vk;
    len = std::sqrt(der.x * der.x + der.y * der.y + der.z * der.z) * (NatHi(kv) - NatLo(kv));
  }
  double pct = 0.0;
  if (!Percent(ad, len, 100.0, &pct)) return TopoErrLog(TOPO_ERR_GEOM, "JkFaceExtend: a side of no length");
  const double block[4] = {uSide ? 0.0 : 1.0, endSide ? 1.0 : 0.0, endSide ? 0.0 : pct, endSide ? pct : 0.0};
  if (int st = JkNrbModGeom(s, code, block)) return st;
  if (!untrimmed && (uSide ? s->vk.closed : s->uk.closed) == 0) {
    double pct2 = 0.0;
    if (!Percent(ad, uSide ? lv : lu, 125.0, &pct2))
      return TopoErrLog(TOPO_ERR_GEOM, "JkFaceExtend: a side of no length");
    const double both[4] = {uSide ? 1.0 : 0.0, 2.0, pct2, pct2};
    if (int st = JkNrbModGeom(s, code, both)) return st;
  }
  const double bound = uSide ? (endSide ? NatHi(s->uk) : NatLo(s->uk)) : (endSide ? NatHi(s->vk) : NatLo(s->vk));
  JsTrmBndNode& node = s->trim[m.trimLoop];
  JsPoint a{}, b{};
  if (int st = JkCrvEvalEndPnt(&node.crvs[m.trimCrv], 0, &a)) return st;
  if (int st = JkCrvEvalEndPnt(&node.crvs[m.trimCrv], 1, &b)) return st;
  (uSide ? a.x : a.y) = bound;
  (uSide ? b.x : b.y) = bound;
  double pa[2] = {a.x, a.y}, pb[2] = {b.x, b.y};
  if (int st = JkNrbMkCrv(1, 2, pa, pb, JgTolPoint, &w.line)) return st;
  double tmin = std::fmin(uSide ? a.y : a.x, uSide ? b.y : b.x), tmax = std::fmax(uSide ? a.y : a.x, uSide ? b.y : b.x);
  if (!m.single) {
    if (int st = TakeNeighbours(w, m, node)) return st;
    if (untrimmed) {
      if (int st = CrvSetCtrlPt(w.piece[0], w.piece[0]->ncp - 1, &a)) return st;
      if (int st = CrvSetCtrlPt(w.piece[1], 0, &b)) return st;
      for (int k = 0; k < 2; ++k) {
        if (m.nbDir[k] == -1 && Reverse(w.piece[k])) return 1;
        int ps = JK_XSF_BDRY_NONE;
        if (int st = XsfLocCvOnBdry(w.piece[k], s, &w.tol, &ps)) return st;
        if (ps == JK_XSF_BDRY_NONE) ps = JK_XSF_BDRY_ULO;
        const double val = ps == JK_XSF_BDRY_ULO   ? NatLo(s->uk)
                           : ps == JK_XSF_BDRY_UHI ? NatHi(s->uk)
                           : ps == JK_XSF_BDRY_VLO ? NatLo(s->vk)
                                                   : NatHi(s->vk);
        if (int st = ExtractIsoCurve(s, val, ps % 2 == 0 ? 1 : 0, &w.n3d[k])) return st;
        bool rev = false;
        const int pe = k == 0 ? m.prev : m.next;
        if (int st = Orient(tt, pe, m.loop, w.piece[k], s, w.n3d[k], &rev)) return st;
        if (rev && Reverse(w.n3d[k])) return 1;
      }
    } else {
      double m1 = 0.0, m2 = 0.0;
      if (JkCrvExtndTrim(w.piece[0], w.piece[0]->kv.t1, w.line, w.line->kv.t0, 6, 5, 1e-9, &m1, &m2) != 0)
        return JK_FCEXT_PREV_MEET;
      if (JkCrvExtndTrim(w.line, w.line->kv.t1, w.piece[1], w.piece[1]->kv.t0, 6, 5, 1e-9, &m1, &m2) != 0)
        return JK_FCEXT_NEXT_MEET;
      for (int k = 0; k < 2; ++k) {
        JsNurbCurv* pc = w.piece[k];
        if (pc->stride - pc->rational == 3) {
          JsNurbCurv scratch{};
          if (CrvCpyToRec(pc, &scratch) != 0) return 1;
          JkCrvPurge(pc);
          const int st = Convert3Dto2D(&scratch, pc);
          JkCrvPurge(&scratch);
          if (st) return st;
        }
        if (m.nbDir[k] == -1 && Reverse(pc)) return 1;
      }
      JsPoint2 ea{}, eb{};
      if (int st = JkCrvEvalEndPnt(w.line, 0, &ea)) return st;
      if (int st = JkCrvEvalEndPnt(w.line, 1, &eb)) return st;
      tmin = std::fmin(uSide ? ea.v : ea.u, uSide ? eb.v : eb.u);
      tmax = std::fmax(uSide ? ea.v : ea.u, uSide ? eb.v : eb.u);
    }
  }
  if (!(w.uv = JkCrvCpy(w.line))) return 1;
  if (m.lpDir == -1 && Reverse(w.uv)) return 1;
  JkCrvFree(&w.edgeCrv);
  if (int st = ExtractIsoCurve(s, bound, uSide ? 1 : 0, &w.e3d)) return st;
  bool rev = false;
  if (int st = Orient(tt, m.pe, m.loop, w.uv, s, w.e3d, &rev)) return st;
  if (rev || !untrimmed) {
    w.e3d->kv.t0 = tmin;
    w.e3d->kv.t1 = tmax;
  }
  if (rev && Reverse(w.e3d)) return 1;
  return 0;
}

// The inward move, or the outward move of a curve inside the surface: the
// trim curve moved (the surface grown first where the outer loop's offset
// needs it), then the curves made from the changed trim loop.
int Interior(JsApplTopTable* tt, Work& w, const Map& m, bool outward, int code, double ad, int trimOpt) {
  JsNurbSurf* s = w.srf;
  JsTrmBndNode& node = s->trim[m.trimLoop];
  if (outward && m.trimLoop == 0) {
    JsNurbCurv* copy = JkCrvCpy(&node.crvs[m.trimCrv]);
    if (!copy) return 1;
    int eu = 0, su = 2, ev = 0, sv = 2;
    double amt[4] = {0.0, 0.0, 0.0, 0.0};
    // The check offsets to the left of the curve, into the face of the
    // counter-clockwise outer loop: the outward move asks about the right.
    XsfCk4CvOff(s, copy, -ad, JgFtrVersion >= 2100 ? 1 : 0, &eu, &su, &ev, &sv, &amt[0], &amt[1], &amt[2], &amt[3]);
    JkCrvFree(&copy);
    double lu = 0.0, lv = 0.0;
    SrfGetCenUVLen(s, &lu, &lv);
    const struct {
      int grow, side, closed;
      double len;
    } dirs[2] = {{eu, su, s->uk.closed, lu}, {ev, sv, s->vk.closed, lv}};
    for (int d = 0; d < 2; ++d) {
      if (!dirs[d].grow || dirs[d].closed) continue;
      double pct = 0.0;
      if (!Percent(ad, dirs[d].len, 125.0, &pct)) return TopoErrLog(TOPO_ERR_GEOM, "JkFaceExtend: a side of no length");
      const double block[4] = {static_cast<double>(d), static_cast<double>(dirs[d].side), pct, pct};
      if (int st = JkNrbModGeom(s, code, block)) return st;
    }
  }
  for (int k : {m.trimCrv, m.ip, m.in}) {
    if (k < 0) continue;
    if (int st = JkUnlckNrbKntCP(1, &node.crvs[k])) return st;
  }
  if (int st = JkTrimSrfExt(s, m.trimLoop, m.trimCrv, w.edgeCrv, ad, JgTolPoint, outward ? 1 : 0, 0, trimOpt))
    return st;
  if (!m.single) {
    if (int st = TakeNeighbours(w, m, node)) return st;
    for (int k = 0; k < 2; ++k)
      if (m.nbDir[k] == -1 && Reverse(w.piece[k])) return 1;
  }
  if (!(w.uv = JkCrvCpy(&node.crvs[m.trimCrv]))) return 1;
  if (m.lpDir == -1 && Reverse(w.uv)) return 1;
  JkCrvFree(&w.edgeCrv);
  return Uv23d(tt, m.pe, m.loop, s, w.uv, &w.e3d);
}

// The results entered into the table: surface, curves, loop box, vertices,
// shell box. The vertices' new places are read before the curves are handed
// over.
int Store(JsApplTopTable* tt, Work& w, const JsXRef2& face, int edge, const Map& m) {
  JsNurbSurf* s = w.srf;
  JsPoint ends[2] = {};
  for (int k = 0; k < 2; ++k)
    if (int st = JkCrvEvalEndPnt(w.e3d, k, &ends[k])) return st;
  int vtx[2] = {-1, -1};
  if (int st = JkEdgGetVtxs(tt, edge, vtx)) return st;
  int nbEdge[2] = {-1, -1};
  if (!m.single)
    for (int k = 0; k < 2; ++k)
      if (int st = JkPEdgGetEdg(tt, k == 0 ? m.prev : m.next, m.loop, &nbEdge[k])) return st;
  // The face's loops hold the trimming in the table: the working trim
  // boundary goes before the surface is stored.
  JsNurbSurf trim{};
  trim.flags = JK_NRB_BORROWED;
  trim.ntrim = s->ntrim;
  trim.trim = s->trim;
  JkSrfPurge(&trim);
  s->ntrim = 0;
  s->trim = nullptr;
  void* shell = nullptr;
  if (int st = JkTopTabSetGeom(tt, JK_SETGEOM_FACE, &face, &shell, s)) return st;
  const JsXRef2 er{-1, edge};
  if (int st = JkTopTabSetGeom(tt, JK_SETGEOM_EDGE, &er, nullptr, w.e3d)) return st;
  for (int k = 0; k < 2 && !m.single; ++k) {
    const JsXRef2 nr{-1, nbEdge[k]};
    if (int st = JkTopTabSetGeom(tt, JK_SETGEOM_EDGE, &nr, nullptr, w.n3d[k])) return st;
  }
  void* lp = nullptr;
  const JsXRef2 pr{m.loop, m.pe};
  if (int st = JkTopTabSetGeom(tt, JK_SETGEOM_PREEDGE, &pr, &lp, w.uv)) return st;
  for (int k = 0; k < 2 && !m.single; ++k) {
    const JsXRef2 nr{m.loop, k == 0 ? m.prev : m.next};
    if (int st = JkTopTabSetGeom(tt, JK_SETGEOM_PREEDGE, &nr, &lp, w.piece[k])) return st;
  }
  if (int st = JkLoopSetUVBox(tt, m.loop, 1)) return st;
  for (int k = 0; k < 2; ++k) {
    JsVertex* v = nullptr;
    if (vtx[k] < 0) continue;
    if (int st = JkTtGetPtr(tt->tbl_vrtx, vtx[k], &v)) return st;
    v->pnt = ends[k];
    JkTtTouch(v);
  }
  return JkShlSetBndBox(tt, face.a);
}

// Everything up to the stores; -1 for a stop with nothing stored.
int Extend(JsApplTopTable* tt, Work& w, const JsXRef2& face, int edge, double d, int mode, int trimOpt, int* loopOut,
           bool query) {
  const char* op = "JkFaceExtend";
  const double ad = std::fabs(d);
  if (int st = WorkingCopy(tt, face, &w.fetched, &w.srf)) return st;
  if (!w.srf) return 1;
  JsNurbSurf* s = w.srf;
  if (!s->trim || s->ntrim < 1) return TopoErrLog(TOPO_ERR_GEOM, op);
  if (int st = JkEdgGetCrv(tt, edge, &w.edgeCrv)) return st;
  const double ur[2] = {s->uk.t0, s->uk.t1}, vr[2] = {s->vk.t0, s->vk.t1};
  if (int st = JkTol2Mk(JgTolPoint, s, ur, vr, 3, &w.tol)) return st;
  w.tolMade = true;
  int trimmed = 1;
  if (int st = JkSrfIsUnTrm(s, JgTolPoint, &trimmed)) return st;
  Map m;
  int found = 0;
  if (int st = XsfMapEdgToLp(tt, &face, edge, &found, &m.loop, &m.pe, &m.trimLoop, &m.trimCrv, &m.prev, &m.next))
    return st;
  if (!found) return JK_FCEXT_NOT_FOUND;
  if (loopOut) *loopOut = m.loop;
  if (m.trimLoop >= s->ntrim || m.trimCrv >= s->trim[m.trimLoop].ncrv) return TopoErrLog(TOPO_ERR_GEOM, op);
  const int n = s->trim[m.trimLoop].ncrv;
  m.single = n == 1;
  if (!m.single) {
    m.ip = (m.trimCrv + n - 1) % n;
    m.in = (m.trimCrv + 1) % n;
  }
  if (int st = JkPEdgGetLpDir(tt, m.pe, m.loop, &m.lpDir)) return st;
  for (int k = 0; k < 2 && !m.single; ++k)
    if (int st = JkPEdgGetLpDir(tt, k == 0 ? m.prev : m.next, m.loop, &m.nbDir[k])) return st;
  int side = JK_XSF_BDRY_NONE;
  if (m.trimLoop == 0)
    if (int st = XsfLocCvOnBdry(&s->trim[0].crvs[m.trimCrv], s, &w.tol, &side)) return st;
  int level = -1;
  if (int st = JkLoopGetLevel(tt, m.loop, &level)) return st;
  const bool outward = (level % 2 == 0 && d >= -JgTolPoint) || (level % 2 == 1 && d < -JgTolPoint);
  const int code = MethodCode(mode);
  int st = outward && side != JK_XSF_BDRY_NONE ? Boundary(tt, w, m, side, mode, code, ad, trimmed == 0)
                                               : Interior(tt, w, m, outward, code, ad, trimOpt);
  if (st != 0) return st;
  for (int k = 0; k < 2 && !m.single; ++k) {
    if (w.n3d[k]) continue;
    if ((st = Uv23d(tt, k == 0 ? m.prev : m.next, m.loop, s, w.piece[k], &w.n3d[k])) != 0) return st;
  }
  if (query) return 0;
  RefitUv(&w.uv, w.tol);
  Refit(&w.e3d, JgTolPoint, JgTolPoint / 10.0);
  for (JsNurbCurv*& c : w.n3d) Refit(&c, JgTolPoint, JgTolPoint / 10.0);
  return Store(tt, w, face, edge, m);
}

}  // namespace

void FcExtPcntClamp(double length, double* pct) {
  if (!pct) return;
  double max = 500.0;
  if (JgFtrVersion >= 1800 && length > 0.0) max = std::fmax(500.0, JgTolPoint * 5e6 / length);
  if (*pct > max) {
    *pct = max;
    JgFcExtPcntGtMax = 1;
  }
  const double min = JgFtrVersion < 1170 ? 5.0 : 0.01;
  if (*pct < min) {
    *pct = min;
    JgFcExtPcntLtMin = 1;
  }
}

int JkFaceExtend(JsNurbSurf** srfOut, JsApplTopTable* tt, const JsXRef2* face, int edge, double d, int mode,
                 int trimOpt, int* loopOut) {
  const char* op = "JkFaceExtend";
  if (srfOut) *srfOut = nullptr;
  if (!tt || !face || !std::isfinite(d)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (JgTolPoint > std::fabs(d)) return 0;
  if (loopOut) *loopOut = -1;
  try {
    Work w;
    int st = Extend(tt, w, *face, edge, d, mode, trimOpt, loopOut, srfOut != nullptr);
    if (srfOut) {
      *srfOut = w.srf;
      w.srf = nullptr;
    }
    return st == -1 ? 0 : st;
  } catch (...) {
    return TopoErrLog(TOPO_ERR_INTERNAL, op);
  }
}
