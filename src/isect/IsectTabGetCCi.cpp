// The crossings of cut pre-images with their face's boundary pre-edges and
// the gaps between them, with the duplicate test of neighbouring pre-edges
// and the reduction of stretches that end on the surface's boundary.
#include "isect/IsectTabGetCCi.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/DbFtrVersion.h"
#include "common/JkException.h"
#include "core/JkEsc.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkScope.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsectTab.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "handles/JkTopoHndl.h"
#include "isect/CutCrvRefine.h"
#include "isect/IsectSwap.h"
#include "isect/PreImgIsectInt.h"
#include "query/FaceLim.h"
#include "query/GapLines.h"
#include "query/RefinedPEdg.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"
#include "table/TtUtil.h"

using preimgx::ExtendedCrossing;
using preimgx::Near;
using preimgx::PurgeRec;

namespace {

// Intersects the uv curves of cut pre-images with the boundary curves of their face and stores
// each accepted crossing as a record linked to its pre-image. A pass per face gathers both sets of
// curves, runs the curve intersection, drops duplicates, reduces doubtful coincident stretches to
// points and writes the rest through AddIntersection. The gap lines between pre-edge curves come
// last, because they are tested against the records already written. Helpers raise exceptions or
// return a status; the entry point turns both into a status.
constexpr const char* kFile = "src/isect_tab/IsectTabGetCCi";
// Used on curve and surface parameters as an absolute distance, not scaled to the length of their
// interval.
constexpr double kEps = 1e-9;

[[noreturn]] void Fail(int line) { throw JK::JkException(kFile, line); }

// The overlap switch of the geometry layer, given back on every way out.
struct CoinSwitch {
  // The member initializer reads the old value before the constructor's body overwrites the
  // global.
  int saved = JgGeomCCiCoinOn;
  explicit CoinSwitch(int on) { JgGeomCCiCoinOn = on; }
  ~CoinSwitch() { JgGeomCCiCoinOn = saved; }
  CoinSwitch(const CoinSwitch&) = delete;
  CoinSwitch& operator=(const CoinSwitch&) = delete;
};

int PurgeEnt(JsGeomEnt* e) { return JkGeomEntPurge(e); }

// Everything made for one face, released when its pass ends.
struct FacePass {
  // Declared first and so destroyed last: the entities below point to the surface held here.
  preimgx::FaceGeom g;
  JsGeomEnt* pre = nullptr;
  int npre = 0;
  JsGeomEnt* bnd = nullptr;
  int nbnd = 0;
  JsXRef2* pairs = nullptr;
  JsGenIsect* res = nullptr;
  int nres = 0;
  // The array guards keep the addresses of the pointer and count beside them, so a FacePass must
  // stay where it was built and not be copied.
  TtRecArrFree<JsGenIsect> resFree{&res, &nres, PurgeRec};
  TtRecArrFree<JsGeomEnt> bndFree{&bnd, &nbnd, PurgeEnt};
  TtRecArrFree<JsGeomEnt> preFree{&pre, &npre, PurgeEnt};
  ~FacePass() { JkMemFree(&pairs); }
};

// The gap lines of a face, released with their lines.
struct GapLines {
  std::vector<JsGeomEnt> lines;
  ~GapLines() {
    for (JsGeomEnt& g : lines) JkGeomEntPurge(&g);
  }
};

bool OnBound(double x, double lo, double hi) { return std::fabs(x - lo) < kEps || std::fabs(x - hi) < kEps; }

JsPoint EvalOrFail(const JsNurbCurv* c, double t, int line) {
  JsEvalCurv ev{};
  if (!c || JkCrvEvalGeom(c, t, 0, 0, &ev) != 0) Fail(line);
  return ev.pnt;
}

void TolAt(const JsTol2* tol2, const JsPoint& p, double* du, double* dv, int line) {
  preimgx::TolAt(kFile, tol2, p, du, dv, line);
}

// A coincident stretch r between a pre-image curve (side 0) and a boundary
// curve (side 1) that matches at one end only and ends on the surface's
// parameter boundary may become the point where the pre-image, continued
// straight by 0.1 beyond its unmatched ends, meets the boundary curve.
void ReduceCoinIsectAtSrfBound(const JsNurbSurf* srf, const JsTol2* tol2, JsGenIsect* r) {
  // The two ends are compared in uv, and the stretch is left alone unless an unmatched end sits on
  // the surface's parameter boundary. Then the pre-image is lengthened there, and a crossing found
  // close to an end replaces the stretch. Each early return keeps r as a coincidence.
  const JsNurbCurv* c0 = r->ent[0].crv;
  const JsNurbCurv* c1 = r->ent[1].crv;
  const double t0 = r->side[0].par[0], t1 = r->side[0].par[1];
  const double s0 = r->side[1].par[0], s1 = r->side[1].par[1];
  const JsPoint A0 = EvalOrFail(c0, t0, 435), A1 = EvalOrFail(c0, t1, 437);
  const JsPoint B0 = EvalOrFail(c1, s0, 439), B1 = EvalOrFail(c1, s1, 441);
  double du0 = 0, dv0 = 0, du1 = 0, dv1 = 0;
  TolAt(tol2, A0, &du0, &dv0, 447);
  // A match is asked for at a hundredth of the uv tolerance: with du0 = 0.001 the ends may differ
  // by 0.00001 in u.
  const bool startMatch = Near(A0, B0, du0 / 100, dv0 / 100);
  TolAt(tol2, A1, &du1, &dv1, 451);
  const bool endMatch = Near(A1, B1, du1 / 100, dv1 / 100);
  if (startMatch && endMatch) return;
  const double umin = srf->uk.t0, umax = srf->uk.t1, vmin = srf->vk.t0, vmax = srf->vk.t1;
  const bool a0u = OnBound(A0.x, umin, umax), a0v = OnBound(A0.y, vmin, vmax);
  const bool a1u = OnBound(A1.x, umin, umax), a1v = OnBound(A1.y, vmin, vmax);
  if (!((!startMatch && (a0u || a0v)) || (!endMatch && (a1u || a1v)))) return;
  double duB = 0, dvB = 0;
  TolAt(tol2, B0, &duB, &dvB, 480);
  // Coinciding stretch ends on a closed curve mean either a whole turn or next to nothing. It
  // counts as whole when both parameters are within a tenth of the range from the curve's ends, in
  // either order: on 0 to 1, the values 0.05 and 0.97 pass.
  if (Near(B0, B1, duB, dvB) && c1->kv.closed) {
    const double a = c1->kv.t0, b = c1->kv.t1, step = (b - a) / 10;
    const bool full = (std::fabs(s0 - a) < step && std::fabs(s1 - b) < step) ||
                      (std::fabs(s0 - b) < step && std::fabs(s1 - a) < step);
    // The inner point shows that the curve really leaves B0; if it lies on B0 too, the loop is no
    // larger than the tolerance and may still be reduced.
    const JsPoint M = EvalOrFail(c1, a + 0.54321 * (b - a), 497);
    if (full && !Near(M, B0, duB, dvB)) return;  // a true full-loop coincidence
  }
  TolAt(tol2, A0, &du0, &dv0, 506);
  // Before version 1910 only short stretches are reduced, those whose boundary ends lie within ten
  // tolerances of each other.
  if (FtrBefore(kFtrV1910) && !Near(B0, B1, 10 * du0, 10 * dv0)) return;
  JsGenIsect R{};
  struct RecGuard {
    JsGenIsect* r;
    // On success this releases what r held before the swap, otherwise whatever the crossing
    // attempt left in R.
    ~RecGuard() { JkGenIsectPurge(r); }
  } rGuard{&R};
  // Only unmatched ends are lengthened; a matched end gets 0.0 and stays in place.
  if (!ExtendedCrossing(c0, startMatch ? 0.0 : 0.1, endMatch ? 0.0 : 0.1, r->ent[0].srf, &r->ent[1], tol2->tol,
                        FtrFrom(kFtrV1900), kFile, 516, 531, &R))
    return;
  TolAt(tol2, A0, &du0, &dv0, 542);
  TolAt(tol2, A1, &du1, &dv1, 545);
  const JsPoint& P = R.res.pnt;
  const bool nearA0 = Near(P, A0, du0, dv0), nearA1 = Near(P, A1, du1, dv1);
  const bool rU = OnBound(P.x, umin, umax), rV = OnBound(P.y, vmin, vmax);
  // The crossing must have left the boundary line on which the unmatched end sat. If A0 has u at
  // umin, a point whose u is also at umin or umax is no gain on that side, while one further in is
  // accepted.
  const bool accept = (!startMatch && ((a0u && !rU) || (a0v && !rV))) || (!endMatch && ((a1u && !rU) || (a1v && !rV)));
  if (!((nearA0 || nearA1) && accept)) return;
  // r takes R's content but stays tied to its own pre-image entity.
  JkGenIsectSwap(r, &R);
  // Swapping the entity back matters to FaceRecords, which reads r.ent[0].id afterwards as the
  // pre-image's index.
  JkSwap24(&r->ent[0], &R.ent[0]);
}

// The first boundary entity whose curve is c, -1 when none.
int BoundaryOf(const FacePass& f, const JsNurbCurv* c) {
  // Compares addresses, not shapes: a result's entity points to the very curve it was computed
  // from.
  for (int m = 0; m < f.nbnd; ++m)
    if (f.bnd[m].crv == c) return m;
  return -1;
}

// Whether pre-edges a and b follow each other in their loop.
bool Neighbours(JsApplTopTable* tt, const JsXRef2& a, const JsXRef2& b) {
  if (a.a != b.a) return false;
  // Asked in both directions, since a may come just before b or just after it.
  return JcTtPEHndl(tt, a).next().ent() == b.b || JcTtPEHndl(tt, b).next().ent() == a.b;
}

// Result k on boundary entity m lies within a coincident stretch of the
// same pre-image along a neighbouring pre-edge.
bool Duplicate(JsApplTopTable* tt, const FacePass& f, int k, int m) {
  const JsGenIsect& K = f.res[k];
  for (int p = 0; p < f.nres; ++p) {
    if (p == k) continue;
    const JsGenIsect& Pr = f.res[p];
    if (Pr.kind != 1 || Pr.ent[0].id != K.ent[0].id) continue;
    const int q = BoundaryOf(f, Pr.ent[1].crv);
    if (q < 0 || !Neighbours(tt, f.pairs[m], f.pairs[q])) continue;
    const double pt0 = Pr.side[0].par[0], pt1 = Pr.side[0].par[1], kt0 = K.side[0].par[0];
    if (K.kind == 1) {
      // A stretch is a duplicate when the other one contains it, with 1e-9 of slack at both ends.
      if (pt0 - kEps < kt0 && K.side[0].par[1] < pt1 + kEps) return true;
    } else if (K.kind == 0) {
      // A crossing must lie strictly inside. Against a stretch from 0.2 to 0.6 a crossing at 0.4
      // is a duplicate, while one at 0.6 is kept.
      if (pt0 + kEps < kt0 && kt0 < pt1 - kEps) return true;
    }
  }
  return false;
}

// Adds {position of the pre-edge in its edge's list_img, pre-image} to the
// pair list in slot e (its edge) of the edge coincidence lists.
int EdgeAddCoinPreImg(JsApplTopTable* tt, const JsXRef2& pair, int preImg, JsListObj* coin) {
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, pair.a, &lp)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, pair.b, &pe)) return st;
  if (int st = JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e)) return st;
  JsListObj** slot = nullptr;
  // A slot that is not there yet and one holding null are treated alike: a new pair list is made
  // and stored.
  JsListObj* pairs = JkTtGetPtr(coin, pe->edg_indx, &slot) == 0 ? *slot : nullptr;
  if (!pairs) {
    if (int st = JkListMk(2, static_cast<int>(sizeof(JsEdgCoinPair)), JK_COIN_PAIR_ROOM, JK_COIN_PAIR_ROOM, 0, &pairs))
      return st;
    if (int st = JkTtSet(coin, pe->edg_indx, &pairs)) {
      // The list is not in coin yet, so it has to be deleted here.
      JkListDel(&pairs);
      return st;
    }
  }
  // The position stays -1 when the edge's list_img does not name this pre-edge.
  JsEdgCoinPair entry{-1, preImg};
  for (int k = 0; k < JkTtCount(e->list_img); ++k) {
    JsXRef2* use = nullptr;
    if (int st = JkTtGetPtr(e->list_img, k, &use)) return st;
    if (use->a == pair.a && use->b == pair.b) {
      entry.position = k;
      break;
    }
  }
  return JkTtSet(pairs, JkTtCount(pairs), &entry);
}

// The records of the gaps between the face's pre-edge curves.
int GapRecords(JsApplTopTable* tt, double tol, FacePass& f, JsShapeIsectTable* table) {
  // Neighbouring pre-edge curves need not meet exactly in uv, and a pre-image can slip through
  // between them without crossing either. A line across each gap catches it, and the crossing is
  // recorded at the end of a pre-edge.
  GapLines gaps;
  gaps.lines = FaceGetVtxEnts(tt, &f.g.tol2, f.g.srf, f.nbnd, f.bnd);
  for (JsGeomEnt& g : gaps.lines) {
    JsPoint2 uv0{}, uv1{};
    if (JkCrvEvalEndPnt(g.crv, 0, &uv0) != 0) Fail(261);
    if (JkCrvEvalEndPnt(g.crv, 1, &uv1) != 0) Fail(262);
    JsEvalSurf e0{}, e1{};
    if (JkSrfEvalGeom(f.g.srf, uv0.u, uv0.v, 0, &e0) != 0) Fail(264);
    if (JkSrfEvalGeom(f.g.srf, uv1.u, uv1.v, 0, &e1) != 0) Fail(265);
    const double d = JkPt3Dist2Pnt(&e0.pnt, &e1.pnt);
    // From version 2300 the search tolerance grows with the gap's length in space: with tol 0.001
    // and a gap of 0.004 it is 0.004. The results are still held to tol below.
    const double gapTol = FtrFrom(kFtrV2300) ? std::max(tol, d) : tol;
    int n = 0;
    JsGenIsect* recs = nullptr;
    TtRecArrFree<JsGenIsect> recFree(&recs, &n, PurgeRec);
    {
      // The switch is global, so the braces give it back before the results are handled.
      CoinSwitch sw(FtrBefore(kFtrV2300) ? 1 : 0);
      if (int st = JkNrbIsect(f.npre, f.pre, 1, &g, 1, gapTol, &n, &recs)) return st;
    }
    const double ulo = std::min(uv0.u, uv1.u), uhi = std::max(uv0.u, uv1.u);
    const double vlo = std::min(uv0.v, uv1.v), vhi = std::max(uv0.v, uv1.v);
    for (int k = 0; k < n; ++k) {
      const JsGenIsect& e = recs[k];
      const double s0 = e.side[1].par[0];
      if (e.kind != 0 || e.side[0].type != 0 || e.side[1].type != 0) continue;
      // Crossings at the ends of the gap line are left out, as the pre-edge curves themselves end
      // there.
      if (!(s0 >= kEps && s0 <= 0.999999999) || !(e.dist <= tol)) continue;
      const int a = e.ent[0].id;
      JsCutPreImg* pi = nullptr;
      if (JkTtGetPtr(table->list_preimg, a, &pi) != 0 || !pi) Fail(302);
      bool covered = false;
      // A record already inside the gap's uv box, widened by the tolerance, stands for this
      // passage. That includes records added earlier in this loop, so one passage is not stored
      // twice.
      for (int j = 0; j < JkTtCount(pi->list_isect) && !covered; ++j) {
        int32_t* idx = nullptr;
        JsCutUvIsect* rec = nullptr;
        if (JkTtGetPtr(pi->list_isect, j, &idx) != 0 || JkTtGetPtr(table->list_isect, *idx, &rec) != 0) Fail(302);
        double du = 0, dv = 0;
        if (JkTol2Get(&f.g.tol2, &rec->uv, &du, &dv) != 0) Fail(306);
        covered = rec->uv.u > ulo - du && rec->uv.u < uhi + du && rec->uv.v > vlo - dv && rec->uv.v < vhi + dv;
      }
      if (covered) continue;
      const JsXRef2 pair{e.ent[1].id2, e.ent[1].id};
      const JcTtPEHndl pe(tt, pair);
      // The pre-edge's end in loop direction is taken: for bounds 0 to 2 that is 2 when the loop
      // runs with the pre-edge and 0 when it runs against it.
      const double s = pe.loopDir() == 1 ? pe.bounds()[1] : pe.bounds()[0];
      const JsPoint2 uv{e.res.pnt.x, e.res.pnt.y};
      if (int st = AddIntersection(f.g.srf, e.side[0].par[0], a, s, &uv, &pair, 0, table)) return st;
    }
  }
  return 0;
}

// One face's pass: its pre-image entities against its boundary curves, then
// its gap lines.
int FaceRecords(JsApplTopTable* tt, double tol, const JsXRef2& face, JsListObj* list, int gapLines, int allPreImgs,
                JsShapeIsectTable* table, JsListObj* coin) {
  FacePass f;
  if (int st = f.g.Fetch(tt, face, "IsectTabGetCCi: face surface")) return st;
  JsNurbSurf* srf = f.g.srf;
  // In these versions the surface's parameter interval is narrowed to the face's uv box, which
  // moves the boundary that ReduceCoinIsectAtSrfBound tests against.
  if (FtrIn(kFtrV1900, kFtrV1909)) {
    double box[4] = {0, 0, 0, 0};
    if (int st = JkFaceGetUvBox(tt, face.a, face.b, box)) return st;
    srf->uk.t0 = box[0];
    srf->uk.t1 = box[1];
    srf->vk.t0 = box[2];
    srf->vk.t1 = box[3];
  }
  if (int st = f.g.MakeTol(tol)) return st;
  // The pre-image entities.
  const int listed = JkTtCount(list);
  if (JkMemAlloc(sizeof(JsGeomEnt) * static_cast<size_t>(listed), &f.pre) != 0)
    return TopoErrLog(TOPO_ERR_NO_MEMORY, "IsectTabGetCCi");
  // Slots are filled with empty entities up front; npre counts the finished ones, and a skipped
  // pre-image leaves its slot to the next.
  for (int j = 0; j < listed; ++j) f.pre[j] = JsGeomEnt{JK_ENT_END, {nullptr}, nullptr, nullptr, -1, -1};
  for (int j = 0; j < listed; ++j) {
    int32_t* at = nullptr;
    if (int st = JkTtGetPtr(list, j, &at)) return st;
    const int32_t idx = *at;
    JsCutPreImg* pi = nullptr;
    if (int st = JkTtGetPtr(table->list_preimg, idx, &pi)) return st;
    if (pi->geom.type != JK_ISECT_GEOM_UVCRV) continue;
    JsGeomEnt& ent = f.pre[f.npre];
    ent.kind = JK_ENT_CURVE;
    // A copy is needed because the entity is purged with the pass, while the table keeps its own
    // curve.
    ent.crv = JkCrvCpy(&pi->geom.crv);
    ent.srf = f.g.srf;
    ent.ref = nullptr;
    ent.id = idx;
    ent.id2 = -1;
    if (!ent.crv) return TopoErrLog(TOPO_ERR_GEOM, "IsectTabGetCCi: pre-image curve copy");
    // A pre-image known to run along a pre-edge would give coincidences with its own boundary, so
    // it is left out unless the caller asks for all.
    if (pi->on_pedge >= 1 && !allPreImgs) {
      JkGeomEntPurge(&ent);
      continue;
    }
    // Counted before the next call that can fail, so that an early return still releases the
    // curve.
    ++f.npre;
    if (int st = CutPreEdgeGetCrv(tt, table, idx, &ent.ref)) return st;
    if (ent.ref) JkCutRefWord(ent.ref, JK_CUTREF_OWNED) = 1;
  }
  if (f.npre == 0) return 0;
  // The boundary curves, then every result.
  if (int st = JkFaceGetRefinedPreEdges(tt, &face, f.g.srf, &f.nbnd, &f.pairs, &f.bnd)) return st;
  if (int st = JkNrbIsect(f.npre, f.pre, f.nbnd, f.bnd, 1, tol, &f.nres, &f.res)) return st;
  for (int k = 0; k < f.nres; ++k) {
    JsGenIsect& r = f.res[k];
    // Found before the reduction below, which can exchange r.ent[1]; pairs[m] stays right either
    // way.
    const int m = BoundaryOf(f, r.ent[1].crv);
    if (m < 0) continue;
    if (FtrFrom(kFtrV2300) && Duplicate(tt, f, k, m)) continue;
    // This may turn the stretch into a point, so the branches on r.kind have to come after it.
    if (r.kind == 1 && FtrFrom(kFtrV1810)) ReduceCoinIsectAtSrfBound(f.g.srf, &f.g.tol2, &r);
    const int pre = r.ent[0].id;
    const JsXRef2& pair = f.pairs[m];
    if (r.kind == 0) {
      const JsPoint2 uv{r.res.pnt.x, r.res.pnt.y};
      if (int st = AddIntersection(f.g.srf, r.side[0].par[0], pre, r.side[1].par[0], &uv, &pair, 0, table)) return st;
    } else if (r.kind == 1) {
      // A stretch that survives the reduction is noted once with the boundary's edge and then
      // gives two records, one for each end, both with overlap 1.
      if (coin) {
        if (int st = EdgeAddCoinPreImg(tt, pair, pre, coin)) return st;
      }
      for (int end = 0; end < 2; ++end) {
        JsEvalCurv ev{};
        if (int st = JkCrvEvalGeom(r.ent[0].crv, r.side[0].par[end], 0, 0, &ev)) return st;
        const JsPoint2 uv{ev.pnt.x, ev.pnt.y};
        if (int st = AddIntersection(f.g.srf, r.side[0].par[end], pre, r.side[1].par[end], &uv, &pair, 1, table))
          return st;
      }
    }
  }
  // Runs after the boundary results are stored, since the gap test looks for them in the
  // pre-images' lists.
  if (gapLines && FtrFrom(kFtrV1910)) return GapRecords(tt, tol, f, table);
  return 0;
}

}  // namespace

// Links in both directions: the record names its pre-image through preimg_indx, and the
// pre-image's list names the record. The point in space is evaluated on the surface at uv.
int AddIntersection(const JsNurbSurf* srf, double t, int preImg, double s, const JsPoint2* uv, const JsXRef2* pair,
                    int overlap, JsShapeIsectTable* table) {
  const char* op = "AddIntersection";
  if (!srf || !uv || !pair || !table || !table->list_isect) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsCutPreImg* pi = nullptr;
  if (JkTtGetPtr(table->list_preimg, preImg, &pi) != 0 || !pi) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsCutUvIsect rec{};
  CutUvIsectInit(&rec);
  rec.t = t;
  rec.s = s;
  rec.uv = *uv;
  rec.preimg_indx = preImg;
  rec.xref = *pair;
  rec.overlap = overlap;
  JsEvalSurf ev{};
  if (int st = JkSrfEvalGeom(srf, uv->u, uv->v, 0, &ev)) return st;
  rec.pnt = ev.pnt;
  // The count before the append is the new record's index: with 12 records it is 12. The record is
  // stored before the list names it, so a failure here leaves no index without a record.
  const int32_t idx = JkTtCount(table->list_isect);
  if (int st = JkTtSet(table->list_isect, idx, &rec)) return st;
  if (!pi->list_isect) {
    if (int st = ttutil::IntListMk(JK_PREIMG_ISECT_ROOM, JK_PREIMG_ISECT_ROOM, &pi->list_isect)) return st;
  }
  return JkTtSet(pi->list_isect, JkTtCount(pi->list_isect), &idx);
}

int IsectTabGetCCi(JsApplTopTable* tt, double tol, int count, const JsXRef2* faces, JsListObj* const* lists,
                   int gapLines, int allPreImgs, JsShapeIsectTable* table, JsListObj* coinLists) {
  const char* op = "IsectTabGetCCi";
  if (!table) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  // An empty table is a success even with null tt, faces or lists, because this test comes before
  // theirs.
  if (JkTtCount(table->list_preimg) == 0) return 0;
  if (!tt || (count > 0 && (!faces || !lists))) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    JkEscScope esc(preimgx::kEscPoll);
    for (int i = 0; i < count; ++i) {
      // Checked between faces; records already added for earlier faces stay in the table when this
      // stops the run.
      if (int st = JkEscCheck()) return st;
      if (!lists[i] || JkTtCount(lists[i]) == 0) continue;
      if (int st = FaceRecords(tt, tol, faces[i], lists[i], gapLines, allPreImgs, table, coinLists)) return st;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
