// Point containment in an oriented loop: the main sequence with its cheap
// exits, the casting of rays and their rejection and retry.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomParTol.h"
#include "geom/GeomProject.h"
#include "query/EntAcc.h"
#include "query/GapLines.h"
#include "query/GeomLoad.h"
#include "query/LocGeomCnt.h"
#include "query/OrLpContain.h"
#include "query/OrLpInternal.h"
#include "query/RefinedPEdg.h"

namespace orlp {

// Places a point against one loop, trying cheap answers first and casting rays last. Contain looks
// at open and empty loops, boxes and rectangles, then repeats one cycle: a target is picked on the
// boundary, a ray is cast towards it, and its crossings are classified; an undecided ray is
// dropped and another target tried until the limit is passed. Ctx carries the point, surface and
// tolerances between the steps, so it is filled in before the cycle starts. Owned releases the
// geometry on returns and on the exceptions Fail throws.
void Fail(int line) { throw JK::JkException(kFile, line); }

}  // namespace orlp

using namespace orlp;

namespace {

// Counts rays actually built; a target skipped at the border adds nothing.
int gRayCount = 0;
bool gRejectAll = false;

// The vertex at one end of a pre-edge (0 its start, 1 its end along the loop
// direction of the pre-edge's own curve).
int OcPEdgGetVert(JsApplTopTable* tt, int pe, int loop, int end, int* vtx) {
  JsLoop* lp = nullptr;
  JsPreEdge* rec = nullptr;
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, pe, &rec) != 0) return 1;
  if (JkTtGetPtr(tt->tbl_edge, rec->edg_indx, &e) != 0) return 1;
  // With edge_dir -1 the pre-edge runs against its edge, so its start is vertices[1] and its end
  // vertices[0].
  const int atStart = rec->edge_dir == -1 ? 1 : 0;
  *vtx = e->vertices[end == 0 ? atStart : 1 - atStart];
  return 0;
}

// The owned pieces of one call, released on every way out.
struct Owned {
  JsNurbSurf* srf = nullptr;
  JsTol2 tolRec{};
  bool tolMade = false;
  int ncrv = 0;
  JsGeomEnt* crvs = nullptr;
  JsNurbCurv* ray = nullptr;
  std::vector<JsGeomEnt> vtx;  // the gap lines between the loop's pre-edge curves
  // The surface goes last because tolRec.srf may point to it. tolMade keeps JkTol2Del off a record
  // that was only filled in by hand.
  ~Owned() {
    if (ray) JkCrvFree(&ray);
    for (JsGeomEnt& g : vtx) JkGeomEntPurge(&g);
    if (crvs) {
      for (int i = 0; i < ncrv; ++i) JkGeomEntPurge(&crvs[i]);
      JkMemFree(&crvs);
    }
    if (tolMade) JkTol2Del(&tolRec);
    if (srf) JkSrfFree(&srf);
  }
};

// Gives the part of the knot vector where the spline is defined: degree 3 with knots 0 0 0 0 1 1 1
// 1 gives knots[3] = 0 and knots[4] = 1.
void KnotRange(const JsKnotVec& kv, double* lo, double* hi) {
  *lo = kv.knots[kv.degree];
  *hi = kv.knots[kv.nknots - kv.degree - 1];
}

// The edges of the loop at the vertex of the target pre-edge's end: ON when
// the point's model-space image lies within tol of one of them.
bool NearVertex(Ctx& c, const Target& tg, int* preEdge) {
  int edge = -1, edgeDir = 0, vtx[2] = {-1, -1};
  if (JkPEdgGetEdg(c.tt, tg.pe, c.loop, &edge) != 0) Fail(347);
  if (JkPEdgGetEdgDir(c.tt, tg.pe, c.loop, &edgeDir) != 0) Fail(348);
  if (JkEdgGetVtxs(c.tt, edge, vtx) != 0) Fail(349);
  // A product of -1 picks the edge's first vertex: the start (-1) of a pre-edge running along its
  // edge (1), or the end (1) of a reversed one (-1).
  const int vertex = edgeDir * tg.endFlag == -1 ? vtx[0] : vtx[1];
  int n = 0;
  double* params = nullptr;
  JsGeomEnt** ents = nullptr;
  int* flags = nullptr;
  if (JkLoopRefinePreEdgs(c.tt, vertex, c.loop, &c.pt, nullptr, &n, &params, &ents, &flags) != 0) Fail(356);
  // A local destructor does the release, because Fail(362) can throw out of the loop below.
  struct Release {
    int n;
    double** p;
    JsGeomEnt*** e;
    int** f;
    ~Release() {
      for (int i = 0; i < n; ++i) {
        JkGeomEntPurge((*e)[i]);
        JkMemFree(&(*e)[i]);
      }
      if (*p) JkMemFree(p);
      if (*e) JkMemFree(e);
      if (*f) JkMemFree(f);
    }
  } release{n, &params, &ents, &flags};
  double best = 1e20;
  int bestPe = -1;
  for (int i = 0; i < n; ++i) {
    double d = 1e20;
    if (JkPntOnCrvPrj(&c.S, ents[i], params[i], c.tol, 1, &d) != 0) Fail(362);
    if (d < best) {
      best = d;
      bestPe = ents[i]->id;
    }
  }
  if (bestPe >= 0 && best < c.tol) {
    if (preEdge) *preEdge = bestPe;
    return true;
  }
  return false;
}

// Whether the point and the target lie at one end of the knot range.
bool AtBorder(const bool border[4], const double range[4], const JsPoint2& tg) {
  // Such a ray would run along the surface's border, so Contain skips the target, which still
  // counts as a rejection.
  return (JgFtrVersion >= 2300 && border[0] && tg.u < range[0] + 1e-9) || (border[1] && tg.u > range[1] - 1e-9) ||
         (border[2] && tg.v < range[2] + 1e-9) || (border[3] && tg.v > range[3] - 1e-9);
}

int Contain(JsApplTopTable* tt, const JsPoint2* pt, int loop, int orientation, double tol, int* result, int* preEdge) {
  if (!result) Fail(140);
  *result = -2;
  gRayCount = 0;
  JsLoop* lp = nullptr;
  if (!tt || !pt || JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) Fail(140);
  // Openness and live pre-edges.
  bool live = false, open = false;
  const int npe = JkTtCount(lp->list_uvcv);
  for (int i = 0; i < npe && !open; ++i) {
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, i, &pe) != 0) Fail(147);
    if (pe->mod == JK_TT_DELETED) continue;
    live = true;
    if (pe->next == -1) {
      open = true;
    } else if (JgFtrVersion < 1710) {
      // Before 1710 a link in next is not enough: the end vertex of this pre-edge must also be the
      // start vertex of the next, or the loop counts as open.
      int a = -1, b = -1;
      if (OcPEdgGetVert(tt, i, loop, 1, &a) != 0) Fail(161);
      if (OcPEdgGetVert(tt, pe->next, loop, 0, &b) != 0) Fail(163);
      if (a != b) open = true;
    }
  }
  if (!open && !live) {
    *result = 1;
    return 0;
  }
  const double p2[2] = {pt->u, pt->v};
  if (!preEdge) {
    if (open) {
      *result = 1;
      return 0;
    }
    // A point slightly off the box may still be ON, so a caller who asks for the pre-edge skips
    // this test and gets one later with the box grown by du and dv.
    if (orientation != 0 && !JkBndBoxPntTest(2, lp->box, p2, 1e-12)) {
      *result = orientation == 1 ? -1 : 1;
      return 0;
    }
  }
  Owned own;
  const JsXRef2 face = lp->face_indx;
  if (JkFaceGetSrf(tt, face.b, face.a, &own.srf) != 0 || !own.srf) Fail(204);
  JsNurbSurf* srf = own.srf;
  double range[4];
  KnotRange(srf->uk, &range[0], &range[1]);
  KnotRange(srf->vk, &range[2], &range[3]);
  const bool border[4] = {pt->u<range[0] + 1e-9, pt->u> range[1] - 1e-9, pt->v<range[2] + 1e-9, pt->v> range[3] - 1e-9};
  const double urange[2] = {srf->uk.t0, srf->uk.t1}, vrange[2] = {srf->vk.t0, srf->vk.t1};
  if (srf->kind == 0 || srf->kind == 4 || srf->kind == 29 || srf->kind == 30) {
    if (JkTol2Mk(tol, srf, urange, vrange, 1, &own.tolRec) != 0) Fail(220);
    own.tolMade = true;
  } else {
    own.tolRec.srf = srf;
    own.tolRec.tol = tol;
    own.tolRec.mode = 0;
  }
  Ctx c{};
  c.tt = tt;
  c.loop = loop;
  c.pt = *pt;
  c.srf = srf;
  c.tolRec = &own.tolRec;
  c.tol = tol;
  // The parameter tolerance where the surface is: a point off its
  // parameter range (a test point beyond the face) takes the tolerance of
  // the nearest parameters it has.
  const JsPoint2 at{std::clamp(pt->u, std::min(urange[0], urange[1]), std::max(urange[0], urange[1])),
                    std::clamp(pt->v, std::min(vrange[0], vrange[1]), std::max(vrange[0], vrange[1]))};
  if (JkTol2Get(&own.tolRec, &at, &c.du, &c.dv) != 0) Fail(232);
  if (preEdge && !open && orientation != 0) {
    const double grown[4] = {lp->box[0] - c.du, lp->box[1] + c.du, lp->box[2] - c.dv, lp->box[3] + c.dv};
    if (!JkBndBoxPntTest(2, grown, p2, 0.0)) {
      *result = orientation == 1 ? -1 : 1;
      return 0;
    }
  }
  if (JkLoopGetRefinedPreEdges(tt, loop, srf, preEdge ? 1 : 0, JgFtrVersion < 2100 ? 1 : 0, &own.ncrv, &own.crvs) !=
      0) {
    Fail(261);
  }
  own.vtx = LoopGetVtxEnts(tt, &own.tolRec, srf, own.ncrv, own.crvs);
  c.clamped = {std::clamp(pt->u, urange[0], urange[1]), std::clamp(pt->v, vrange[0], vrange[1])};
  if (!open) {
    int decided = 0, res = -2;
    IsoRectContainPt(c, &decided, &res, preEdge);
    if (decided) {
      *result = res;
      return 0;
    }
  }
  JsEvalSurf ev{};
  if (JkSrfEvalGeom(srf, c.clamped.u, c.clamped.v, 0, &ev) != 0) Fail(286);
  c.S = ev.pnt;
  // Tolerances more than 5 times apart, say du 0.01 and dv 0.06, switch to model space. A point
  // off the surface's range is kept out of it, because S is then the image of the clamped point
  // and not of the point itself.
  c.model = c.du / c.dv > 5.0 || c.dv / c.du > 5.0;
  if (pt->u < urange[0] || pt->u > urange[1] || pt->v < vrange[0] || pt->v > vrange[1]) c.model = false;
  if (npe == 0) {
    *result = 1;
    return 0;
  }
  *result = 2;
  // r varies the target from ray to ray: 0.54321, then 0.85737, then 0.17153 after wrapping at 1,
  // so a retry does not start from the value just rejected.
  double r = 0.54321;
  int start = -1;
  bool pass = true;
  int rejected = 0, limit = 12;
  int second = JgFtrVersion >= 2300 ? 1 : 0;
  std::vector<Crossing> xs;
  xs.reserve(5);
  for (;;) {
    bool decided = false;
    {
      Target tg;
      if (JgFtrVersion >= 1910)
        RayTarget(c, r, pass, start, &limit, &tg);
      else
        RayTargetDeprecated1910(c, r, pass, start, &limit, &tg);
      if (tg.endFlag != 0 && NearVertex(c, tg, preEdge)) {
        *result = 0;
        return 0;
      }
      // The target is itself on the boundary, so a point this close to it is ON without a ray. The
      // test also keeps MkRay from getting a target that coincides with the point.
      if (std::fabs(tg.pnt.u - pt->u) < c.du && std::fabs(tg.pnt.v - pt->v) < c.dv) {
        *result = 0;
        if (preEdge) *preEdge = tg.pe;
        return 0;
      }
      if (!AtBorder(border, range, tg.pnt)) {
        ++gRayCount;
        double rayTol = 0.0;
        JsPoint2 dir{};
        own.ray = MkRay(c, tg.pnt, &rayTol, &dir);
        JsGeomEnt rayEnt{};
        rayEnt.kind = JK_ENT_CURVE;
        rayEnt.crv = own.ray;
        rayEnt.srf = srf;
        rayEnt.id = rayEnt.id2 = -1;
        bool tangency = false;
        if (!gRejectAll) {
          if (JgFtrVersion < 1910)
            RayIsectDeprecated1910(c, rayEnt, own.ncrv, own.crvs, &xs, &tangency);
          else
            RayIsect(c, rayEnt, own.ncrv, own.crvs, static_cast<int>(own.vtx.size()), own.vtx.data(), &xs, &tangency);
        }
        if (own.ncrv == 0) {
          *result = 1;
          return 0;
        }
        // A grazing crossing was dropped from xs, so xs may not show that the point is on the
        // target's own pre-edge; the nearest point of that curve is checked directly.
        if (!gRejectAll && tangency && JgFtrVersion >= 1710) {
          JsNurbCurv* crv = nullptr;
          if (JkPEdgGetCrv2d(tt, tg.pe, loop, &crv) != 0) Fail(446);
          JsPoint p3{pt->u, pt->v, 0.0}, N{};
          double t = 0.0, d = 0.0;
          const int st = JkDistPntCrv(&p3, crv, 1, &t, &N, &d);
          JkCrvFree(&crv);
          if (st == 0 && std::fabs(N.x - pt->u) < c.du && std::fabs(N.y - pt->v) < c.dv) {
            *result = 0;
            if (preEdge) *preEdge = tg.pe;
            return 0;
          }
        }
        Choice ch;
        // From 2300 a ray with a dropped crossing is not classified, because the nearest crossing
        // may be the one dropped. ch then stays invalid and a closed loop tries another ray.
        if (!gRejectAll && !(JgFtrVersion >= 2300 && tangency)) {
          ClsfyCrossings(c, dir, rayTol, xs, &ch, preEdge);
          if (ch.result == 0 || ch.result == 1) {
            *result = ch.result;
            return 0;
          }
        }
        // An open loop is done after one cast ray: unless that ray found the point ON, the answer
        // is 1.
        if (open) {
          *result = 1;
          return 0;
        }
        if (ch.valid) {
          int res = *result;
          const int st = ClsfyNearCrossing(c, xs[static_cast<size_t>(ch.chosen)], ch.Q, rayEnt, second, &res);
          if (st == 0) {
            *result = res;
            decided = true;
          } else if (st != JK_ORLP_RAY_REJECTED && st != 6) {
            // Only JK_ORLP_RAY_REJECTED and 6 ask for another ray; any other nonzero status is a
            // failed step.
            Fail(588);
          }
        }
      }
    }
    if (decided) break;
    // Reject the ray and cast another.
    xs.clear();
    // The next MkRay overwrites own.ray, so the old curve would leak if it were not freed here.
    if (own.ray) JkCrvFree(&own.ray);
    r += 0.3141592654;
    if (r > 1.0) r -= 1.0;
    const int s = start + 1;
    if (s < npe) {
      start = s;
    } else {
      start = 0;
      pass = false;
    }
    // rejected is compared before it is raised, so with limit 12 the fourteenth rejection ends the
    // series. From 1910 to below 2300 a second series follows with second = 1; r is not reset, so
    // it goes on with new values.
    if (rejected > limit) {
      if (JgFtrVersion >= 1910 && second == 0) {
        second = 1;
        rejected = 0;
        start = 0;
        pass = true;
        continue;
      }
      return JK_ORLP_RAY_REJECTED;
    }
    ++rejected;
  }
  if (*result != -1 && *result != 0 && *result != 1) {
    *result = -2;
    return 1;
  }
  return 0;
}

}  // namespace

int JkOrLpContainPt(JsApplTopTable* tt, const JsPoint2* pt, int loop, int orientation, double tol, int* result,
                    int* preEdge) {
  const int st = Contain(tt, pt, loop, orientation, tol, result, preEdge);
  // JK_ORLP_RAY_REJECTED passes through with *result still 2; only status 0 promises -1, 0 or 1.
  if (st == 0 && *result != -1 && *result != 0 && *result != 1) {
    *result = -2;
    return 1;
  }
  return st;
}

#ifdef TARVO_TEST_HOOKS
int JkOrLpTestRayCount() { return gRayCount; }
// The switch stays in force for later calls until it is set to false.
void JkOrLpTestRejectAll(bool on) { gRejectAll = on; }
#endif
