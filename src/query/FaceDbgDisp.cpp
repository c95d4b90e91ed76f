// The debug display of faces and edges: edges and pre-edge strokes towards
// the face, handed to the geometry layer's debug-drawing hooks in a line
// colour and width of their own that are put back on every path.
#include "query/FaceDbgDisp.h"

#include <cmath>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "query/EntAcc.h"
#include "query/GeomLoad.h"
#include "query/IdxListItr.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"

namespace {

constexpr int kEdgeColour = 15;
constexpr double kStrokeWidth = 3.0;
constexpr double kEdgeWidth = 3.0;
constexpr double kStrokeLength = 1.0;
// The line kind of the curve maker: a degree-1 curve through two points.
constexpr int kLineCurve = 1;

bool HooksInstalled() { return JkDbGetLineCol && JkDbGetLineWdth && JkDbSetLineCol && JkDbSetLineWdth && JkDbCrvDisp; }

// A colour number the colour hook can take.
bool IsColour(int colour) { return colour >= 0 && colour <= 255; }

// The host's line colour and width when a drawing starts, put back (width,
// then colour) when it ends, however it ends.
class PenKeep {
 public:
  PenKeep() : colour_(JkDbGetLineCol()), width_(JkDbGetLineWdth()) {}
  ~PenKeep() {
    JkDbSetLineWdth(width_);
    // A colour the getter answers that the setter cannot take cannot be put
    // back.
    if (IsColour(colour_)) JkDbSetLineCol(static_cast<unsigned char>(colour_));
  }
  PenKeep(const PenKeep&) = delete;
  PenKeep& operator=(const PenKeep&) = delete;

 private:
  int colour_;
  double width_;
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

// The host draws what it is handed; its answer is its own business (a
// drawing it cannot make does not make the face's geometry wrong).
void Show(const JsNurbCurv* crv) { JkDbCrvDisp(crv); }

int DrawEdge(JsApplTopTable* tt, int edge) {
  CrvOwner crv;
  if (int st = JkEdgGetCrv(tt, edge, &crv.c)) return st;
  Show(crv.c);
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
  const double from[3] = {p.x, p.y, p.z};
  const double to[3] = {p.x + side.x * s, p.y + side.y * s, p.z + side.z * s};
  CrvOwner stroke;
  if (int st = JkNrbMkCrv(kLineCurve, 3, from, to, JgTolPoint, &stroke.c)) return st;
  Show(stroke.c);
  return 0;
}

int DrawFace(JsApplTopTable* tt, int shell, int face, int colour) {
  PenKeep pen;
  if (int st = JkDbSetLineCol(kEdgeColour)) return st;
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
  if (int st = JkDbSetLineWdth(kStrokeWidth)) return st;
  if (IsColour(colour)) {
    if (int st = JkDbSetLineCol(static_cast<unsigned char>(colour))) return st;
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
  if (!HooksInstalled()) return TopoErrLog(TOPO_ERR_NO_HOOK, "JkGrDbFace: debug-drawing hooks");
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

namespace {

int DrawOneEdge(JsApplTopTable* tt, int edge, int colour) {
  PenKeep pen;
  if (int st = JkDbSetLineWdth(kEdgeWidth)) return st;
  if (int st = JkDbSetLineCol(static_cast<unsigned char>(colour))) return st;
  return DrawEdge(tt, edge);
}

}  // namespace

int JkGrDbEdge(JsApplTopTable* tt, int edge, int colour) {
  if (!tt || !IsColour(colour)) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkGrDbEdge");
  if (edge < 0) return 0;
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
  if (e->mod == JK_TT_DELETED) return 0;
  if (!HooksInstalled()) return TopoErrLog(TOPO_ERR_NO_HOOK, "JkGrDbEdge: debug-drawing hooks");
  try {
    return DrawOneEdge(tt, edge, colour);
  } catch (...) {
    return TopoErrCaught("JkGrDbEdge");
  }
}

int JkGrDbEdgeArray(JsApplTopTable* tt, int count, const int* edges, int colour) {
  if (count < 1) return 0;
  if (!edges) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkGrDbEdgeArray");
  for (int i = 0; i < count; ++i) {
    if (int st = JkGrDbEdge(tt, edges[i], colour)) return st;
  }
  return 0;
}

int JkGrDbEdgeList(JsApplTopTable* tt, JsListObj* edges, JsTtfFilter* filter, int colour) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkGrDbEdgeList");
  try {
    JsListItr itr{};
    if (int st = JkListItrInit2(edges, 0, &itr)) return st;
    int st = 0, index = -1;
    JsEdge* rec = nullptr;
    while ((st = JkEdgIdxListItr(tt, &itr, filter, &index, &rec)) == 0) {
      if (int d = JkGrDbEdge(tt, index, colour)) return d;
    }
    return st > 0 ? 1 : 0;
  } catch (...) {
    return TopoErrCaught("JkGrDbEdgeList");
  }
}
