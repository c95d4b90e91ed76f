// Vertex gap bridging by an edge: a free edge between the two corner
// vertices reused, or a new edge along the intersection with the one other
// face the vertices share.
#include <cstring>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "edit/EntMk.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsect.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "query/VtxAdjFaces.h"
#include "repair/HealCorner.h"
#include "repair/IsectPntInDir.h"
#include "repair/UvCrvFix.h"
#include "repair/VtxGap.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

using healcorner::CrvEnt;
using sewutil::CrvPtr;
using sewutil::SrfPtr;

// From this feature version on the bridges refuse more: the corner's own edges, a face already met
// along the loop, and uv curves that HealVtxGapChkUvCrv rejects.
constexpr int kVersion = 1900;

// The edge's parameter at the vertex: its start when the vertex is there.
double EdgeParamAt(const JsEdge& e, int v) { return e.vertices[0] == v ? e.interval[0] : e.interval[1]; }

// Whether the loop already meets the other face along one of its edges.
bool MeetsAlongLoop(JsApplTopTable* tt, int loop, const JsXRef2& other) {
  // An unreadable loop gives no iterations and so answers false, as does a loop whose records are
  // all unreadable or DELETED.
  const JsLoop* lp = sewutil::LoopAt(tt, loop);
  for (int i = 0; lp && i < JkTtCount(lp->list_uvcv); ++i) {
    const JsPreEdge* pe = sewutil::PEdgAt(tt, loop, i);
    if (!pe || pe->mod == JK_TT_DELETED) continue;
    const JsEdge* er = sewutil::EdgeAt(tt, pe->edg_indx);
    if (!er || er->mod == JK_TT_DELETED) continue;
    // An image names a pre-edge as (loop, index in that loop), so img.a leads to the face that
    // uses the edge. The loop's own use may be listed too; it cannot match as long as other is not
    // the loop's own face.
    for (int k = 0; k < JkTtCount(er->list_img); ++k) {
      JsXRef2 img{};
      if (JkListGet(er->list_img, k, &img) != 0) continue;
      const JsLoop* ol = sewutil::LoopAt(tt, img.a);
      if (ol && ol->mod != JK_TT_DELETED && ol->face_indx == other) return true;
    }
  }
  return false;
}

}  // namespace

// Compares the two adjacency arrays pairwise. With faces {f1, f2, f3} at A and {f3, f1} at B the
// list gains f1, then f3.
int HealVtxGapComFcs(JsApplTopTable* tt, int A, int B, JsListObj* list) {
  if (!list) return 1;
  int nEa = 0, nFa = 0, nEb = 0, nFb = 0;
  int *ea = nullptr, *eb = nullptr;
  JsXRef2 *fa = nullptr, *fb = nullptr;
  // Holds the addresses of the four pointers, since the arrays are assigned after this point.
  // Whatever return is taken, also when only A's adjacency was read, the arrays are freed.
  struct Free {
    int** e1;
    int** e2;
    JsXRef2** f1;
    JsXRef2** f2;
    ~Free() {
      JkMemFree(e1);
      JkMemFree(e2);
      JkMemFree(f1);
      JkMemFree(f2);
    }
  } hold{&ea, &eb, &fa, &fb};
  // An unreadable adjacency answers 0 with nothing appended; HealVtxGapSSiEdg then refuses, as it
  // wants exactly two faces in the list.
  if (JkVtxGetAdjEF(tt, A, &nEa, &ea, &nFa, &fa) != 0 || JkVtxGetAdjEF(tt, B, &nEb, &eb, &nFb, &fb) != 0) return 0;
  for (int i = 0; i < nFa; ++i) {
    bool both = false;
    for (int k = 0; k < nFb && !both; ++k) both = fa[i] == fb[k];
    if (both && JkListSet(list, list->count, &fa[i]) != 0) return 1;
  }
  return 0;
}

// Looks through A's edges for the first one that joins A and B and lies on the face, maps its
// curve to uv and hands both to InsertPE. The table is not edited before that last call, so the
// refusals leave the loop as it was.
int HealVtxGapFreeEdg(JsApplTopTable* tt, int loop, int A, int B, int prev, int cur, const JsPoint2* pA,
                      const JsPoint2* pB, double tol, double uTol, double vTol) {
  try {
    const JsVertex* a = sewutil::VtxAt(tt, A);
    const JsLoop* lp = sewutil::LoopAt(tt, loop);
    const JsPreEdge* pp = sewutil::PEdgAt(tt, loop, prev);
    const JsPreEdge* pc = sewutil::PEdgAt(tt, loop, cur);
    if (!a || !lp || !pp || !pc || !pA || !pB) return kVtxGapNo;
    const JsXRef2 face = lp->face_indx;
    JsNurbSurf* rs = nullptr;
    // The pair goes in reversed: JkFaceGetSrf takes b first, then a.
    if (JkFaceGetSrf(tt, face.b, face.a, &rs) != 0 || !rs) {
      JkSrfFree(&rs);
      return kVtxGapNo;
    }
    SrfPtr srf(rs);
    const bool late = JgFtrVersion >= kVersion;
    std::vector<int> edges;
    if (sewutil::ReadInts(a->edges, &edges) != 0) return kVtxGapNo;
    int found = -1;
    for (int e : edges) {
      const JsEdge* er = sewutil::EdgeAt(tt, e);
      // The bridge adds a use of the edge, so one that already has two images is passed over.
      if (!er || er->mod == JK_TT_DELETED || JkTtCount(er->list_img) > 1) continue;
      if (late && (e == pp->edg_indx || e == pc->edg_indx)) continue;
      // The edge may run either way between the corner vertices.
      if (!((er->vertices[0] == A && er->vertices[1] == B) || (er->vertices[0] == B && er->vertices[1] == A))) continue;
      JsNurbCurv* raw = nullptr;
      if (JkEdgGetCrv(tt, e, &raw) != 0 || !raw) {
        JkCrvFree(&raw);
        continue;
      }
      CrvPtr c(raw);
      // The curve's ends lie on the surface with A and B: what counts is how
      // far it runs from it in between.
      int on = 0;
      // A failed test counts like a curve off the surface: the search goes on with the next edge.
      if (ChkCrvOnSurf(c.get(), srf.get(), tol, &on) == 0 && on) {
        found = e;
        break;
      }
    }
    if (found < 0) return kVtxGapNo;
    JsNurbCurv* raw = nullptr;
    // The curve tested in the search was freed at the end of its iteration, so it is fetched
    // again.
    if (JkEdgGetCrv(tt, found, &raw) != 0 || !raw) {
      JkCrvFree(&raw);
      return kVtxGapNo;
    }
    CrvPtr c(raw);
    raw = nullptr;
    // One tolerance serves both parameter directions, so the tighter of the two is passed.
    if (CrvSpaceToUV(c.get(), srf.get(), tol, std::min(uTol, vTol), 3, &raw) != 0 || !raw) {
      JkCrvFree(&raw);
      return kVtxGapNo;
    }
    CrvPtr uv(raw);
    if (late) {
      // The trim takes JsPoint, so the uv corner points are carried as (u, v, 0).
      const JsPoint a3{pA->u, pA->v, 0.0}, b3{pB->u, pB->v, 0.0};
      if (YeHealTrmUVCrvToPnts(uv.get(), &a3, &b3, uTol, vTol) != 0) return kVtxGapNo;
      if (HealVtxGapChkUvCrv(tt, &face, srf.get(), uv.get(), tol) != 0) return kVtxGapNo;
    }
    int pe = -1;
    // The first edit of the loop: a failure from here on is 1 instead of kVtxGapNo, because the
    // caller can no longer count on an unchanged table.
    return healcorner::InsertPE(tt, loop, prev, cur, uv.get(), found, &pe) != 0 ? 1 : 0;
  } catch (...) {
    TopoErrCaught("HealVtxGapFreeEdg");
    return kVtxGapNo;
  }
}

// Collects a start record for each corner vertex (its point, its uv on both surfaces, a tracing
// direction), traces the intersection between them, and accepts the curve only if it really runs
// from A to B. The new edge and its pre-edge are made after all refusals.
int HealVtxGapSSiEdg(JsApplTopTable* tt, int loop, int A, int B, int prev, int cur, const JsPoint2* pA,
                     const JsPoint2* pB, double tol, JsListObj* commonFaces) {
  try {
    // Two common faces mean the loop's own face and one candidate to intersect it with. One leaves
    // nothing to intersect; three or more leave the choice open.
    if (JkTtCount(commonFaces) != 2 || !pA || !pB) return kVtxGapNo;
    const JsLoop* lp = sewutil::LoopAt(tt, loop);
    if (!lp) return kVtxGapNo;
    const JsXRef2 face = lp->face_indx;
    JsXRef2 other{};
    if (JkListGet(commonFaces, 0, &other) != 0) return kVtxGapNo;
    // Takes the entry that is not the loop's face: both {own, X} and {X, own} give X.
    if (other == face && JkListGet(commonFaces, 1, &other) != 0) return kVtxGapNo;
    JsNurbSurf *r1 = nullptr, *r2 = nullptr;
    const int s1 = JkFaceGetSrf(tt, face.b, face.a, &r1), s2 = JkFaceGetSrf(tt, other.b, other.a, &r2);
    // Both surfaces get their owners before the statuses are looked at, so if one load fails the
    // other surface is still freed.
    SrfPtr own(r1), oth(r2);
    if (s1 != 0 || s2 != 0 || !own || !oth) return kVtxGapNo;
    const JsPreEdge* pp = sewutil::PEdgAt(tt, loop, prev);
    const JsPreEdge* pc = sewutil::PEdgAt(tt, loop, cur);
    const JsEdge* ep = pp ? sewutil::EdgeAt(tt, pp->edg_indx) : nullptr;
    const JsEdge* ec = pc ? sewutil::EdgeAt(tt, pc->edg_indx) : nullptr;
    const JsVertex* a = sewutil::VtxAt(tt, A);
    const JsVertex* b = sewutil::VtxAt(tt, B);
    if (!ep || !ec || !a || !b) return kVtxGapNo;
    if (JgFtrVersion >= kVersion && MeetsAlongLoop(tt, loop, other)) return kVtxGapNo;
    JsSrfPtMesh* mesh = nullptr;
    struct MeshFree {
      JsSrfPtMesh** m;
      ~MeshFree() { SfPtMeshDealloc(m); }
    } holdMesh{&mesh};
    // The mesh of the other surface is built once and serves both vertex projections below.
    if (DistPntSrfMeshInit(oth.get(), 0, &mesh) != 0) return kVtxGapNo;
    JsIsectDirPnt rec[2]{};
    const JsVertex* vs[2] = {a, b};
    const JsPoint2* uvs[2] = {pA, pB};
    const JsEdge* es[2] = {ep, ec};
    const int ids[2] = {A, B};
    const int eidx[2] = {pp->edg_indx, pc->edg_indx};
    JsSSiPnt pts[2]{};
    JsPoint dirs[2]{};
    // Pass 0 is A with the previous pre-edge's edge, pass 1 is B with the current one's. Index 0
    // inside a record is the loop's face, index 1 the other face.
    for (int k = 0; k < 2; ++k) {
      JsPoint2 uvO{};
      JsPoint foot{};
      double d = 0.0;
      // The uv point on the loop's face is given by the corner; the one on the other face has to
      // be found by projecting the vertex.
      if (DistPntSrfWithMeshEnt(&vs[k]->pnt, oth.get(), 0, &mesh, &uvO, &foot, &d) != 0) return kVtxGapNo;
      rec[k].face[0] = face;
      rec[k].face[1] = other;
      rec[k].uv[0][0] = uvs[k]->u;
      rec[k].uv[0][1] = uvs[k]->v;
      rec[k].uv[1][0] = uvO.u;
      rec[k].uv[1][1] = uvO.v;
      rec[k].edge[0] = eidx[k];
      rec[k].t[0] = EdgeParamAt(*es[k], ids[k]);
      // No edge is named for the other face, so its edge and parameter are set to -1.
      rec[k].edge[1] = -1;
      rec[k].t[1] = -1.0;
      rec[k].user[0] = rec[k].user[1] = -1;
      if (IsectPntInDir(tt, tol, &rec[k], nullptr) != 0) return kVtxGapNo;
      pts[k].pnt = vs[k]->pnt;
      pts[k].uv[0] = *uvs[k];
      pts[k].uv[1] = uvO;
      dirs[k] = {rec[k].dir[0], rec[k].dir[1], rec[k].dir[2]};
    }
    JsGenIsect trace;
    // Cleared before the guard is set up, so that the purge on exit finds a defined record even if
    // the solver stops early.
    std::memset(&trace, 0, sizeof trace);
    struct TraceFree {
      JsGenIsect* r;
      ~TraceFree() { JkGenIsectPurge(r); }
    } holdTrace{&trace};
    double work[4] = {0, 0, 0, 0};
    const int res =
        JkSSi2PtValSlvr(own.get(), oth.get(), &pts[0], &pts[1], dirs, 2, 1, 1, 0, -1.0, tol, work, 0, &trace);
    // A closed result is let through here too; the end test below decides whether it is usable.
    if (res != 0 && res != JK_SSI_CLOSED) return kVtxGapNo;
    JsNurbCurv* c3 = &trace.res.crv;
    // Side 0 belongs to the surface passed first, the loop's own, so this is the uv curve the new
    // pre-edge needs. Both pointers look into trace and are valid until it is purged on return.
    JsNurbCurv* uv = &trace.side[0].crv;
    JsPoint e0{}, e1{};
    if (JkCrvEvalEndPnt(c3, 0, &e0) != 0 || JkCrvEvalEndPnt(c3, 1, &e1) != 0) return kVtxGapNo;
    // The order matters: the edge is made with A as start and B as end, so a curve traced from B
    // to A is refused, as is one that stops short of B.
    if (!JkPnt3Same(&e0, &a->pnt, tol) || !JkPnt3Same(&e1, &b->pnt, tol)) return kVtxGapNo;
    if (JgFtrVersion >= kVersion && HealVtxGapChkUvCrv(tt, &face, own.get(), uv, tol) != 0) return kVtxGapNo;
    int edge = -1, pe = -1;
    // Editing starts here, so failures answer 1. If the pre-edge cannot be inserted, the edge just
    // made stays in the table.
    if (JkEdgMkOldVrts(tt, c3, tol, a->shape_indx, 1, A, B, &edge) != 0) return 1;
    return healcorner::InsertPE(tt, loop, prev, cur, uv, edge, &pe) != 0 ? 1 : 0;
  } catch (...) {
    TopoErrCaught("HealVtxGapSSiEdg");
    return kVtxGapNo;
  }
}
