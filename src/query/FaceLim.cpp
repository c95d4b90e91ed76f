// Loop, face and shell boxes computed again from the geometry.
#include "query/FaceLim.h"

#include <algorithm>
#include <cmath>

#include "common/DbFtrVersion.h"
#include "common/DbVec3.h"
#include "core/JkGlobals.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "query/GeomLoad.h"
#include "table/LoopLim.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// Owns one surface record for the length of a scope, so the early returns in the functions below
// need no free of their own. Copying is deleted because two holders would free the same record.
struct Surface {
  JsNurbSurf* srf = nullptr;
  Surface() = default;
  ~Surface() { JkSrfFree(&srf); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
};

// The knot domain of a surface: u min, u max, v min, v max.
void Domain(const JsNurbSurf* s, double d[4]) {
  const JsKnotVec* kv[2] = {&s->uk, &s->vk};
  for (int k = 0; k < 2; ++k) {
    const int deg = kv[k]->degree, n = kv[k]->nknots;
    // With usable knots the domain runs from knots[deg] to knots[n - deg - 1]. Degree 2 with knots
    // 0 0 0 1 2 2 2 (n = 7) gives knots[2] = 0 and knots[4] = 2. Without knots, or with too few
    // for the degree, the stored t0 and t1 stand in.
    if (kv[k]->knots && n - deg - 1 > deg) {
      d[2 * k] = kv[k]->knots[deg];
      d[2 * k + 1] = kv[k]->knots[n - deg - 1];
    } else {
      d[2 * k] = kv[k]->t0;
      d[2 * k + 1] = kv[k]->t1;
    }
  }
}

bool NoMargin(int kind) {
  return kind == JK_CRV_LINE || kind == JK_CRV_ARC || kind == JK_CRV_CIRCLE || kind == JK_CRV_CIRCLE3 ||
         kind == JK_CRV_ARC3 || kind == JK_CRV_CIRCLE2 || kind == JK_CRV_ARC2;
}

using dbvec::Len;

// The margin of a curve box on the surface.
int Margin(const JsNurbSurf* srf, const double cb[4], double* e) {
  const double w = cb[1] - cb[0], h = cb[3] - cb[2];
  const double ext = std::max(w, h);
  // Before this version the margin is 2 percent of the longer side, so a 5 by 2 box gives 0.1, and
  // the surface is not evaluated.
  if (FtrBefore(kFtrV1000)) {
    *e = 0.02 * ext;
    return 0;
  }
  JsEvalSurf ev{};
  // The first derivatives are wanted at the middle of the curve's box. If the surface cannot be
  // evaluated there, the middle of its knot domain is tried, and only a second failure gives 1.
  if (JkSrfEvalGeom(srf, 0.5 * (cb[0] + cb[1]), 0.5 * (cb[2] + cb[3]), 1, &ev) != 0) {
    double d[4];
    Domain(srf, d);
    if (JkSrfEvalGeom(srf, 0.5 * (d[0] + d[1]), 0.5 * (d[2] + d[3]), 1, &ev) != 0) return 1;
  }
  const double du = Len(ev.su), dv = Len(ev.sv);
  const double base = 0.002 * ext, t = JgTolPoint;
  double ep = 0.0;
  // Dividing the point tolerance by a derivative's length turns a distance in space into one in
  // the parameter. With t = 0.001, du = 2 and dv = 0.5 the quotients are 0.0005 and 0.002, so ep
  // is 0.002 and the margin 0.02. From this version a direction whose derivative vanishes is left
  // out of the maximum.
  if (FtrFrom(kFtrV1800)) {
    if (du >= 1e-12 && dv >= 1e-12) {
      ep = std::max(t / du, t / dv);
    } else if (du >= 1e-12) {
      ep = t / du;
    } else if (dv >= 1e-12) {
      ep = t / dv;
    } else {
      ep = base;
    }
  } else if (du < 1e-12) {
    *e = 10.0 * t / dv;
    return 0;
  } else if (dv < 1e-12) {
    *e = 10.0 * t / du;
    return 0;
  } else {
    ep = std::max(t / du, t / dv);
  }
  // The converted tolerance counts only while it is below the box's longer side, else 0.2 percent
  // of that side replaces it. A side of 0.001 with ep = 0.002 falls back to 0.000002. The negated
  // comparison sends a NaN the same way.
  if (!(ext > ep)) ep = base;
  *e = 10.0 * ep;
  return 0;
}

}  // namespace

int JkLoopSetUVBox(JsApplTopTable* tt, int loop, int tight) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopSetUVBox");
  JsLoop* lp = nullptr;
  int st = JkTtGetPtr(tt->tbl_loop, loop, &lp);
  if (st != 0) return st;
  if (JkTtCount(lp->list_uvcv) == 0) return 0;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, nullptr, &fc) != 0 || !fc) return 1;
  Surface s;
  if (JkTTGeomTblSurfaceGet(tt, fc->surf, &s.srf) != 0 || !s.srf) return 1;
  double b[4];
  JkBndBoxInit(2, b);
  for (int i = 0; i < lp->list_uvcv->count; ++i) {
    JsPreEdge* pe = nullptr;
    if ((st = JkTtGetPtr(lp->list_uvcv, i, &pe)) != 0) return st;
    if (pe->mod == JK_TT_DELETED) continue;
    JsNurbCurv* crv = nullptr;
    if ((st = JkPEdgGetCrv2d(tt, i, loop, &crv)) != 0 || !crv) return st != 0 ? st : 1;
    double cb[4];
    JkBndBoxInit(2, cb);
    // A failed exact extent is no error: the curve's stored box is used instead. All four values
    // are overwritten, so nothing half merged stays in cb.
    if (!tight || JkCrvMrgExtremumBox(crv, cb) != 0) {
      for (int k = 0; k < 4; ++k) cb[k] = crv->box[k];
    }
    double e = 0.0;
    st = NoMargin(crv->kind) ? 0 : Margin(s.srf, cb, &e);
    // Freed before st is tested, so that a failed margin does not leak the curve.
    JkCrvFree(&crv);
    if (st != 0) return st;
    cb[0] -= e;
    cb[1] += e;
    cb[2] -= e;
    cb[3] += e;
    JkBndBoxMrg(2, b, cb, b);
    // The calls above work on the whole table, so the loop record is fetched again before the next
    // pass or the final comparison uses it.
    if ((st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) != 0) return st;
  }
  bool moved = false;
  // One moved value is enough to have all four written. Comparing first keeps a repeated call on
  // unchanged geometry from marking the loop as touched.
  for (int k = 0; k < 4; ++k) moved = moved || std::fabs(lp->box[k] - b[k]) > 1e-12;
  if (moved) {
    for (int k = 0; k < 4; ++k) lp->box[k] = b[k];
    JkTtTouch(lp);
  }
  return 0;
}

int JkFaceGetUvBox(JsApplTopTable* tt, int shell, int face, double* box) {
  const char* op = "JkFaceGetUvBox";
  if (!tt || !box) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  Surface s;
  // The face comes before the shell here, but after it in JkFaceGet just below. Both are plain
  // ints, so a swap would still compile.
  if (JkFaceGetSrf(tt, face, shell, &s.srf) != 0 || !s.srf) return 1;
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(tt, shell, face, nullptr, &fc)) return st;
  if (fc->lp_indx == -1) {
    const double range[4] = {s.srf->uk.t0, s.srf->uk.t1, s.srf->vk.t0, s.srf->vk.t1};
    for (int k = 0; k < 4; ++k) box[k] = range[k];
    return 0;
  }
  double b[4];
  JkBndBoxInit(2, b);
  int visits = 0;
  for (int l = fc->lp_indx; l != -1;) {
    // A chain without repeats cannot have more loops than the table. In a table of 4, a fifth
    // visit means that lp_nxt leads back into the chain, and the walk ends with an error.
    if (++visits > JkTtCount(tt->tbl_loop)) return TopoErrLog(TOPO_ERR_LOOP_TREE, op);
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, l, &lp)) return st;
    // The stored loop boxes are merged as they are, so the result is as current as the last
    // JkLoopSetUVBox on each loop.
    JkBndBoxMrg(2, b, lp->box, b);
    l = lp->lp_nxt;
  }
  double d[4];
  Domain(s.srf, d);
  // The margins added to loop boxes can reach past the surface. A u range of -0.02 to 1.02 on a
  // domain of 0 to 1 comes back as 0 to 1.
  box[0] = std::max(b[0], d[0]);
  box[1] = std::min(b[1], d[1]);
  box[2] = std::max(b[2], d[2]);
  box[3] = std::min(b[3], d[3]);
  return 0;
}

int JkFaceGetLim(JsApplTopTable* tt, const JsXRef2* face, int inner, double* box, JsNurbSurf** srf) {
  // Cleared before the argument check, so a caller that passes srf does not keep an old pointer
  // when the call fails early.
  if (srf) *srf = nullptr;
  if (!tt || !face || !box) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceGetLim");
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, face->a, face->b, nullptr, &fc) != 0 || !fc) return 1;
  Surface s;
  if (JkTTGeomTblSurfaceGet(tt, fc->surf, &s.srf) != 0 || !s.srf) return 1;
  double d[4], l[4];
  Domain(s.srf, d);
  // The limits start as the full domain, so a face without loops goes straight to the
  // whole-surface branch below.
  for (int k = 0; k < 4; ++k) l[k] = d[k];
  if (fc->lp_indx >= 0) {
    const int st = JkLoopGetLim(tt, fc->lp_indx, 1, inner, l);
    if (st != 0) return st;
    l[0] = std::max(l[0], d[0]);
    l[1] = std::min(l[1], d[1]);
    l[2] = std::max(l[2], d[2]);
    l[3] = std::min(l[3], d[3]);
  }
  bool whole = true;
  // Limits within 1e-9 of the domain on all four sides count as the whole surface, which saves
  // cutting out a part that is practically the original.
  for (int k = 0; k < 4; ++k) whole = whole && std::fabs(l[k] - d[k]) <= 1e-9;
  if (whole) {
    for (int k = 0; k < 6; ++k) box[k] = s.srf->box[k];
    if (srf && !(*srf = JkSrfCpy(s.srf))) return 1;
    return 0;
  }
  JsNurbSurf* sub = nullptr;
  const double ur[2] = {l[0], l[1]}, vr[2] = {l[2], l[3]};
  // A failed cut still fills box, with the larger box of the whole surface. JkShlSetBndBox passes
  // a null srf, so it gets 0 here and carries on with that box.
  if (ExtractSubSf(s.srf, ur, vr, &sub) != 0 || !sub) {
    for (int k = 0; k < 6; ++k) box[k] = s.srf->box[k];
    return srf ? 1 : 0;
  }
  for (int k = 0; k < 6; ++k) box[k] = sub->box[k];
  // The cut part either passes to the caller, who must free it, or is freed here once its box has
  // been copied.
  if (srf) {
    *srf = sub;
  } else {
    JkSrfFree(&sub);
  }
  return 0;
}

int JkShlSetBndBox(JsApplTopTable* tt, int shell) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlSetBndBox");
  JsShell* shl = nullptr;
  int st = JkTtGetPtr(tt->tbl_shell, shell, &shl);
  if (st != 0) return st;
  bool first = true;
  for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
    JsFace* fc = nullptr;
    if ((st = JkTtGetPtr(shl->list_face, f, &fc)) != 0) return st;
    if (JkFaceGetMod(fc) == JK_TT_DELETED || fc->lp_indx == -1) continue;
    double lim[6];
    const JsXRef2 ref{shell, f};
    if ((st = JkFaceGetLim(tt, &ref, 0, lim, nullptr)) != 0) return st;
    // JkFaceGetLim works on the same tables, so both records are fetched again before anything is
    // written through them.
    if ((st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) != 0 || (st = JkTtGetPtr(shl->list_face, f, &fc)) != 0) {
      return st;
    }
    // The first face that counts replaces the stored box instead of being merged into it. Merging
    // into the old box could only enlarge it, and a shell that has shrunk would keep its former
    // extent.
    if (first) {
      for (int k = 0; k < 6; ++k) shl->box[k] = lim[k];
      first = false;
    } else {
      JkBndBoxMrg(3, shl->box, lim, shl->box);
    }
    JkTtTouch(shl);
    bool moved = false;
    for (int k = 0; k < 6; ++k) moved = moved || std::fabs(fc->box[k] - lim[k]) > 1e-12;
    if (moved) {
      for (int k = 0; k < 6; ++k) fc->box[k] = lim[k];
      JkFaceMarkMod(fc, 0);
    }
  }
  return 0;
}

int JkShlSetBndBox2(JsApplTopTable* tt, int shell) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlSetBndBox2");
  JsShell* shl = nullptr;
  int st = JkTtGetPtr(tt->tbl_shell, shell, &shl);
  if (st != 0) return st;
  // Both links are read before the first recomputation, so the record pointer is not needed after
  // it. Only these two shells follow: their own nested and next shells are not visited.
  const int in = shl->shl_in, nxt = shl->shl_nxt;
  if ((st = JkShlSetBndBox(tt, shell)) != 0) return st;
  if (in > -1 && (st = JkShlSetBndBox(tt, in)) != 0) return st;
  return nxt >= 0 ? JkShlSetBndBox(tt, nxt) : 0;
}

int JkShlGetBndBox(JsApplTopTable* tt, int shell, double* box) {
  if (!box) return 0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlGetBndBox");
  JsShell* shl = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
  for (int k = 0; k < 6; ++k) box[k] = shl->box[k];
  return 0;
}
