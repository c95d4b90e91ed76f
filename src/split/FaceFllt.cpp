// The fillet test of a face: cross-section arcs sampled on its surface and
// tangent rails along its neighbours.
#include "split/FaceFllt.h"

#include <cmath>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "query/EdgCnvx.h"
#include "query/FaceProf.h"
#include "query/GeomLoad.h"
#include "split/FlltGeom.h"
#include "split/FlltXsect.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"

using namespace fllt;

namespace {

// The list of a face's edges, deleted when it goes.
struct EdgeList {
  // Starts null, so a failed JkFaceGetEdges that made no list leaves the destructor nothing to
  // delete; every early return of RailsAnswer relies on it.
  JsListObj* p = nullptr;
  ~EdgeList() {
    if (p) JkListDel(&p);
  }
};

// Whether the passes go on after one.
enum class Then { NextPass, Stop };

// The rail step of a pass: some rail meets its neighbour tangentially and
// none otherwise (with bothRails, rails lie on both sides). A failing
// classification ends the test (*then := Stop) for documents before 2200,
// whose answer stays a fillet.
int RailsAnswer(JsApplTopTable* tt, const JsXRef2* face, int d, int bothRails, Then* then) {
  EdgeList edges;
  if (JkFaceGetEdges(tt, face->a, face->b, &edges.p) != 0) return 0;
  int sides[2] = {0, 0};
  bool tangent = false;
  for (int k = 0; k < JkTtCount(edges.p); ++k) {
    int e = -1;
    if (JkListGet(edges.p, k, &e) != 0) return 0;
    // Edges that are not rails for direction d, or whose rail test fails, are passed over. The
    // shared sides array gathers over all edges which sides have a rail, for the bothRails check
    // at the end.
    if (FlltEdgIsRailISO(tt, face, e, d, sides) != 1) continue;
    JsEdge* er = nullptr;
    int code = -1;
    // The convexity is sampled once, at the middle of the edge's interval: 2 to 6 is tested at 4.
    if (JkTtGetPtr(tt->tbl_edge, e, &er) != 0 ||
        JkEdgGetCnvxAtT(tt, e, 0.5 * (er->interval[0] + er->interval[1]), JgTolAngCos, &code) != 0) {
      if (FtrBefore(kFtrV2200)) {
        *then = Then::Stop;
        return JK_FACE_IS_FLLT;
      }
      return 0;
    }
    // One rail that is not tangent rejects the direction at once, whatever the rails before it
    // gave.
    if (code != JK_CNVX_TANGENT) return 0;
    tangent = true;
  }
  // No rail at all is also a rejection, since arcs alone do not make a fillet here.
  if (!tangent) return 0;
  if (bothRails && (sides[0] == 0 || sides[1] == 0)) return 0;
  return JK_FACE_IS_FLLT;
}

// One pass of the geometric test across direction d (0: lines of constant u
// running in v, 1: of constant v running in u): the answer, and in *then
// whether a following pass may still run.
int TestPass(JsApplTopTable* tt, const JsXRef2* face, const JsNurbSurf* s, int d, int bothRails, double* radius,
             Then* then) {
  *then = Then::NextPass;
  const double umin = s->uk.t0, umax = s->uk.t1, vmin = s->vk.t0, vmax = s->vk.t1;
  double p0[2], q0[2], p1[2], q1[2];
  // For d = 1 and v from 0 to 8, q is 2 and the lines lie at v = 2 and v = 6, each running over
  // the full u range; d = 0 swaps the roles of u and v.
  if (d != 0) {
    const double q = std::fabs(vmax - vmin) * 0.25;
    p0[0] = umin, p0[1] = vmin + q, q0[0] = umax, q0[1] = vmin + q;
    p1[0] = umin, p1[1] = vmax - q, q1[0] = umax, q1[1] = vmax - q;
  } else {
    const double q = std::fabs(umax - umin) * 0.25;
    p0[0] = umin + q, p0[1] = vmin, q0[0] = umin + q, q0[1] = vmax;
    p1[0] = umax - q, p1[1] = vmin, q1[0] = umax - q, q1[1] = vmax;
  }
  Curve l0, l1;
  // A rejection here leaves *then at NextPass, so the other direction may still be tried. The
  // radius may already have been written by then.
  if (JkNrbMkCrv(1, 2, p0, q0, JgTolPoint, &l0.p) != 0 || JkNrbMkCrv(1, 2, p1, q1, JgTolPoint, &l1.p) != 0 ||
      JkSrfIsoArcsChk(s, l0.p, l1.p, JgTolPoint, radius) != 1)
    return 0;
  // *then stays NextPass, yet nothing overwrites this answer: before 2200 the caller sets up a
  // single pass.
  if (FtrBefore(kFtrV1610)) return JK_FACE_IS_FLLT;
  const int answer = RailsAnswer(tt, face, d, bothRails, then);
  // Once the arcs fit, the rails decide and the test ends. From 2300 a 0 from the rails lets the
  // second direction run, so a face with arcs both ways is not lost on the first one.
  if (*then == Then::NextPass && !(FtrFrom(kFtrV2300) && answer == 0)) *then = Then::Stop;
  return answer;
}

}  // namespace

int JkFaceIsFllt(JsApplTopTable* tt, const JsXRef2* face) { return JkFaceIsFllt2(tt, face, 0, 0, nullptr, nullptr); }

int JkFaceIsFllt2(JsApplTopTable* tt, const JsXRef2* face, int retest, int bothRails, int* dir, double* radius) {
  try {
    FlavorScope flavor;
    int result = 0;
    if (!tt || !face || JkFcGtFlltFlg(tt, face, &result) != 0) return 0;
    // A radius request needs the surface, so it skips this shortcut even when a type is stored.
    if (result != 0 && !retest && !radius) {
      if (dir) *dir = -1;
      return result;
    }
    int d = -1;
    bool second = false;
    if (FtrBefore(kFtrV2200)) {
      double s0 = 0.0, s1 = 0.0;
      if (FlltXsectDir(tt, face, -1, &d, &s0, &s1) != 0) return result;
      // Pass 0 skips d = 0, so a cross-section direction of 0 must be carried by the second pass;
      // without this flag it would not be tested.
      second = d == 0;
    } else {
      int found = -1;
      if (FlltXSectDirGet2(tt, JgTolPoint, face, nullptr, &found) != 0) return result;
      // U runs only pass 0 with d = 1, V only pass 1 with d = 0, and BOTH runs d = 1 first, then d
      // = 0 if the first pass lets it.
      switch (found) {
        case JK_FLLT_XSECT_U: d = 1; break;
        case JK_FLLT_XSECT_V: d = 0, second = true; break;
        case JK_FLLT_XSECT_BOTH: d = 1, second = true; break;
        default: d = found, second = true; break;
      }
      JkTopTabGetSrfSetFlavor(5);
    }
    Surface s;
    if (JkFaceGetSrf(tt, face->b, face->a, &s.p) != 0) return result;
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 0 && d == 0) continue;
      if (pass == 1) {
        if (!second) break;
        d = 0;
      }
      Then then = Then::NextPass;
      // Each pass replaces the result, the stored type included, so the last pass that ran gives
      // the answer.
      result = TestPass(tt, face, s.p, d, bothRails, radius, &then);
      if (then == Then::Stop) break;
    }
    // This is the last direction tried, also when the answer is 0.
    if (dir) *dir = d;
    return result;
  } catch (...) {
    TopoErrCaught("JkFaceIsFllt2");
    return 0;
  }
}

int JkSrfIsoArcsChk(const JsNurbSurf* srf, const JsNurbCurv* line0, const JsNurbCurv* line1, double tol,
                    double* radius) {
  try {
    if (!srf || !line0 || !line1) return 0;
    Curve q0, q1;
    if (JkCrvUVtoNrb(srf, line0, JgTolPoint, &q0.p) != 0 || JkCrvUVtoNrb(srf, line1, JgTolPoint, &q1.p) != 0) return 0;
    for (const JsNurbCurv* q : {q0.p, q1.p})
      if (JkCrvIsArc2(tol, q, nullptr, 0, nullptr) != 1 && JkCrvIsConic2(tol, q) != 1) return 0;
    const double t0 = q0.p->kv.t0, t1 = q0.p->kv.t1;
    // From 2210 the curvature is taken a tenth of the way in, at t = 1 for an interval of 0 to 10,
    // not at the very end.
    const double t = FtrFrom(kFtrV2210) ? 0.1 * t1 + 0.9 * t0 : t0;
    double curv = 0.0;
    JsPoint k{};
    if (JkCrvEvalCrvtr(q0.p, t, &curv, &k) != 0) return 0;
    // Written before the remaining checks, so a caller can get a radius together with the answer
    // 0. The cutoff avoids dividing by a vanishing curvature.
    if (radius) *radius = curv < 1e-12 ? 1e20 : 1.0 / curv;
    JsPoint ta{}, tb{};
    if (!UnitTangent(q0.p, t0, &ta) || !UnitTangent(q0.p, t1, &tb)) return 0;
    // With k pointing to the centre, a and b agree for less than half a turn. An arc starting at
    // (1,0) with ta = (0,1) and k = (-1,0) has a = -z; a quarter turn gives b = -z and passes,
    // three quarters give +z and fail.
    const JsPoint a = Cross(k, ta), b = Cross(ta, Mul(-1.0, tb));
    // Parallel end tangents, as on a straight line or an exact half turn, give no b to compare.
    if (Len(b) < JgTolPoint) return 0;
    if (Dot(b, a) < (FtrFrom(kFtrV2210) ? JgTolAngCos : 1e-12)) return 0;
    if (FtrFrom(kFtrV2300)) {
      JsPoint2 uv{};
      JsEvalSurf ev{};
      if (JkCrvEvalEndPnt(line0, 0, &uv) != 0 || JkSrfEvalGeom(srf, uv.u, uv.v, 1, &ev) != 0 || !ev.hasNorm) return 0;
      // An arc bending within the surface, such as one drawn on a flat face, has k at right angles
      // to the normal and is rejected here.
      if (std::fabs(Dot(ev.norm, k)) < 0.5) return 0;
    }
    int code = 0;
    // The second curve counts only for its shape and for this check; curvature, turn and normal
    // come from the first.
    if (JkCkCvsCoPln(JgTolPoint, q0.p, q1.p, &code) != 0 || code < 4) return 0;
    return 1;
  } catch (...) {
    TopoErrCaught("JkSrfIsoArcsChk");
    return 0;
  }
}
