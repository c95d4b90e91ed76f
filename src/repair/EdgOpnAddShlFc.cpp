// The open-edge gap closing: a merge of two edges on one curve, or a patch
// face between their curves merged into both.
#include "repair/EdgOpnAddShlFc.h"

#include <memory>

#include "common/DbCallbacks.h"
#include "common/DbFtrVersion.h"
#include "core/JkListOwner.h"
#include "query/QueryHooks.h"
#include "core/JkGlobals.h"
#include "edit/EdgMerge.h"
#include "edit/EntDel.h"
#include "edit/TrmFaceMk.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFit.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "handles/JkTopoHndl.h"
#include "query/EdgGtShape.h"
#include "query/EntAcc.h"
#include "repair/EdgGapClose.h"
#include "repair/EdgTolCont.h"
#include "repair/PassFacDirOvrEdg.h"
#include "table/EdgFaceList.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TtEntLists.h"
#include "table/TtGeom.h"

namespace {

using CrvPtr = JcTtCrvPtr;
// Lets the owning pointer release a surface through JkSrfFree on each early return.
struct SrfDel {
  void operator()(JsNurbSurf* s) const { JkSrfFree(&s); }
};
using SrfPtr = std::unique_ptr<JsNurbSurf, SrfDel>;

// The open edge's record and an editable copy of its curve. 1 without a
// pre-edge list; *open false (status 0) when it has other than one pre-edge.
int OpenEdge(JsApplTopTable* tt, int edge, bool* open, JsEdge** rec, CrvPtr* crv) {
  *open = false;
  // A missing list is an error, while a list of other than one entry only means that the edge is
  // not open, which callers treat as nothing to do.
  if (JkTtGetPtr(tt->tbl_edge, edge, rec) != 0 || !(*rec)->list_img) return 1;
  if ((*rec)->list_img->count != 1) return 0;
  JsNurbCurv* c = nullptr;
  const JsXRef2 ref{-1, edge};
  if (int st = JkTopTabGetGeom(tt, JK_TTG_EDGE_CRV, &ref, nullptr, reinterpret_cast<void**>(&c))) return st;
  crv->reset(c);
  // The copy must be editable because the second edge's curve may be reversed in place later. It
  // already has its owner here, so a failure frees it.
  if (int st = JkUnlckNrbKntCP(1, c)) return st;
  *open = true;
  return JkTtGetPtr(tt->tbl_edge, edge, rec);
}

// The tangent of a curve at the middle of its parameter range.
int MidTangent(const JsNurbCurv* c, JsPoint* d) {
  // For the range [2, 6] the tangent is taken at 4. Its length is not normalised, as only the sign
  // of a dot product is wanted from it.
  JsEvalCurv ev{};
  if (int st = JkCrvEvalGeom(c, 0.5 * (c->kv.t0 + c->kv.t1), 1, 0, &ev)) return st;
  *d = ev.deriv[0];
  return 0;
}

bool Circle(const JsNurbCurv* c) {
  return c->kind == JK_CRV_CIRCLE3 || c->kind == JK_CRV_CIRCLE2 || c->kind == JK_CRV_CIRCLE;
}

// The patch path below feature version 1910 once the curves are known not
// to be the same; *made the new face ({-1, -1} while none).
int Patch(JsApplTopTable* tt, double t, int edge1, int edge2, JsNurbCurv* c1, JsNurbCurv* c2, JsXRef2* made) {
  // Everything needed from edge1's pre-edge is read first, then the surface is made, and only then
  // does the shell get a face. Failures up to that point leave no patch behind.
  JsEdge* e1 = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge1, &e1)) return st;
  JsXRef2 img{};
  if (int st = JkListGet(e1->list_img, 0, &img)) return st;
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, img.a, &lp)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, img.b, &pe)) return st;
  const JsXRef2 home = lp->face_indx;
  const int loopDir = pe->loop_dir;
  int edgeDir = pe->edge_dir;
  // An edge_dir of 0 would make the sign product 0 and so lose the patch's orientation; the
  // direction is worked out instead.
  if (edgeDir == 0) {
    if (int st = JkPEdgGetEdgDir(tt, img.b, img.a, &edgeDir)) return st;
  }
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(tt, home.a, home.b, nullptr, &fc)) return st;
  if (!fc) return 1;
  // The patch must run against its neighbour: loop_dir 1, face_dir -1 and edge_dir -1 give 1, so
  // the patch gets face_dir -1. For a product of -1 it keeps the direction it was made with.
  const int s = loopDir * fc->face_dir * edgeDir;
  // Both curves must run the same way, or the surface between them would twist. This may reverse
  // the caller's c2 in place.
  if (int st = EdgOpnOrientLike(c1, c2)) return st;
  CrvPtr pair[2];
  // The version bounds leave a middle span, from 730 to before 1450, in which circles are refitted
  // too.
  const bool copies = FtrBefore(kFtrV730) || (FtrFrom(kFtrV1450) && Circle(c1) && Circle(c2));
  if (copies) {
    pair[0].reset(JkCrvCpy(c1));
    pair[1].reset(JkCrvCpy(c2));
    if (!pair[0] || !pair[1]) return 1;
  } else {
    const JsNurbCurv* const in[2] = {c1, c2};
    JsNurbCurv* out[2] = {nullptr, nullptr};
    const int st = JkLoftCrvRefit(2, in, t, t / 2.0, out);
    // The outputs get their owners before the status is tested, so a curve made by a failing refit
    // is still freed.
    pair[0].reset(out[0]);
    pair[1].reset(out[1]);
    if (st != 0) return st;
  }
  JsNurbCurv* const raw[2] = {pair[0].get(), pair[1].get()};
  JsNurbSurf* srf = nullptr;
  int planar = 0;
  const int sst = EdgOpnMkPatchSrf(t, raw, &srf, &planar);
  SrfPtr surf(srf);
  if (sst != 0) return sst;
  // Taken before the face is made, since its boundary edges are appended from this index: in a
  // table of 12 edges, edge 12 goes into edge1 and edge 14 into edge2.
  const int n = JkTtCount(tt->tbl_edge);
  int face = -1;
  if (int st = JkTrmFaceMk(tt, home.a, surf.get(), &face)) return st;
  *made = {home.a, face};
  // From here on *made names the new face, so a failure makes the caller delete it.
  if (s > 0) {
    JsFace* nf = nullptr;
    if (int st = JkFaceGet(tt, home.a, face, nullptr, &nf)) return st;
    nf->face_dir = -1;
  }
  if (int st = EdgOpnLabelPatch(tt, edge1, home.a, face)) return st;
  int shell2 = -1;
  if (int st = JkEdgGtShlIndx(tt, edge2, &shell2)) return st;
  if (shell2 < 0) return 1;  // an edge of no shell
  // The geometry layer's curves carry no marker word, so the patch's first
  // boundary edge always lies on the first curve.
  if (int st = JkEdgMerge(t, tt, edge1, n)) return st;
  // When edge2 belongs to another shell, the patch is joined along edge1 only.
  if (shell2 == home.a) {
    if (int st = JkEdgMerge(t, tt, edge2, n + 2)) return st;
  }
  // This has to follow the merges: the patch finds its neighbours only through edges that it
  // shares with them.
  return EdgOpnPassFaceDir(tt, home.a, face);
}

}  // namespace

int EdgOpnLabelPatch(JsApplTopTable* tt, int edge1, int shell, int face) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgOpnLabelPatch");
  if (!JkDbLblFaceNew) return TopoErrLog(TOPO_ERR_NO_HOOK, "EdgOpnLabelPatch: JkDbLblFaceNew");
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge1, &e)) return st;
  int obj = -1;
  // A negative index means no database record. A record whose own object index is negative ends at
  // the position code as well.
  if (e->db_idx >= 0) {
    JsDbIdx* rec = nullptr;
    if (int st = JkTtGetPtr(tt->list_idxs, e->db_idx, &rec)) return st;
    obj = rec->db;
  }
  if (obj >= 0) return JkDbLblFaceNew(tt, shell, face, &obj, nullptr);
  const int st = JkDbLblFaceNew(tt, shell, face, nullptr, &JgApplPosCode);
  // Raised whatever the hook answered, so the next patch gets a different code.
  ++JgApplPosCode;
  return st;
}

int EdgOpnOrientLike(const JsNurbCurv* c1, JsNurbCurv* c2) {
  if (!c1 || !c2) return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgOpnOrientLike");
  JsPoint d1{}, d2{};
  if (int st = MidTangent(c1, &d1)) return st;
  if (int st = MidTangent(c2, &d2)) return st;
  // Tangents (1, 0, 0) and (-2, 0, 0) give -2 and reverse c2; perpendicular ones give 0 and leave
  // it.
  if (d1.x * d2.x + d1.y * d2.y + d1.z * d2.z < 0.0) return JkCrvRvrsDir(c2);
  return 0;
}

int EdgOpnMkPatchSrf(double t, JsNurbCurv* const pair[2], JsNurbSurf** srf, int* planar) {
  if (srf) *srf = nullptr;
  if (planar) *planar = 0;
  if (!pair || !pair[0] || !pair[1] || !srf || !planar) return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgOpnMkPatchSrf");
  // The status has three outcomes: 0 is a plane, a positive one is a failure handed on, and a
  // negative one means no plane, which leads to the ruled surface.
  const int st = JkCv2CvMkPln(t, pair[0], pair[1], srf);
  if (st == 0) {
    *planar = 1;
    return 0;
  }
  if (st > 0) return st;
  // Clears whatever the plane maker left in the output before the ruled surface is put there.
  JkSrfFree(srf);
  return JkCv2CvMkRule(t, pair[0], pair[1], srf);
}

int EdgOpnPassFaceDir(JsApplTopTable* tt, int shell, int face) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgOpnPassFaceDir");
  JsListObj* edges = nullptr;
  JkListOwnerFree delEdges(&edges);
  if (int st = JkFaceGetEdges(tt, shell, face, &edges)) return st;
  int remembered = -1;
  for (int i = 0; i < JkTtCount(edges); ++i) {
    int32_t e = -1;
    if (int st = JkListGet(edges, i, &e)) return st;
    JsListObj* faces = nullptr;
    JsListObj* shells = nullptr;
    // These owners end with each pass, so the lists of one edge are freed before the next edge is
    // read.
    JkListOwnerFree delFaces(&faces), delShells(&shells);
    int count = 0;
    if (int st = JkEdgGetFaces(tt, e, &faces, &shells, &count)) return st;
    if (count > 1) {
      for (int k = 0; k < count; ++k) {
        int32_t f = -1, s = -1;
        if (int st = JkListGet(faces, k, &f)) return st;
        if (int st = JkListGet(shells, k, &s)) return st;
        // An edge that lists only the patch itself, even twice, has no neighbour to compare with
        // and is not remembered.
        if (f != face || s != shell) remembered = e;
      }
    }
    // Two faces give an unambiguous neighbour, so the search ends. With face counts 1, 3, 2 the
    // second edge is remembered first and then replaced by the third.
    if (count == 2) break;
  }
  if (remembered < 0) return 0;
  int flip = 0;
  // A failed test is not an error here: the patch stands and keeps its direction.
  if (PassFacDirOvrEdg(tt, remembered, &flip) != 0 || !flip) return 0;
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(tt, shell, face, nullptr, &fc)) return st;
  if (!fc) return 1;
  fc->face_dir = -fc->face_dir;
  return 0;
}

int EdgOpnCloseGap(JsApplTopTable* tt, double t, int edge1, int edge2, int* result, JsXRef2* face) {
  if (result) *result = kEdgOpnNothing;
  if (face) *face = {-1, -1};
  if (!tt || !result || !face) return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgOpnCloseGap");
  try {
    JsNurbCurv* raw = nullptr;
    double g = 0.0;
    const int gst = Ye2EdgGetTol(tt, edge1, edge2, nullptr, &g, &raw);
    // Owned before the status is looked at, so the halfway curve is freed on failure and in the
    // merge branch, which does not use it.
    CrvPtr gap(raw);
    if (gst != 0) return gst;
    // With t 0.01 a gap of 0.02 is closed along the halfway curve, while a gap of 0.005 is merged
    // with 0.005 itself as the tolerance. Equal values take the closing.
    if (t <= g) {
      int kind = 0;
      int out[2] = {-1, -1};
      if (int st = YeEdgGapClose(JgTolPoint, tt, edge1, edge2, gap.get(), &kind, out)) return st;
      *face = {out[0], out[1]};
      *result = kind;
      return 0;
    }
    const int st = JkEdgMerge(g, tt, edge1, edge2);
    *result = kEdgOpnMerged;
    face->b = edge1;
    return st;
  } catch (...) {
    *result = kEdgOpnNothing;
    return TopoErrCaught("EdgOpnCloseGap");
  }
}

int EdgOpnAddShlFc(JsApplTopTable* tt, int edge1, int edge2, int maxTol, int* result, JsXRef2* face) {
  if (result) *result = kEdgOpnNothing;
  if (face) *face = {-1, -1};
  if (!tt || !result || !face) return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgOpnAddShlFc");
  if (FtrFrom(kFtrV1910))
    return EdgOpnCloseGap(tt, maxTol ? TolPointMax() : TolPointBasic(), edge1, edge2, result, face);
  const double t = JgTolPoint;
  JsXRef2 made{-1, -1};
  int st = 0;
  try {
    CrvPtr c1, c2;
    JsEdge* e1 = nullptr;
    JsEdge* e2 = nullptr;
    bool open1 = false, open2 = false;
    // An edge that is not open leaves with status 0 and the cleared outputs, so callers must read
    // *result to tell this from a closed gap.
    if ((st = OpenEdge(tt, edge1, &open1, &e1, &c1)) != 0 || !open1) return st;
    if ((st = OpenEdge(tt, edge2, &open2, &e2, &c2)) != 0 || !open2) return st;
    // The label hook is needed once a patch is made: refuse before then.
    int same = 0;
    double dev = 0.0;
    const double r1[2] = {e1->interval[0], e1->interval[1]};
    const double r2[2] = {e2->interval[0], e2->interval[1]};
    // The comparison covers the edges' own intervals, not the full knot ranges of their curves.
    if ((st = JkCrvSame(c1.get(), r1, c2.get(), r2, 3, t, 0, &same, &dev)) != 0) return st;
    if (same) {
      if ((st = JkEdgMerge(t, tt, edge1, edge2)) != 0) return st;
      *result = kEdgOpnMerged;
      *face = {-1, edge1};
      return 0;
    }
    // Tested before Patch touches the table; a plain merge needs no label and works without the
    // hook.
    if (!JkDbLblFaceNew) return TopoErrLog(TOPO_ERR_NO_HOOK, "EdgOpnAddShlFc: JkDbLblFaceNew");
    st = Patch(tt, t, edge1, edge2, c1.get(), c2.get(), &made);
  } catch (...) {
    st = TopoErrCaught("EdgOpnAddShlFc");
  }
  // A patch that fails in labelling, merging or turning arrives with its index in made; one that
  // failed before the face existed still has -1 and needs no deletion.
  if (st != 0) {
    // A patch that could not be merged in would be a loose face over the gap.
    if (made.b >= 0) JkFaceDel(tt, &made, nullptr);
    return st;
  }
  *result = kEdgOpnPatched;
  *face = made;
  return 0;
}
