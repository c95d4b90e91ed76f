// The radial sort of an edge's pre-images: each face is seen from the edge as
// the direction into it across the edge; the directions are ordered by angle
// about the edge tangent, tangent faces by curvature and then by the solid
// side, face-index and orientation rules.
#include "table/EdgRadSort.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "common/DbFtrVersion.h"
#include "common/DbVec3.h"
#include "core/JkGlobals.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "geom/GeomXform.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

using dbvec::kPi;
using dbvec::kTwoPi;
const char* kOp = "JkEdgRadSort";

using dbvec::Cross;
using dbvec::Dot;

// Releases the copies of the images on every way out.
struct Images {
  // LoadImage stores each copy here as soon as it is fetched, so an image half loaded when a later
  // step fails still has its copies released.
  std::vector<RadSortImage> img;
  ~Images() {
    for (RadSortImage& i : img) {
      JkSrfFree(&i.surface);
      JkCrvFree(&i.curve2d);
    }
  }
};

// Pairs the uv curve with its surface so that evaluating it gives points in space. The pointers
// are borrowed from the image, which stays their owner.
JsGeomEnt OnSurface(const RadSortImage& im) {
  JsGeomEnt e{};
  e.kind = JK_ENT_UVCURVE;
  e.crv = im.curve2d;
  e.srf = im.surface;
  e.id = -1;
  e.id2 = -1;
  return e;
}

// Fills image i from pre-image {loop, pre-edge}; on i 0 also P0, T and t0.
int LoadImage(JsApplTopTable* tt, const JsXRef2& ref, int i, double tol, RadSortImage* im, JsPoint* p0, JsPoint* tan,
              double* t0) {
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, ref.a, &lp)) return st;
  const JsLoop loop = *lp;
  void* out = nullptr;
  if (int st = JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &loop.face_indx, nullptr, &out)) return st;
  im->surface = static_cast<JsNurbSurf*>(out);
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(tt, loop.face_indx.a, loop.face_indx.b, nullptr, &fc)) return st;
  const JsFace face = *fc;
  JsPreEdge* pp = nullptr;
  if (int st = JkTtGetPtr(loop.list_uvcv, ref.b, &pp)) return st;
  JsPreEdge pe = *pp;
  im->shell = loop.face_indx.a;
  im->face = loop.face_indx.b;
  im->loop_dir = pe.loop_dir;
  im->face_dir = face.face_dir;
  im->solid_side = face.solid_side;
  // The product of the three directions gives the sense of this use: 1, -1 and 1 make -1. It is 0
  // as long as one of them is not set.
  im->prod = face.face_dir * pe.edge_dir * pe.loop_dir;
  if (im->prod == 0) {
    if (int st = JkPEdgSetEdgDir(tt, ref.b, ref.a)) return st;
    // The pre-edge is read again because pe is a copy and does not see the direction just set.
    if (int st = JkTtGetPtr(loop.list_uvcv, ref.b, &pp)) return st;
    pe = *pp;
    im->prod = face.face_dir * pe.edge_dir * pe.loop_dir;
  }
  const double mid = (pe.interval[0] + pe.interval[1]) * 0.5;
  if (int st = JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &ref, nullptr, &out)) return st;
  im->curve2d = static_cast<JsNurbCurv*>(out);
  const JsGeomEnt e = OnSurface(*im);
  // The first image fixes the common reference: the point at the middle of its interval, the
  // tangent there and the parameter t0. It must therefore be loaded before the others, which look
  // for the same point on their own curves.
  if (i == 0) {
    const double par[2] = {mid, 0.0};
    JsEvalCurv ev{};
    if (int st = JkNrbEvalGeom(&e, par, 1, &ev)) return st;
    *p0 = ev.pnt;
    *tan = ev.deriv[0];
    // The tangent of a pre-edge running against the edge is reversed, so that it follows the edge.
    if (pe.edge_dir == -1) *tan = {-tan->x, -tan->y, -tan->z};
    *t0 = mid;
    im->t = mid;
    return 0;
  }
  const double par[2] = {*t0, 0.0};
  JsEvalCurv ev{};
  if (JkNrbEvalGeom(&e, par, 0, &ev) == 0) {
    const double dx = ev.pnt.x - p0->x, dy = ev.pnt.y - p0->y, dz = ev.pnt.z - p0->z;
    // The first image's parameter is tried first and kept if it lands within a thousandth of tol
    // of the point; with tol 0.01 that is 0.00001. Otherwise the parameter comes from the distance
    // calculation below.
    if (dx * dx + dy * dy + dz * dz < tol * tol / 1e6) {
      im->t = *t0;
      return 0;
    }
  }
  JsGeomEnt pt{};
  pt.kind = JK_ENT_POINT;
  pt.pnt = p0;
  pt.id = pt.id2 = -1;
  double parA[2] = {0, 0}, parB[2] = {0, 0};
  if (int st = JkNrbEvalDist(&pt, &e, 3, parA, parB, nullptr, nullptr, nullptr)) return st;
  im->t = parB[0];
  return 0;
}

// The key of image i about the tangent T with the in-plane axes X, Y.
int MakeKey(const RadSortImage& im, int i, double tol, const JsPoint& p0, const JsPoint& tan, const JsPoint& ax,
            const JsPoint& ay, RadSortKey* key) {
  *key = {};
  key->index = i;
  const double d = JkBndBoxSize(3, im.surface->box);
  // The angular tolerance is tol over the size of the surface's box, so larger faces are compared
  // more strictly: 0.01 over 10 gives 0.001 radians. It is capped at pi, also used for a box
  // without size.
  key->rel_tol = d > 0.0 ? std::min(tol / d, kPi) : kPi;
  JsEvalCurv c{};
  if (int st = JkCrvEvalGeom(im.curve2d, im.t, 1, 0, &c)) return st;
  double du = c.deriv[0].x, dv = c.deriv[0].y;
  if (im.loop_dir == -1) {
    du = -du;
    dv = -dv;
  }
  // One-sided towards the left of the oriented 2D tangent (side 0 is below).
  const int sideU = -dv > 0 ? 1 : 0, sideV = du > 0 ? 1 : 0;
  JsEvalSurf s{};
  // The left of (du, dv) is (-dv, du). A tangent along +u gives sideU 0 and sideV 1, so v is taken
  // from above, where the face lies.
  if (int st = JkSrfEvalGeom(im.surface, c.pnt.x, c.pnt.y, 2, sideU, sideV, 1, &s)) return st;
  const JsPoint dd{s.su.x * du + s.sv.x * dv, s.su.y * du + s.sv.y * dv, s.su.z * du + s.sv.z * dv};
  // dd is the tangent in space by the chain rule; the normal crossed with it points across the
  // edge into the face.
  const JsPoint v = Cross(s.norm, dd);
  double k = 0.0;
  if (int st = JkSrfKrvInDir(&s, &v, &k)) return st;
  key->curv = k * im.face_dir;
  const JsPoint q{p0.x + v.x, p0.y + v.y, p0.z + v.z};
  JsPoint foot{};
  // Projecting onto the plane through the point square to the tangent leaves only the part that
  // turns about the edge, which is what the angle has to measure.
  if (int st = JkPntProjPlane(&q, &p0, &tan, &foot)) return st;
  key->w[0] = foot.x - p0.x;
  key->w[1] = foot.y - p0.y;
  key->w[2] = foot.z - p0.z;
  const JsPoint w{key->w[0], key->w[1], key->w[2]};
  key->x = Dot(w, ax);
  key->y = Dot(w, ay);
  // The angle runs from -pi to pi, so two faces close together across that cut land at opposite
  // ends of the order; Sort deals with them afterwards.
  key->angle = std::atan2(key->y, key->x);
  return 0;
}

// A key moves forward only when the comparison returns 1, so ties keep their order. Comparing
// within a tolerance is not transitive (a near b, b near c, a not near c), which std::sort does
// not allow; this loop ends regardless.
void InsertionSort(std::vector<RadSortKey>& keys, const RadSortImage* images, double tol) {
  for (size_t j = 1; j < keys.size(); ++j) {
    const RadSortKey cur = keys[j];
    size_t k = j;
    while (k > 0 && EdgRadSortCmp(cur, keys[k - 1], images, tol) == 1) {
      keys[k] = keys[k - 1];
      --k;
    }
    keys[k] = cur;
  }
}

int Sort(JsApplTopTable* tt, int edge, double tol) {
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  // While the flag is set the order is taken as it stands and the images are not looked at.
  if (e->sorted) return 0;
  const int n = JkTtCount(e->list_img);
  if (n == 0) return TopoErrLog(TOPO_ERR_RADIAL_SORT, kOp);
  std::vector<JsXRef2> refs(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    if (int st = JkListGet(e->list_img, i, &refs[static_cast<size_t>(i)])) return st;
  Images images;
  images.img.assign(static_cast<size_t>(n), RadSortImage{});
  JsPoint p0{}, tan{};
  double t0 = 0.0;
  for (int i = 0; i < n; ++i)
    if (int st =
            LoadImage(tt, refs[static_cast<size_t>(i)], i, tol, &images.img[static_cast<size_t>(i)], &p0, &tan, &t0))
      return st;
  if (int st = JkV3Normalize(&tan)) return st;
  JsPoint ax{};
  if (int st = JkV3PerpUnit(&tan.x, &ax.x)) return st;
  // The axes and the tangent form a right-handed frame, so angles grow counterclockwise seen
  // against the tangent.
  const JsPoint ay = Cross(tan, ax);
  std::vector<RadSortKey> keys(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    if (int st = MakeKey(images.img[static_cast<size_t>(i)], i, tol, p0, tan, ax, ay, &keys[static_cast<size_t>(i)]))
      return st;
  const RadSortImage* im = images.img.data();
  InsertionSort(keys, im, tol);
  // The first and the last face are neighbours across +-pi.
  for (int round = 0; round < n; ++round) {
    RadSortKey& first = keys.front();
    RadSortKey& last = keys.back();
    // The first angle is raised by a full turn to compare it with the last: -3.141 becomes about
    // 3.1422, only 0.0012 from 3.141. The pair is tangent if the larger tolerance exceeds that.
    if (!(std::max(first.rel_tol, last.rel_tol) > std::fabs(first.angle + kTwoPi - last.angle))) break;
    first.angle += kTwoPi;
    // A result of 1 means the two neighbours are in the wrong order around the cut. The first then
    // keeps its raised angle and moves to the end, and the last drops a turn and moves to the
    // front. Otherwise the angle is put back. The limit of n rounds ends the exchange.
    if (EdgRadSortCmp(first, last, im, tol) != 1) {
      first.angle -= kTwoPi;
      break;
    }
    last.angle -= kTwoPi;
    InsertionSort(keys, im, tol);
  }
  // The new list is completed before the edge's own is touched, so a failure up to here leaves the
  // old list in place.
  JsListObj* sorted = nullptr;
  if (int st = JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 5, 5, 0, &sorted)) return st;
  for (const RadSortKey& k : keys) {
    if (int st = JkListSet(sorted, sorted->count, &refs[static_cast<size_t>(k.index)])) {
      JkListDel(&sorted);
      return st;
    }
  }
  // The edge is read again instead of using the address from the start, since LoadImage may have
  // called JkPEdgSetEdgDir on the table in between.
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) {
    JkListDel(&sorted);
    return st;
  }
  JkListDel(&e->list_img);
  e->list_img = sorted;
  e->sorted = 1;
  JkTtTouch(e);
  return 0;
}

}  // namespace

// Returns 1 when a goes before b, -1 when b goes first and 0 to leave them as they are. The angle
// decides unless the two lie within the larger tolerance; each later rule applies only when those
// before it leave a tie.
int EdgRadSortCmp(const RadSortKey& a, const RadSortKey& b, const RadSortImage images[], double tol) {
  if (std::fabs(a.angle - b.angle) >= std::max(a.rel_tol, b.rel_tol)) return a.angle < b.angle ? 1 : -1;
  const RadSortImage& ia = images[a.index];
  const RadSortImage& ib = images[b.index];
  const double ka = ia.prod == 1 ? a.curv : -a.curv;
  const double kb = ib.prod == 1 ? b.curv : -b.curv;
  const double m = std::max(std::fabs(ka), std::fabs(kb));
  // The curvature tolerance is the change in curvature when the radius grows by tol: curvature 0.1
  // and tol 0.01 compare radius 10 with 10.01, about 0.0001. Nearly flat faces take the fixed
  // minimum, which also avoids dividing by zero.
  const double e = m < 1e-12 ? 1e-12 : std::max(1e-12, m - 1.0 / (1.0 / m + tol));
  if (std::fabs(ka - kb) >= e) return kb > ka ? 1 : -1;
  const auto open = [](int side) { return side == 5 || side == 6; };
  if (open(ia.solid_side) && open(ib.solid_side)) return ia.prod == 1 ? 1 : -1;
  if (ia.prod == ib.prod) {
    // Of two faces used in the same sense, the higher index goes first when prod is 1, the lower
    // otherwise: 8 before 3, or 3 before 8. The reverse case returns 0, which is enough because
    // InsertionSort acts only on 1.
    if (ia.prod == 1) return ib.face < ia.face ? 1 : 0;
    return ia.face < ib.face ? 1 : 0;
  }
  if (FtrBefore(kFtrV2210)) return kb > ka ? 1 : -1;
  return ia.prod == 1 ? 1 : -1;
}

int JkEdgRadSort(JsApplTopTable* tt, int edge, double tol) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, kOp);
  try {
    // Each failure status becomes 1 here; the image copies have been released by then, as Sort's
    // locals are gone.
    return Sort(tt, edge, tol) == 0 ? 0 : 1;
  } catch (...) {
    return TopoErrCaught(kOp);
  }
}
