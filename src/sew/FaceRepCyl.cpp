// A face put on a new cylinder surface: each pre-edge's parameter curve made
// again from its edge's curve in the new surface's parameters, then the
// face's surface reference, loop directions and boxes.
#include "sew/FaceRepCyl.h"

#include <algorithm>
#include <cmath>

#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "edit/LoopDirs.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCylSeg.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "query/EdgGeomUtil.h"
#include "query/EntAcc.h"
#include "query/EntLists.h"
#include "query/FaceLim.h"
#include "query/FaceProf.h"
#include "query/GeomAssign.h"
#include "query/GeomSlot.h"
#include "query/LocGeomCnt.h"
#include "query/LoopArea.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

// Used only by the general projection that ends NewCurve; it is fixed, so the caller's tol does
// not change it.
constexpr double kProjParTol = 0.001;

// Uv entities of a pre-image call, their curves released on every way out.
struct Images {
  // Two slots, because a line on the new seam has an image at each end of the angular range. A
  // null crv marks a slot as empty or handed out, and the destructor relies on that.
  JsGeomEnt e[2]{};
  int n = 0;
  Images() = default;
  Images(const Images&) = delete;
  Images& operator=(const Images&) = delete;
  ~Images() {
    for (auto& x : e) {
      if (x.crv) JkCrvFree(&x.crv);
    }
  }
  // Hands image k out (the rest stays to be released).
  JsNurbCurv* Take(int k) {
    // Clearing the slot passes ownership to the caller; without it the destructor would free a
    // curve still in use.
    JsNurbCurv* c = e[k].crv;
    e[k].crv = nullptr;
    return c;
  }
};

JsPoint CpPoint(const JsNurbCurv* c, int i) {
  // Control points lie stride doubles apart, with the weight last when rational and the
  // coordinates stored multiplied by it: (2, 4, 6, 2) gives the point (1, 2, 3).
  const double* q = c->cps + static_cast<size_t>(i) * c->stride;
  const double w = c->rational ? q[c->stride - 1] : 1.0;
  return {q[0] / w, q[1] / w, q[2] / w};
}

// Whether the curve bends less than tol / 100 over its two halves.
bool NearlyStraight(const JsNurbCurv* q, double tol, bool* straight) {
  // A false return means an evaluation failed; the verdict itself goes to *straight, which is then
  // left unset.
  JsEvalCurv e0{}, em{}, e1{};
  const double t0 = q->kv.t0, t1 = q->kv.t1;
  if (JkCrvEvalGeom(q, t0, 0, 1, &e0) != 0 || JkCrvEvalGeom(q, 0.5 * (t0 + t1), 0, 1, &em) != 0 ||
      JkCrvEvalGeom(q, t1, 0, 0, &e1) != 0) {
    return false;
  }
  const JsPoint a{em.pnt.x - e0.pnt.x, em.pnt.y - e0.pnt.y, em.pnt.z - e0.pnt.z};
  const JsPoint b{e1.pnt.x - em.pnt.x, e1.pnt.y - em.pnt.y, e1.pnt.z - em.pnt.z};
  const JsPoint c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  const double la = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z), lb = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
  // Cross product over the shorter chord gives the longer chord times the sine of the angle
  // between them. With tol 0.01, chords (1, 0, 0) and (1, 0.00005, 0) give about 0.00005, below
  // the limit 0.0001, so the curve counts as straight. The positive dot product rejects a curve
  // that folds back, and m > 0 keeps the division valid.
  const double m = std::min(la, lb);
  *straight = a.x * b.x + a.y * b.y + a.z * b.z > 0.0 && m > 0.0 &&
              std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z) / m < tol / 100.0;
  return true;
}

// The curve over the edge's range replaced by the line through its ends.
int ToLine(const JsNurbCurv* q, const double* range, double tol, JsNurbCurv** line) {
  // The edge may use only part of its curve, so the ends are read from the pieces cut to range,
  // not from the whole curve.
  JsExtrctOpt opt{0, JgTolPoint, 0};
  int n = 0;
  JsNurbCurv* pieces = nullptr;
  if (JkNrbExtrct(&opt, 0, q, range, &n, &pieces) != 0 || !pieces || n < 1) return 1;
  const JsPoint p = CpPoint(&pieces[0], 0), r = CpPoint(&pieces[n - 1], pieces[n - 1].ncp - 1);
  for (int i = 0; i < n; ++i) JkCrvPurge(&pieces[i]);
  JkMemFree(&pieces);
  const double a[3] = {p.x, p.y, p.z}, b[3] = {r.x, r.y, r.z};
  return JkNrbMkCrv(1, 3, a, b, tol, line) != 0 || !*line ? 1 : 0;
}

struct FaceRep {
  double tol;
  JsApplTopTable* tt;
  JsXRef2 face;
  const JsCylSeg* seg;
  const JsNurbSurf* srf;
  // Filled by Run before the first pre-edge is handled, as is reversed; NewCurve needs both to
  // match old seam images to new ones.
  JsCylSeg old{};
  bool reversed = false;

  // The lower bound of a uv box in the angular direction of a layout.
  static double AngLow(const double* box, int layout) { return layout == 1 ? box[2] : box[0]; }

  // The new parameter curve of one pre-edge (owned by *uv).
  int NewCurve(const JsXRef2& ref, const double loopBox[4], JsNurbCurv** uv) {
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, ref.b, &pe) != 0) return 1;
    const int edge = pe->edg_indx;
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
    const double range[2] = {e->interval[0], e->interval[1]};
    tq::OwnedCrv oldUv, q;
    if (JkPEdgGetCrv2d(tt, ref.b, ref.a, &oldUv.p) != 0 || !oldUv.p) return 1;
    if (JkEdgGetCrv(tt, edge, &q.p) != 0 || !q.p) return 1;
    bool straight = false;
    // Degree 1 curves skip the test because the next condition handles them by kind. A failed
    // evaluation fails the pre-edge instead of counting as curved.
    if (JgFtrVersion >= kFaceRepCylStraightVer && q.p->kv.degree != 1 && !NearlyStraight(q.p, tol, &straight)) {
      return 1;
    }
    // Only the working curve q is swapped; the edge keeps its own curve. The kind tests below then
    // judge the replacement.
    if ((q.p->kv.degree == 1 && q.p->kind != JK_CRV_LINE) || straight) {
      JsNurbCurv* line = nullptr;
      if (ToLine(q.p, range, tol, &line) != 0) return 1;
      JkCrvFree(&q.p);
      q.p = line;
    }
    // A line that fails this test is not an error: it falls through to the general projection. The
    // same happens when its tangent cannot be evaluated.
    const bool ruling = JgFtrVersion < kFaceRepCylRulingVer || CrvParallelCylAxis(q.p, seg->frame) == 1;
    Images img;
    if (q.p->kind == JK_CRV_LINE && ruling) {
      if (CylLinePreImg(srf, seg->frame, q.p, tol, 1, &img.n, img.e) != 0) return 1;
      if (img.n == 1) {
        if (img.e[0].kind != JK_ENT_UVCURVE || !img.e[0].crv) return 1;
        if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
        // With a single image the line is not on the new surface's seam, so the edge must stop
        // being marked as one.
        if (e->type == JK_EDG_SEAM) {
          e->type = JK_EDG_STD;
          JkTtTouch(e);
        }
        *uv = img.Take(0);
        return 0;
      }
      if (img.n != 2 || img.e[0].kind != JK_ENT_UVCURVE || img.e[1].kind != JK_ENT_UVCURVE || !img.e[0].crv ||
          !img.e[1].crv) {
        return 1;
      }
      // After the swap image 0 lies at the low end of the angular range and image 1 at the high
      // end, which the pick below assumes.
      if (AngLow(img.e[1].crv->box, seg->layout) < AngLow(img.e[0].crv->box, seg->layout)) {
        std::swap(img.e[0], img.e[1]);
      }
      const double lo = AngLow(oldUv.p->box, old.layout);
      const double loopLo = old.layout == 1 ? loopBox[2] : loopBox[0];
      const double loopHi = old.layout == 1 ? loopBox[3] : loopBox[1];
      // Example: a loop box from 0 to 6.28 and an old image at 6.28 give distances 6.28 and 0, so
      // image 1 is picked; when reversed, image 0. A tie picks image 1.
      int pick = std::fabs(lo - loopLo) < std::fabs(loopHi - lo) ? 0 : 1;
      if (reversed) pick = 1 - pick;
      *uv = img.Take(pick);
      return 0;
    }
    // A failing circle pre-image is no error either; the curve then goes to the general
    // projection. Success with anything but one uv curve does fail.
    if (tq::ArcLikeKind(q.p->kind) && CylSegCirPreImg(tol, srf, seg, q.p, &img.n, img.e) == 0) {
      if (img.n != 1 || img.e[0].kind != JK_ENT_UVCURVE || !img.e[0].crv) return 1;
      *uv = img.Take(0);
      return 0;
    }
    return CrvSpaceToUV(q.p, srf, tol, kProjParTol, 3, uv) != 0 || !*uv ? 1 : 0;
  }

  int PreEdge(const JsXRef2& ref) {
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, ref.b, &pe) != 0) return 1;
    if (pe->mod == JK_TT_DELETED) return 0;
    // Copied out before the table calls, so the choice of seam end does not hang on the loop
    // record staying in place.
    const double loopBox[4] = {lp->box[0], lp->box[1], lp->box[2], lp->box[3]};
    tq::OwnedCrv uv;
    if (NewCurve(ref, loopBox, &uv.p) != 0) return 1;
    int fresh = -1;
    if (JkTopTabAddGeom(tt, JK_ADDGEOM_UVCURVE, uv.p, -1, nullptr, &fresh) != 0) return 1;
    // Fetched again, since entering geometry may have moved the records. uv is still owned here:
    // its range is read below and its destructor frees it.
    if (JkTtGetPtr(tt->tbl_loop, ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, ref.b, &pe) != 0) return 1;
    const int oldIdx = pe->uvcv;
    pe->uvcv = fresh;
    pe->interval[0] = uv.p->kv.t0;
    pe->interval[1] = uv.p->kv.t1;
    // The new curve is made from the edge's curve and so runs with the edge. Negating both flags
    // keeps their product: edge_dir -1 with loop_dir 1 becomes 1 with -1.
    if (pe->edge_dir == -1) {
      pe->loop_dir = -pe->loop_dir;
      pe->edge_dir = 1;
    }
    JkTtTouch(pe);
    return JkLocGeomRelease(oldIdx, tt);
  }

  int LoopBoxes() {
    tq::OwnedList loops;
    if (FaceGetLoops(tt, face.a, face.b, &loops.p) != 0) return 1;
    for (int i = 0; i < JkTtCount(loops.p); ++i) {
      int loop = -1;
      if (JkListGet(loops.p, i, &loop) != 0 || JkLoopSetUVBox(tt, loop, 1) != 0) return 1;
    }
    return 0;
  }

  int Run(int geomIdx) {
    JsShell* shl = nullptr;
    JsFace* fc = nullptr;
    if (JkFaceGet(tt, face.a, face.b, &shl, &fc) != 0 || !fc) return 1;
    {
      tq::OwnedSrf cur;
      if (JkFaceGetSrf(tt, face.b, face.a, &cur.p) != 0 || !cur.p) return 1;
      if (cur.p->kind != JK_SRF_CYLINDER || JkNrb2CylSeg(cur.p, &old) != 0) {
        return TopoErrLog(TOPO_ERR_GEOM, "JkFaceRepCyl: the face is not on a cylinder");
      }
    }
    // Column 2 of each row-major frame is the axis.
    const JsPoint a{seg->frame[2], seg->frame[6], seg->frame[10]}, b{old.frame[2], old.frame[6], old.frame[10]};
    const double ab = a.x * b.x + a.y * b.y + a.z * b.z;
    // Opposed axes and differing senses cancel out. Equal axes with different senses are reversed,
    // as are opposed axes with equal senses; opposed axes with different senses are not.
    reversed = (ab >= 0.0 && seg->sense != old.sense) || (ab < 0.0 && seg->sense == old.sense);
    tq::OwnedList pes;
    if (JkFaceGetPEdgs(tt, face.a, face.b, &pes.p) != 0) return 1;
    // NewCurve compares each old image with its loop's box, so the boxes must be current before
    // any curve is replaced. They stay at the old values until the second call below.
    if (LoopBoxes() != 0) return 1;
    for (int i = 0; i < JkTtCount(pes.p); ++i) {
      JsXRef2 ref{-1, -1};
      if (JkListGet(pes.p, i, &ref) != 0 || PreEdge(ref) != 0) return 1;
    }
    if (JkFaceGet(tt, face.a, face.b, &shl, &fc) != 0 || !fc) return 1;
    // The use count changes only when the reference does. The new surface gains its use before the
    // old one loses its own.
    if (fc->surf != geomIdx) {
      if (JkLocGeomCntAdd(1, geomIdx, tt) != 0) return 1;
      const int oldSurf = fc->surf;
      fc->surf = geomIdx;
      if (JkLocGeomRelease(oldSurf, tt) != 0) return 1;
    }
    JkFaceMarkMod(fc, 1);
    double area = 0.0;
    // Measured after all curves are replaced, as a turned parameter direction shows up as a
    // negative area of the outer loop.
    if (JkLoopUvArea(tt, fc->lp_indx, &area) != 0) return 1;
    if (area < 0.0 && JkFaceRvrsLpDir(tt, face.a, face.b) != 0) return 1;
    // The curves now lie in the new surface's parameters, so the boxes from the first call are
    // stale.
    if (LoopBoxes() != 0) return 1;
    double box[6];
    if (JkFaceGetLim(tt, &face, 0, box, nullptr) != 0) return 1;
    if (JkFaceGet(tt, face.a, face.b, &shl, &fc) != 0 || !fc) return 1;
    std::copy(box, box + 6, fc->box);
    return 0;
  }
};

}  // namespace

int CrvParallelCylAxis(const JsNurbCurv* crv, const double* frame) {
  if (!crv) return 0;
  JsEvalCurv ev{};
  if (JkCrvEvalGeom(crv, 0.5 * (crv->kv.t0 + crv->kv.t1), 1, 1, &ev) != 0) return 0;
  double t[3] = {ev.deriv[0].x, ev.deriv[0].y, ev.deriv[0].z};
  const double len = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
  // Written as a negated comparison so that a NaN length is rejected too.
  if (!(len > 0.0) || !std::isfinite(len)) return 0;
  for (double& c : t) c /= len;
  const double axis[3] = {frame ? frame[2] : 0.0, frame ? frame[6] : 0.0, frame ? frame[10] : 1.0};
  return ParallelVectors(1.0, t, axis, JgTolPoint) == 1 ? 1 : 0;
}

int JkFaceRepCyl(double tol, JsApplTopTable* tt, const JsXRef2* face, const JsCylSeg* seg, const JsNurbSurf* srf,
                 int geomIdx) {
  const char* op = "JkFaceRepCyl";
  try {
    if (!tt || !face || !seg || !srf) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    // The order matters: the blend method is cleared even when srf then proves not to be a
    // cylinder.
    if (JkFcSetFlltFlg(tt, face, 0) != 0 || srf->kind != JK_SRF_CYLINDER) return 0;
    FaceRep rep{tol, tt, *face, seg, srf};
    return rep.Run(geomIdx);
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int JkFaceRepCylGeom(double tol, JsApplTopTable* tt, const JsXRef2* face, const JsNurbSurf* srf) {
  const char* op = "JkFaceRepCylGeom";
  try {
    if (!tt || !face || !srf) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    const int du = srf->uk.degree, dv = srf->vk.degree;
    if ((du == 1 && dv == 2) || (du == 2 && dv == 1)) {
      tq::OwnedSrf copy;
      copy.p = JkSrfCpy(srf);
      if (!copy.p) return 1;
      void* owner = nullptr;
      return JkTopTabSetGeom(tt, JK_SETGEOM_FACE, face, &owner, copy.p);
    }
    // The kind is set on a local copy, so a surface not tagged as a cylinder can be tried as one
    // while srf stays unchanged.
    JsNurbSurf probe = *srf;
    probe.kind = JK_SRF_CYLINDER;
    JsCylSeg seg{};
    if (JkNrb2CylSeg(&probe, &seg) != 0) return TopoErrLog(TOPO_ERR_GEOM, "JkFaceRepCylGeom: not a cylinder");
    tq::OwnedSrf cyl;
    if (JkCylSeg2Nrb(tol, &seg, &cyl.p) != 0 || !cyl.p) return 1;
    if (seg.sense == kJkCylSenseCw) {
      // The rotation runs about the axis through the frame's origin (column 3), by minus the
      // segment's angle.
      const JsPoint o{seg.frame[3], seg.frame[7], seg.frame[11]}, z{seg.frame[2], seg.frame[6], seg.frame[10]};
      double m[16];
      if (JkMat4Rotate(&o, &z, -seg.angle, m) != 0 || JkSrfXform(cyl.p, m) != 0) return 1;
    }
    int geomIdx = -1;
    if (JkTopTabAddGeom(tt, JK_ADDGEOM_SURF, cyl.p, -1, nullptr, &geomIdx) != 0) return 1;
    // Starts at 0 because Run adds the face's use when it takes the surface; a higher start would
    // leave a use nobody releases.
    if (JkLocGeomCntSet(0, geomIdx, tt) != 0) return 1;
    return JkFaceRepCyl(tol, tt, face, &seg, cyl.p, geomIdx);
  } catch (...) {
    return TopoErrCaught(op);
  }
}
