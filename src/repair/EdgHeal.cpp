// Edge healing: gathering an edge's curves and surfaces, measuring how well
// a curve fits the pre-edges, rebuilding the curve from a pre-edge, and the
// decision to write it.
#include "repair/EdgHeal.h"

#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "edit/EntMk.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomHealPts.h"
#include "geom/GeomIsect.h"
#include "geom/GeomKnots.h"
#include "geom/GeomProject.h"
#include "query/EdgGap.h"
#include "query/EdgTol.h"
#include "query/FaceLim.h"
#include "query/GeomLoad.h"
#include "query/PEdgCrv.h"
#include "sew/EdgHealTol.h"
#include "table/TopoErr.h"

namespace {

// What HealGetEdgInfo gathers, owned until handed out.
struct EdgInfo {
  JsNurbCurv* crv = nullptr;
  // The four vectors run in parallel: entry i of each belongs to the same pre-edge, and a face met
  // twice has its surface loaded twice. uvCrvs and srfs stay empty when they are not asked for.
  std::vector<JsXRef2> pEdgs;
  std::vector<JsXRef2> faces;
  std::vector<JsNurbCurv*> uvCrvs;
  std::vector<JsNurbSurf*> srfs;
  EdgInfo() = default;
  ~EdgInfo() {
    JkCrvFree(&crv);
    for (JsNurbCurv*& c : uvCrvs) JkCrvFree(&c);
    for (JsNurbSurf*& s : srfs) JkSrfFree(&s);
  }
  EdgInfo(const EdgInfo&) = delete;
  EdgInfo& operator=(const EdgInfo&) = delete;
};

// Entries of deleted loops or pre-edges are passed over, so the count can be smaller than the
// image list. On a failure info keeps what was loaded so far and frees it in its destructor.
int Gather(JsApplTopTable* tt, const JsEdge* rec, int edge, bool wantCrv, bool wantUv, bool wantSrf, EdgInfo* info) {
  if (rec->mod == JK_TT_DELETED) return 1;
  int st = 0;
  if (wantCrv && (st = JkEdgGetCrv(tt, edge, &info->crv)) != 0) return st;
  for (int i = 0; i < JkTtCount(rec->list_img); ++i) {
    JsXRef2 ref{};
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if ((st = JkListGet(rec->list_img, i, &ref)) != 0) return st;
    if ((st = JkTtGetPtr(tt->tbl_loop, ref.a, &lp)) != 0) return st;
    if (lp->mod == JK_TT_DELETED || !lp->list_uvcv) continue;
    if ((st = JkTtGetPtr(lp->list_uvcv, ref.b, &pe)) != 0) return st;
    if (pe->mod == JK_TT_DELETED) continue;
    // The pre-edge has to name this edge and this loop in return; a one-sided reference means
    // inconsistent tables and ends the gathering.
    if (pe->edg_indx != edge || pe->loop_index != ref.a) return 1;
    info->pEdgs.push_back(ref);
    info->faces.push_back(lp->face_indx);
    if (wantUv) {
      info->uvCrvs.push_back(nullptr);
      if ((st = JkPEdgGetCrv2d(tt, ref.b, ref.a, &info->uvCrvs.back())) != 0) return st;
    }
  }
  if (wantSrf) {
    for (const JsXRef2& f : info->faces) {
      info->srfs.push_back(nullptr);
      if ((st = JkFaceGetSrf(tt, f.b, f.a, &info->srfs.back())) != 0) return st;
    }
  }
  return 0;
}

// A JkMemAlloc copy of a vector's elements (null for none).
template <class T>
int HandOut(const std::vector<T>& v, T** out) {
  *out = nullptr;
  // Elements are copied as they are, so for curves and surfaces the array and the vector hold the
  // same pointers until the caller clears the vector.
  if (v.empty()) return 0;
  if (JkMemAlloc(sizeof(T) * v.size(), out) != 0) return 1;
  for (size_t i = 0; i < v.size(); ++i) (*out)[i] = v[i];
  return 0;
}

// Orients the rebuilt curve like the old one and trims its interval to the
// old curve's end points projected onto it.
int TrimNewCrv(double tol, const JsNurbCurv* oldCrv, JsNurbCurv* newCrv) {
  int st = JkOrientCvsSame(oldCrv, newCrv);
  if (st != 0 || !oldCrv) return st;
  JsGeomEnt ent{};
  ent.kind = JK_ENT_CURVE;
  ent.crv = newCrv;
  ent.id = ent.id2 = -1;
  for (int end = 0; end < 2; ++end) {
    JsPoint p{};
    if ((st = JkCrvEvalEndPnt(oldCrv, end, &p)) != 0) return st;
    double t = 0.0;
    JsPoint foot{};
    // The search starts from the matching end of the new curve's interval. Only the interval
    // moves, the control points stay: with 0 to 10 and end points found at 0.3 and 9.8, the curve
    // then runs from 0.3 to 9.8.
    st = JkPntProjCurv(&p, &ent, end == 0 ? newCrv->kv.t0 : newCrv->kv.t1, tol, &t, &foot);
    if (st == 0) (end == 0 ? newCrv->kv.t0 : newCrv->kv.t1) = t;
  }
  return st;
}

// What the rebuild from several pre-edges hands back, owned until written.
struct Rebuilt {
  JsNurbCurv* crv = nullptr;
  int m = 0;
  JsNurbCurv** uv = nullptr;
  Rebuilt() = default;
  ~Rebuilt() {
    JkCrvFree(&crv);
    for (int k = 0; uv && k < m; ++k) JkCrvFree(&uv[k]);
    JkMemFree(&uv);
  }
  Rebuilt(const Rebuilt&) = delete;
  Rebuilt& operator=(const Rebuilt&) = delete;
};

// The rejection of a rebuild: nothing written, nothing handed out.
int Reject(int* healed, int* nPEdgChanged, JsXRef2** pEdgChanged) {
  *healed = 0;
  *nPEdgChanged = 0;
  JkMemFree(pEdgChanged);
  return 0;
}

int Heal(double tol, JsApplTopTable* tt, int edge, int nSamples, int* healed, int* nPEdgChanged,
         JsXRef2** pEdgChanged) {
  JsEdge* rec = nullptr;
  int st = JkTtGetPtr(tt->tbl_edge, edge, &rec);
  if (st != 0) return st;
  if (rec->mod == JK_TT_DELETED) return 1;
  // Least gain asked of a rebuild: the square of half the tolerance, because the fits are sums of
  // squared distances. A tol of 0.01 gives 0.000025.
  const double q = 0.25 * tol * tol;
  EdgInfo info;
  if ((st = Gather(tt, rec, edge, true, true, true, &info)) != 0) return st;
  const int n = static_cast<int>(info.pEdgs.size());
  int valid = 0;
  if ((st = HealEdgValid(tol, info.crv, n, info.uvCrvs.data(), info.srfs.data(), nSamples, &valid)) != 0) return st;
  // From version 1910 a valid edge is still rebuilt when its fresh gap is above tol; before that a
  // valid edge is left alone.
  if (valid && (JgFtrVersion < 1910 || JkEdgGetFreshGap(tt, edge) <= tol)) return 0;
  if (n < 1) return 0;
  Rebuilt built;
  // With one pre-edge only the 3D curve is rebuilt. built.m stays 0, so the loops over rebuilt uv
  // curves below do nothing.
  if (n == 1) {
    if ((st = HealEdgFromPE(tol, info.crv, info.uvCrvs[0], info.srfs[0], &built.crv)) != 0) return st;
  } else {
    for (int i = 0; i < n; ++i) {
      for (int k = i + 1; k < n; ++k) {
        // Two pre-edges in the same loop, as on a seam, leave the edge unhealed without an error.
        if (info.pEdgs[static_cast<size_t>(i)].a == info.pEdgs[static_cast<size_t>(k)].a) return 0;
      }
    }
    JsXRef2* refs = nullptr;
    st = HealEdgFromPEs(tol, tt, 1, nSamples, edge, info.crv, n, info.pEdgs.data(), info.uvCrvs.data(),
                        info.srfs.data(), &built.crv, &built.m, &refs, &built.uv);
    *pEdgChanged = refs;
    *nPEdgChanged = built.m;
    if (st != 0) return st;
    if (!built.crv || built.m < 0 || (built.m > 0 && (!refs || !built.uv))) return 1;
  }
  if ((st = TrimNewCrv(tol, info.crv, built.crv)) != 0) return st;
  double oldFit = 0.0, newFit = 0.0;
  if ((st = EdgCumSfDist(info.crv, n, info.uvCrvs.data(), info.srfs.data(), nSamples, &oldFit)) != 0) return st;
  // The new curve is judged against the uv curves it would be stored with, so each rebuilt one
  // takes the place of the gathered one of the same pre-edge. oldFit has to be measured before
  // this, as the replaced uv curves are freed here.
  for (int k = 0; k < built.m; ++k) {
    JsXRef2& ref = (*pEdgChanged)[k];
    int found = -1;
    for (int i = 0; i < n && found < 0; ++i)
      if (info.pEdgs[static_cast<size_t>(i)].a == ref.a && info.pEdgs[static_cast<size_t>(i)].b == ref.b) found = i;
    if (found < 0) {
      // A reference that matches no gathered pre-edge is blanked. It keeps its place, so entry k
      // still goes with built.uv[k], and the write loop passes over it.
      ref = {-1, -1};
      continue;
    }
    JsNurbCurv*& gathered = info.uvCrvs[static_cast<size_t>(found)];
    if ((st = JkOrientCvsSame(gathered, built.uv[k])) != 0) return st;
    // A copy, because built still needs its own curve for the write and both owners free what they
    // hold.
    JsNurbCurv* copy = JkCrvCpy(built.uv[k]);
    if (!copy) return 1;
    JkCrvFree(&gathered);
    gathered = copy;
  }
  if ((st = EdgCumSfDist(built.crv, n, info.uvCrvs.data(), info.srfs.data(), nSamples, &newFit)) != 0) return st;
  int crosses = 0;
  if (JgFtrVersion >= 1900) {
    int count = 0;
    JsGenIsect* recs = nullptr;
    st = JkCrvSelfIsect(built.crv, nullptr, tol, &crosses, &count, &recs, 0);
    FreeGenIsecTbl(count, recs);
    if (st != 0) return st;
  }
  // With tol 0.01 and a single pre-edge 0.02 away, oldFit is 0.0004 and newFit has to be below
  // 0.000375; an equal value is refused. From version 1900 a curve that crosses itself is refused
  // however well it fits.
  if (oldFit - q <= newFit || crosses) return Reject(healed, nPEdgChanged, pEdgChanged);
  if ((st = JkEdgSetCrv(tt, edge, built.crv)) != 0) return st;
  *healed = 1;  // set once the curve is written, so a failure before leaves it clear
  int shell = -1;
  for (int k = 0; k < built.m; ++k) {
    const JsXRef2 ref = (*pEdgChanged)[k];
    if (ref.a < 0) continue;
    // A failure from here on returns its status with healed at 1, since the 3D curve is already
    // stored. The loop's uv box depends on its uv curves, so it is renewed after each one written.
    if (JkPEdgSetCrv2d(tt, ref.b, ref.a, built.uv[k]) != 0) return 1;
    if ((st = JkLoopSetUVBox(tt, ref.a, 1)) != 0) return st;
    if (shell < 0) {
      JsLoop* lp = nullptr;
      if ((st = JkTtGetPtr(tt->tbl_loop, ref.a, &lp)) != 0) return st;
      shell = lp->face_indx.a;
    }
  }
  if (shell >= 0) return JkShlSetBndBox(tt, shell);
  return 0;
}

}  // namespace

// A null output pointer means that the item is not wanted, and such curves and surfaces are not
// loaded at all. n is required and gets its count only on success. The caller then owns the arrays
// and what they point to.
int HealGetEdgInfo(JsApplTopTable* tt, const JsEdge* rec, int edge, JsNurbCurv** crv, int* n, JsXRef2** pEdgs,
                   JsNurbCurv*** uvCrvs, JsXRef2** faces, JsNurbSurf*** srfs) {
  if (crv) *crv = nullptr;
  if (n) *n = 0;
  if (pEdgs) *pEdgs = nullptr;
  if (uvCrvs) *uvCrvs = nullptr;
  if (faces) *faces = nullptr;
  if (srfs) *srfs = nullptr;
  if (!tt || !rec || !n) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealGetEdgInfo");
  try {
    EdgInfo info;
    int st = Gather(tt, rec, edge, crv != nullptr, uvCrvs != nullptr, srfs != nullptr, &info);
    if (st != 0) return st;
    if ((pEdgs && HandOut(info.pEdgs, pEdgs) != 0) || (faces && HandOut(info.faces, faces) != 0) ||
        (uvCrvs && HandOut(info.uvCrvs, uvCrvs) != 0) || (srfs && HandOut(info.srfs, srfs) != 0)) {
      if (pEdgs) JkMemFree(pEdgs);
      if (faces) JkMemFree(faces);
      if (uvCrvs) JkMemFree(uvCrvs);
      if (srfs) JkMemFree(srfs);
      return 1;
    }
    *n = static_cast<int>(info.pEdgs.size());
    // Ownership passes here: the swap leaves info with the null that crv was set to, and clearing
    // the vectors keeps the destructor from freeing what the caller now holds.
    if (crv) std::swap(*crv, info.crv);
    if (uvCrvs) info.uvCrvs.clear();
    if (srfs) info.srfs.clear();
    return 0;
  } catch (...) {
    return TopoErrCaught("HealGetEdgInfo");
  }
}

int HealEdgFromPE(double tol, const JsNurbCurv* edgCrv, const JsNurbCurv* uvCrv, const JsNurbSurf* srf,
                  JsNurbCurv** newCrv) {
  if (newCrv) *newCrv = nullptr;
  if (!uvCrv || !srf || !newCrv) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealEdgFromPE");
  if (tol < 0.0) return 1;
  JsNurbCurv* crv = nullptr;
  int st = JkCrvUVtoNrb(srf, uvCrv, tol, &crv);
  if (st != 0) return st;
  if (!crv) return 1;
  // edgCrv gives the direction only; the shape comes from the pre-edge's uv curve and surface.
  // newCrv is set after this step, so a failure leaves it null.
  if ((st = JkOrientCvsSame(edgCrv, crv)) != 0) {
    JkCrvFree(&crv);
    return st;
  }
  *newCrv = crv;
  return 0;
}

int HealEdgFromPEid(JsApplTopTable* tt, int edge, const JsXRef2* pEdg, double tol, JsNurbCurv** newCrv) {
  if (newCrv) *newCrv = nullptr;
  if (!tt || edge < 0 || tol < 0.0 || !pEdg || !newCrv) return 1;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, pEdg->a, &lp) != 0 || lp->mod == JK_TT_DELETED) return 1;
  JsNurbSurf* srf = nullptr;
  JsNurbCurv* uv = nullptr;
  JsNurbCurv* edgCrv = nullptr;
  int st = JkFaceGetSrf(tt, lp->face_indx.b, lp->face_indx.a, &srf);
  if (st == 0) st = JkPEdgGetCrv2d(tt, pEdg->b, pEdg->a, &uv);
  if (st == 0) {
    JkEdgGetCrv(tt, edge, &edgCrv);
    st = HealEdgFromPE(tol, edgCrv, uv, srf, newCrv);
  }
  JkSrfFree(&srf);
  JkCrvFree(&uv);
  JkCrvFree(&edgCrv);
  return st;
}

int EdgCumSfDist(const JsNurbCurv* crv, int n, JsNurbCurv* const* uvCrvs, JsNurbSurf* const* srfs, int nSamples,
                 double* sum) {
  if (!sum || (n > 0 && (!crv || !uvCrvs || !srfs))) return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgCumSfDist");
  *sum = 0.0;
  for (int i = 0; i < n; ++i) {
    double d = 0.0;
    if (DistCrvToUvcv(crv, srfs[i], uvCrvs[i], nSamples, 0, &d) != 0) return 1;
    *sum += d * d;
  }
  return 0;
}

int HealEdgValid(double tol, const JsNurbCurv* crv, int n, JsNurbCurv* const* uvCrvs, JsNurbSurf* const* srfs,
                 int nSamples, int* valid) {
  if (!valid || (n > 0 && (!crv || !uvCrvs || !srfs))) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealEdgValid");
  *valid = 1;
  // One distance above tol settles the matter, while a distance equal to tol still passes. For n =
  // 0 the loop is empty and the curve counts as fitting.
  for (int i = 0; i < n; ++i) {
    double d = 0.0;
    if (DistCrvToUvcv(crv, srfs[i], uvCrvs[i], nSamples, 0, &d) != 0) return 1;
    if (d > tol) {
      *valid = 0;
      return 0;
    }
  }
  if (JgFtrVersion >= 1900 && crv) {
    int found = 0, count = 0;
    JsGenIsect* recs = nullptr;
    // A failed intersection run leaves the verdict of the distances standing and is not reported
    // as an error.
    if (JkCrvSelfIsect(crv, nullptr, tol, &found, &count, &recs, 0) == 0 && found == 1) *valid = 0;
    FreeGenIsecTbl(count, recs);
  }
  return 0;
}

int JkEdgHeal(double tol, JsApplTopTable* tt, int edge, int nSamples, int* healed, int* nPEdgChanged,
              JsXRef2** pEdgChanged) {
  if (healed) *healed = 0;
  if (nPEdgChanged) *nPEdgChanged = 0;
  if (pEdgChanged) *pEdgChanged = nullptr;
  if (!tt || !healed || !nPEdgChanged || !pEdgChanged) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgHeal");
  try {
    return Heal(tol, tt, edge, nSamples, healed, nPEdgChanged, pEdgChanged);
  } catch (...) {
    return TopoErrCaught("JkEdgHeal");
  }
}
