// The edges of a ray pick: an edge is met where the line passes within the
// pick's tolerance of its curve, placed in assembly space as its part is.
#include "assembly/CdRayPickEdge.h"

#include <algorithm>

#include "access/CdNrb.h"
#include "common/DbMsg.h"
#include "assembly/JkAssemCtxMove.h"
#include "common/DbClasses.h"
#include "core/JkMem.h"
#include "geom/GeomProject.h"
#include "om/OmHandle.h"
#include "part/CdEdge.h"

namespace {

// The placement kind of the display's current instance matrix (CdXformGet).
constexpr int kXformCurrent = 1;

}  // namespace

// The push has to come before CdNrbXform, which works with the instance matrix current at the time
// of the call. g is changed in place, so the caller's curve or surface is in assembly space
// afterwards.
int CdRayPickGeomToAsm(const JsPickPath& path, JsGeomEnt* g) {
  JK::AssyCtx::JkAssemCtxMove move(path, 0, 1);
  move.DoPush();
  return CdNrbXform(g, kXformCurrent);
}

// Search picks the edge or the face test by this answer; an object that cannot be brought up also
// gives 0 and so goes to the face test.
int CdRayPickIsEdge(const JsRayPickLeaf* leaf) {
  if (!leaf) return 0;
  JsObjHandle h{leaf->index, nullptr, 0};
  return OmUpdHandleErr_NoSwap(&h) == 0 && h.obj && h.obj->classId == kCdClsEdge ? 1 : 0;
}

int CdRayPickEdgeHit(const JsRayPickLeaf* leaf, const JsPickPath* path, const double origin[3], const double dir[3],
                     double tol, int farthest, JsRayPickHit* hit, int* got) {
  if (!leaf || !path || !origin || !dir || !hit || !got) return DbErrLog(kDbErrNullArg, "CdRayPickEdgeHit");
  *got = 0;
  try {
    JsObjHandle edge{leaf->index, nullptr, 0};
    if (OmUpdHandleErr_NoSwap(&edge) != 0 || !edge.obj || edge.obj->classId != kCdClsEdge)
      return DbErrLog(kDbErrBadArg, "CdRayPickEdgeHit");
    const JsCdEdge rec = *static_cast<const JsCdEdge*>(edge.obj->record);
    if (rec.geom < 1) return 0;
    JsObjHandle curve{rec.geom, nullptr, 0};
    JsGeomEnt g{};
    if (CdNrbGet(&curve, 0, 1, 0, &g) != 0) return 1;
    if (!g.crv) {
      CdNrbFree(&curve, &g);
      return 0;
    }
    if (CdRayPickGeomToAsm(*path, &g) != 0) {
      CdNrbFree(&curve, &g);
      return 1;
    }
    // Only the edge's own stretch of its curve.
    const double t0 = std::max(g.crv->kv.t0, rec.domain[0]), t1 = std::min(g.crv->kv.t1, rec.domain[1]);
    // Narrowing the range keeps points beyond the edge's ends from counting: curve 0..1 with
    // domain 0.2..0.7 searches 0.2..0.7. Without overlap the curve's range stays as it was.
    if (t0 < t1) {
      g.crv->kv.t0 = t0;
      g.crv->kv.t1 = t1;
    }
    const JsPoint p{origin[0], origin[1], origin[2]}, d{dir[0], dir[1], dir[2]};
    int n = 0;
    JsCrvLnPnt* near = nullptr;
    const int st = JkPntOnCrvAll(g.crv, &p, &d, tol, &n, &near);
    // Freed before the status is looked at, so a failed line test releases the curve too.
    CdNrbFree(&curve, &g);
    if (st != 0) return 1;
    if (n > 0) {
      // Relies on near being ordered along the line: of three points, entry 0 is nearest and entry
      // 2 farthest.
      const JsCrvLnPnt& at = near[farthest ? n - 1 : 0];
      CdRayPickHitClear(hit);
      hit->path = *path;
      // In a full path the edge is left out, and only hit->index names it.
      if (hit->path.count < kJsPickPathMax) hit->path.ent[hit->path.count++] = leaf->index;
      hit->index = leaf->index;
      hit->pnt[0] = at.pnt.x;
      hit->pnt[1] = at.pnt.y;
      hit->pnt[2] = at.pnt.z;
      hit->uv[0] = at.t;
      // Measured as in FaceHit, so Best can rank edges and faces together. From origin 0,0,0 along
      // 0,0,1, the point 0.1,0,5 gives 5; the sideways 0.1 does not count.
      hit->dist = (at.pnt.x - origin[0]) * dir[0] + (at.pnt.y - origin[1]) * dir[1] + (at.pnt.z - origin[2]) * dir[2];
      *got = 1;
    }
    JkMemFree(&near);
    return 0;
  } catch (...) {
    return DbErrCaught("CdRayPickEdgeHit");
  }
}
