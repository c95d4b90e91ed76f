// The new position of a vertex: which edges and faces define it, the point
// from edges, from surfaces or from both, and the vertex's new uv points.
#include "repair/VtxNewPos.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomHealPts.h"
#include "geom/GeomHealRefine.h"
#include "geom/GeomLineIsect.h"
#include "geom/GeomProject.h"
#include "repair/AdjSfTan.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

using Pt = JsPoint;

Pt P3(const double* d) { return {d[0], d[1], d[2]}; }
void Put(const Pt& p, double* d) {
  d[0] = p.x;
  d[1] = p.y;
  d[2] = p.z;
}
Pt Add(const Pt& a, const Pt& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Pt Mul(double s, const Pt& a) { return {s * a.x, s * a.y, s * a.z}; }
Pt Cross(const Pt& a, const Pt& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(const Pt& a, const Pt& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Frees the held curve on every way out of EdgEnd, including the early returns after a failed
// evaluation.
struct CrvOwn {
  JsNurbCurv* c = nullptr;
  ~CrvOwn() { JkCrvFree(&c); }
};

// The point and tangent of one edge's curve at the vertex's end.
int EdgEnd(JsApplTopTable* tt, int vertex, int edge, Pt* pt, Pt* tan) {
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  CrvOwn c;
  if (int st = JkEdgGetCrv(tt, edge, &c.c)) return st;
  // A load can succeed and still give no curve; without a curve there is no end to take, so this
  // counts as a failure.
  if (!c.c) return 1;
  // An edge with the vertex in both slots is taken at its start. The vertex is not checked against
  // the second slot, so the caller must pass edges that really end at it.
  const double t = e->vertices[0] == vertex ? c.c->kv.t0 : c.c->kv.t1;
  JsEvalCurv ev{};
  if (int st = JkCrvEvalGeom(c.c, t, 1, 0, &ev)) return st;
  *pt = ev.pnt;
  *tan = ev.deriv[0];
  return 0;
}

// Entry k of both vectors belongs to edges[chosen[k]], and the callers rely on that order. The
// first failing edge ends the call with the vectors partly filled.
int EdgEnds(JsApplTopTable* tt, int vertex, const int* edges, int n, const int* chosen, std::vector<Pt>* pts,
            std::vector<Pt>* tans) {
  pts->resize(static_cast<size_t>(n));
  tans->resize(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    if (int st =
            EdgEnd(tt, vertex, edges[chosen[k]], &(*pts)[static_cast<size_t>(k)], &(*tans)[static_cast<size_t>(k)]))
      return st;
  }
  return 0;
}

// Needs n of at least 1, because the average below divides by n - 1 and only n == 1 is handled
// apart.
int AllEdg(JsApplTopTable* tt, int vertex, const int* edges, int n, const int* chosen, Pt* out) {
  std::vector<Pt> p, d;
  if (int st = EdgEnds(tt, vertex, edges, n, chosen, &p, &d)) return st;
  if (n == 1) {
    *out = p[0];
    return 0;
  }
  Pt sum{0, 0, 0}, nsum{0, 0, 0};
  bool met = false;
  // Only neighbours in the list are paired, and the last is not paired with the first: three edges
  // give the pairs 0-1 and 1-2. With three or more edges the result can therefore depend on their
  // order.
  for (size_t k = 1; k < p.size(); ++k) {
    int kind = JK_LNLN_PARALLEL;
    double t1 = 0, t2 = 0;
    Pt x{};
    // A failed intersection is treated like parallel lines, so each pair adds exactly one point.
    // Ends (0,0,0) and (2,0,0) then add (1,0,0).
    if (IsectLineLine(&p[k - 1], &d[k - 1], &p[k], &d[k], &kind, &t1, &t2, &x) != 0 || kind == JK_LNLN_PARALLEL) {
      sum = Add(sum, Mul(0.5, Add(p[k - 1], p[k])));
      continue;
    }
    sum = Add(sum, x);
    Pt nk = Cross(d[k - 1], d[k]);
    // The sign of a cross product depends on the order of the tangents. Turning each normal to the
    // side of the running sum keeps them from cancelling: (0,0,1) and (0,0,-1) add up to (0,0,2),
    // not to zero.
    if (Dot(nk, nsum) < 0.0) nk = Mul(-1.0, nk);
    nsum = Add(nsum, nk);
    met = true;
  }
  const Pt avg = Mul(1.0 / static_cast<double>(n - 1), sum);
  // Without a usable normal there is no line to project onto, so the averaged meeting point is the
  // answer.
  if (!met || std::sqrt(Dot(nsum, nsum)) < 1e-12) {
    *out = avg;
    return 0;
  }
  Pt mean{0, 0, 0};
  // The meeting points fix the position across the normal and the ends fix it along the normal.
  // With the line vertical through x = 1, y = 1 and two ends at heights 0 and 0.2, the result is
  // (1, 1, 0.1).
  for (const Pt& q : p) {
    Pt foot{};
    if (int st = ProjPtToLine(&q, &avg, &nsum, kJkLinePtDir, &foot, nullptr)) return st;
    mean = Add(mean, foot);
  }
  *out = Mul(1.0 / static_cast<double>(n), mean);
  return 0;
}

int SrfPt(const JsNurbSurf* s, const double* uv, Pt* p) {
  JsEvalSurf ev{};
  if (int st = JkSrfEvalGeom(s, uv[0], uv[1], 0, 1, 1, 0, &ev)) return st;
  *p = ev.pnt;
  return 0;
}

// Tried from tight to loose, so a coarser result is accepted only after the finer ones failed. A
// tol of 0.01 gives 0.0001, 0.001 and 0.01.
const double kRefineShares[3] = {0.01, 0.1, 1.0};

// Each attempt starts again from the same seed and uv points. The refined uv points are dropped,
// since NewUv projects the final point onto every face later.
int TwoSrf(double tol, const Pt& seed, const JsNurbSurf* a, const double* uvA, const JsNurbSurf* b, const double* uvB,
           Pt* out) {
  const JsPoint2 uv0[2] = {{uvA[0], uvA[1]}, {uvB[0], uvB[1]}};
  for (double share : kRefineShares) {
    JsPoint2 uv[2]{};
    if (SSiRefineFreePt(a, b, uv0, &seed, tol * share, uv, out) == 0) return 0;
  }
  Pt pa{}, pb{};
  if (int st = SrfPt(a, uvA, &pa)) return st;
  if (int st = SrfPt(b, uvB, &pb)) return st;
  *out = Mul(0.5, Add(pa, pb));
  return 0;
}

// c holds face positions and uv holds two doubles per face, so face 3 has its uv point at uv[6]
// and uv[7].
int AllSrf(double tol, const Pt& seed, JsNurbSurf* const* srfs, const double* uv, int n, const int* c, Pt* out) {
  if (n == 1) return SrfPt(srfs[c[0]], uv + 2 * c[0], out);
  if (n == 2) return TwoSrf(tol, seed, srfs[c[0]], uv + 2 * c[0], srfs[c[1]], uv + 2 * c[1], out);
  Pt sum{0, 0, 0};
  int count = 0;
  // The triples slide by one without wrapping round: five surfaces give 0-1-2, 1-2-3 and 2-3-4.
  for (int i = 0; i + 2 < n; ++i) {
    const JsNurbSurf* three[3] = {srfs[c[i]], srfs[c[i + 1]], srfs[c[i + 2]]};
    const JsPoint2 uv0[3] = {{uv[2 * c[i]], uv[2 * c[i] + 1]},
                             {uv[2 * c[i + 1]], uv[2 * c[i + 1] + 1]},
                             {uv[2 * c[i + 2]], uv[2 * c[i + 2] + 1]}};
    bool found = false;
    Pt p{};
    for (double share : kRefineShares) {
      JsPoint2 got[3]{};
      if (SSSPlnRefinePt(three, uv0, &seed, tol * share, got, &p) == 0) {
        found = true;
        break;
      }
    }
    // A triple that cannot be refined gives the middle of the points of its first and second pair.
    // If a pair fails too, the triple is skipped and left out of the divisor.
    if (!found) {
      Pt p01{}, p12{};
      if (TwoSrf(tol, seed, three[0], uv + 2 * c[i], three[1], uv + 2 * c[i + 1], &p01) != 0 ||
          TwoSrf(tol, seed, three[1], uv + 2 * c[i + 1], three[2], uv + 2 * c[i + 2], &p12) != 0)
        continue;
      p = Mul(0.5, Add(p01, p12));
    }
    sum = Add(sum, p);
    ++count;
  }
  // Every triple was skipped; returning here also avoids a division by zero.
  if (count == 0) return 1;
  *out = Mul(1.0 / count, sum);
  return 0;
}

int EdgSrf(JsApplTopTable* tt, double tol, int vertex, const Pt& seed, const int* edges, JsNurbSurf* const* srfs,
           const double* uv, int nE, const int* cE, int nF, const int* cF, Pt* out) {
  Pt q{};
  // A failure of the surfaces is not reported, because the edges alone can still give a point.
  if (AllSrf(tol, seed, srfs, uv, nF, cF, &q) != 0) return AllEdg(tt, vertex, edges, nE, cE, out);
  std::vector<Pt> p, d;
  if (int st = EdgEnds(tt, vertex, edges, nE, cE, &p, &d)) return st;
  Pt sum = q;
  for (size_t k = 0; k < p.size(); ++k) {
    Pt foot{};
    // The foot on the tangent line is used rather than the edge's end, so an end that is too short
    // or too long along its own tangent does not pull the point; only the line's sideways offset
    // counts. With Q at the origin and feet (0.3,0,0) and (0,0.3,0), the mean of the three is
    // (0.1,0.1,0).
    if (int st = ProjPtToLine(&q, &p[k], &d[k], kJkLinePtDir, &foot, nullptr)) return st;
    sum = Add(sum, foot);
  }
  *out = Mul(1.0 / static_cast<double>(nE + 1), sum);
  return 0;
}

// The first entry of the face list that is the face (-1 none).
int FaceIn(int n, const JsXRef2* faces, const JsXRef2& f) {
  for (int i = 0; i < n; ++i)
    if (faces[i].a == f.a && faces[i].b == f.b) return i;
  return -1;
}

// Which edges and faces define the point.
int Choose(JsApplTopTable* tt, int nEdges, const int* edges, int nFaces, const JsXRef2* faces, JsNurbSurf* const* srfs,
           const double* uv, std::vector<int>* chE, std::vector<int>* chF) {
  // Every face starts as counted and edges can only clear the flags, so the chosen faces do not
  // depend on the order of the edges.
  std::vector<char> face(static_cast<size_t>(nFaces), 1);
  for (int i = 0; i < nEdges; ++i) {
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, edges[i], &e)) return st;
    // A skipped edge neither counts nor clears a face.
    if (e->mod == JK_TT_DELETED || e->type == JK_EDG_SEAM || e->type == JK_EDG_DEGEN) continue;
    int found[2] = {-1, -1}, nFound = 0;
    for (int k = 0; k < JkTtCount(e->list_img) && nFound < 2; ++k) {
      JsXRef2 ref{};
      if (int st = JkListGet(e->list_img, k, &ref)) return st;
      JsLoop* lp = nullptr;
      // A pre-image in an unreadable or deleted loop is passed over, while an unreadable list
      // entry above ends the whole choice.
      if (JkTtGetPtr(tt->tbl_loop, ref.a, &lp) != 0 || lp->mod == JK_TT_DELETED) continue;
      const int f = FaceIn(nFaces, faces, lp->face_indx);
      if (f >= 0) found[nFound++] = f;
    }
    if (nFound == 0) {
      chE->push_back(i);
    } else if (nFound == 1) {
      // The edge takes the place of its one face, which would otherwise count a second time
      // through its surface.
      chE->push_back(i);
      face[static_cast<size_t>(found[0])] = 0;
    } else {
      int tangent = 0;
      // Tangent surfaces fix their common point poorly, so the edge replaces both. A failed check
      // counts as not tangent, and the edge is then left out. At a box corner the three edges each
      // lie between two perpendicular faces, so no edge is chosen and all three faces are.
      if (CkAdjSfTanAtPt(srfs[found[0]], uv + 2 * found[0], srfs[found[1]], uv + 2 * found[1], &tangent) == 0 &&
          tangent) {
        chE->push_back(i);
        face[static_cast<size_t>(found[0])] = 0;
        face[static_cast<size_t>(found[1])] = 0;
      }
    }
  }
  for (int f = 0; f < nFaces; ++f)
    if (face[static_cast<size_t>(f)]) chF->push_back(f);
  return 0;
}

// The uv point of pt on the surface from the old one.
int NewUv(const JsNurbSurf* s, double tol, const Pt& pt, const double* old, double* out) {
  // The valid range runs between the inner knots, not the first and last array entries. For degree
  // 3 and the knots 0,0,0,0,1,1,1,1 these are entries 3 and 4, giving 0 to 1.
  const double ur[2] = {s->uk.knots[s->uk.degree], s->uk.knots[s->uk.nknots - s->uk.degree - 1]};
  const double vr[2] = {s->vk.knots[s->vk.degree], s->vk.knots[s->vk.nknots - s->vk.degree - 1]};
  // The old uv point may lie outside the range; clamping gives the projection a start inside it.
  const JsPoint2 seed{std::clamp(old[0], ur[0], ur[1]), std::clamp(old[1], vr[0], vr[1])};
  JsPoint2 uv{};
  Pt foot{};
  const int st = JkSrfPrjPntGlbl(s, &pt, &seed, ur, vr, 10, 0.01 * tol, 0.01 * tol, 0, nullptr, 0, &uv, &foot);
  // A foot on the surface's boundary is still a usable uv point; other nonzero statuses all become
  // 1.
  if (st != 0 && st != JK_PRJ_ON_BOUND) return 1;
  if (JgFtrVersion >= 1810) {
    // A seed at one end of a closed direction keeps the projection from
    // jumping to the other end.
    auto keep = [](int closed, const double* r, double seedV, double* v) {
      if (!closed) return;
      // Near means within a twentieth of the range. On 0 to 1 with a seed of 0.01, a projected
      // 0.98 is set back to 0.01, while 0.9 is kept.
      const double near = (r[1] - r[0]) / 20.0;
      const bool seedLo = seedV - r[0] < near, seedHi = r[1] - seedV < near;
      const bool gotLo = *v - r[0] < near, gotHi = r[1] - *v < near;
      if ((seedLo && gotHi) || (seedHi && gotLo)) *v = seedV;
    };
    keep(s->uk.closed, ur, seed.u, &uv.u);
    keep(s->vk.closed, vr, seed.v, &uv.v);
  }
  out[0] = uv.u;
  out[1] = uv.v;
  return 0;
}

int NewVtx(JsApplTopTable* tt, double tol, int vertex, const double* oldPt, int nEdges, const int* edges, int nFaces,
           const JsXRef2* faces, JsNurbSurf* const* srfs, const double* uv, double* newPt, double** newUv) {
  // One count may be negative while the other is not. Choose sizes a vector by nFaces, where a
  // negative value would turn into a huge size.
  nEdges = std::max(nEdges, 0);
  nFaces = std::max(nFaces, 0);
  std::vector<int> chE, chF;
  if (int st = Choose(tt, nEdges, edges, nFaces, faces, srfs, uv, &chE, &chF)) return st;
  const Pt seed = P3(oldPt);
  // Stays the answer when neither an edge nor a face was chosen.
  Pt pt = seed;
  const int nE = static_cast<int>(chE.size()), nF = static_cast<int>(chF.size());
  int st = 0;
  if (nE > 0 && nF == 0)
    st = AllEdg(tt, vertex, edges, nE, chE.data(), &pt);
  else if (nF > 0 && nE == 0)
    st = AllSrf(tol, seed, srfs, uv, nF, chF.data(), &pt);
  else if (nE > 0)
    st = EdgSrf(tt, tol, vertex, seed, edges, srfs, uv, nE, chE.data(), nF, chF.data(), &pt);
  if (st != 0) return st;
  // Written before the projections, so a failure further down leaves the caller's point already
  // replaced.
  Put(pt, newPt);
  if (nFaces == 0) return 0;
  double* out = nullptr;
  if ((st = JkMemAlloc(sizeof(double) * 2 * static_cast<size_t>(nFaces), &out)) != 0) return st;
  // Faces that did not define the point get a uv point too, since the caller's array runs parallel
  // to its face list.
  for (int f = 0; f < nFaces; ++f) {
    if ((st = NewUv(srfs[f], tol, pt, uv + 2 * f, out + 2 * f)) != 0) {
      JkMemFree(&out);
      return st;
    }
  }
  *newUv = out;
  return 0;
}

bool ChosenOk(int n, const int* chosen, int limit) {
  if (n < 1 || !chosen) return false;
  for (int k = 0; k < n; ++k)
    if (chosen[k] < 0 || chosen[k] >= limit) return false;
  return true;
}

}  // namespace

int HealGetNewVtx(JsApplTopTable* tt, double tol, int vertex, const double oldPt[3], int nEdges, const int* edges,
                  int nFaces, const JsXRef2* faces, JsNurbSurf* const* srfs, const double* uvPts, double newPt[3],
                  double** newUvPts) {
  // Cleared before the argument check, so a rejected call also leaves it null.
  if (newUvPts) *newUvPts = nullptr;
  if (!tt || !oldPt || !newPt || !newUvPts || (nEdges > 0 && !edges) || (nFaces > 0 && (!faces || !srfs || !uvPts)))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "HealGetNewVtx");
  // The early return for two negative counts then still answers the old point.
  for (int k = 0; k < 3; ++k) newPt[k] = oldPt[k];
  if (nEdges < 0 && nFaces < 0) return 0;
  // Checked for every face up front, because the later steps read the surfaces directly.
  for (int f = 0; f < nFaces; ++f)
    if (!srfs[f]) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealGetNewVtx");
  try {
    return NewVtx(tt, tol, vertex, oldPt, nEdges, edges, nFaces, faces, srfs, uvPts, newPt, newUvPts);
  } catch (...) {
    JkMemFree(newUvPts);
    return TopoErrCaught("HealGetNewVtx");
  }
}

int HealVtxAllEdg(JsApplTopTable* tt, int vertex, const int* edges, int nChosen, const int* chosen, double newPt[3]) {
  // The length of edges is not known here, so the caller must keep every chosen position below it.
  // The limit only serves to share the check for negative entries.
  if (!tt || !edges || !newPt || !ChosenOk(nChosen, chosen, 1 << 30))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "HealVtxAllEdg");
  try {
    // The result goes through a local point, so newPt keeps its value when the computation fails.
    Pt p{};
    if (int st = AllEdg(tt, vertex, edges, nChosen, chosen, &p)) return st;
    Put(p, newPt);
    return 0;
  } catch (...) {
    return TopoErrCaught("HealVtxAllEdg");
  }
}

int VtxGtEdgTanPt(JsApplTopTable* tt, int vertex, const int* edges, int nChosen, const int* chosen, double** pts,
                  double** tans) {
  if (pts) *pts = nullptr;
  if (tans) *tans = nullptr;
  if (!tt || !edges || !pts || !tans || !ChosenOk(nChosen, chosen, 1 << 30))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "VtxGtEdgTanPt");
  try {
    std::vector<Pt> p, d;
    if (int st = EdgEnds(tt, vertex, edges, nChosen, chosen, &p, &d)) return st;
    double* a = nullptr;
    double* b = nullptr;
    const size_t bytes = sizeof(double) * 3 * static_cast<size_t>(nChosen);
    // The outputs are set only after both allocations succeed, so a caller gets both arrays or
    // neither.
    if (JkMemAlloc(bytes, &a) != 0 || JkMemAlloc(bytes, &b) != 0) {
      JkMemFree(&a);
      return 1;
    }
    // Edge k fills the entries 3k to 3k + 2 in both arrays, in the order of chosen.
    for (int k = 0; k < nChosen; ++k) {
      Put(p[static_cast<size_t>(k)], a + 3 * k);
      Put(d[static_cast<size_t>(k)], b + 3 * k);
    }
    *pts = a;
    *tans = b;
    return 0;
  } catch (...) {
    return TopoErrCaught("VtxGtEdgTanPt");
  }
}

int HealVtxAllSrf(JsApplTopTable* tt, double tol, const double oldPt[3], JsNurbSurf* const* srfs, const double* uvPts,
                  int nChosen, const int* chosen, double newPt[3]) {
  if (!tt || !oldPt || !srfs || !uvPts || !newPt || !ChosenOk(nChosen, chosen, 1 << 30))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "HealVtxAllSrf");
  try {
    Pt p{};
    // The old point only seeds the refinement; a single surface ignores it and answers its point
    // at the given uv.
    if (int st = AllSrf(tol, P3(oldPt), srfs, uvPts, nChosen, chosen, &p)) return st;
    Put(p, newPt);
    return 0;
  } catch (...) {
    return TopoErrCaught("HealVtxAllSrf");
  }
}

int HealVtxEdgSrf(JsApplTopTable* tt, double tol, int vertex, const double oldPt[3], const int* edges,
                  JsNurbSurf* const* srfs, const double* uvPts, int nChosenEdges, const int* chosenEdges,
                  int nChosenFaces, const int* chosenFaces, double newPt[3]) {
  // Both lists must hold at least one entry; with only edges or only surfaces chosen, the two
  // functions above apply.
  if (!tt || !oldPt || !edges || !srfs || !uvPts || !newPt || !ChosenOk(nChosenEdges, chosenEdges, 1 << 30) ||
      !ChosenOk(nChosenFaces, chosenFaces, 1 << 30))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "HealVtxEdgSrf");
  try {
    Pt p{};
    if (int st = EdgSrf(tt, tol, vertex, P3(oldPt), edges, srfs, uvPts, nChosenEdges, chosenEdges, nChosenFaces,
                        chosenFaces, &p))
      return st;
    Put(p, newPt);
    return 0;
  } catch (...) {
    return TopoErrCaught("HealVtxEdgSrf");
  }
}
