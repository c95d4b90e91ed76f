// An edge's 3D curve computed from a coedge's parameter-space curve through
// its face's surface, and the test that the edge's curve agrees with its
// first coedge on a primitive face.
#include <algorithm>
#include <cmath>
#include <vector>

#include "access/CdErr.h"
#include "access/CdNrb.h"
#include "access/CdObjVar.h"
#include "curve/CdNcurv.h"
#include "entity/CdVertex.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomLength.h"
#include "geom/GeomProject.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "om/OmObj.h"
#include "part/CdEdge.h"
#include "part/CdEdgeInt.h"
#include "part/CdEdgeQuery.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdLoopInt.h"
#include "part/CdPedge.h"

using namespace Halvern::Tarvo::Db::Topo;
using namespace Halvern::Tarvo::Db::EdgeQ;
using Halvern::Tarvo::Db::FaceEdge::ClassOfIdx;
using Halvern::Tarvo::Db::FaceEdge::ObjGeom;

namespace {

using R = JsCdEdge;
constexpr uint8_t kFlagNoCompute = 4;  // object-manager flag 4: the curve is not computed
constexpr uint8_t kFlagBackup = 1;     // object-manager flag 1: backup flags travel with the curve
constexpr uint8_t kFlagFrozen = 2;     // object-manager flag 2
constexpr int kVersionChoice = 2110;   // from: the coedge on a primitive face is preferred
constexpr double kShortSpan = 1e-9;
constexpr double kWiden = 2e-9;
constexpr double kReportDomain = 1e-8;
constexpr double kMinDomain = 1e-8;
constexpr double kMinRange = 1e-7;
constexpr double kMinRelRange = 1e-4;
constexpr int kFewCps = 7;
constexpr double kProbe = 0.5768;
constexpr int kVarCrvDep = 369;  // a curve object's dependency word (int16): 1 made from its coedge

// The classes of curve objects an edge may name as its 3D curve.
bool IsCurveClass(int cls) {
  switch (cls) {
    case kCdClsNurbCurve:
    case kCdClsLine3:
    case kCdClsLine3F:
    case kCdClsPline:
    case kCdClsCircle3:
    case kCdClsArc3:
    case kCdClsIcurv: return true;
    default: return false;
  }
}

// An owned curve freed at scope end.
struct OwnedCrv {
  JsNurbCurv* c = nullptr;
  ~OwnedCrv() { JkCrvFree(&c); }
  void reset(JsNurbCurv* n) {
    JkCrvFree(&c);
    c = n;
  }
  JsNurbCurv* release() {
    JsNurbCurv* r = c;
    c = nullptr;
    return r;
  }
};

double FaceTol(const JsCdFace& f) { return f.tol < 1e-12 ? JgTolPoint : f.tol; }

// The face's primitive code: 0 for a free-form surface or none, else the
// surface kind counted from 1; -1 when a surface object is named but cannot
// be read (the choice is not made on a guess).
int FacePrim(int face) {
  JsCdFace f{};
  if (!FaceRec(face, &f)) return 0;
  ObjGeom g(f.idx_geom);
  if (!g.srf()) return f.idx_geom >= 1 && ClassOfIdx(f.idx_geom) == kCdClsNurbSurf ? -1 : 0;
  if (g.srf()->kind == JK_SRF_FREE) return 0;
  return g.srf()->kind + 1;
}

// The 3D curve of a coedge through its face's surface at the face
// tolerance; widen moves the start of a 2D curve spanning less than 1e-9.
// Null when any piece is missing.
JsNurbCurv* MapCoedge(int pedge, int face, bool widen, double* tolOut) {
  JsObjHandle p{pedge, nullptr, 0};
  OwnedCrv uv;
  if (CdPedgeGetNrb2(&p, &uv.c) != 0 || !uv.c) return nullptr;
  JsCdFace f{};
  if (!FaceRec(face, &f)) return nullptr;
  ObjGeom s(f.idx_geom);
  if (!s.srf()) return nullptr;
  if (widen && uv.c->kv.t1 - uv.c->kv.t0 < kShortSpan) uv.c->kv.t0 = uv.c->kv.t1 - kWiden;
  *tolOut = FaceTol(f);
  JsNurbCurv* out = nullptr;
  if (JkCrvUVtoNrb(s.srf(), uv.c, *tolOut, &out) != 0) {
    JkCrvFree(&out);
    return nullptr;
  }
  return out;
}

// Steps 3 to 7 of the computation: the curve over the edge's domain, ready
// to be stored; null when it cannot be made.
JsNurbCurv* Compute(const R& r, std::vector<int> pedges, double domain[2]) {
  std::vector<int> faces;
  for (int p : pedges) faces.push_back(PedgeFace(p, false));
  if (pedges.size() == 2 && faces[0] >= 1 && faces[1] >= 1 && JgFtrVersion >= kVersionChoice) {
    const int a = FacePrim(faces[0]), b = FacePrim(faces[1]);
    if (a < 0 || b < 0) return nullptr;
    bool swap = false;
    if (a == 0 && b != 0) {
      swap = true;
    } else if (a == b) {
      const int na = CdPedgeNumCp(pedges[0]), nb = CdPedgeNumCp(pedges[1]);
      swap = na >= 3 && nb < 3 && nb >= 1;
    }
    if (swap) {
      std::swap(pedges[0], pedges[1]);
      std::swap(faces[0], faces[1]);
    }
  }
  double tol = JgTolPoint;
  OwnedCrv c;
  c.reset(MapCoedge(pedges[0], faces[0], false, &tol));
  if (!c.c && pedges.size() >= 2) c.reset(MapCoedge(pedges[1], faces[1], true, &tol));
  if (!c.c) return nullptr;
  const int d = c.c->kv.degree, k = c.c->kv.nknots;
  if (d >= 0 && k - d - 1 > d && c.c->kv.knots) {
    const double lo = c.c->kv.knots[d], hi = c.c->kv.knots[k - d - 1];
    if (c.c->kv.t0 > lo + kShortSpan || c.c->kv.t1 < hi - kShortSpan) {
      JsNurbCurv* sub = nullptr;
      if (ExtractSubCurve(c.c, c.c->kv.t0, c.c->kv.t1, &sub) != 0 || !sub) return nullptr;
      c.reset(sub);
    }
  }
  domain[0] = r.domain[0];
  domain[1] = r.domain[1];
  if (domain[1] - domain[0] < kShortSpan) domain[0] = domain[1] - kWiden;
  if (ReparmCurve01(c.c, domain[0], domain[1]) != 0 || JkKntRepair(c.c) != 0) return nullptr;
  if (BaseCrvIsClosed(c.c, tol) < 0) return nullptr;
  return c.release();
}

}  // namespace

int CdEdgeCalculate(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdEdgeCalculate");
  try {
    const R* e = Quiet<R>(h, kCdEdgeClass);
    if (!e || (h->obj->flags & kFlagNoCompute) != 0 || e->geom < 1) return 0;
    const R r = *e;
    JsObjHandle g{r.geom, nullptr, 0};
    int geom = r.geom;
    const int cls = OmUpdHandle(&g) == 0 && g.obj ? g.obj->classId : -1;
    if (cls < 0) geom = -1;
    if (IsCurveClass(cls)) return 0;
    std::vector<int> list;
    if (LiveCoedges(r, &list) != 0) return 1;
    if (list.empty()) return 0;
    if (list.size() > 2) list.resize(2);
    double domain[2] = {r.domain[0], r.domain[1]};
    OwnedCrv made;
    made.c = Compute(r, list, domain);
    int st = made.c ? 0 : 1;
    int obj = -1;
    if (st == 0 && CdNcurvCreate(made.c, nullptr, &obj) != 0) st = 1;
    const int16_t dependent = 1;
    if (st == 0 && CdObjVarSetIdx(obj, kVarCrvDep, &dependent) != 0) {
      OmDocObjDelIdx(JgOm, Bin(), obj);
      st = 1;
    }
    if (st == 0) {
      JsObjHandle n{obj, nullptr, 0};
      if (geom < 1) {
        R* w = Touch<R>(h);
        if (!w) {
          OmDocObjDelIdx(JgOm, Bin(), obj);
          st = 1;
        } else {
          w->geom = obj;
        }
      } else {
        // The edge is marked before its curve object is replaced in place.
        JsObjHandle old{geom, nullptr, 0};
        if (!Touch<R>(h)) {
          OmDocObjDelIdx(JgOm, Bin(), obj);
          st = 1;
        } else if (OmObjReplace(&old, &n, 0, 0, 0) != 0) {
          OmDocObjDelIdx(JgOm, Bin(), obj);
          st = 1;
        } else {
          obj = geom;
        }
      }
    }
    if (st == 0) {
      R* w = Touch<R>(h);
      if (!w) return 1;
      w->tol = -1.0;
      w->domain[0] = made.c->kv.t0;
      w->domain[1] = made.c->kv.t1;
      JsObjHandle n{obj, nullptr, 0};
      if ((h->obj->flags & kFlagBackup) != 0 && OmUpdHandle(&n) == 0 && n.obj) n.obj->flags |= kFlagBackup;
      return 0;
    }
    if (r.domain[1] - r.domain[0] > kReportDomain) CdErrInt(kDbErrEdgeNoCurve, h->idx);
    return 1;
  } catch (...) {
    return DbErrCaught("CdEdgeCalculate");
  }
}

namespace {

double Dist(const JsPoint& a, const double b[3]) {
  const double dx = a.x - b[0], dy = a.y - b[1], dz = a.z - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The point of a coedge's 2D curve at parameter t on the face's surface.
bool OnFace(const JsNurbCurv* uv, const JsNurbSurf* srf, double t, JsPoint* p) {
  JsEvalCurv c{};
  JsEvalSurf s{};
  if (JkCrvEvalGeom(uv, t, 0, 0, &c) != 0 || JkSrfEvalGeom(srf, c.pnt.x, c.pnt.y, 0, &s) != 0) return false;
  *p = s.pnt;
  return true;
}

int Matches(JsObjHandle* h, const R& r) {
  if ((r.type != 0 && r.type != 1) || (h->obj->flags & (kFlagFrozen | kFlagNoCompute)) != 0) return 0;
  JsObjHandle gh{r.geom, nullptr, 0};
  if (r.geom < 1 || OmUpdHandle(&gh) != 0 || !gh.obj || gh.obj->classId != kCdClsNurbCurve ||
      (gh.obj->flags & kFlagFrozen) != 0) {
    return 0;
  }
  if (r.domain[1] - r.domain[0] < kMinDomain) return 0;
  int16_t dep = 0;
  if (CdObjVarGetIdx(r.geom, kVarCrvDep, &dep) != 0 || dep != 1) return 0;
  std::vector<int> live;
  if (LiveCoedges(r, &live) != 0 || live.empty()) return 0;
  const int face = PedgeFace(live[0], false);
  if (FacePrim(face) <= 0 || (live.size() >= 2 && FacePrim(PedgeFace(live[1], false)) <= 0)) return 0;
  JsCdFace f{};
  if (!FaceRec(face, &f)) return 0;
  const double tol = FaceTol(f);
  ObjGeom g(r.geom);
  const JsNurbCurv* c = g.crv();
  if (!c) return 0;
  const double t0 = c->kv.t0, t1 = c->kv.t1;
  if (t1 < t0 + kMinRange || (t1 - t0) / std::max(std::fabs(t0), std::fabs(t1)) < kMinRelRange) return 0;
  if (c->ncp < kFewCps && JkCrvArcLenTot(c) < std::max(tol, JgTolPoint)) return 0;
  const bool closed = c->kv.closed != 0;
  double v0[3], v1[3];
  CdVertexPnt(r.vertex[0], v0);
  CdVertexPnt(r.vertex[1], v1);
  JsEvalCurv a{}, b{};
  if (JkCrvEvalGeom(c, t0, 0, 0, &a) != 0 || JkCrvEvalGeom(c, t1, 0, 0, &b) != 0) return 0;
  if (Dist(a.pnt, v0) > tol || (!closed && Dist(b.pnt, v1) > tol)) return 0;
  JsObjHandle ph{live[0], nullptr, 0};
  OwnedCrv uv;
  ObjGeom s(f.idx_geom);
  if (CdPedgeGetNrb2(&ph, &uv.c) != 0 || !uv.c || !s.srf()) return 0;
  JsPoint p{};
  if (!OnFace(uv.c, s.srf(), uv.c->kv.t0, &p) || Dist(p, v0) > tol) return 0;
  if (!closed && (!OnFace(uv.c, s.srf(), uv.c->kv.t1, &p) || Dist(p, v1) > tol)) return 0;
  if (!OnFace(uv.c, s.srf(), uv.c->kv.t0 + kProbe * (uv.c->kv.t1 - uv.c->kv.t0), &p)) return 0;
  JsGeomEnt ent{};
  ent.kind = JK_ENT_CURVE;
  ent.crv = const_cast<JsNurbCurv*>(c);
  double t = 0.0, d = 0.0;
  JsPoint foot{};
  if (JkPntProjCurv(&p, &ent, t0 + kProbe * (t1 - t0), tol, &t, &foot) == 0) {
    const double fp[3] = {foot.x, foot.y, foot.z};
    d = Dist(p, fp);
  } else if (DistPntCrv(&p, c, &t, &foot, &d) != 0) {
    return 0;
  }
  return d <= tol ? 1 : 0;
}

}  // namespace

int CdEdgeCrvMatchesPedge(JsObjHandle* h, int* same) {
  if (!h || !same) return DbErrLog(kDbErrNullArg, "CdEdgeCrvMatchesPedge");
  *same = 0;
  try {
    const R* e = Err<R>(h, kCdEdgeClass);
    if (!e) return 1;
    const R r = *e;
    *same = Matches(h, r);
    return 0;
  } catch (...) {
    return DbErrCaught("CdEdgeCrvMatchesPedge");
  }
}
