// Searches of a table by geometry: the edge carrying a curve, the cones
// and cylinders about a centre line. Every curve and surface fetched is a copy
// released on every path.
#include "repair/ShlGeomSrch.h"

#include <cmath>

#include "edit/TaperCylCk.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCrvOnCrv.h"
#include "geom/GeomPoint.h"
#include "geom/GeomRecog.h"
#include "query/EntLists.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

constexpr int kCrvOnCrvSamples = 20;

// The face's surface is a cone about the line a b within tol.
int ConeOnLine(double tol, const JsNurbSurf* srf, const JsPoint& a, const JsPoint& b, bool* on) {
  *on = false;
  bool cone = srf->kind == JK_SRF_CONE || srf->kind == JK_SRF_CONE_31;
  if (!cone) {
    int kind = kJkTaperCylNone;
    if (JkTaperCylCk(tol, srf, &kind, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) != 0) return 0;
    cone = kind == kJkTaperCylTapered;
  }
  if (!cone) return 0;
  double r1 = 0, r2 = 0;
  JsPoint a0{}, a1{};
  int curved = 0;
  if (ConeGeom(srf, 0, &r1, &r2, &a0, &a1, &curved) != 0) return 0;
  *on = JkDistPntLin(&a0, &a, &b) <= tol && JkDistPntLin(&a1, &a, &b) <= tol;
  return 0;
}

// The face's surface is a cylinder of the radius about the line a b, both
// within tol. A surface not recognised as a cylinder is passed over; one
// whose radius and axis cannot be read ends the search with that status.
int CylOnLine(double tol, double radius, const JsNurbSurf* srf, const JsPoint& a, const JsPoint& b, bool* on) {
  *on = false;
  bool cyl = srf->kind == JK_SRF_CYLINDER || srf->kind == JK_SRF_CYLINDER_29 || srf->kind == JK_SRF_CYLINDER_30;
  if (!cyl) {
    int kind = kJkTaperCylNone;
    if (JkTaperCylCk(tol, srf, &kind, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) != 0) return 0;
    cyl = kind == kJkTaperCylPlain;
  }
  if (!cyl) return 0;
  double r = 0;
  JsPoint a0{}, a1{};
  int curved = 0;
  if (int st = CylinderGeom(srf, 1, &r, &a0, &a1, &curved)) return st;
  *on = std::fabs(r - radius) <= tol && JkDistPntLin(&a0, &a, &b) <= tol && JkDistPntLin(&a1, &a, &b) <= tol;
  return 0;
}

}  // namespace

int ShlInqCrvOnEdg(double tol, JsApplTopTable* tt, int shell, JsNurbCurv* crv, int* edge, int* how, double* t0,
                   double* t1) {
  const char* op = "ShlInqCrvOnEdg";
  if (edge) *edge = -1;
  if (how) *how = 0;
  if (t0) *t0 = 0;
  if (t1) *t1 = 0;
  if (!tt || !crv || !edge || !how || !t0 || !t1) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsListObj* edges = nullptr;
  JsNurbCurv* ec = nullptr;
  auto done = [&](int st) {
    JkCrvFree(&ec);
    JkListDel(&edges);
    return st;
  };
  try {
    JsShell* shl = nullptr;
    if (JkFaceGet(tt, shell, -1, &shl, nullptr) != 0) return 1;
    if (shl->mod == JK_TT_DELETED) return 0;
    if (JkShlGetEdges(tt, shell, JK_SHL_EDGES_ALL, &edges) != 0) return done(1);
    for (int i = 0; i < JkTtCount(edges); ++i) {
      int e = -1;
      if (JkListGet(edges, i, &e) != 0 || JkEdgGetCrv(tt, e, &ec) != 0 || !ec) return done(1);
      int h = 0;
      double a = 0, b = 0;
      if (CrvIsOnCrv3d(tol, crv, ec, kCrvOnCrvSamples, &h, &a, &b) != 0) {
        *edge = e;
        *how = h;
        *t0 = a;
        *t1 = b;
        return done(0);
      }
      JkCrvFree(&ec);
    }
    return done(0);
  } catch (...) {
    return done(TopoErrCaught(op));
  }
}

namespace {

// The list of the {shell, face} of every live face of a live shell whose box
// the line org + s dir meets grown by grow, whose surface `on` accepts. A
// failing `on` ends the search with its status; nothing is handed out then.
template <class On>
int FacesOnLine(const char* op, JsApplTopTable* tt, const JsPoint* org, const JsPoint* dir, double grow,
                JsListObj** faces, On on) {
  if (faces) *faces = nullptr;
  if (!tt || JkTtCount(tt->tbl_shell) == 0) return 0;
  if (!faces || !org || !dir) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsListObj* list = nullptr;
  JsNurbSurf* srf = nullptr;
  auto fail = [&](int st) {
    JkSrfFree(&srf);
    JkListDel(&list);
    return st;
  };
  try {
    if (JkListMk(2, sizeof(JsXRef2), 10, 10, 0, &list) != 0) return 1;
    const JsPoint q{org->x + dir->x, org->y + dir->y, org->z + dir->z};
    const double p[3] = {org->x, org->y, org->z}, d[3] = {dir->x, dir->y, dir->z};
    for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
      JsShell* shl = nullptr;
      if (JkTtGetPtr(tt->tbl_shell, s, &shl) != 0) return fail(1);
      if (shl->mod == JK_TT_DELETED || JkTtCount(shl->list_face) == 0) continue;
      if (!JkBndBoxLnIsect(3, shl->box, p, d, grow, nullptr, nullptr)) continue;
      for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
        JsFace* fc = nullptr;
        if (JkTtGetPtr(shl->list_face, f, &fc) != 0) return fail(1);
        if (fc->mod == JK_TT_DELETED) continue;
        if (JkFaceGetSrf(tt, f, s, &srf) != 0 || !srf) return fail(1);
        bool accept = false;
        if (int st = on(srf, *org, q, &accept)) return fail(st);
        JkSrfFree(&srf);
        const JsXRef2 ref{s, f};
        if (accept && JkListSet(list, list->count, &ref) != 0) return fail(1);
        // The shell list stays put, but a face fetch may load geometry.
        if (JkTtGetPtr(tt->tbl_shell, s, &shl) != 0) return fail(1);
      }
    }
    *faces = list;
    return 0;
  } catch (...) {
    return fail(TopoErrCaught(op));
  }
}

}  // namespace

int JkCntrLnGtCon(double tol, JsApplTopTable* tt, const JsPoint* org, const JsPoint* dir, JsListObj** faces) {
  return FacesOnLine("JkCntrLnGtCon", tt, org, dir, tol, faces,
                     [tol](const JsNurbSurf* srf, const JsPoint& a, const JsPoint& b, bool* on) {
                       return ConeOnLine(tol, srf, a, b, on);
                     });
}

int JkCntrLnGtCyl(double tol, JsApplTopTable* tt, double radius, const JsPoint* org, const JsPoint* dir, int /*unused*/,
                  JsListObj** faces) {
  return FacesOnLine("JkCntrLnGtCyl", tt, org, dir, radius, faces,
                     [tol, radius](const JsNurbSurf* srf, const JsPoint& a, const JsPoint& b, bool* on) {
                       return CylOnLine(tol, radius, srf, a, b, on);
                     });
}
