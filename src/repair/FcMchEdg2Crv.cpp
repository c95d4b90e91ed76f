// Matching an untrimmed face to new boundary curves: the boundary positions
// of the face in loop order mapped onto its surface's sides, the surface
// rebuilt by the geometry layer, and the changed edges and corners updated.
#include "repair/FcMchEdg2Crv.h"

#include <cmath>
#include <utility>

#include "core/JkList.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomProfile.h"
#include "geom/GeomSrfMchBnd.h"
#include "query/EdgGeomUtil.h"
#include "query/FaceLim.h"
#include "query/GeomSlot.h"
#include "query/LocGeomCnt.h"
#include "sew/ShlSplit.h"
#include "split/FaceUnTrm.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"
#include "table/TtRecFlags.h"

namespace {

constexpr int kSides = 4;

// One boundary position of the face, in loop order.
struct Pos {
  JsXRef2 pe{-1, -1};         // {loop, pre-edge}
  int side = -1;              // the surface side it lies on (SrfMchBnd2Crv's numbering)
  int corner = -1;            // the surface corner it starts at, in loop order
  int vtx = -1;               // the vertex it starts at
  JsPoint at{};               // that vertex's position
  JsNurbCurv* crv = nullptr;  // the new curve, the caller's; null when none
  int edgeKeep = 1;
  int cornerKeep = 1;  // of the corner it starts at
};

// The four released on every way out.
struct Curves {
  JsNurbCurv* c[kSides] = {nullptr, nullptr, nullptr, nullptr};
  ~Curves() {
    for (JsNurbCurv*& x : c) JkCrvFree(&x);
  }
};

int PEdg(JsApplTopTable* tt, const JsXRef2& ref, JsPreEdge** pe, JsEdge** e) {
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, ref.b, pe) != 0) return 1;
  return JkTtGetPtr(tt->tbl_edge, (*pe)->edg_indx, e) != 0 ? 1 : 0;
}

// The vertex a position starts at in loop order, with its point.
int StartVertex(JsApplTopTable* tt, Pos& p) {
  JsPreEdge* pe = nullptr;
  JsEdge* e = nullptr;
  if (PEdg(tt, p.pe, &pe, &e) != 0) return 1;
  p.vtx = e->vertices[pe->edge_dir * pe->loop_dir == -1 ? 1 : 0];
  double c[3];
  if (JkVtxGetCoords(tt, p.vtx, c) != 0) return 1;
  p.at = {c[0], c[1], c[2]};
  return 0;
}

double Gap(const JsPoint& a, const JsPoint& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// The positions of the face's loop: surface sides, corners and whether the
// loop runs counter-clockwise in (u, v). 1 when the loop is not the four
// sides of the untrimmed test, in order.
int Positions(JsApplTopTable* tt, int loop, const JsXRef2* pes, Pos* pos) {
  int n = 0;
  tq::Owned<JsXRef2> refs;
  if (JkLoopGetPEdgs(JK_LPPE_XREFS, tt, loop, &n, reinterpret_cast<void**>(&refs.p)) != 0 || n != kSides) return 1;
  int untrm[kSides];
  for (int k = 0; k < kSides; ++k) {
    untrm[k] = -1;
    for (int s = 0; s < kSides; ++s) {
      if (pes[s].a == refs.p[k].a && pes[s].b == refs.p[k].b) untrm[k] = s;
    }
    if (untrm[k] < 0) return 1;
    pos[k].pe = refs.p[k];
  }
  // The untrimmed test's sides (u min, v min, u max, v max) follow each other
  // counter-clockwise; the matcher's sides start at v min.
  bool ccw = true, cw = true;
  for (int k = 0; k < kSides; ++k) {
    const int next = untrm[(k + 1) % kSides];
    ccw = ccw && next == (untrm[k] + 1) % kSides;
    cw = cw && next == (untrm[k] + 3) % kSides;
  }
  if (!ccw && !cw) return 1;
  for (int k = 0; k < kSides; ++k) {
    pos[k].side = (untrm[k] + 3) % kSides;
    pos[k].corner = ccw ? pos[k].side : (pos[k].side + 1) % kSides;
  }
  return 0;
}

// The position of each given edge (a seam's: the use that keeps the edge
// when its shell is split, its first pre-image); 1 when an edge is not on
// the boundary or given twice, or a curve is missing.
int Place(JsApplTopTable* tt, int n, const int* edges, JsNurbCurv** crvs, Pos* pos) {
  for (int i = 0; i < n; ++i) {
    if (!crvs[i]) return TopoErrLog(TOPO_ERR_BAD_ARG, "UtrFcMchEdg2Crv: a null curve");
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, edges[i], &e) != 0) return 1;
    JsXRef2 first{-1, -1};
    if (JkTtCount(e->list_img) > 0 && JkListGet(e->list_img, 0, &first) != 0) return 1;
    int at = -1;
    for (int k = 0; k < kSides; ++k) {
      JsPreEdge* pe = nullptr;
      JsEdge* pe_e = nullptr;
      if (PEdg(tt, pos[k].pe, &pe, &pe_e) != 0) return 1;
      if (pe->edg_indx != edges[i]) continue;
      if (at < 0 || (pos[k].pe.a == first.a && pos[k].pe.b == first.b)) at = k;
    }
    if (at < 0 || pos[at].crv) return 1;
    pos[at].crv = crvs[i];
  }
  return 0;
}

// Turns a position's curve to run along the loop and clears the keep flags
// its ends call for.
int Orient(JsApplTopTable* tt, double tol, Pos* pos, int k) {
  Pos& p = pos[k];
  JsPreEdge* pe = nullptr;
  JsEdge* e = nullptr;
  if (PEdg(tt, p.pe, &pe, &e) != 0) return 1;
  tq::OwnedCrv ec;
  const JsXRef2 eref{-1, pe->edg_indx};
  if (JkTopTabGetGeom(tt, JK_TTG_EDGE_CRV, &eref, nullptr, reinterpret_cast<void**>(&ec.p)) != 0 || !ec.p) return 1;
  JsEvalCurv a{}, b{};
  if (JkCrvEvalGeom(p.crv, 0.5 * (p.crv->kv.t0 + p.crv->kv.t1), 1, 0, &a) != 0) return 1;
  if (JkCrvEvalGeom(ec.p, 0.5 * (e->interval[0] + e->interval[1]), 1, 0, &b) != 0) return 1;
  const double d = a.deriv[0].x * b.deriv[0].x + a.deriv[0].y * b.deriv[0].y + a.deriv[0].z * b.deriv[0].z;
  const int sense = pe->edge_dir * pe->loop_dir;
  if ((sense == -1 && d > 0) || (sense == 1 && d <= 0)) {
    if (JkCrvRvrsDir(p.crv) != 0) return 1;
  }
  JsPoint s{}, en{};
  if (JkCrvEvalPnt(p.crv, p.crv->kv.t0, &s) != 0 || JkCrvEvalPnt(p.crv, p.crv->kv.t1, &en) != 0) return 1;
  p.edgeKeep = 0;
  if (Gap(s, p.at) > tol) {
    p.cornerKeep = 0;
    pos[(k + kSides - 1) % kSides].edgeKeep = 0;
  }
  if (Gap(en, pos[(k + 1) % kSides].at) > tol) {
    pos[(k + 1) % kSides].cornerKeep = 0;
    pos[(k + 1) % kSides].edgeKeep = 0;
  }
  return 0;
}

// Neighbouring curves must meet within tol.
bool CurvesMeet(double tol, const Pos* pos) {
  for (int k = 0; k < kSides; ++k) {
    const Pos &a = pos[k], &b = pos[(k + 1) % kSides];
    if (!a.crv || !b.crv) continue;
    JsPoint e{}, s{};
    if (JkCrvEvalPnt(a.crv, a.crv->kv.t1, &e) != 0 || JkCrvEvalPnt(b.crv, b.crv->kv.t0, &s) != 0) return false;
    if (Gap(e, s) > tol) return false;
  }
  return true;
}

// The geometry records of a match, entered before anything points at them:
// released again (DELETED) unless committed.
struct Entered {
  JsApplTopTable* tt;
  int surf = -1;
  int crv[kSides] = {-1, -1, -1, -1};  // by loop position
  bool committed = false;
  ~Entered() {
    if (committed) return;
    (void)JkLocGeomRelease(surf, tt);
    for (int c : crv) (void)JkLocGeomRelease(c, tt);
  }
};

// Gives the face the new surface (the old one released) and each position
// whose edge changes its new curve (running along the loop): the pre-edge
// turns with it unless the table works it out again, the edge's vertices
// follow the curve; each moved corner's vertex its new point. Nothing here
// allocates.
int Commit(JsApplTopTable* tt, const JsXRef2& face, const Pos* pos, const JsNurbCurv* const* crv,
           const JsPoint* corners, bool resetDirs, Entered& in) {
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, face.a, face.b, nullptr, &fc) != 0 || !fc) return 1;
  JsPreEdge* pe[kSides] = {};
  JsEdge* e[kSides] = {};
  for (int k = 0; k < kSides; ++k) {
    if (!pos[k].edgeKeep && PEdg(tt, pos[k].pe, &pe[k], &e[k]) != 0) return 1;
  }
  JsVertex* v[kSides] = {};
  for (int k = 0; k < kSides; ++k) {
    if (!pos[k].cornerKeep && JkTtGetPtr(tt->tbl_vrtx, pos[k].vtx, &v[k]) != 0) return 1;
  }
  in.committed = true;
  (void)JkLocGeomRelease(fc->surf, tt);
  fc->surf = in.surf;
  JkFaceMarkMod(fc, 1);
  for (int k = 0; k < kSides; ++k) {
    if (pos[k].edgeKeep) continue;
    if (pe[k]->edge_dir * pe[k]->loop_dir == -1) {
      if (!resetDirs) {
        pe[k]->edge_dir = -pe[k]->edge_dir;
        JkTtTouch(pe[k]);
      }
      // The edge now starts where the pre-edge starts, whichever way the
      // pre-edge's direction is settled.
      std::swap(e[k]->vertices[0], e[k]->vertices[1]);
    }
    (void)JkLocGeomRelease(e[k]->geom_idx, tt);
    e[k]->geom_idx = in.crv[k];
    e[k]->tol = JK_TT_TOL_UNSET;
    e[k]->interval[0] = crv[k]->kv.t0;
    e[k]->interval[1] = crv[k]->kv.t1;
    JkTtTouch(e[k]);
  }
  for (int k = 0; k < kSides; ++k) {
    if (pos[k].cornerKeep) continue;
    v[k]->pnt = corners[pos[k].corner];
    JkTtTouch(v[k]);
  }
  return 0;
}

int Match(double tol, JsApplTopTable* tt, const JsXRef2& face, int n, const int* edges, JsNurbCurv** crvs) {
  const char* op = "UtrFcMchEdg2Crv";
  if (n < 1 || n > kSides) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (!edges || !crvs) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  int kind = JK_UNTRM_NO, ue[kSides];
  JsXRef2 upes[kSides];
  int uv[kSides];
  if (JkFaceIsUnTrm(tol, tt, &face, &kind, ue, upes, uv) != 0) return 1;
  if (kind != JK_UNTRM_YES && kind != JK_UNTRM_SUB_RECT) return 1;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, face.a, face.b, nullptr, &fc) != 0 || !fc) return 1;
  const int loop = fc->lp_indx;
  Pos pos[kSides];
  if (Positions(tt, loop, upes, pos) != 0) return 1;
  if (Place(tt, n, edges, crvs, pos) != 0) return 1;
  bool split[kSides] = {false, false, false, false};
  for (int i = 0; i < n; ++i) {
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, edges[i], &e) != 0) return 1;
    if (e->mod == JK_TT_DELETED || e->type == JK_EDG_DEGEN) return 1;
    if (JkTtCount(e->list_img) > 1) {
      if (e->type != JK_EDG_SEAM) return 1;
      split[i] = true;
    }
  }
  for (Pos& p : pos) {
    if (StartVertex(tt, p) != 0) return 1;
  }
  for (int k = 0; k < kSides; ++k) {
    if (pos[k].crv && Orient(tt, tol, pos, k) != 0) return 1;
  }
  if (!CurvesMeet(tol, pos)) return 1;

  // Every check has passed: from here the table changes.
  for (int i = 0; i < n; ++i) {
    if (!split[i]) continue;
    JsEdge* e = nullptr;
    JsXRef2 first{-1, -1};
    JsLoop* fl = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, edges[i], &e) != 0 || JkListGet(e->list_img, 0, &first) != 0 ||
        JkTtGetPtr(tt->tbl_loop, first.a, &fl) != 0) {
      return 1;
    }
    if (ShlSpltAtEdge(tt, fl->face_indx.a, edges[i]) != 0) return 1;
  }
  // The split may have given the corners vertices, and the face a surface,
  // of their own.
  for (Pos& p : pos) {
    if (StartVertex(tt, p) != 0) return 1;
  }
  // The face's surface over its loop's parameter box.
  tq::OwnedSrf srf;
  if (JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &face, nullptr, reinterpret_cast<void**>(&srf.p)) != 0 || !srf.p) return 1;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  srf.p->uk.t0 = lp->box[0];
  srf.p->uk.t1 = lp->box[1];
  srf.p->vk.t0 = lp->box[2];
  srf.p->vk.t1 = lp->box[3];
  const bool resetDirs = srf.p->uk.closed != 0 || srf.p->vk.closed != 0;
  Curves turned;
  const JsNurbCurv* sideCrv[kSides] = {nullptr, nullptr, nullptr, nullptr};
  int edgeKeep[kSides], cornerKeep[kSides];
  for (const Pos& p : pos) {
    edgeKeep[p.side] = p.edgeKeep;
    cornerKeep[p.corner] = p.cornerKeep;
    if (!p.crv) continue;
    // The matcher takes the sides counter-clockwise.
    if (p.corner == p.side) {
      sideCrv[p.side] = p.crv;
      continue;
    }
    turned.c[p.side] = JkCrvCpy(p.crv);
    if (!turned.c[p.side] || JkCrvRvrsDir(turned.c[p.side]) != 0) return 1;
    sideCrv[p.side] = turned.c[p.side];
  }
  tq::OwnedSrf made;
  if (SrfMchBnd2Crv(srf.p, sideCrv, edgeKeep, cornerKeep, &made.p) != 0 || !made.p) return 1;
  Curves uvs, c3s;
  JsPoint corners[kSides];
  if (JkSrfGetDefBnd(made.p, uvs.c, c3s.c, corners) != 0) return 1;
  // The new curves by loop position, running along the loop.
  const JsNurbCurv* newCrv[kSides] = {nullptr, nullptr, nullptr, nullptr};
  Entered in{tt};
  if (JkTopTabAddGeom(tt, JK_ADDGEOM_SURF, made.p, -1, nullptr, &in.surf) != 0) return 1;
  for (int k = 0; k < kSides; ++k) {
    const Pos& p = pos[k];
    if (p.edgeKeep) continue;
    JsNurbCurv* c = c3s.c[p.side];
    if (p.corner != p.side && JkCrvRvrsDir(c) != 0) return 1;
    if (JkTopTabAddGeom(tt, JK_ADDGEOM_CURVE, c, -1, nullptr, &in.crv[k]) != 0) return 1;
    newCrv[k] = c;
  }
  if (Commit(tt, face, pos, newCrv, corners, resetDirs, in) != 0) return 1;
  JsFace* nf = nullptr;
  if (JkFaceGet(tt, face.a, face.b, nullptr, &nf) != 0 || !nf || JkFaceGetLim(tt, &face, 0, nf->box, nullptr) != 0) {
    return 1;
  }
  if (resetDirs) {
    for (const Pos& p : pos) {
      if (JkPEdgSetEdgDir(tt, p.pe.b, p.pe.a) != 0) return 1;
    }
  }
  return 0;
}

}  // namespace

int UtrFcMchEdg2Crv(double tol, JsApplTopTable* tt, const JsXRef2* face, int n, const int* edges, JsNurbCurv** crvs) {
  const char* op = "UtrFcMchEdg2Crv";
  try {
    if (!tt || !face) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    return Match(tol, tt, *face, n, edges, crvs);
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int FcMchEdg2Crv(double tol, JsApplTopTable* tt, const JsXRef2* face, int n, const int* edges, JsNurbCurv** crvs) {
  const char* op = "FcMchEdg2Crv";
  try {
    if (!tt || !face) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    int kind = JK_UNTRM_NO, ue[kSides], uv[kSides];
    JsXRef2 upes[kSides];
    if (JkFaceIsUnTrm(tol, tt, face, &kind, ue, upes, uv) != 0) return 1;
    if (kind != JK_UNTRM_YES && kind != JK_UNTRM_SUB_RECT) return 1;
    return UtrFcMchEdg2Crv(tol, tt, face, n, edges, crvs) != 0 ? 1 : 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
