// Point and shell classification against closed shells. A point is classified
// by the parity of the ray's crossings with the shell's faces; a ray that
// grazes an edge or runs along a surface is replaced by the next of a fixed
// set of directions.
#include "query/ShellClsfy.h"

#include <cmath>

#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomIsect.h"
#include "geom/GeomMake.h"
#include "geom/GeomParTol.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "query/GeomLoad.h"
#include "query/LoopPtChk.h"
#include "query/RayCast.h"
#include "table/TopoErr.h"

namespace {

// Classification runs from Classify, which settles open shells and points clear of the box at
// once, to CastRay, which sums one ray's hits into a RayCount, until a ray gives a usable count or
// the directions run out. The code is 1 inside, 0 on and -1 outside, while the returned status
// tells whether a code was found. JkShlInShlChk builds on this by classifying one edge point of a
// shell against the other shell. The ray counter is file-wide state that JkPt3ShlClsfy resets at
// the start of a call.
bool gRejectAll = false;
int gRayCount = 0;

constexpr int kRays = 11;
// Unit vectors, so that a ray's parameter is a distance. They are used after a first ray worked
// out from the point, which makes at most 12 rays per point.
const double kRayDirs[kRays][3] = {
    {0.305186, 0.455319, -0.836389},   {0.681846, -0.655817, -0.324021}, {-0.43394, 0.870176, 0.233431},
    {0.919436, -0.289224, 0.266434},   {0.790961, 0.304542, 0.530693},   {-0.35077, 0.715346, 0.604352},
    {-0.887245, -0.319909, -0.332346}, {-0.840266, 0.037987, 0.540842},  {-0.355862, -0.903089, 0.240403},
    {0.939923, 0.341347, 0.005186},    {0.239233, 0.964819, 0.109054},
};

// An overlap of the ray with a face surface that lies clear of the face:
// its uv bounds miss the first loop's box widened by the uv tolerance taken
// at the overlap's start.
bool OverlapClear(JsApplTopTable* tt, const JsFace* fc, const JsNurbSurf* srf, const JsGenIsect& rec) {
  // Each case that cannot be decided answers false, which makes the caller drop the ray instead of
  // ignoring the overlap.
  if (rec.side[1].type != JK_IGEOM_UVCURVE || fc->lp_indx < 0) return false;
  const JsNurbCurv& c = rec.side[1].crv;
  if (!c.cps || c.ncp < 1 || c.stride < 2) return false;
  // A rational control point ends with its weight, and the coordinates are divided by it: words 2,
  // 4, 2 give the start (1, 2). A zero weight is replaced by 1 to avoid the division.
  double w = c.rational ? c.cps[c.stride - 1] : 1.0;
  if (!(std::fabs(w) > 0.0)) w = 1.0;
  const JsPoint2 start{c.cps[0] / w, c.cps[1] / w};
  double tu = 0.0, tv = 0.0;
  if (JkSrfGetUVTol(srf, &start, JgTolPoint, &tu, &tv) != 0) return false;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, fc->lp_indx, &lp) != 0) return false;
  // Boxes are laid out as low u, high u, low v, high v. With a loop ending at u 1 and tu 0.01, a
  // curve starting at u 1.02 is clear and one starting at 1.005 is not.
  return c.box[1] < lp->box[0] - tu || c.box[0] > lp->box[1] + tu || c.box[3] < lp->box[2] - tv ||
         c.box[2] > lp->box[3] + tv;
}

// Tally of one ray over the faces. inside counts crossings through face interiors; both counts are
// meaningful only while usable is true, as the cast stops at the first doubtful hit.
struct RayCount {
  bool usable = true;
  int inside = 0;
  int on = 0;
};

// Casts the ray p + s * dir, s in [0, len], against every live face of the
// shell that may meet it; the crossings of each face are counted.
int CastRay(JsApplTopTable* tt, int shell, const double* p, double len, const double* dir, RayCount* n) {
  const double q[3] = {p[0] + len * dir[0], p[1] + len * dir[1], p[2] + len * dir[2]};
  return JkRaySegEachFace(tt, shell, p, q, [&](int f, const JsFace& face, const JsGeomEnt& ray, bool* stopFaces) {
    if (face.solid_side != 1) return 0;
    const JsFace* fc = &face;
    const double tol = fc->tol > 0.0 ? fc->tol : JgTolPoint;
    const int st =
        JkRayFaceIsects(tt, shell, f, ray, tol, [&](const JsGenIsect& r0, const JsNurbSurf* srf, bool* stop) {
          const JsGenIsect* rec = &r0;
          if (rec->kind == 1) {
            // From feature version 2100 an overlap clear of the face is ignored; below that, any
            // overlap makes the ray unusable.
            if (!(JgFtrVersion >= 2100 && OverlapClear(tt, fc, srf, *rec))) n->usable = false;
            *stop = !n->usable;
            return 0;
          }
          const JsPoint2 uv{rec->side[1].par[0], rec->side[1].par[1]};
          // Side 0 of a record belongs to the ray and side 1 to the face, so t is the distance
          // along the ray.
          const double t = rec->side[0].par[0];
          int r = -1;
          if (int s2 = JkFaceInPtChk(tt, &uv, shell, f, JgTolPoint, &r, nullptr, nullptr)) return s2;
          // A t of practically 0 puts the point itself on the surface, and so on the shell unless
          // uv falls outside the face (r -1).
          if (JgFtrVersion >= 1330 && std::fabs(t) <= 1e-9 && r != -1) {
            ++n->on;
          } else if (r == 0) {
            // A crossing on the face's boundary may be met again on the neighbouring face, so its
            // parity cannot be relied on and the ray is dropped. The exception is a hit within the
            // face's tolerance of the point itself, which counts as on.
            const JsPoint& q2 = rec->res.pnt;
            const double d = std::sqrt((q2.x - p[0]) * (q2.x - p[0]) + (q2.y - p[1]) * (q2.y - p[1]) +
                                       (q2.z - p[2]) * (q2.z - p[2]));
            if (rec->side[0].sub == 0 && rec->side[1].sub == 0 && d <= fc->tol)
              ++n->on;
            else
              n->usable = false;
          } else if (r == 1) {
            ++n->inside;
          }
          *stop = !n->usable;
          return 0;
        });
    *stopFaces = !n->usable;
    return st;
  });
}

int Classify(const double* p, JsApplTopTable* tt, int shell, int* code) {
  JsShell* shl = nullptr;
  int st = JkTtGetPtr(tt->tbl_shell, shell, &shl);
  if (st != 0) return st;
  if (shl->mod == JK_TT_DELETED) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPt3ShlClsfy");
  // An open shell encloses nothing, so the point is reported outside with status 0.
  if (shl->open_flag == 1) {
    *code = -1;
    return 0;
  }
  const double* b = shl->box;
  if (b[0] > b[1] || b[2] > b[3] || b[4] > b[5]) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPt3ShlClsfy");
  if (!JkBndBoxPntTest(3, b, p, JgTolPoint)) {
    *code = -1;
    return 0;
  }
  // The sum of the sides is never less than the box diagonal, so a ray from inside cannot end
  // short of the box: sides 3, 4 and 12 give 19 against a diagonal of 13. A box of no size gets
  // length 1.
  double len = (b[1] - b[0]) + (b[3] - b[2]) + (b[5] - b[4]);
  if (!(len > 0.0)) len = 1.0;
  double dir[3] = {p[0] - 0.5 * (b[0] + b[1]), p[1] - 0.5 * (b[2] + b[3]), p[2] - 0.5 * (b[4] + b[5])};
  const double d = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
  // The first ray leads from the box centre out through the point. Too close to the centre that
  // direction is meaningless and the division could be by 0, so the x axis is used.
  if (d <= JgTolPoint) {
    dir[0] = 1.0;
    dir[1] = dir[2] = 0.0;
  } else {
    for (double& c : dir) c /= d;
  }
  for (int ray = 0; ray <= kRays; ++ray) {
    if (ray > 0)
      for (int k = 0; k < 3; ++k) dir[k] = kRayDirs[ray - 1][k];
    RayCount n;
    ++gRayCount;
    if ((st = CastRay(tt, shell, p, len, dir, &n)) != 0) return st;
    if (gRejectAll) n.usable = false;
    // One hit on the shell outweighs the parity. Otherwise 3 crossings give 1, and 2 or none give
    // -1.
    if (n.usable) {
      *code = n.on > 0 ? 0 : (n.inside % 2 == 1 ? 1 : -1);
      return 0;
    }
  }
  // No ray was usable: the status is 1 and *code is left unset.
  return 1;
}

}  // namespace

// An edge dangles when no live pre-edge of a live loop uses it, which includes an edge without
// images. The first live use ends the search, and a deleted edge is not reported as dangling.
int JkEdgDanglChk(JsApplTopTable* tt, int edge, int* dangling) {
  if (dangling) *dangling = 0;
  if (!tt || !dangling) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgDanglChk");
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
  if (e->mod == JK_TT_DELETED) return 0;
  for (int i = 0; i < JkTtCount(e->list_img); ++i) {
    JsXRef2 ref{};
    int st = JkListGet(e->list_img, i, &ref);
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if (st != 0 || (st = JkTtGetPtr(tt->tbl_loop, ref.a, &lp)) != 0) return st;
    if (lp->mod == JK_TT_DELETED) continue;
    if ((st = JkTtGetPtr(lp->list_uvcv, ref.b, &pe)) != 0) return st;
    if (pe->mod != JK_TT_DELETED) return 0;
  }
  *dangling = 1;
  return 0;
}

int JkPt3ShlClsfy(const double* pnt, JsApplTopTable* tt, int shell, int* code) {
  if (!pnt || !tt || !code) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPt3ShlClsfy");
  gRayCount = 0;
  try {
    return Classify(pnt, tt, shell, code);
  } catch (...) {
    return TopoErrCaught("JkPt3ShlClsfy");
  }
}

#ifdef TARVO_TEST_HOOKS
// While on, each ray counts as unusable, so a point that gets as far as the rays uses up all 12
// and ends with status 1, barring an earlier failure.
void JkPt3ShlTestRejectAll(bool on) { gRejectAll = on; }
int JkPt3ShlTestRayCount() { return gRayCount; }
#endif

// Looks at the first live face only, and there at its first loop: the first edge that is neither
// deleted nor degenerate is evaluated at mid-parameter, so an interval of 2 to 6 is taken at 4.
// The status is 1 when that loop offers no such edge.
int ShlGetEdgMidPnt(JsApplTopTable* tt, int shell, double* pnt) {
  if (!tt || !pnt) return TopoErrLog(TOPO_ERR_BAD_ARG, "ShlGetEdgMidPnt");
  JsShell* shl = nullptr;
  int st = JkTtGetPtr(tt->tbl_shell, shell, &shl);
  if (st != 0) return st;
  for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
    JsFace* fc = nullptr;
    if ((st = JkTtGetPtr(shl->list_face, f, &fc)) != 0) return st;
    if (JkFaceGetMod(fc) == JK_TT_DELETED) continue;
    JsLoop* lp = nullptr;
    if (fc->lp_indx < 0 || JkTtGetPtr(tt->tbl_loop, fc->lp_indx, &lp) != 0) return 1;
    for (int p = 0; p < JkTtCount(lp->list_uvcv); ++p) {
      JsPreEdge* pe = nullptr;
      JsEdge* e = nullptr;
      if ((st = JkTtGetPtr(lp->list_uvcv, p, &pe)) != 0) return st;
      if (pe->mod == JK_TT_DELETED || JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e) != 0) continue;
      if (e->mod == JK_TT_DELETED || e->type == JK_EDG_DEGEN) continue;
      double out[3];
      if ((st = JkEdgEval(tt, pe->edg_indx, 0.5 * (e->interval[0] + e->interval[1]), 0, out, nullptr, nullptr)) != 0)
        return st;
      for (int k = 0; k < 3; ++k) pnt[k] = out[k];
      return 0;
    }
    return 1;
  }
  return 1;
}

// Sets relation to 1 when b lies in a, 0 when a lies in b and 2 otherwise. One edge point stands
// for a whole shell, so the answer holds for shells that do not cross each other.
int JkShlInShlChk(JsApplTopTable* tt, int a, int b, int* relation) {
  if (relation) *relation = 2;
  if (!tt || !relation) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlInShlChk");
  JsShell* sa = nullptr;
  JsShell* sb = nullptr;
  int st = JkTtGetPtr(tt->tbl_shell, a, &sa);
  if (st != 0 || (st = JkTtGetPtr(tt->tbl_shell, b, &sb)) != 0) return st;
  if (!JkBndBoxIsect(3, sa->box, sb->box, JgTolPoint)) return 0;
  const bool openA = sa->open_flag == 1, openB = sb->open_flag == 1;
  double p[3];
  int code = -1;
  // Only a closed shell can contain the other, so each direction is tried just when its container
  // is closed. A point on the container (code 0) does not count as inside.
  if (!openA) {
    if ((st = ShlGetEdgMidPnt(tt, b, p)) != 0 || (st = JkPt3ShlClsfy(p, tt, a, &code)) != 0) return st;
    if (code == 1) {
      *relation = 1;
      return 0;
    }
  }
  if (!openB) {
    if ((st = ShlGetEdgMidPnt(tt, a, p)) != 0 || (st = JkPt3ShlClsfy(p, tt, b, &code)) != 0) return st;
    if (code == 1) *relation = 0;
  }
  return 0;
}
