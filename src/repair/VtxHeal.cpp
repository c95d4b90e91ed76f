// Vertex healing: the vertex's edges, faces and uv points gathered, a
// better point taken when it lies nearer the surfaces, and the curve ends at
// the vertex locked onto it.
#include "repair/VtxHeal.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomProject.h"
#include "query/GeomAssign.h"
#include "query/VtxAdjFaces.h"
#include "repair/CrvLockEnd.h"
#include "repair/VtxNewPos.h"
#include "repair/HealCorner.h"
#include "sew/SewUtil.h"
#include "table/EdgDegen.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"

namespace {

using healcorner::CrvEnt;

using sewutil::CrvPtr;

constexpr int kSeamSideVersion = 1810;  // from it a seam point keeps the side its pre-edge gave
constexpr double kSeamBand = 1.0 / 20;  // the band at each end of a closed range
// Applied to the caller's tolerance in JkVtxHeal: with tol 0.01 an edge end within 0.00001 of the
// point is left alone.
constexpr double kEdgeLockFactor = 0.001;
// Applied to tol for the projection in UvPoints: tol 0.01 projects to 0.0001.
constexpr double kPrjTolFactor = 0.01;
constexpr double kUvOnTol = 1e-9;  // a uv end within this is on its point
// Puts a missing guess below the first knot, so that clamping turns it into the low corner of the
// surface's range.
constexpr double kNoGuessOffset = 10.0;

// The arrays of HealGetVtxInfo, freed unless released.
struct Info {
  // nF must stay the length of srfs while srfs is set, because the destructor frees that many
  // surfaces.
  int nE = 0, nF = 0;
  int* edges = nullptr;
  JsXRef2* faces = nullptr;
  JsNurbSurf** srfs = nullptr;
  double* uv = nullptr;
  ~Info() {
    JkMemFree(&edges);
    JkMemFree(&faces);
    HealVtxInfoFreeSrfs(nF, &srfs);
    JkMemFree(&uv);
  }
};

// Owner of one array of doubles; JkVtxHeal keeps the uv points of the proposed position in it.
struct MemD {
  double* p = nullptr;
  ~MemD() { JkMemFree(&p); }
};

double Dist2(const JsPoint& a, const JsPoint& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// The valid range of a knot vector. For degree 3 and the eight knots 0 0 0 0 1 1 1 1 it reads
// entries 3 and 4, giving 0 to 1.
void Domain(const JsKnotVec& k, double r[2]) {
  r[0] = k.knots[k.degree];
  r[1] = k.knots[k.nknots - k.degree - 1];
}

// Removes repeated, unreadable and DELETED entries, the last moved into a gap.
template <class T, class Bad>
void Clean(T* a, int* n, Bad bad) {
  // i stays put after a removal, because the entry moved in from the end has not been tested yet.
  // {5, 7, 5} becomes {5, 7}: the first 5 has a later twin, is overwritten by it, and is then
  // kept. The order of the entries is not preserved.
  for (int i = 0; i < *n;) {
    bool drop = bad(a[i]);
    for (int j = i + 1; j < *n && !drop; ++j) drop = a[j] == a[i];
    if (drop) {
      a[i] = a[*n - 1];
      --*n;
    } else {
      ++i;
    }
  }
}

// The vertex's uv point on each face, from the pre-edge ends and the
// projection of point.
int UvPoints(JsApplTopTable* tt, double tol, int vertex, const JsPoint& point, Info* in) {
  const size_t nF = static_cast<size_t>(in->nF);
  // The first pre-edge end found on a face gives its guess; later ones on the same face are
  // ignored.
  std::vector<bool> guessed(nF, false);
  std::vector<JsPoint2> guess(nF);
  for (int i = 0; i < in->nE; ++i) {
    const JsEdge* er = sewutil::EdgeAt(tt, in->edges[i]);
    if (!er) continue;
    // On a closed edge both ends match, and the start is taken.
    const int e = er->vertices[0] == vertex ? 0 : er->vertices[1] == vertex ? 1 : -1;
    if (e < 0) continue;
    for (int k = 0; k < JkTtCount(er->list_img); ++k) {
      JsXRef2 img{};
      if (int st = JkListGet(er->list_img, k, &img)) return st;
      const JsLoop* lp = sewutil::LoopAt(tt, img.a);
      const JsPreEdge* pe = sewutil::PEdgAt(tt, img.a, img.b);
      if (!lp || !pe) continue;
      for (size_t f = 0; f < nF; ++f) {
        if (guessed[f] || !(in->faces[f] == lp->face_indx)) continue;
        JsNurbCurv* raw = nullptr;
        const int st = JkPEdgGetCrv2d(tt, img.b, img.a, &raw);
        CrvPtr uv(raw);
        if (st != 0) return st;
        if (!uv) break;
        // A pre-edge that runs against its edge has its uv ends swapped: the vertex at edge end 0
        // is then at uv end 1.
        if (int s2 = JkCrvEvalEndPnt(uv.get(), pe->edge_dir == 1 ? e : 1 - e, &guess[f])) return s2;
        guessed[f] = true;
        break;
      }
    }
  }
  for (size_t f = 0; f < nF; ++f) {
    const JsNurbSurf* s = in->srfs[f];
    double ur[2], vr[2];
    Domain(s->uk, ur);
    Domain(s->vk, vr);
    const JsPoint2 g =
        guessed[f] ? guess[f] : JsPoint2{s->uk.knots[0] - kNoGuessOffset, s->vk.knots[0] - kNoGuessOffset};
    // The projection needs a start inside the range, while guess itself stays unclamped and may be
    // returned as it is below.
    const JsPoint2 seed{std::clamp(g.u, ur[0], ur[1]), std::clamp(g.v, vr[0], vr[1])};
    JsPoint2 uv{};
    JsPoint foot{};
    const int pr = JkSrfPrjPntGlbl(s, &point, &seed, ur, vr, 10, kPrjTolFactor * tol, kPrjTolFactor * tol, 0, nullptr,
                                   0, &uv, &foot);
    if (pr == JK_PRJ_FAILED) return 1;
    // On a closed direction the two ends of the range are the same place, so the projection may
    // land on the far side from the pre-edge. With range 0 to 1 the band is 0.05: seed 0.01 and
    // projection 0.99 give back 0.01, which keeps the uv point next to its curve.
    if (JgFtrVersion >= kSeamSideVersion) {
      const double* rng[2] = {ur, vr};
      const int closed[2] = {s->uk.closed, s->vk.closed};
      double* out[2] = {&uv.u, &uv.v};
      const double in2[2] = {seed.u, seed.v};
      for (int k = 0; k < 2; ++k) {
        if (!closed[k]) continue;
        const double band = kSeamBand * (rng[k][1] - rng[k][0]);
        const bool seedLo = in2[k] - rng[k][0] < band, seedHi = rng[k][1] - in2[k] < band;
        const bool prjLo = *out[k] - rng[k][0] < band, prjHi = rng[k][1] - *out[k] < band;
        if ((seedLo && prjHi) || (seedHi && prjLo)) *out[k] = in2[k];
      }
    }
    JsPoint2 take = uv;
    if (guessed[f]) {
      JsEvalSurf at{};
      if (int st = JkSrfEvalGeom(s, guess[f].u, guess[f].v, 0, &at)) return st;
      JsEvalSurf pj{};
      if (int st = JkSrfEvalGeom(s, uv.u, uv.v, 0, &pj)) return st;
      // The projection replaces a pre-edge's own uv point only if it is strictly nearer to the
      // vertex; on a tie the existing uv end stays, so its curve need not be bent.
      if (!(Dist2(pj.pnt, point) < Dist2(at.pnt, point))) take = guess[f];
    }
    in->uv[2 * f] = take.u;
    in->uv[2 * f + 1] = take.v;
  }
  return 0;
}

// Whether the curve's end (0 or 1) lies within tol of pt; a failed test
// answers its status.
int EndOn(JsNurbCurv* c, int end, const double* pt, double tol, int* on) {
  // Serves 3D and uv curves alike; for a uv curve pt points at two doubles.
  const JsGeomEnt e = CrvEnt(c);
  return CkVtxPtOnCv(pt, tol, &e, end == 0 ? c->kv.t0 : c->kv.t1, on);
}

}  // namespace

// Frees the surfaces, then the array, and clears the caller's pointer, so a second call does
// nothing. count must be the number of entries in the array.
void HealVtxInfoFreeSrfs(int count, JsNurbSurf*** surfaces) {
  if (!surfaces || !*surfaces) return;
  for (int i = 0; i < count; ++i) JkSrfFree(&(*surfaces)[i]);
  JkMemFree(surfaces);
  *surfaces = nullptr;
}

// Gathers what meets at the vertex into arrays the caller then owns; surfaces go back through
// HealVtxInfoFreeSrfs. The surfaces and uvPoints arguments may be null, and uv points are computed
// only when surfaces are asked for too. On failure the counts are 0 and the arrays null, since
// they are handed over at the very end.
int HealGetVtxInfo(JsApplTopTable* tt, double tol, int vertex, double point[3], int* edgeCount, int** edges,
                   int* faceCount, JsXRef2** faces, JsNurbSurf*** surfaces, double** uvPoints) {
  if (edgeCount) *edgeCount = 0;
  if (faceCount) *faceCount = 0;
  if (edges) *edges = nullptr;
  if (faces) *faces = nullptr;
  if (surfaces) *surfaces = nullptr;
  if (uvPoints) *uvPoints = nullptr;
  if (!tt || !point || !edgeCount || !edges || !faceCount || !faces)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "HealGetVtxInfo");
  try {
    const JsVertex* vr = sewutil::VtxAt(tt, vertex);
    if (!vr) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealGetVtxInfo");
    point[0] = vr->pnt.x;
    point[1] = vr->pnt.y;
    point[2] = vr->pnt.z;
    // A DELETED vertex still reports its point, with empty arrays and status 0.
    if (vr->mod == JK_TT_DELETED) return 0;
    const JsPoint p = vr->pnt;
    Info in;
    if (int st = JkVtxGetAdjEF(tt, vertex, &in.nE, &in.edges, &in.nF, &in.faces)) return st;
    // Both lists are cleaned before anything is sized by them, so surfaces and uv points match the
    // faces index by index.
    Clean(in.edges, &in.nE, [&](int e) {
      const JsEdge* er = sewutil::EdgeAt(tt, e);
      return !er || er->mod == JK_TT_DELETED;
    });
    Clean(in.faces, &in.nF, [&](const JsXRef2& f) {
      JsShell* shl = nullptr;
      JsFace* fc = nullptr;
      return JkFaceGet(tt, f.a, f.b, &shl, &fc) != 0 || !shl || !fc || shl->mod == JK_TT_DELETED ||
             fc->mod == JK_TT_DELETED;
    });
    if (in.nE == 0 && in.nF == 0) return 0;
    if (surfaces && in.nF > 0) {
      if (int st = JkMemAlloc(sizeof(JsNurbSurf*) * static_cast<size_t>(in.nF), &in.srfs)) return st;
      // A load that fails halfway leaves the rest of the array unset; with nulls in place the
      // destructor can walk all of it.
      std::fill(in.srfs, in.srfs + in.nF, nullptr);
      for (int f = 0; f < in.nF; ++f) {
        if (int st = JkFaceGetSrf(tt, in.faces[f].b, in.faces[f].a, &in.srfs[f])) return st;
        // A missing surface is an error even with status 0, because UvPoints reads through the
        // pointer.
        if (!in.srfs[f]) return TopoErrLog(TOPO_ERR_GEOM, "HealGetVtxInfo");
      }
      if (uvPoints) {
        if (int st = JkMemAlloc(sizeof(double) * 2 * static_cast<size_t>(in.nF), &in.uv)) return st;
        if (int st = UvPoints(tt, tol, vertex, p, &in)) return st;
      }
    }
    *edgeCount = in.nE;
    *faceCount = in.nF;
    *edges = in.edges;
    *faces = in.faces;
    // From here the caller owns the arrays; clearing the local pointers keeps the destructor from
    // freeing them.
    in.edges = nullptr;
    in.faces = nullptr;
    if (surfaces) {
      *surfaces = in.srfs;
      in.srfs = nullptr;
    }
    if (uvPoints) {
      *uvPoints = in.uv;
      in.uv = nullptr;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("HealGetVtxInfo");
  }
}

// Adds up squared distances, not distances: a point 0.1 from one surface and 0.2 from another
// gives 0.05. The sum is 0 for no surfaces, and also when an evaluation fails, so the status has
// to be checked.
int VtxCumSfDist(const double point[3], int count, JsNurbSurf* const* surfaces, const double* uvPoints, double* sum) {
  if (sum) *sum = 0.0;
  if (!point || !sum || (count > 0 && (!surfaces || !uvPoints))) return 1;
  const JsPoint p{point[0], point[1], point[2]};
  double total = 0.0;
  for (int i = 0; i < count; ++i) {
    JsEvalSurf ev{};
    if (JkSrfEvalGeom(surfaces[i], uvPoints[2 * i], uvPoints[2 * i + 1], 0, &ev) != 0) return 1;
    total += Dist2(ev.pnt, p);
  }
  *sum = total;
  return 0;
}

// Moves the end of the edge's curve that belongs to the vertex onto point, and stores the new
// curve only if that end was farther away than tol. Answers 1 when the edge does not touch the
// vertex.
int VtxHealLockEdg(JsApplTopTable* tt, double tol, int edge, int vertex, const double point[3], int* changed) {
  if (changed) *changed = 0;
  if (!tt || !point || !changed) return TopoErrLog(TOPO_ERR_BAD_ARG, "VtxHealLockEdg");
  JsEdge* er = sewutil::EdgeAt(tt, edge);
  if (!er) return TopoErrLog(TOPO_ERR_BAD_ARG, "VtxHealLockEdg");
  if (er->mod == JK_TT_DELETED) return 0;
  // A degenerate edge has its curve rebuilt from the edge record instead of being bent at one end.
  if (er->type == JK_EDG_DEGEN) {
    JsNurbCurv* raw = nullptr;
    const int st = JkEdgMkDegenCv(tt, er, &raw);
    CrvPtr dc(raw);
    if (st != 0) return st;
    const JsXRef2 ref{-1, edge};
    return JkTopTabSetGeom(tt, JK_SETGEOM_EDGE, &ref, nullptr, dc.get());
  }
  const int end = er->vertices[0] == vertex ? 0 : er->vertices[1] == vertex ? 1 : -1;
  if (end < 0) return 1;
  const bool closed = er->vertices[0] == er->vertices[1];
  JsNurbCurv* raw = nullptr;
  int st = JkEdgGetCrv(tt, edge, &raw);
  CrvPtr crv(raw);
  if (st != 0) return st;
  if (!crv) return 1;
  int on = 0;
  if ((st = EndOn(crv.get(), end, point, tol, &on)) != 0) return st;
  if (on) return 0;
  raw = nullptr;
  st = HealCvLockEnd(crv.get(), end, point, closed ? 0 : 1, &raw);
  CrvPtr locked(raw);
  if (st != 0) return st;
  // A closed edge has both ends at this vertex. The first call moved end 0, as end is 0 here; the
  // second moves end 1 of that result, without which the curve would no longer close.
  if (closed) {
    raw = nullptr;
    st = HealCvLockEnd(locked.get(), 1, point, 0, &raw);
    locked.reset(raw);
    if (st != 0) return st;
  }
  const JsXRef2 ref{-1, edge};
  if ((st = JkTopTabSetGeom(tt, JK_SETGEOM_EDGE, &ref, nullptr, locked.get())) != 0) return st;
  *changed = 1;
  return 0;
}

// The uv counterpart of VtxHealLockEdg: for the given edges, the end at the vertex of their uv
// curves is moved onto the uv point of the face concerned. uvPoints holds two doubles per entry of
// faces, in the same order.
int VtxHealLockPE(JsApplTopTable* tt, int vertex, const double* uvPoints, int edgeCount, const int* edges,
                  int faceCount, const JsXRef2* faces, int* changed) {
  if (changed) *changed = 0;
  if (!tt || !changed || (edgeCount > 0 && !edges) || (faceCount > 0 && (!faces || !uvPoints)))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "VtxHealLockPE");
  for (int i = 0; i < edgeCount; ++i) {
    const JsEdge* er = sewutil::EdgeAt(tt, edges[i]);
    // There is one uv point per face, while a seam or a closed edge can meet the vertex at two
    // different uv places on the same face, so these edges are left out.
    if (!er || er->mod == JK_TT_DELETED || er->type == JK_EDG_SEAM || er->type == JK_EDG_DEGEN ||
        er->vertices[0] == er->vertices[1])
      continue;
    const int e = er->vertices[0] == vertex ? 0 : er->vertices[1] == vertex ? 1 : -1;
    if (e < 0) continue;
    // The images are copied out first, so the loop below does not walk the edge's list while
    // geometry is being stored.
    std::vector<JsXRef2> imgs(static_cast<size_t>(JkTtCount(er->list_img)));
    for (size_t k = 0; k < imgs.size(); ++k) {
      if (int st = JkListGet(er->list_img, static_cast<int>(k), &imgs[k])) return st;
    }
    for (const JsXRef2& img : imgs) {
      const JsLoop* lp = sewutil::LoopAt(tt, img.a);
      const JsPreEdge* pe = sewutil::PEdgAt(tt, img.a, img.b);
      if (!lp || !pe || lp->mod == JK_TT_DELETED) continue;
      int f = -1;
      for (int k = 0; k < faceCount && f < 0; ++k) {
        if (faces[k] == lp->face_indx) f = k;
      }
      // A face that is not in the caller's list has no target point, so its pre-edge stays as it
      // is.
      if (f < 0) continue;
      // Same swap as in UvPoints: against the edge's direction, edge end 0 is uv end 1.
      const int end = pe->edge_dir == 1 ? e : 1 - e;
      JsNurbCurv* raw = nullptr;
      int st = JkPEdgGetCrv2d(tt, img.b, img.a, &raw);
      CrvPtr uv(raw);
      // A uv curve that cannot be loaded is passed over here, whereas UvPoints ends on a failed
      // load.
      if (st != 0 || !uv) continue;
      // Face 2 of the list has its u and v at positions 4 and 5.
      const double* target = uvPoints + 2 * f;
      int on = 0;
      // This tolerance is in parameter units and does not scale with the caller's tol.
      if ((st = EndOn(uv.get(), end, target, kUvOnTol, &on)) != 0) return st;
      if (on) continue;
      raw = nullptr;
      st = HealCvLockEnd(uv.get(), end, target, 1, &raw);
      CrvPtr locked(raw);
      if (st != 0) return st;
      void* owner = nullptr;
      if ((st = JkTopTabSetGeom(tt, JK_SETGEOM_PREEDGE, &img, &owner, locked.get())) != 0) return st;
      *changed = 1;
    }
  }
  return 0;
}

// Gathers the vertex's surroundings, asks HealGetNewVtx for a better point, keeps whichever point
// is nearer the surfaces, and then locks edge curves and uv curves onto it. *moved is 1 when the
// vertex moved and -1 when no new point could be computed; newPoint is written only on a move. A
// failure while locking leaves the earlier edits in place.
int JkVtxHeal(JsApplTopTable* tt, double tol, int vertex, int* moved, int* edgesChanged, int* preEdgesChanged,
              double newPoint[3]) {
  if (moved) *moved = 0;
  if (edgesChanged) *edgesChanged = 0;
  if (preEdgesChanged) *preEdgesChanged = 0;
  if (!tt || !moved || !edgesChanged || !preEdgesChanged || !newPoint) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxHeal");
  try {
    JsVertex* vr = sewutil::VtxAt(tt, vertex);
    if (!vr) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxHeal");
    if (vr->mod == JK_TT_DELETED) return 0;
    Info in;
    double oldPt[3];
    if (int st = HealGetVtxInfo(tt, tol, vertex, oldPt, &in.nE, &in.edges, &in.nF, &in.faces, &in.srfs, &in.uv))
      return st;
    double pt[3] = {oldPt[0], oldPt[1], oldPt[2]};
    MemD newUv;
    if (int st =
            HealGetNewVtx(tt, tol, vertex, oldPt, in.nE, in.edges, in.nF, in.faces, in.srfs, in.uv, pt, &newUv.p)) {
      *moved = -1;
      return st;
    }
    double before = 0.0, after = 0.0;
    // Each position is measured with its own uv points: the old one with those gathered, the new
    // one with those HealGetNewVtx returned.
    if (VtxCumSfDist(oldPt, in.nF, in.srfs, in.uv, &before) != 0 ||
        VtxCumSfDist(pt, in.nF, in.srfs, newUv.p, &after) != 0)
      return 1;
    const double* uv = in.uv;
    // Strictly smaller, so a tie keeps the old point. Without faces both sums are 0 and the vertex
    // stays where it is.
    if (before > after) {
      // The record is looked up again, so that the write does not go through a pointer obtained
      // before the calls above.
      vr = sewutil::VtxAt(tt, vertex);
      vr->pnt = {pt[0], pt[1], pt[2]};
      JkTtTouch(vr);
      JkVtxClearTol2(vr);
      newPoint[0] = pt[0];
      newPoint[1] = pt[1];
      newPoint[2] = pt[2];
      *moved = 1;
      // The uv points must belong to the point chosen; otherwise edge curves and uv curves would
      // be locked to different places.
      uv = newUv.p;
    } else {
      // HealGetNewVtx may have written a rejected position into pt, and the locking below uses pt
      // in either case.
      pt[0] = oldPt[0];
      pt[1] = oldPt[1];
      pt[2] = oldPt[2];
    }
    // Runs also when the vertex did not move, since curve ends may lie off the old point as well.
    // The vertex is already stored by now.
    for (int i = 0; i < in.nE; ++i) {
      int ch = 0;
      if (int st = VtxHealLockEdg(tt, tol * kEdgeLockFactor, in.edges[i], vertex, pt, &ch)) return st;
      if (ch) *edgesChanged = 1;
    }
    // Uv curves come last, with the uv points chosen above; this status is the result of the whole
    // call.
    return VtxHealLockPE(tt, vertex, uv, in.nE, in.edges, in.nF, in.faces, preEdgesChanged);
  } catch (...) {
    return TopoErrCaught("JkVtxHeal");
  }
}
