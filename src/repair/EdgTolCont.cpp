// Edge checks and settings of the healing: the two-edge tolerance, the
// pre-edge direction repair, continuity, thread seams and counts.
#include "repair/EdgTolCont.h"

#include <cmath>

#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "edit/PEdgGet.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomHealPts.h"
#include "geom/GeomHealRefine.h"
#include "geom/GeomSplit.h"
#include "query/EdgEval.h"
#include "query/EdgGap.h"
#include "query/EntAcc.h"
#include "query/LoopFaceGeom.h"
#include "table/EdgFaceList.h"
#include "table/GeomLoad.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"

namespace {

// The largest gap between an end knot and the curve's range that still counts as none.
constexpr double kKnotEps = 1e-12;

// Frees its curve on scope exit, which is what lets the functions below return a status from the
// middle. It must not be copied, since both copies would free the same curve.
struct CrvOwn {
  JsNurbCurv* c = nullptr;
  ~CrvOwn() { JkCrvFree(&c); }
};
struct SrfOwn {
  JsNurbSurf* s = nullptr;
  ~SrfOwn() { JkSrfFree(&s); }
};

// One open edge's 3D curve, uv curve and surface, owned.
struct OpenEdge {
  CrvOwn crv, uv;
  SrfOwn srf;
};

// Fills out step by step; after a failure it may hold some of the geometry, which its destructors
// release. References from the edge's list are {loop, pre-edge}, while those from the face list
// are {shell, face}, and the getters take the second member first.
int GetOpenEdge(JsApplTopTable* tt, int edge, OpenEdge* out) {
  JsXRef2* faces = nullptr;
  int n = 0;
  if (int st = JkEdgGetFaces2(tt, edge, &faces, &n)) return st;
  // The face is copied out before the array is freed, and the array is freed before n is tested,
  // so both outcomes release it.
  const JsXRef2 face = n == 1 ? faces[0] : JsXRef2{-1, -1};
  JkMemFree(&faces);
  if (n != 1) return 1;
  if (int st = JkFaceGetSrf(tt, face.b, face.a, &out->srf.s)) return st;
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  // One face may still use the edge through more than one pre-edge, so the list length is tested
  // as well.
  if (JkTtCount(e->list_img) != 1) return 1;
  JsXRef2 ref{};
  if (int st = JkListGet(e->list_img, 0, &ref)) return st;
  if (int st = JkEdgGetCrv(tt, edge, &out->crv.c)) return st;
  if (int st = JkPEdgGetCrv2d(tt, ref.b, ref.a, &out->uv.c)) return st;
  if (!out->crv.c || !out->uv.c) return 1;
  const JsKnotVec& kv = out->uv.c->kv;
  // With knots from -0.5 to 1.5 and a range of 0 to 1, the first difference is 0.5 and the curve
  // is cut to 0..1.
  if (std::fabs(kv.knots[0] - kv.t0) > kKnotEps || std::fabs(kv.knots[kv.nknots - 1] - kv.t1) > kKnotEps) {
    JsNurbCurv* piece = nullptr;
    if (int st = ExtractSubCurve(out->uv.c, kv.t0, kv.t1, &piece)) return st;
    // The whole curve is let go only once the piece exists; if the cut fails, out still owns it.
    JkCrvFree(&out->uv.c);
    out->uv.c = piece;
  }
  return 0;
}

// The direction of one pre-edge against its edge below feature version
// 1100: 0 and *dir, or the failing status.
int OldDir(JsApplTopTable* tt, const JsEdge* e, int edge, const JsXRef2& ref, int* dir) {
  CrvOwn uv;
  SrfOwn srf;
  if (int st = JkPEdgGetCrv2d(tt, ref.b, ref.a, &uv.c)) return st;
  if (int st = LoopGetSrf(tt, ref.a, &srf.s)) return st;
  if (!uv.c || !srf.s) return 1;
  // With one vertex at both ends, distances to the vertices cannot tell the directions apart, so a
  // closed edge is decided by derivatives, and only then is a first derivative asked for.
  const bool closed = e->vertices[0] == e->vertices[1];
  const JsGeomEnt ent = JkGeomEntMk(JK_ENT_UVCURVE, uv.c, srf.s);
  JsEvalCurv ev{};
  const double t = uv.c->kv.t0;
  if (int st = JkNrbEvalGeom(&ent, &t, closed ? 1 : 0, &ev)) return st;
  if (closed) {
    double p[3], d1[3];
    if (int st = JkEdgEval(tt, edge, e->interval[0], 1, p, d1, nullptr)) return st;
    // Edge derivative (1, 0, 0) against (-2, 0, 0) gives -2, so *dir is -1. A dot product of
    // exactly 0 also gives -1.
    const double dot = d1[0] * ev.deriv[0].x + d1[1] * ev.deriv[0].y + d1[2] * ev.deriv[0].z;
    *dir = dot > 0.0 ? 1 : -1;
    return 0;
  }
  JsVertex* v0 = nullptr;
  JsVertex* v1 = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_vrtx, e->vertices[0], &v0)) return st;
  if (int st = JkTtGetPtr(tt->tbl_vrtx, e->vertices[1], &v1)) return st;
  // Squared distance from the pre-edge's start point on the surface; comparing needs no root.
  // Squares of 0.01 to the start vertex and 4 to the end vertex give 1, and a tie gives 1 too.
  auto d2 = [&](const JsPoint& q) {
    const double dx = q.x - ev.pnt.x, dy = q.y - ev.pnt.y, dz = q.z - ev.pnt.z;
    return dx * dx + dy * dy + dz * dz;
  };
  *dir = d2(v0->pnt) <= d2(v1->pnt) ? 1 : -1;
  return 0;
}

// Reports no status: a failed read returns before anything is written, so the pass can go on with
// the next pre-edge.
void HealOnePEdg(JsApplTopTable* tt, JsEdge* e, int edge, const JsXRef2& ref) {
  if (JgFtrVersion >= 1100) {
    JkPEdgSetEdgDir(tt, ref.b, ref.a);
    return;
  }
  int mod = -1;
  if (JkPEdgGetMod(tt, ref.a, ref.b, &mod) != 0 || mod == JK_TT_DELETED) return;
  int want = 0, have = 0;
  // A direction that is already right leaves here, so the edge keeps its tolerance and the
  // pre-edge its mark.
  if (OldDir(tt, e, edge, ref, &want) != 0 || JkPEdgGetEdgDir(tt, ref.b, ref.a, &have) != 0 || have == want) return;
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, ref.b, &pe) != 0) return;
  pe->edge_dir = want;
  JkEdgClearTol(tt, edge);
  // Only an unmodified record changes its mark; an added one stays added.
  if (pe->mod == JK_TT_UN_MODIFIED) pe->mod = JK_TT_MODIFIED;
}

// The result belongs to the face and is not freed here. Null with *st at 0 means the face has no
// such attribute, which the caller must tell apart from a failed read.
const JsTtAttrThread* ThreadAttr(JsApplTopTable* tt, const JsXRef2& f, int* st) {
  JsFace* fc = nullptr;
  *st = JkFaceGet(tt, f.a, f.b, nullptr, &fc);
  if (*st != 0 || !fc) return nullptr;
  return static_cast<const JsTtAttrThread*>(TtBaseGetAttr(fc, kTtAttrThread, 0));
}

int ThreadBnd(JsApplTopTable* tt, int edge, int* isBnd) {
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  // Not a seam, and not an error: *isBnd keeps the 0 set by the exported function.
  if (JkTtCount(e->list_img) != 2) return 0;
  JsXRef2 face[2]{};
  for (int k = 0; k < 2; ++k) {
    JsXRef2 ref{};
    if (int st = JkListGet(e->list_img, k, &ref)) return st;
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, ref.a, &lp)) return st;
    face[k] = lp->face_indx;
  }
  int st = 0;
  const JsTtAttrThread* a = ThreadAttr(tt, face[0], &st);
  if (st != 0) return st;
  const JsTtAttrThread* b = ThreadAttr(tt, face[1], &st);
  if (st != 0) return st;
  // Surface kinds decide only when both faces lack the attribute. If just one carries it, neither
  // branch runs and the answer stays 0.
  if (!a && !b) {
    SrfOwn sa, sb;
    if ((st = JkFaceGetSrf(tt, face[0].b, face[0].a, &sa.s)) != 0) return st;
    if ((st = JkFaceGetSrf(tt, face[1].b, face[1].a, &sb.s)) != 0) return st;
    if (!sa.s || !sb.s) return 1;
    const int ka = sa.s->kind, kb = sb.s->kind;
    *isBnd = (ka == kThreadSrfKindA && kb == kThreadSrfKindB) || (ka == kThreadSrfKindB && kb == kThreadSrfKindA);
    return 0;
  }
  if (a && b) {
    // Sides may come in either order, but count and value must match exactly, with no tolerance on
    // the double. Sides 1 and 2 with count 3 and value 1.5 on both faces give 1; sides 1 and 1
    // give 0.
    const bool sides = (a->side == 1 && b->side == 2) || (a->side == 2 && b->side == 1);
    *isBnd = sides && a->count == b->count && a->value == b->value;
  }
  return 0;
}

}  // namespace

// Loads both edges, then leaves the measuring to the geometry layer. The loaded curves and
// surfaces die with a and b on return; only the gap curve passes to the caller.
int Ye2EdgGetTol(JsApplTopTable* tt, int edgeA, int edgeB, int* flag, double* tol, JsNurbCurv** gapCrv) {
  if (flag) *flag = 0;
  if (tol) *tol = 0.0;
  if (gapCrv) *gapCrv = nullptr;
  if (!tt || !tol) return TopoErrLog(TOPO_ERR_BAD_ARG, "Ye2EdgGetTol");
  try {
    OpenEdge a, b;
    if (int st = GetOpenEdge(tt, edgeA, &a)) return st;
    if (int st = GetOpenEdge(tt, edgeB, &b)) return st;
    // These entities point into a and b, which must therefore outlive the call below.
    const JsGeomEnt a3 = JkGeomEntMk(JK_ENT_CURVE, a.crv.c, nullptr),
                    aUv = JkGeomEntMk(JK_ENT_UVCURVE, a.uv.c, a.srf.s);
    const JsGeomEnt b3 = JkGeomEntMk(JK_ENT_CURVE, b.crv.c, nullptr),
                    bUv = JkGeomEntMk(JK_ENT_UVCURVE, b.uv.c, b.srf.s);
    return Ye2EdgGmsGetTol(&a3, &aUv, &b3, &bUv, flag, tol, gapCrv);
  } catch (...) {
    // After an exception the caller is not left with a gap curve to free.
    if (gapCrv) JkCrvFree(gapCrv);
    return TopoErrCaught("Ye2EdgGetTol");
  }
}

int JkEdgDirHeal(JsApplTopTable* tt) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgDirHeal");
  try {
    // The count is read anew on each turn, and an edge that cannot be read is skipped instead of
    // ending the pass.
    for (int edge = 0; edge < JkTtCount(tt->tbl_edge); ++edge) {
      JsEdge* e = nullptr;
      if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || e->mod == JK_TT_DELETED || e->type == JK_EDG_DEGEN) continue;
      for (int k = 0; k < JkTtCount(e->list_img); ++k) {
        JsXRef2 ref{};
        if (JkListGet(e->list_img, k, &ref) != 0) continue;
        HealOnePEdg(tt, e, edge, ref);
        // A step above may grow the edge table's storage: fetch again.
        if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) break;
      }
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkEdgDirHeal");
  }
}

int JkEdgSetCont2(JsEdge* edge, int cont) {
  if (!edge) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgSetCont2");
  // Higher bits are dropped: 0x102 is stored as 2. The field is signed, so 255 reads back as -1.
  edge->cont = static_cast<int8_t>(cont & 0xff);
  if (edge->mod == JK_TT_UN_MODIFIED) edge->mod = JK_TT_MODIFIED;
  return 0;
}

int JkEdgSetCont(JsApplTopTable* tt, int edge, int cont) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgSetCont");
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  return JkEdgSetCont2(e, cont);
}

int JkEdgCalcCont(JsApplTopTable* tt, int edge, int level, double angTol) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgCalcCont");
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  const int cont = JkEdgChkTanTol(tt, edge, level, angTol);
  // The check works on the table in between, so the record is fetched again instead of trusting
  // the earlier pointer.
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  return JkEdgSetCont2(e, cont);
}

int JkEdgIsThreadBnd(JsApplTopTable* tt, int edge, int* isBnd) {
  if (isBnd) *isBnd = 0;
  if (!tt || !isBnd) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgIsThreadBnd");
  try {
    return ThreadBnd(tt, edge, isBnd);
  } catch (...) {
    *isBnd = 0;
    return TopoErrCaught("JkEdgIsThreadBnd");
  }
}

// Counts entries, not distinct pre-edges' loops: for entries in loops 4, 4 and 7, loop 4 gives 2.
// A failed read leaves *count at 0, as the sum is kept in n until the end.
int JkEdgCntLpUse(JsApplTopTable* tt, int edge, int loop, int* count) {
  if (count) *count = 0;
  if (!tt || !count) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgCntLpUse");
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  int n = 0;
  for (int k = 0; k < JkTtCount(e->list_img); ++k) {
    JsXRef2 ref{};
    if (int st = JkListGet(e->list_img, k, &ref)) return st;
    n += ref.a == loop;
  }
  *count = n;
  return 0;
}

// Deleted edges keep their place in the table, so total bounds the edge indices while live may be
// smaller: five records with two deleted give 5 and 3. Both outputs stay 0 if a record cannot be
// read.
int JkGetEdgCnt(JsApplTopTable* tt, int* total, int* live) {
  if (total) *total = 0;
  if (live) *live = 0;
  if (!tt || !total || !live) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkGetEdgCnt");
  const int n = JkTtCount(tt->tbl_edge);
  int alive = 0;
  for (int i = 0; i < n; ++i) {
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, i, &e)) return st;
    alive += e->mod != JK_TT_DELETED;
  }
  *total = n;
  *live = alive;
  return 0;
}
