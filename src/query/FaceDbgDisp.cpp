// The debug display of faces: edges as polylines, pre-edge strokes towards
// the face, drawn in a pen of their own that is put back on every path.
#include "query/FaceDbgDisp.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "disp/DispPen.h"
#include "disp/DispPubVars.h"
#include "disp/DispText.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomLength.h"
#include "query/EntAcc.h"
#include "query/GeomLoad.h"
#include "query/IdxListItr.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"

namespace {

constexpr int kEdgeColour = 15;
constexpr double kStrokeWidth = 3.0;
constexpr double kStrokeLength = 1.0;
// How closely an edge's polyline follows its curve (model units).
constexpr double kEdgeTol = 0.01;

// The pen in force when a drawing starts, put back when it ends.
class PenKeep {
 public:
  PenKeep() { ok_ = diGetLineAttr(&saved_) == 0; }
  ~PenKeep() {
    if (ok_) diSetLineAttr(&saved_);
  }
  PenKeep(const PenKeep&) = delete;
  PenKeep& operator=(const PenKeep&) = delete;

 private:
  DiWireAttr saved_{};
  bool ok_ = false;
};

struct ListOwner {
  JsListObj* l = nullptr;
  ~ListOwner() {
    if (l) JkListDel(&l);
  }
};

struct CrvOwner {
  JsNurbCurv* c = nullptr;
  ~CrvOwner() {
    if (c) JkCrvFree(&c);
  }
};

struct SrfOwner {
  JsNurbSurf* s = nullptr;
  ~SrfOwner() {
    if (s) JkSrfFree(&s);
  }
};

// The edge's curve as a polyline through the display's polyline entry.
int DrawEdge(JsApplTopTable* tt, int edge) {
  CrvOwner crv;
  if (int st = JkEdgGetCrv(tt, edge, &crv.c)) return st;
  int dim = 0, n = 0;
  double* pts = nullptr;
  if (int st = JkCrvAproxPoly(kEdgeTol, crv.c, &dim, &n, &pts)) return st;
  std::vector<double> xyz(3 * static_cast<size_t>(n), 0.0);
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < dim && k < 3; ++k) xyz[3 * i + k] = pts[static_cast<size_t>(i) * dim + k];
  JkMemFree(&pts);
  DiPlineRec rec{};
  rec.flag = 0;
  rec.precision = 2;
  rec.count = n;
  for (int k = 0; k < 3; ++k) {
    rec.boxMin[k] = 1e20f;
    rec.boxMax[k] = -1e20f;
  }
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) {
      const float v = static_cast<float>(xyz[3 * i + k]);
      rec.boxMin[k] = std::min(rec.boxMin[k], v);
      rec.boxMax[k] = std::max(rec.boxMax[k], v);
    }
  rec.points = xyz.data();
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv || !pv->fn.polyline) return TopoErrLog(TOPO_ERR_NO_HOOK, "JkGrDbFace: polyline");
  // A drawing entry answers non-zero only for a pick hit: not a failure.
  pv->fn.polyline(0, &rec);
  return 0;
}

// The stroke of the pre-edge {loop, pre-edge} on the face's surface.
int DrawStroke(JsApplTopTable* tt, const JsNurbSurf* srf, const JsXRef2& pe) {
  CrvOwner uv;
  if (int st = JkPEdgGetCrv2d(tt, pe.b, pe.a, &uv.c)) return st;
  const double t = (uv.c->kv.t0 + uv.c->kv.t1) * 0.5;
  JsEvalCurv at{};
  if (int st = JkCrvEvalGeom(uv.c, t, 0, 1, &at)) return st;
  JsGeomEnt ent{};
  ent.kind = JK_ENT_UVCURVE;
  ent.crv = uv.c;
  ent.srf = const_cast<JsNurbSurf*>(srf);
  ent.ref = nullptr;
  ent.id = -1;
  ent.id2 = -1;
  JsEvalCurv on{};
  if (int st = JkNrbEvalGeom(&ent, &t, 1, &on)) return st;
  int dir = 1;
  if (int st = JkPEdgGetLpDir(tt, pe.b, pe.a, &dir)) return st;
  JsPoint tan = on.deriv[0];
  if (dir == -1) tan = {-tan.x, -tan.y, -tan.z};
  JsEvalSurf es{};
  if (int st = JkSrfEvalGeom(srf, at.pnt.x, at.pnt.y, 1, 0, 0, 1, &es)) return st;
  const JsPoint& n = es.norm;
  const JsPoint side{n.y * tan.z - n.z * tan.y, n.z * tan.x - n.x * tan.z, n.x * tan.y - n.y * tan.x};
  const double len = std::sqrt(side.x * side.x + side.y * side.y + side.z * side.z);
  // Where the normal and the tangent are parallel (or either vanishes) the
  // face has no side to point to.
  if (!(len > 0.0) || !std::isfinite(len)) return 0;
  const double s = kStrokeLength / len;
  const JsPoint& p = on.pnt;
  const float a[3] = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
  const float b[3] = {static_cast<float>(p.x + side.x * s), static_cast<float>(p.y + side.y * s),
                      static_cast<float>(p.z + side.z * s)};
  diDrawLine(a, b);
  return 0;
}

int DrawFace(JsApplTopTable* tt, int shell, int face, int colour) {
  PenKeep pen;
  if (int st = diSetLineColor(kEdgeColour)) return st;
  {
    ListOwner edges;
    if (int st = JkFaceGetEdges(tt, shell, face, &edges.l)) return st;
    for (int i = 0; i < JkTtCount(edges.l); ++i) {
      int32_t e = -1;
      if (int st = JkListGet(edges.l, i, &e)) return st;
      if (int st = DrawEdge(tt, e)) return st;
    }
  }
  SrfOwner srf;
  if (int st = JkFaceGetSrf(tt, face, shell, &srf.s)) return st;
  ListOwner pes;
  if (int st = JkFaceGetPEdgs(tt, shell, face, &pes.l)) return st;
  if (int st = diSetLineWidth(kStrokeWidth)) return st;
  if (colour >= 0 && colour <= 255) {
    if (int st = diSetLineColor(colour)) return st;
  }
  for (int i = 0; i < JkTtCount(pes.l); ++i) {
    JsXRef2 pe{};
    if (int st = JkListGet(pes.l, i, &pe)) return st;
    if (int st = DrawStroke(tt, srf.s, pe)) return st;
  }
  return 0;
}

}  // namespace

int JkGrDbFace(JsApplTopTable* tt, int shell, int face, int colour) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkGrDbFace");
  try {
    return DrawFace(tt, shell, face, colour);
  } catch (...) {
    return TopoErrCaught("JkGrDbFace");
  }
}

int JkGrDbFaceList(JsApplTopTable* tt, JsListObj* faces, JsTtfFilter* filter, int colour) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkGrDbFaceList");
  try {
    JsListItr itr{};
    if (int st = JkListItrInit2(faces, 0, &itr)) return st;
    int st = 0;
    JsXRef2 at{};
    JsShell* shl = nullptr;
    JsFace* fc = nullptr;
    while ((st = JkFcIdxListItr(tt, &itr, filter, &at, &shl, &fc)) == 0) {
      if (!fc) continue;
      if (int d = JkGrDbFace(tt, at.a, at.b, colour)) return d;
    }
    return st > 0 ? 1 : 0;
  } catch (...) {
    return TopoErrCaught("JkGrDbFaceList");
  }
}

int JkGrDbFaceList2(JsApplTopTable* tt, int shell, JsListObj* faces, JsTtfFilter* filter, int colour) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkGrDbFaceList2");
  try {
    JsListItr itr{};
    if (int st = JkListItrInit2(faces, 0, &itr)) return st;
    int st = 0, index = -1;
    JsShell* shl = nullptr;
    JsFace* fc = nullptr;
    while ((st = JkFcIdxListItr2(tt, shell, &itr, filter, &index, &shl, &fc)) == 0) {
      if (int d = JkGrDbFace(tt, shell, index, colour)) return d;
    }
    return st > 0 ? 1 : 0;
  } catch (...) {
    return TopoErrCaught("JkGrDbFaceList2");
  }
}
