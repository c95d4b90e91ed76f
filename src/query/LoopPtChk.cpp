// Points against a face's loop tree and against loops: the tree walk over
// the oriented loop containment, the profile test of many points against one
// loop, and a point on a loop.
#include "query/LoopPtChk.h"

#include "core/JkGlobals.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomParTol.h"
#include "geom/GeomProfile.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "query/OrLpContain.h"
#include "table/EdgFaceList.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// The walk of one chain; visits counts the loops of the whole walk, which in
// a sound tree reaches each loop once.
int Walk(JsApplTopTable* tt, const JsPoint2* pt, int loop, int level, double tol, int* result, int* loopOut,
         int* preEdge, int* visits) {
  // At the end of the chain the point lies in none of its loops.
  *result = -level;
  for (int l = loop; l != -1;) {
    if (++*visits > JkTtCount(tt->tbl_loop)) return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkPtInLpListWkr");
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, l, &lp)) return st;
    if (level == 1 && JkTtCount(lp->list_uvcv) == 0) {
      *result = 1;
      return 0;
    }
    const int next = lp->lp_nxt, in = lp->lp_in;
    int r = 0;
    const int st = JkOrLpContainPt(tt, pt, l, level, tol, &r, preEdge);
    if (st == 4) {
      r = -1;
    } else if (st != 0) {
      return st;
    }
    if (r == 0) {
      *result = 0;
      if (loopOut) *loopOut = l;
      return 0;
    }
    // Inside an outer loop or an island (level +1), or inside a hole (level
    // -1): the answer lies with the loops nested in this one.
    if (r == (level == 1 ? 1 : -1)) {
      if (in == -1) {
        *result = r;
        return 0;
      }
      int inner = 0;
      if (int s2 = Walk(tt, pt, in, -level, tol, &inner, loopOut, preEdge, visits)) return s2;
      *result = inner;
      return 0;
    }
    l = next;
  }
  return 0;
}

// What one call of JkLpInPtChk holds, released on every way out.
struct ProfileSet {
  JsPrfLoop* prf = nullptr;
  JsNurbSurf* srf = nullptr;
  JsTol2 tol{};
  bool tolMade = false;
  ProfileSet() = default;
  ProfileSet(const ProfileSet&) = delete;
  ProfileSet& operator=(const ProfileSet&) = delete;
  ~ProfileSet() {
    if (tolMade) JkTol2Del(&tol);
    if (srf) JkSrfFree(&srf);
    if (prf) YeLoopGenFreeLoopAndCurves(&prf);
  }
};

}  // namespace

int JkPtInLpListWkr(JsApplTopTable* tt, const JsPoint2* pt, int loop, int level, double tol, int* result, int* loopOut,
                    int* preEdge) {
  if (!tt || !pt || !result || (level != 1 && level != -1)) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPtInLpListWkr");
  int visits = 0;
  return Walk(tt, pt, loop, level, tol, result, loopOut, preEdge, &visits);
}

int JkPtInLpList(JsApplTopTable* tt, const JsPoint2* pt, int loop, double tol, int* result, int* loopOut) {
  int preEdge = -1;
  return JkPtInLpListWkr(tt, pt, loop, 1, tol, result, loopOut, &preEdge);
}

int JkFaceInPtChk(JsApplTopTable* tt, const JsPoint2* pt, int shell, int face, double tol, int* result, int* loop,
                  int* preEdge) {
  const char* op = "JkFaceInPtChk";
  if (!tt || !pt || !result) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (loop) {
    *loop = -1;
    if (preEdge) *preEdge = -1;
  }
  JsShell* shl = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
  if (shl->mod == JK_TT_DELETED) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsFace* fc = nullptr;
  if (int st = JkTtGetPtr(shl->list_face, face, &fc)) return st;
  if (JkFaceGetMod(fc) == JK_TT_DELETED) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (fc->lp_indx == -1) {
    *result = 1;
    return 0;
  }
  return JkPtInLpListWkr(tt, pt, fc->lp_indx, 1, tol, result, loop, preEdge);
}

int JkLpInPtChk(JsApplTopTable* tt, int n, const JsPoint2* pts, int loop, int* results) {
  const char* op = "JkLpInPtChk";
  if (!tt || n < 0 || (n > 0 && (!pts || !results))) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  for (int i = 0; i < n; ++i) results[i] = -1;
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  const double eps = 1e-9;
  for (int i = 0; i < n; ++i) {
    const double p[2] = {pts[i].u, pts[i].v};
    if (!JkBndBoxPntTest(2, lp->box, p, eps)) {
      results[i] = -1;
    } else if (!JkBndBoxPntTest(2, lp->box, p, -eps)) {
      results[i] = 0;
    } else {
      results[i] = 1;
    }
  }
  const JsXRef2 faceRef = lp->face_indx;
  ProfileSet set;
  int count = 0;
  void* node = nullptr;
  if (int st = JkLoopGetPEdgs(JK_LPPE_PROFILE, tt, loop, &count, &node)) return st;
  set.prf = static_cast<JsPrfLoop*>(node);
  if (int st = JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &faceRef, nullptr, reinterpret_cast<void**>(&set.srf))) return st;
  // The tolerances span the curves' own parameter box.
  double box[4];
  JkBndBoxInit(2, box);
  if (set.prf) {
    for (int k = 0; k < set.prf->bnd.count; ++k) {
      if (const JsNurbCurv* c = set.prf->bnd.elems[k].crv) JkBndBoxMrg(2, box, c->box, box);
    }
  }
  const double ur[2] = {box[0], box[1]}, vr[2] = {box[2], box[3]};
  if (int st = JkTol2Mk(JgTolPoint, set.srf, ur, vr, 2, &set.tol)) return st;
  set.tolMade = true;
  for (int i = 0; i < n; ++i) {
    if (int st = JkProfInPtCk(set.prf, &pts[i], &set.tol, &results[i], 0, 0)) return st;
  }
  return 0;
}

int JkLoopGetPtOnLp(JsApplTopTable* tt, int loop, JsPoint2* pt) {
  if (!tt || !pt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopGetPtOnLp");
  int pos = -1;
  JsPreEdge* pe = nullptr;
  if (int st = JkLoopGetPEdg(tt, loop, nullptr, &pos, &pe)) return st;
  double p[3] = {0.0, 0.0, 0.0};
  if (int st = JkPEdgEvalPt2D(tt, pos, loop, 0.5 * (pe->interval[0] + pe->interval[1]), 0, p, nullptr, nullptr)) {
    return st;
  }
  pt->u = p[0];
  pt->v = p[1];
  return 0;
}
