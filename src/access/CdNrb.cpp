// NURBS geometry of document objects: fetching, releasing and transforming
// it, and the boxes, closest control points and validity built on it.
#include "access/CdNrb.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "access/CdErr.h"
#include "access/CdObjMsg.h"
#include "access/CdXformGet.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomLength.h"
#include "geom/GeomRecog.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"

using Halvern::Tarvo::Db::ObjMsgMake;
using Halvern::Tarvo::Db::ObjMsgSend;

namespace {
constexpr int kKindBlock = 15;

bool IsCurve(int kind) { return kind == 1 || kind == 10 || (kind >= 11 && kind <= 14); }
bool IsSurface(int kind) { return kind == 2; }

// The box of n control points of stride doubles, weighted when rational;
// dim coordinates each (the others 0).
void CpBox(const double* cps, int n, int stride, int rational, double box[6]) {
  std::memset(box, 0, 6 * sizeof(double));
  if (!cps || n < 1 || stride < 1) return;
  const int dim = std::min(stride - rational, 3);
  for (int i = 0; i < n; ++i) {
    const double* p = cps + static_cast<size_t>(i) * stride;
    const double w = rational && p[stride - 1] != 0.0 ? p[stride - 1] : 1.0;
    for (int k = 0; k < dim; ++k) {
      const double v = p[k] / w;
      if (i == 0 || v < box[2 * k]) box[2 * k] = v;
      if (i == 0 || v > box[2 * k + 1]) box[2 * k + 1] = v;
    }
  }
}

bool NearIdentity(const JsMat3& m) {
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs(m.m[i][i] - 1.0) <= 1e-12) || !(std::fabs(m.m[i][3]) <= 1e-12)) return false;  // NaN: not near
  return true;
}

// Releases g with CdNrbFree, then a plain block and a refinement record.
void ReleaseAll(JsObjHandle* h, JsGeomEnt* g) {
  if (g->kind == kKindBlock) JkMemFree(&g->blk);
  CdNrbFree(h, g);
  if (g->ref) {
    JkRefineGeomPurge(g->ref);
    JkMemFree(&g->ref);
  }
}

}  // namespace

int CdNrbFree(JsObjHandle* h, JsGeomEnt* g) {
  if (!g) return DbErrLog(kDbErrNullArg, "CdNrbFree");
  try {
    if (IsCurve(g->kind) && g->crv) {
      if ((g->crv->flags & JK_NRB_BORROWED) && h) {
        JsObjMsg m;
        ObjMsgMake(&m, kOmMethodRelease, nullptr, nullptr);
        ObjMsgSend(h, &m);
      }
      JkCrvFree(&g->crv);
    } else if (IsSurface(g->kind) && g->srf) {
      if ((g->srf->flags & JK_NRB_BORROWED) && h) {
        JsObjMsg m;
        ObjMsgMake(&m, kOmMethodRelease, nullptr, nullptr);
        ObjMsgSend(h, &m);
      }
      JkSrfFree(&g->srf);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdNrbFree");
  }
}

int CdNrbXform(JsGeomEnt* g, int transform) {
  if (!g) return DbErrLog(kDbErrNullArg, "CdNrbXform");
  if (transform <= 0) return 0;
  JsMat3 m{};
  if (CdXformGet(transform, &m) != 0) return 1;
  if (NearIdentity(m)) return 0;
  double m4[16];
  if (JkMat3ToMatrix(&m, m4) != 0) return 1;
  if (IsCurve(g->kind) && g->crv) return JkCrvXform(g->crv, m4);
  if (IsSurface(g->kind) && g->srf) return JkSrfXform(g->srf, m4);
  return 0;
}

int CdNrbGet(JsObjHandle* h, int share, int to3D, int transform, JsGeomEnt* g) {
  if (!g) return DbErrLog(kDbErrNullArg, "CdNrbGet");
  g->kind = 0;
  g->blk = nullptr;
  g->srf = nullptr;
  try {
    int32_t copy = transform == 0 && share != 0 ? 0 : 1;
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodGeom, &copy, g);
    if (ObjMsgSend(h, &m) != 0) {
      CdNrbFree(h, g);
      return 1;
    }
    if (!g->blk && !g->srf) return 0;
    if (to3D == 1 && IsCurve(g->kind) && g->crv && g->crv->stride - g->crv->rational == 2) {
      JsNurbCurv* lifted = nullptr;
      if (JkMemAlloc(sizeof(JsNurbCurv), &lifted) != 0) {
        CdNrbFree(h, g);
        return 1;
      }
      std::memset(static_cast<void*>(lifted), 0, sizeof(JsNurbCurv));
      if (Convert2Dto3D(g->crv, lifted) != 0) {
        JkCrvFree(&lifted);
        CdNrbFree(h, g);
        return 1;
      }
      const int kind = g->kind;
      CdNrbFree(h, g);
      g->kind = kind;
      lifted->flags = 0;
      g->crv = lifted;
    }
    if (CdNrbXform(g, transform) != 0) {
      CdNrbFree(h, g);
      return 1;
    }
    return 0;
  } catch (...) {
    CdNrbFree(h, g);
    return DbErrCaught("CdNrbGet");
  }
}

int CdNrbGet(JsObjHandle* h, int share, int to3D, const JsMat3* transform, JsGeomEnt* g) {
  if (!transform) return CdNrbGet(h, share, to3D, 0, g);
  if (CdNrbGet(h, 0, to3D, 0, g) != 0) return 1;
  if (NearIdentity(*transform)) return 0;
  double m4[16];
  int st = JkMat3ToMatrix(transform, m4);
  if (st == 0 && IsCurve(g->kind) && g->crv) st = JkCrvXform(g->crv, m4);
  if (st == 0 && IsSurface(g->kind) && g->srf) st = JkSrfXform(g->srf, m4);
  if (st != 0) {
    CdNrbFree(h, g);
    return 1;
  }
  return 0;
}

int CdNrbBndBox(JsObjHandle* h, double box[6]) {
  if (!box) return DbErrLog(kDbErrNullArg, "CdNrbBndBox");
  std::memset(box, 0, 6 * sizeof(double));
  JsGeomEnt g{};
  if (CdNrbGet(h, 1, 0, 0, &g) != 0) return 1;
  if (IsCurve(g.kind) && g.crv)
    CpBox(g.crv->cps, g.crv->ncp, g.crv->stride, g.crv->rational, box);
  else if (IsSurface(g.kind) && g.srf)
    CpBox(g.srf->cps, g.srf->ncp, g.srf->stride, g.srf->rational, box);
  ReleaseAll(h, &g);
  return 0;
}

double CdNrbClosestPoint(JsObjHandle* h, const JsPoint* point, double tol, int* index, JsPoint* closest) {
  if (index) *index = 0;
  if (closest) *closest = JsPoint{};
  if (!point || !index) {
    DbErrLog(kDbErrNullArg, "CdNrbClosestPoint");
    return 1.0;
  }
  JsGeomEnt g{};
  if (CdNrbGet(h, 1, 1, 0, &g) != 0) return 1.0;
  double result = 1.0;
  if (IsCurve(g.kind) && g.crv && g.crv->cps) {
    const JsNurbCurv* c = g.crv;
    double best = 1e20;
    const double at[3] = {point->x, point->y, point->z};
    for (int i = 0; i < c->ncp; ++i) {
      const double* p = c->cps + static_cast<size_t>(i) * c->stride;
      const double w = c->rational && p[c->stride - 1] != 0.0 ? p[c->stride - 1] : 1.0;
      double q[3] = {};
      for (int k = 0; k < std::min(c->stride - c->rational, 3); ++k) q[k] = p[k] / w;
      const double d = std::sqrt((q[0] - at[0]) * (q[0] - at[0]) + (q[1] - at[1]) * (q[1] - at[1]) +
                                 (q[2] - at[2]) * (q[2] - at[2]));
      if (d < best) {
        best = d;
        *index = i;
        if (closest) *closest = JsPoint{q[0], q[1], q[2]};
      }
      if (d < tol) break;
    }
    result = 0.0;
  }
  ReleaseAll(h, &g);
  return result;
}

int CdNrbCrvIsValid(const JsNurbCurv* crv, double tol) {
  if (!crv) {
    DbErrLog(kDbErrNullArg, "CdNrbCrvIsValid");
    return kCdNrbCrvIsValidFailed;
  }
  JsNurbCurv* sub = nullptr;
  if (ExtractSubCurve(crv, crv->kv.t0, crv->kv.t1, &sub) != 0 || !sub) {
    const double len = JkCrvArcLenTot(crv);
    if (!(len >= 0.0)) return 0;
    return len >= tol ? 1 : 0;
  }
  double box[6];
  CpBox(sub->cps, sub->ncp, sub->stride, sub->rational, box);
  JkCrvFree(&sub);
  const double dx = box[1] - box[0], dy = box[3] - box[2], dz = box[5] - box[4];
  return dx * dx + dy * dy + dz * dz > 2.0 * tol * tol ? 1 : 0;
}

int CdNrbTo2D(JsNurbCurv* crv) {
  if (!crv) return DbErrLog(kDbErrNullArg, "CdNrbTo2D");
  if (crv->stride - crv->rational != 3) return 0;
  JsNurbCurv flat{};
  if (Convert3Dto2D(crv, &flat) != 0) return 1;
  JkCrvPurge(crv);
  *crv = flat;
  return 0;
}

int CdObjEndParam(JsObjHandle* h, double* start, double* end) {
  if (!start || !end) return DbErrLog(kDbErrNullArg, "CdObjEndParam");
  *start = 0.0;
  *end = 1.0;
  JsGeomEnt g{};
  if (CdNrbGet(h, 1, 0, 0, &g) != 0) return -1;
  int st = -1;
  if (IsCurve(g.kind) && g.crv) {
    *start = g.crv->kv.t0;
    *end = g.crv->kv.t1;
    st = 0;
  }
  if (g.kind != JK_ENT_END) ReleaseAll(h, &g);
  return st;
}

namespace {

constexpr int kErrNoGeom = 3;

void Negate(JsPoint* p) { *p = JsPoint{-p->x, -p->y, -p->z}; }

// The surface of a face for a traversal test; null (and the status in *st)
// when the object is no face or has none.
JsNurbSurf* FaceSurface(JsObjHandle* h, JsGeomEnt* g, int* st) {
  *st = 0;
  if (!h || OmUpdHandle(h) != 0 || !h->obj || h->obj->classId != kCdClsFace) return nullptr;
  *st = CdNrbGet(h, 1, 0, 0, g);
  return *st == 0 && IsSurface(g->kind) ? g->srf : nullptr;
}

void SetFlag(JsObjMsg* msg) {
  if (msg && msg->arg3) *reinterpret_cast<int*>(msg->arg3) = 1;
}

}  // namespace

int CdNrbDir(JsObjHandle* h, int which, const double* parameters, int reverse, JsPoint* point, JsPoint* direction) {
  if (!parameters || !point || !direction) return DbErrLog(kDbErrNullArg, "CdNrbDir");
  JsGeomEnt g{};
  if (CdNrbGet(h, 1, 0, 0, &g) != 0) return 1;
  if (!g.blk && !g.srf) {
    CdErrInt(kErrNoGeom, h ? h->idx : -1);
    return 1;
  }
  int st = 0;
  try {
    if (IsCurve(g.kind) && g.crv) {
      JsEvalCurv ev{};
      st = JkNrbEvalGeom(&g, parameters, 1, &ev);
      if (st == 0) {
        *point = ev.pnt;
        JsPoint t = ev.deriv[0];
        JkV3Normalize(&t);
        *direction = which == 2 ? JsPoint{-t.y, t.x, t.z} : t;
      }
    } else if (IsSurface(g.kind) && g.srf) {
      JsEvalSurf ev{};
      st = JkNrbEvalGeom(&g, parameters, 1, &ev);
      if (st == 0) {
        *point = ev.pnt;
        if (which == 1)
          *direction = ev.su;
        else if (which == 2)
          *direction = ev.sv;
        else {
          *direction = ev.norm;
          if (g.srf->dir == 0 && JgFtrVersion >= 1200) Negate(direction);
        }
        JkV3Normalize(direction);
      }
    } else {
      ReleaseAll(h, &g);
      return 0;
    }
    if (st == 0 && reverse) Negate(direction);
  } catch (...) {
    st = DbErrCaught("CdNrbDir");
  }
  ReleaseAll(h, &g);
  return st;
}

int CdSrfPntFrame(const JsNurbSurf* srf, JsMat3* frame) {
  if (!srf || !frame) return DbErrLog(kDbErrNullArg, "CdSrfPntFrame");
  const bool middle = JgFtrVersion >= 1900;
  const double u = middle ? 0.5 * (srf->uk.t0 + srf->uk.t1) : srf->uk.t0;
  const double v = middle ? 0.5 * (srf->vk.t0 + srf->vk.t1) : srf->vk.t0;
  JsEvalSurf ev{};
  if (JkSrfEvalGeom(srf, u, v, 1, &ev) != 0) return 1;
  double m4[16];
  if (JkPtDir2Frame(&ev.pnt, &ev.norm, &ev.su, m4) != 0 || JkMatrixToMat3(m4, frame) != 0) return 1;
  bool ident = true;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(frame->m[i][i] - 1.0) > 1e-12 || std::fabs(frame->m[i][3]) > 1e-12) ident = false;
  frame->ident = ident ? 1 : 0;
  return 0;
}

int CdObjIsCylFc(JsObjHandle* h, JsObjMsg* msg) {
  JsGeomEnt g{};
  int st = 0;
  if (const JsNurbSurf* srf = FaceSurface(h, &g, &st)) {
    if (JkSrfIsCyl(srf, JgTolPoint)) SetFlag(msg);
  }
  ReleaseAll(h, &g);
  return st;
}

int CdFiltObjArcMidRadius(JsObjHandle* h, int which, JsObjMsg* msg) {
  JsGeomEnt g{};
  int st = 0;
  if (const JsNurbSurf* srf = FaceSurface(h, &g, &st)) {
    double k1 = 0.0, k2 = 0.0, k3 = 0.0;
    st = EvalRadCrvKappa(srf, &k1, &k2, &k3);
    if (st == 0 && (which == 0 ? k2 > 0.0 : k1 < 0.0)) SetFlag(msg);
  }
  ReleaseAll(h, &g);
  return st;
}
